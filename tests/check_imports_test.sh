#!/usr/bin/env bash
# The import checks on the probe programs (tests/import_probes), built as the
# shipped programs are. The check of the functions fails on the one that
# imports GetTickCount64 (only Windows Vista and later), naming that function
# and nothing else, and passes on the one that imports GetFileSizeEx (Windows
# 2000 and XP), reporting that the Windows 95 family and NT 4.0 lack it
# (32-bit programs only: 64-bit Windows begins with XP). The check of the
# libraries fails on the one that imports VERSION.dll, a library that
# Windows looks for beside the program, naming it and nothing else, and
# passes on the one that imports only from known DLLs.
#   check_imports_test.sh OBJDUMP PROBE_DIR 32|64
set -uo pipefail
objdump="$1"
probes="$2"
width="$3"
tests="$(dirname "$0")"
failures=0
outside_functions="which is not in the list"
outside_libraries="which Windows would look for beside the program"

# check | program | expected exit status | extended regular expressions that
# must each match a line of the output (separated by ";") | the words of a
# finding | number of findings
cases=("check_imports.sh|calls_tick_count64.exe|1|^calls_tick_count64.exe imports GetTickCount64 from kernel32.dll, which is not in the list|$outside_functions|1")
if [ "$width" = 32 ]; then
    cases+=("check_imports.sh|calls_file_size_ex.exe|0|^calls_file_size_ex.exe: the Windows 95 family lacks:.* GetFileSizeEx( .*)?$;^calls_file_size_ex.exe: Windows NT 4.0 lacks \(added in\):.* GetFileSizeEx\(2000\)|$outside_functions|0")
else
    cases+=("check_imports.sh|calls_file_size_ex.exe|0|^calls_file_size_ex.exe: a 64-bit program, checked against the x64 Edition of Windows XP only$|$outside_functions|0")
fi
cases+=("check_library_imports.sh|imports_version_library.exe|1|^imports_version_library.exe imports VERSION.dll at load time, which Windows would look for beside the program$|$outside_libraries|1")
cases+=("check_library_imports.sh|calls_file_size_ex.exe|0|^calls_file_size_ex.exe imports from: .*KERNEL32.dll|$outside_libraries|0")

for case in "${cases[@]}"; do
    IFS='|' read -r check program expected wanted finding outside <<<"$case"
    output="$("$tests/$check" "$objdump" "$probes/$program" 2>&1)"
    status=$?
    if [ "$status" != "$expected" ]; then
        echo "FAIL $check $program: exit status $status, expected $expected"; failures=$((failures + 1))
    fi
    IFS=';' read -r -a patterns <<<"$wanted"
    for pattern in "${patterns[@]}"; do
        if ! grep -qE -- "$pattern" <<<"$output"; then
            echo "FAIL $check $program: no line matches: $pattern"; failures=$((failures + 1))
        fi
    done
    named=$(grep -c "$finding" <<<"$output")
    if [ "$named" != "$outside" ]; then
        echo "FAIL $check $program: $named findings ($finding), expected $outside"; failures=$((failures + 1))
    fi
    printf '%s\n' "--- $check $program" "$output"
done
[ $failures = 0 ] && echo "import check: ${#cases[@]} cases passed" || echo "import check: $failures failures"
[ $failures = 0 ]
