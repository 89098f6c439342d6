#!/usr/bin/env bash
# The demo medium as a user gets it: installed silently by the installer of
# the given width, checked where a program of that width puts things, and,
# once the medium is gone, removed through its uninstall shortcut's own
# command line, with nothing left. A 32-bit installer on 64-bit Windows
# (WoW64) puts the product under "Program Files (x86)" and its values into
# the 32-bit registry view, and with redirection switched off writes the
# driver into the real system folder, not the 32-bit one. The installation
# puts the installer beside the product and lists the product among the
# installed programs; the removal, started from the installed installer,
# goes on in a copy of it in the user's temporary folder, which the next
# start of Windows deletes.
#   demo_medium.sh WIDTH
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
width="$1"
work="$BUILD/demo-medium$width"
medium="$work/medium"
# A Windows of its own: the demo product removes earlier installations of
# itself. Kept between runs.
export WINEPREFIX="$BUILD/wineprefix${width}-demo"
# Under CPU emulation a 32-bit program start alone takes about a minute;
# the removal starts two (the installed installer and its copy).
patience=180
machine_emulates_32bit && [ "$width" = 32 ] && patience=1800

make_demo_medium "$medium" "$work/product" "$width"
trap stop_wine EXIT
start_wine "$width"

target="$(program_files_folder "$width")/Korvane/Tablet"
other_target="$WINEPREFIX/drive_c/Program Files/Korvane"
system="$WINEPREFIX/drive_c/windows/system32"
driver="$system/drivers/KvTab64.sys"
# The registry view of the installer and the other one. The classes root
# (the uninstall index) is shared by both views.
view=() other_view=()
if runs_under_wow64 "$width"; then
    view=(/reg:32) other_view=(/reg:64)
fi
product_key='HKCR\SetupExt\Korvane Tablet'
tablet_key='HKLM\Software\Korvane\Tablet'
# The product's entry in the list of installed programs.
programs_list_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvane Tablet'
session_manager='HKLM\System\CurrentControlSet\Control\Session Manager'

# The data of one registry value as `reg query` prints it (type and data).
value_of() {
    local key="$1" name="$2"
    shift 2
    "$WINE" reg query "$key" /v "$name" "$@" </dev/null 2>/dev/null | tr -d '\r' |
        sed -n "s/^    $name    //p"
}
key_exists() { "$WINE" reg query "$@" </dev/null >/dev/null 2>&1; }
# The values under a key and its subkeys, one line each (none when the key
# is gone); the removal takes the values and may leave empty keys.
values_under() {
    "$WINE" reg query "$@" /s </dev/null 2>/dev/null | tr -d '\r' | grep '^    ' || true
}
# The files that wait for their deletion at the next start of Windows, one
# per line in Windows form (the pending renames without a target).
pending_deletions() {
    { value_of "$session_manager" PendingFileRenameOperations || true; } | sed -n 's/^REG_MULTI_SZ    //p' |
        sed 's/\\0/\n/g' | awk 'NR % 2 == 1 { source = $0 } NR % 2 == 0 && $0 == "" && source != "" { print source }' |
        sed 's/^\\??\\//'
}

# An earlier run's installation goes first.
rm -rf "$target" "$other_target" "$driver" "$system/../syswow64/drivers/KvTab64.sys"
"$WINE" reg delete "$product_key" /f </dev/null >/dev/null 2>&1 || true
for key in "$tablet_key" 'HKCU\Software\Korvane' "$programs_list_key"; do
    "$WINE" reg delete "$key" /f "${view[@]}" </dev/null >/dev/null 2>&1 || true
done
rm -rf "$(programs_folder)/Korvane Tablet"

# ---- Installation ------------------------------------------------------------
code=0
(cd "$medium" && timeout "$patience" "$WINE" Quorvex.exe /S /NODRV </dev/null >/dev/null 2>&1) || code=$?
[ "$code" = 0 ] || fail "Quorvex.exe /S /NODRV ended with exit code $code"

for file in KvPanel.exe Pressure.dat Readme.txt Help/Manual.txt Quorvex.EXE; do
    [ -f "$target/$file" ] || fail "$file is not in $target"
done
# The compressed files arrive expanded, byte for byte.
cmp -s "$target/KvPanel.exe" "$work/product/KvPanel.exe" || fail "KvPanel.exe differs from the product's file"
cmp -s "$target/Help/Manual.txt" "$work/product/Manual.txt" || fail "Manual.txt differs from the product's file"
cmp -s "$target/Quorvex.EXE" "$medium/Quorvex.exe" || fail "the installed Quorvex.EXE is not the medium's installer"
if runs_under_wow64 "$width"; then
    [ ! -e "$other_target" ] || fail "the 32-bit installer wrote into the 64-bit program files folder"
fi
cmp -s "$driver" "$medium/KvTab64.sys" || fail "the driver is not in the real system folder ($driver)"
[ ! -e "$system/../syswow64/drivers/KvTab64.sys" ] ||
    fail "the driver went into the 32-bit system folder: redirection was on"

target_windows="$(windows_path "$target")"
[ "$(value_of "$tablet_key" InstallDir "${view[@]}")" = "REG_SZ    $target_windows\\" ] ||
    fail "InstallDir reads '$(value_of "$tablet_key" InstallDir "${view[@]}")', not $target_windows\\"
[ "$(value_of "$tablet_key" PressureLevels "${view[@]}")" = "REG_DWORD    0x400" ] ||
    fail "PressureLevels reads '$(value_of "$tablet_key" PressureLevels "${view[@]}")'"
