#!/usr/bin/env bash
# The demo medium installed and removed silently, with and without the
# installation log ("LOG:" switch). With it, the log names every file,
# registry value and shortcut the run made or removed, each phase, and the
# exit code, one stamped CR LF line per event; without it, the run writes
# nothing more than the installation itself.
#   demo_log.sh WIDTH
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
width="$1"
work="$BUILD/demo-log$width"
medium="$work/medium"
# A Windows of its own: the demo product is a driver product, which removes
# every earlier installation it finds. Kept between runs.
export WINEPREFIX="$BUILD/wineprefix${width}-log"

make_demo_medium "$medium" "$work/product" "$width"
trap 'stop_wine' EXIT
start_wine "$width"

target="$(program_files_folder "$width")/Korvane/Tablet"
# Runs the installer of the medium from the medium (the uninstall shortcut
# names it without a folder); its exit code.
run() {
    local code=0
    (cd "$medium" && timeout 180 "$WINE" Quorvex.exe "$@" </dev/null >/dev/null 2>&1) || code=$?
    echo "$code"
}
# The files a run made or changed below drive_c and in the medium, with
# the record files' random names made alike.
changed_since() {
    find "$WINEPREFIX/drive_c" "$medium" -type f -newer "$1" | sed 's/ST~[^/]*$/ST~/' | sort
}
# The log's event texts, after checking that every line is a stamped event
# ended by CR LF.
events() {
    local log="$1"
    [ -s "$log" ] || fail "no log at $log"
    if LC_ALL=C grep -nav $'^[0-9]\{4\}-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]\.[0-9]\{3\}  .*\r$' "$log"; then
        fail "lines of $log above are not stamped CR LF lines"
    fi
    tr -d '\r' <"$log" | cut -c26-
}
has() { grep -qF -- "$2" <<<"$1" || fail "the log lacks \"$2\"$3"; }
removal_key='/@SetupExt\Korvane Tablet'
rm -rf "$target"
"$WINE" reg delete 'HKCR\SetupExt\Korvane Tablet' /f </dev/null >/dev/null 2>&1 || true

# ---- Without the switch: the installation and nothing else ------------------
marker="$work/marker"
touch "$marker"
sleep 1  # file times of a coarse file system
code="$(run /S /NODRV)"
[ "$code" = 0 ] || fail "the installation without a log ended with $code"
without="$(changed_since "$marker")"
code="$(run "$removal_key")"
[ "$code" = 0 ] || fail "the removal without a log ended with $code"
[ ! -e "$target/KvPanel.exe" ] || fail "the removal left KvPanel.exe"

# ---- With the switch --------------------------------------------------------
install_log="$work/install.log"
removal_log="$work/removal.log"
rm -f "$install_log" "$removal_log"
touch "$marker"
sleep 1
code="$(run /S /NODRV "/LOG:$(windows_path "$install_log")")"
[ "$code" = 0 ] || fail "the installation with a log ended with $code"
with="$(changed_since "$marker" | grep -vxF "$install_log" || true)"
if [ "$with" != "$without" ]; then
    diff <(echo "$without") <(echo "$with") >&2 || true
    fail "a run without the log switch wrote other files than one with it, besides the log"
fi

log="$(events "$install_log")"
[ "$(head -1 <<<"$log")" = "phase start-up" ] || fail "the install log does not begin with its start-up phase"
[ "$(tail -1 <<<"$log")" = "exit code 0" ] || fail "the install log does not end with its exit code"
phases="$(sed -n 's/^phase //p' <<<"$log" | tr '\n' '|')"
expected='start-up|variant|script copy|read|bind|space|remove earlier installations|folders|install actions before|install folders|install files|install ini|install registry|install shortcuts|install actions after|records|end|'
[ "$phases" = "$expected" ] || fail "install phases: $phases"
grep -F -- "script variant $(windows_path "$medium")\\SetupX64." <<<"$log" | grep -q ': chosen$' ||
    fail "the log does not name the script variant chosen"
count=0
while IFS= read -r file; do
    relative="${file#"$target"/}"
    has "$log" "Tablet\\${relative//\//\\}: copied" " (the copy of $relative)"
    count=$((count + 1))
done < <(find "$target" -type f ! -name 'ST~*')
[ "$count" -ge 4 ] || fail "only $count files were installed"
for value in InstallDir Version PressureLevels Buttons Mapping Path File Platform NULL; do
    grep -q "^install registry .* value $value=.*: done" <<<"$log" || fail "the log does not name the value $value as written"
done
links="$(programs_folder)/Korvane Tablet"
count=0
while IFS= read -r link; do
    title="$(basename "$link")"
    title="${title%.*}"
    [ "$title" = "Uninstall Korvane Tablet" ] && has "$log" "uninstall shortcut" "" && continue
    has "$log" "install shortcut $title: done" " (the shortcut $title)"
    count=$((count + 1))
done < <(find "$links" -maxdepth 1 -iname '*.lnk')
[ "$count" = 3 ] || fail "$count shortcuts instead of 3"
has "$log" "install result code 0" ""
has "$log" "in slot INFNAME" " (the record slot)"

# ---- The removal, its log switch after the key -------------------------------
code="$(run "$removal_key" "/LOG:$(windows_path "$removal_log")")"
[ "$code" = 0 ] || fail "the removal with a log ended with $code"
[ ! -e "$target/KvPanel.exe" ] || fail "the removal left KvPanel.exe"
log="$(events "$removal_log")"
[ "$(tail -1 <<<"$log")" = "exit code 0" ] || fail "the removal log does not end with its exit code"
phases="$(sed -n 's/^phase //p' <<<"$log" | tr '\n' '|')"
expected='start-up|read|bind|remove actions before|remove shortcuts|remove ini|remove registry|stop client programs|remove files|remove actions after|records|remove folders|end|'
[ "$phases" = "$expected" ] || fail "removal phases: $phases"
for name in KvPanel.exe Pressure.dat Readme.txt Manual.txt; do
    grep -q "^remove file .*\\\\$name: deleted" <<<"$log" || fail "the removal log does not name $name as deleted"
done
for value in InstallDir Version PressureLevels Buttons Mapping Path File Platform NULL; do
    grep -q "^remove registry .* value $value=.*: done" <<<"$log" || fail "the removal log does not name the value $value"
done
for title in "Tablet Control Panel" "Read Me" "User Manual"; do
    has "$log" "remove shortcut $title: done" ""
done
has "$log" "uninstall shortcut" ""
has "$log" "removal result code 0" ""
echo "installed and removed the demo medium with logs ($install_log, $removal_log)"
