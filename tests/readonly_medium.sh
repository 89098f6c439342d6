#!/usr/bin/env bash
# Installs the demo medium silently from a read-only folder, as from a CD or
# a write-protected stick: the installer cannot make its temporary script
# copy beside itself, makes it in the user's temporary folder instead,
# finishes, and leaves nothing there. The folder is made read-only with a
# read-only bind mount (the tests run as root, and for root permissions
# alone do not stop writes); it is unmounted whatever happens.
#   readonly_medium.sh WIDTH
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
width="$1"
work="$BUILD/readonly-medium$width"
medium="$work/medium"
# A Windows of its own: the demo product is a driver product, which removes
# every earlier installation it finds, and its records must not meet those
# of the other tests. Kept between runs (a new prefix takes a while).
export WINEPREFIX="$BUILD/wineprefix${width}-medium"

unmount_medium() {
    while mountpoint -q "$medium" 2>/dev/null; do umount "$medium" || return 1; done
}

# A run that was killed may have left the mount behind.
unmount_medium
make_demo_medium "$medium" "$work/product" "$width"
trap 'unmount_medium; stop_wine' EXIT
mount --bind "$medium" "$medium"
mount -o remount,ro,bind "$medium"
if touch "$medium/write-probe" 2>/dev/null; then fail "the medium folder is not read-only"; fi

start_wine "$width"
temp_windows="$("$WINE" cmd /c echo %TEMP% </dev/null 2>/dev/null | tr -d '\r')"
temp_unix="$("$WINE" winepath -u "$temp_windows" </dev/null 2>/dev/null | tr -d '\r')"
[ -d "$temp_unix" ] || fail "no temporary folder ($temp_windows)"
# Copies in the temporary folder can only come from a failed earlier run.
find "$temp_unix" -maxdepth 1 -name 'ST~*' -delete
before="$(cd "$temp_unix" && find . | sort)"
# The product's folder of the program's width; an earlier run's files go.
target="$(program_files_folder "$width")/Korvane/Tablet"
rm -rf "$target"

code=0
timeout 180 "$WINE" "$medium/Quorvex.exe" /S /NODRV </dev/null >/dev/null 2>&1 || code=$?
[ "$code" = 0 ] || fail "Quorvex.exe /S /NODRV from the read-only medium ended with exit code $code"

# The files arrived, the compressed ones expanded.
cmp "$ROOT/demo/product/Manual.txt" "$target/Help/Manual.txt" || fail "Help/Manual.txt not installed as expanded"
cmp "$ROOT/demo/product/Pressure.dat" "$target/Pressure.dat" || fail "Pressure.dat not installed as expanded"
cmp "$ROOT/demo/product/Readme.txt" "$target/Readme.txt" || fail "Readme.txt not installed"
cmp "$work/product/KvPanel.exe" "$target/KvPanel.exe" || fail "KvPanel.exe not installed as expanded"

after="$(cd "$temp_unix" && find . | sort)"
if [ "$before" != "$after" ]; then
    diff <(echo "$before") <(echo "$after") >&2 || true
    fail "the installation left files in the temporary folder $temp_windows"
fi
echo "installed from the read-only medium into $target; the temporary folder is as it was"
