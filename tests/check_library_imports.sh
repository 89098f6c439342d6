#!/usr/bin/env bash
# Lists the libraries (DLL names) that Windows programs import at load time
# and fails on any that Windows would look for beside the program. The
# loader takes only the "known DLLs" from the system folder whatever lies
# beside the program; any other library it looks for in the program's
# folder first, so a "version.dll" left in a download folder or put on a
# medium would be loaded, with the installer's administrator rights, before
# the program's first line runs. What else a program needs it loads at run
# time by its full path in the system folder.
#
# The allowed set is the known DLLs of current Windows that every Windows
# from XP on has; it is kept short on purpose (msvcrt is the compilers' C
# runtime). Everything else, such as VERSION, LZ32 and COMCTL32, is not a
# known DLL on any Windows.
#   check_library_imports.sh OBJDUMP PROGRAM...
set -euo pipefail
objdump="$1"
shift
known_dlls='^(KERNEL32|USER32|GDI32|ADVAPI32|SHELL32|ole32|OLEAUT32|msvcrt|COMDLG32|SHLWAPI)\.dll$'
status=0
for program in "$@"; do
    name="$(basename "$program")"
    dlls="$("$objdump" -p "$program" | sed -n 's/^\s*DLL Name: //p')"
    if [ -z "$dlls" ]; then
        echo "$name: no import table read"; status=1; continue
    fi
    echo "$name imports from:" $dlls
    while read -r dll; do
        if ! grep -qiE "$known_dlls" <<<"$dll"; then
            echo "$name imports $dll at load time, which Windows would look for beside the program"; status=1
        fi
    done <<<"$dlls"
done
exit $status
