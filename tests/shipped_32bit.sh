#!/usr/bin/env bash
# The 32-bit leg: the shipped 32-bit programs (build/win32) on 64-bit
# Windows, where this machine runs 32-bit code only under CPU emulation and
# every 32-bit program start costs about a minute. It covers what differs by
# width and what the shipped programs do end to end, each lane batched into
# few program starts, the lanes side by side, each in a Wine prefix and on a
# display of its own:
#   demo      the demo medium installed silently and removed through its
#             uninstall shortcut (Program Files (x86), the 32-bit registry
#             view, the driver in the real system folder)
#   engine    one start of the test program: the width tests, the tablet
#             detection against the stand-ins of the device tree and the
#             Wintab library, one classic-dialog installation and one
#             launcher run, both driven through the X server, the
#             manifests of the shipped programs as Wine reads them, and one
#             failed installation taken back
#   serial    one installation against simulated serial devices
#   wizard    one wizard installation driven through the X server
#   language  German messages and a classic dialog
# Each lane's output is kept in build/leg32/LANE.log (QUORVEX_LEG_LOGS
# elsewhere); lanes named on the command line run alone, on displays from
# QUORVEX_LEG_DISPLAY (72) on.
#   shipped_32bit.sh [LANE...]
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
if ! machine_emulates_32bit; then
    log "this machine does not emulate 32-bit programs: the 32-bit leg is for machines that do"
    exit 1
fi
# The waits of the tests span program starts of a minute or more each (more
# on a busy machine); time-outs are only reached on failure.
export QUORVEX_WAIT_FACTOR=20
tree="$BUILD/win32"
logs="${QUORVEX_LEG_LOGS:-$BUILD/leg32}"
rm -rf "$logs"
mkdir -p "$logs"

lane_demo() { bash "$ROOT/tests/demo_medium.sh" 32; }

lane_engine() {
    start_wine 32
    trap stop_wine EXIT
    (cd "$tree" && "$WINE" tests/win32_tests.exe --gtest_brief=1 --gtest_filter="$(
        printf '%s:' 'ProgramWidth.*' 'TabletKind.OneRunCallsEveryLibraryFunctionAndGoesOn' \
            'ClassicDialogs.ComponentsAndFolderChosenInDialogTwo' \
            'ProgramManifest.ThePlatformReadsTheRunLevelAndTheSupportedSystems' \
            'InstallRollback.ALatePhaseFailingTakesBackIniAndRegistryToo' \
            'LauncherInteraction.ChosenWithPointerAndKeysThroughTheXServer')" </dev/null)
}

lane_serial() { bash "$ROOT/tests/serial_tablet.sh" 32 --one; }

lane_wizard() { python3 "$ROOT/tests/screen/wizard.py" "$tree" 32 "$logs" plain-installation; }

# German, the system language Wine takes from LANG of its server (the
# wizard pages are looked at under other languages, the classic dialogs
# under this one).
lane_language() {
    export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
    export WINEPREFIX="$BUILD/wineprefix-german32"
    start_wine 32
    trap stop_wine EXIT
    (cd "$tree" && QUORVEX_SYSTEM_LANGUAGE=0407 QUORVEX_LAUNCHER_SUFFIX=.deu "$WINE" tests/win32_tests.exe \
        --gtest_brief=1 --gtest_filter='InstallerLanguage.MessagesFollowTheSystemLanguage:InstallerLanguage.ClassicDialogsSpeakTheSystemLanguage' \
        </dev/null)
}

# Runs one lane in the background on display :$2; its status and time go
# to LANE.result.
start_lane() {
    local name="$1" display="$2"
    (
        export QUORVEX_DISPLAY="$display"
        unset WINEPREFIX
        start_display
        trap stop_display EXIT
        started=$(date +%s)
        status=0
        ("lane_$name") >"$logs/$name.log" 2>&1 || status=$?
        echo "$status $(($(date +%s) - started))" >"$logs/$name.result"
    ) &
}

lanes=(demo engine serial wizard language)
[ $# -gt 0 ] && lanes=("$@")
display="${QUORVEX_LEG_DISPLAY:-72}"
for lane in "${lanes[@]}"; do
    start_lane "$lane" "$display"
    display=$((display + 1))
done
wait

failed=0
for lane in "${lanes[@]}"; do
    read -r status seconds <"$logs/$lane.result" || { status=1; seconds=?; }
    if [ "$status" = 0 ]; then
        log "32-bit leg, $lane: passed (${seconds} s)"
    else
        log "32-bit leg, $lane: FAILED with $status (${seconds} s); the end of $logs/$lane.log:"
        tail -30 "$logs/$lane.log" >&2
        failed=1
    fi
done
exit $failed
