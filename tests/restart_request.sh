#!/usr/bin/env bash
# The restart a user agrees to: an installation whose item asks for a
# restart ends with the reboot question; OK there makes the installer ask
# the system to restart and end with exit code 1. The same for the removal
# of that installation. Under Wine the restart ends every process of the
# prefix, so this runs in a prefix of its own. Dialog 2, dialog 8 and the
# questions are answered with the keyboard through the X server.
#   restart_request.sh WIDTH
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
width="$1"
work="$BUILD/restart-request$width"
medium="$work/medium"
export WINEPREFIX="$BUILD/wineprefix${width}-restart"
caption="Restart Test"
screen_width=1024

trap 'stop_wine' EXIT

# Waits for a visible window named $1, narrower than the screen when $2 is
# "dialog" (the background window bears the same title), gives it the focus
# and presses Enter.
press_enter_in() {
    local title="$1" kind="$2" window="" shape
    for _ in $(seq 300); do
        for window in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
            shape="$(xdotool getwindowgeometry --shell "$window" 2>/dev/null | sed -n 's/^WIDTH=//p')"
            if [ "$kind" != dialog ] || [ "${shape:-$screen_width}" -lt "$screen_width" ]; then
                xdotool windowfocus --sync "$window" key Return 2>/dev/null
                # Gone before the next window is looked for (the removal's
                # dialog and question bear the same title).
                for _ in $(seq 100); do
                    xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | grep -qx "$window" || return 0
                    sleep 0.1
                done
                return 0
            fi
        done
        sleep 0.2
    done
    return 1
}

# Runs the installer with $1, answers the component dialog (titled $2) and
# the reboot question with Enter; the exit code.
run_and_agree() {
    local code=0
    timeout 120 "$WINE" "$medium/Quorvex.exe" "$1" </dev/null >/dev/null 2>&1 &
    local program=$!
    press_enter_in "$2" dialog || { kill $program; fail "no component dialog for '$1'"; }
    press_enter_in "Setup|Uninstall" box || { kill $program; fail "no reboot question for '$1'"; }
    wait $program || code=$?
    echo $code
}

rm -rf "$work"
mkdir -p "$medium"
cp "$BUILD/win$width/Quorvex.exe" "$medium/"
target='C:\RestartTest'
printf '[App]\r\nAppName="%s"\r\nProduceName=%s\r\nCaption=%s\r\nDefDir=%s\r\nNoPMInfo=Y\r\n[Disks]\r\n1=Disk 1\r\n[SrcDirs]\r\n1=.\r\n[DstDirs]\r\n1=.\r\n[SetupApps]\r\nDriver=1,DriverItem,DriverFiles,,,,,,\r\n[DriverItem]\r\nDefInstall=Y\r\nRestartWindows=Y\r\nURestartWindows=Y\r\n[DriverFiles]\r\nDriver,1-1:driver.sys,1:driver.sys,N,Y,0\r\n' \
    "$caption" "$caption" "$caption" "$target" >"$medium/SetupExt.WNT"
cp "$medium/SetupExt.WNT" "$medium/SetupX64.INF"
cp "$medium/SetupExt.WNT" "$medium/SetupI64.INF"
echo driver >"$medium/driver.sys"

start_wine "$width"
rm -rf "$WINEPREFIX/drive_c/RestartTest"
"$WINE" reg delete "HKCR\\SetupExt\\$caption" /f </dev/null >/dev/null 2>&1 || true

code="$(run_and_agree /NODRV "$caption")"
[ "$code" = 1 ] || fail "OK on the reboot question after installing ended with $code, not 1"
[ -f "$WINEPREFIX/drive_c/RestartTest/driver.sys" ] || fail "driver.sys not installed"

# The restart ended the prefix's server: start it again for the removal.
stop_wine
start_wine "$width"
# The record titles the removal "Uninstall".
code="$(run_and_agree "/@SetupExt\\$caption" Uninstall)"
[ "$code" = 1 ] || fail "OK on the reboot question after removing ended with $code, not 1"
[ ! -f "$WINEPREFIX/drive_c/RestartTest/driver.sys" ] || fail "driver.sys not removed"
echo "OK on the reboot questions of the installation and the removal ended both runs with exit code 1"
