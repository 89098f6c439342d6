#!/usr/bin/env bash
# Reads the import tables of Windows programs (every DLL and function) and
# compares them with the list of what Windows XP provides
# (tests/windows_xp_functions.txt). Fails on any function outside the list,
# or imported by ordinal; reports, without failing, the functions that the
# Windows 95 family or Windows NT 4.0 lack, by the list's columns.
#   check_imports.sh OBJDUMP PROGRAM...
set -euo pipefail
objdump="$1"
shift
list="$(dirname "$0")/windows_xp_functions.txt"

# "dll function" per import, the DLL name in lower case; "dll #ordinal" for an
# import by ordinal.
imports_of() {
    "$objdump" -p "$1" | awk '
        /^The Import Tables/ { tables = 1; next }
        tables && /^[^ \t]/ { tables = 0 }
        tables && /DLL Name:/ { dll = tolower($3); next }
        tables && dll != "" && /^\t[0-9a-f]+\t/ {
            if (NF >= 3 && $3 !~ /^</) print dll, $3
            else print dll, "#" $2
        }'
}

status=0
for program in "$@"; do
    name="$(basename "$program")"
    imports="$(imports_of "$program")"
    if [ -z "$imports" ]; then
        echo "$name: no import table read"; status=1; continue
    fi
    # 64-bit Windows begins with XP (the x64 Edition): the older systems are
    # not reported there.
    older_systems=1
    if "$objdump" -f "$program" | grep -q 'file format pei-x86-64'; then
        older_systems=0
        echo "$name: a 64-bit program, checked against the x64 Edition of Windows XP only"
    fi
    # One awk pass: the list first (dll function nine-five-family nt-family),
    # then the imports.
    result=0
    awk -v program="$name" -v older_systems="$older_systems" '
        FILENAME == ARGV[1] {
            sub(/#.*/, "")
            if (NF == 0) next
            if (NF != 4 || $3 !~ /^(95|95osr2|98|me|stub|-|\?)$/ || $4 !~ /^(nt4|2000|xp)$/) {
                printf "%s: malformed line %d: %s\n", FILENAME, FNR, $0; bad = 1; next
            }
            key = tolower($1) " " $2
            older[key] = $3; nt[key] = $4
            next
        }
        {
            key = $1 " " $2
            if (!(key in older)) {
                printf "%s imports %s from %s, which is not in the list of what Windows XP provides\n", program, $2, $1
                bad = 1; next
            }
            if (older[key] == "-") lacking = lacking " " $2
            else if (older[key] == "stub") stubs = stubs " " $2
            else if (older[key] == "?") unknown = unknown " " $2
            else if (older[key] != "95") later = later " " $2 "(" older[key] ")"
            if (nt[key] != "nt4") newer_nt = newer_nt " " $2 "(" nt[key] ")"
        }
        END {
            if (!older_systems) exit bad
            if (lacking != "") printf "%s: the Windows 95 family lacks:%s\n", program, lacking
            if (later != "") printf "%s: not in the first Windows 95 (added in):%s\n", program, later
            if (stubs != "") printf "%s: the Windows 95 family exports without doing the work:%s\n", program, stubs
            if (unknown != "") printf "%s: not known whether the Windows 95 family has:%s\n", program, unknown
            if (newer_nt != "") printf "%s: Windows NT 4.0 lacks (added in):%s\n", program, newer_nt
            exit bad
        }' "$list" <(echo "$imports") || result=1
    [ $result = 0 ] || status=1
done
exit $status
