#!/usr/bin/env bash
# The import check on the probe programs (tests/import_probes), built as the
# shipped programs are: it fails on the one that imports GetTickCount64 (only
# Windows Vista and later), naming that function and nothing else, and passes
# on the one that imports GetFileSizeEx (Windows 2000 and XP), reporting that
# the Windows 95 family and NT 4.0 lack it (32-bit programs only: 64-bit
# Windows begins with XP).
#   check_imports_test.sh OBJDUMP PROBE_DIR 32|64
set -uo pipefail
objdump="$1"
probes="$2"
width="$3"
check="$(dirname "$0")/check_imports.sh"
failures=0

# program | expected exit status | extended regular expressions that must each
# match a line of the output (separated by ";") | number of functions named
# as outside the list
cases=("calls_tick_count64.exe|1|^calls_tick_count64.exe imports GetTickCount64 from kernel32.dll, which is not in the list|1")
if [ "$width" = 32 ]; then
    cases+=("calls_file_size_ex.exe|0|^calls_file_size_ex.exe: the Windows 95 family lacks:.* GetFileSizeEx( .*)?$;^calls_file_size_ex.exe: Windows NT 4.0 lacks \(added in\):.* GetFileSizeEx\(2000\)|0")
else
    cases+=("calls_file_size_ex.exe|0|^calls_file_size_ex.exe: a 64-bit program, checked against the x64 Edition of Windows XP only$|0")
fi

for case in "${cases[@]}"; do
    IFS='|' read -r program expected wanted outside <<<"$case"
    output="$("$check" "$objdump" "$probes/$program" 2>&1)"
    status=$?
    if [ "$status" != "$expected" ]; then
        echo "FAIL $program: exit status $status, expected $expected"; failures=$((failures + 1))
    fi
    IFS=';' read -r -a patterns <<<"$wanted"
    for pattern in "${patterns[@]}"; do
        if ! grep -qE -- "$pattern" <<<"$output"; then
            echo "FAIL $program: no line matches: $pattern"; failures=$((failures + 1))
        fi
    done
    named=$(grep -c "which is not in the list" <<<"$output")
    if [ "$named" != "$outside" ]; then
        echo "FAIL $program: $named functions named as outside the list, expected $outside"; failures=$((failures + 1))
    fi
    printf '%s\n' "--- $program" "$output"
done
[ $failures = 0 ] && echo "import check: ${#cases[@]} cases passed" || echo "import check: $failures failures"
[ $failures = 0 ]
