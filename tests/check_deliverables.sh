#!/usr/bin/env bash
# The two programs are GUI programs of the tree's width (the shipped ones
# 32-bit for Intel 80386) that import at load time no library that Windows
# would look for beside the program (check_library_imports.sh: the known
# DLLs only), import nothing that Windows XP lacks (check_imports.sh, which
# also reports what the Windows 95 family and NT 4.0 lack), and the
# installer exports its two window procedures.
#   check_deliverables.sh BUILD_DIR 32|64
set -euo pipefail
build="$1"
width="${2:-32}"
if [ "$width" = 64 ]; then
    format='PE32\+ executable \(GUI\) x86-64'
    objdump=x86_64-w64-mingw32-objdump
else
    format='PE32 executable \(GUI\) Intel 80386'
    objdump=i686-w64-mingw32-objdump
fi
status=0
for exe in Quorvex setup; do
    path="$build/$exe.exe"
    if ! file "$path" | grep -qE "$format"; then
        echo "$exe.exe is not a $width-bit GUI program: $(file "$path")"; status=1
    fi
done
"$(dirname "$0")/check_library_imports.sh" "$objdump" "$build/Quorvex.exe" "$build/setup.exe" || status=1
"$(dirname "$0")/check_imports.sh" "$objdump" "$build/Quorvex.exe" "$build/setup.exe" || status=1
exports=$($objdump -p "$build/Quorvex.exe" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p')
for name in BkgndWndProc MeterWndFn; do
    echo "$exports" | grep -q "$name" || { echo "Quorvex.exe does not export $name"; status=1; }
done
[ $status = 0 ] && echo "deliverables: 1 passed, 0 failed" || echo "deliverables: 0 passed, 1 failed"
exit $status
