#!/usr/bin/env bash
# A file of the product that another program holds open without sharing
# while the product is removed: the silent removal registers it for
# deletion at the next start of Windows, drops the records and ends with
# 3010 (a Unix parent sees 194); once the holder has gone, a restart of the
# prefix (wineboot -r) deletes the file. A restart ends every process of
# the prefix, so this runs in a prefix of its own.
#   held_file_removal.sh WIDTH
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
width="$1"
work="$BUILD/held-file$width"
medium="$work/medium"
export WINEPREFIX="$BUILD/wineprefix${width}-heldfile"
product="Held File Test"

trap 'stop_wine' EXIT
rm -rf "$work"
mkdir -p "$medium"
start_wine "$width"
target_windows='C:\Held File Test'
target="$WINEPREFIX/drive_c/Held File Test"
rm -rf "$target"
script="[App]
AppName=\"$product\"
DefDir=$target_windows
DefPMGroup=$product,0
[Disks]
1=Disk 1
[SrcDirs]
1=.
[DstDirs]
1=.
[SetupApps]
Main=1,MainItem,MainFiles,,,,,,
[MainItem]
DefInstall=Y
[MainFiles]
Held,1-1:held.dat,1:held.dat,N,Y,0
Free,1-1:free.dat,1:free.dat,N,Y,0
"
for name in SetupExt.WNT SetupX64.INF; do printf '%s' "$script" | sed 's/$/\r/' >"$medium/$name"; done
echo held >"$medium/held.dat"
echo free >"$medium/free.dat"
cp "$BUILD/win$width/Quorvex.exe" "$medium/"

code=0
(cd "$medium" && timeout 300 "$WINE" Quorvex.exe /S /NODRV </dev/null >/dev/null 2>&1) || code=$?
[ "$code" = 0 ] || fail "the installation ended with $code"
[ -f "$target/held.dat" ] || fail "held.dat was not installed"

ready="$work/ready"
"$WINE" "$BUILD/win$width/tests/programs/hold_file.exe" "$target_windows\\held.dat" "$(windows_path "$ready")" \
    </dev/null >/dev/null 2>&1 &
holder=$!
for _ in $(seq 300); do [ -f "$ready" ] && break; sleep 0.2; done
[ -f "$ready" ] || fail "the holder did not open held.dat"

code=0
(cd "$medium" && timeout 300 "$WINE" Quorvex.exe /S "/@SetupExt\\$product" </dev/null >/dev/null 2>&1) || code=$?
kill "$holder" 2>/dev/null || true
wait "$holder" 2>/dev/null || true
[ "$code" = $((3010 % 256)) ] || fail "the removal of a held file ended with $code, not 3010 (194 seen from Unix)"
[ ! -f "$target/free.dat" ] || fail "the removal left free.dat"
if "$WINE" reg query "HKLM\\Software\\Classes\\SetupExt\\$product" </dev/null >/dev/null 2>&1; then
    fail "the records stay although every file is deleted or registered"
fi
[ -f "$target/held.dat" ] || fail "held.dat went at once although it was held"

"$WINE" wineboot -r </dev/null >/dev/null 2>&1
for _ in $(seq 100); do [ -f "$target/held.dat" ] || break; sleep 0.2; done
[ ! -f "$target/held.dat" ] || fail "held.dat is still there after the restart"
echo "held_file_removal: passed"
