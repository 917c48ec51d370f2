#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that a Windows program imports only DLLs every 64-bit Windows 10 has (the system DLLs
# below), so the .exe runs on its own: no MinGW runtime DLL (libstdc++-6, libgcc_s_*,
# libwinpthread-1) and nothing else that would have to be shipped beside it.
# Usage: imports_test.sh OBJDUMP PROGRAM.exe
set -u
objdump=$1
exe=$2
system_dlls=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll
  oleacc.dll oleaut32.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll winspool.drv imm32.dll "
dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
[ -n "$dlls" ] || { echo "FAIL: $exe shows no imports (objdump -p)"; exit 1; }
status=0
for dll in $dlls; do
  case "$system_dlls" in
    *[[:space:]]"$dll"[[:space:]]*) ;;
    *) echo "FAIL: $exe imports $dll, which Windows does not have"; status=1 ;;
  esac
done
echo "imports: $(echo $dlls)"
exit $status
