#!/usr/bin/env bash
# The serial tablet probe and the installer's detection against simulated
# serial devices (tests/serial). The port mapping is read when a prefix's
# wine server starts, so this test changes it and restarts the server: it
# runs in a Wine prefix of its own, never the suite's.
#   serial_tablet.sh WIDTH [--bench]
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
width="$1"
shift
export WINEPREFIX="$BUILD/wineprefix${width}-serial"
trap stop_wine EXIT
start_wine "$width"
python3 "$ROOT/tests/serial/serial_tablet_test.py" "$BUILD/win$width" "$@"