[ "$(value_of "$tablet_key\\Driver" File "${view[@]}")" = 'REG_SZ    C:\windows\system32\drivers\KvTab64.sys' ] ||
    fail "the driver's File value reads '$(value_of "$tablet_key\\Driver" File "${view[@]}")'"
if [ ${#other_view[@]} -gt 0 ] && key_exists "$tablet_key" "${other_view[@]}"; then
    fail "the 32-bit installer wrote its values into the 64-bit registry view"
fi
key_exists "$product_key" || fail "no uninstall index $product_key"
# The list of installed programs names the product, and the command that
# removes it: the installed installer (in quotes, its folder has blanks).
installed="$target_windows\\Quorvex.EXE"
for expected in "DisplayName|REG_SZ    Korvane Pen Tablet" \
                "UninstallString|REG_SZ    \"$installed\" /@SetupExt\\Korvane Tablet" \
                "QuietUninstallString|REG_SZ    \"$installed\" /S /@SetupExt\\Korvane Tablet" \
                "InstallDate|REG_SZ    $(date +%Y%m%d)" \
                "DisplayVersion|REG_SZ    4.2.1" "Publisher|REG_SZ    Korvane" "DisplayIcon|REG_SZ    $installed" \
                "InstallLocation|REG_SZ    $target_windows\\" "NoModify|REG_DWORD    0x1" "NoRepair|REG_DWORD    0x1"; do
    name="${expected%%|*}"
    [ "$(value_of "$programs_list_key" "$name" "${view[@]}")" = "${expected#*|}" ] ||
        fail "$name of the installed programs' entry reads '$(value_of "$programs_list_key" "$name" "${view[@]}")', not '${expected#*|}'"
done
group="$(programs_folder)/Korvane Tablet"
# The shell names the links with its own case of the extension.
link_of() { find "$group" -maxdepth 1 -iname "$1.lnk" 2>/dev/null | head -1; }
for title in "Tablet Control Panel" "Read Me" "User Manual" "Uninstall Korvane Tablet"; do
    [ -n "$(link_of "$title")" ] || fail "no shortcut \"$title\" in $group"
done

# ---- Removal through the uninstall shortcut, without the medium -------------
# The medium goes, as a CD is taken out or a downloaded folder deleted.
rm -rf "$medium"
windows_temp="$("$WINE" cmd /c echo %WINDIR% </dev/null 2>/dev/null | tr -d '\r')\Temp"
pending_before="$(pending_deletions)"
# run_link starts the link's own target and arguments as the shell does,
# and waits for the temporary copy the removal hands over to.
code=0
command_line="$(cd "$work" && timeout "$patience" "$WINE" "$BUILD/win64/tests/programs/run_link.exe" \
    "$(windows_path "$(link_of "Uninstall Korvane Tablet")")" </dev/null 2>/dev/null | tr -d '\r' | head -1)" ||
    code=$?
[ "$command_line" = "\"$installed\" /@SetupExt\\Korvane Tablet" ] ||
    fail "the uninstall shortcut starts '$command_line', not the installed installer"
[ "$code" = 0 ] || fail "the removal ($command_line) ended with exit code $code"
[ ! -e "$target" ] || fail "the removal left $target: $(cd "$target" && find . | tr '\n' ' ')"
[ ! -e "$driver" ] || fail "the removal left the driver"
[ ! -e "$group" ] || fail "the removal left the group $group"
for key in "$tablet_key" 'HKCU\Software\Korvane' 'HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\KvPanel.exe'; do
    left="$(values_under "$key" "${view[@]}")"
    [ -z "$left" ] || fail "the removal left values under $key: $left"
done
if key_exists "$product_key"; then fail "the removal left $product_key"; fi
if key_exists "$programs_list_key" "${view[@]}"; then fail "the removal left $programs_list_key"; fi

# ---- The temporary copy ------------------------------------------------------
# The removal ran from a copy of the installer alone in a new folder of its
# own in the system's temporary folder; the copy, then its folder, wait for
# their deletion at the next start of Windows.
added="$(comm -13 <(sort <<<"$pending_before") <(pending_deletions | sort) | grep . || true)"
[ "$(wc -l <<<"$added")" = 2 ] ||
    fail "the removal registered these deletions at restart: '$added', not a temporary copy and its folder"
copies="$(grep -i '\.EXE$' <<<"$added" || true)"
folder="$(grep -vi '\.EXE$' <<<"$added" || true)"
[ -n "$copies" ] && [ "${copies%\\*}" = "$folder" ] ||
    fail "the removal registered '$added', not a temporary copy and its folder"
[ "${folder%\\*}" = "$windows_temp" ] || fail "the copy's folder $folder is not in the system's temporary folder $windows_temp"
copy_unix="$("$WINE" winepath -u "$copies" </dev/null 2>/dev/null | tr -d '\r')"
cmp -s "$copy_unix" "$BUILD/win$width/Quorvex.exe" || fail "$copies is no copy of the installer"
# Wine's restart carries out the pending renames.
timeout "$patience" "$WINE" wineboot -r </dev/null >/dev/null 2>&1 || fail "wineboot -r failed"
[ ! -e "$copy_unix" ] || fail "the temporary copy $copies is still there after the restart"
# Windows removes the empty folder at the restart; Wine's restart deletes
# only files, so the folder is left empty here.
[ -z "$(ls -A "${copy_unix%/*}" 2>/dev/null)" ] || fail "the temporary copy's folder $folder is not empty after the restart"
if pending_deletions | grep -qixF -e "$copies" -e "$folder"; then fail "the restart left the copy or its folder among the pending deletions"; fi
echo "the ${width}-bit installer installed the demo medium into $target_windows and removed it through its uninstall shortcut once the medium was gone, from $copies"
