#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Windows packages as the README says (cpack in the windows build folder) and checks
# them: the zip holds exactly quorvel-sudoku.exe, LICENSE.txt and README.txt in one folder, the
# text files with Windows line ends; the installer is a 64-bit Windows program.
# Usage: package_test.sh BUILD_DIR OBJDUMP VERSION
# Needs cmake (cpack) and makensis (nsis).
set -u
build=$1
objdump=$2
version=$3
base=quorvel-sudoku-$version-win64
zip=$build/package/$base.zip
setup=$build/package/$base-setup.exe
command -v makensis >/dev/null 2>&1 || { echo "FAIL: makensis not found (nsis)"; exit 1; }

rm -f "$zip" "$setup"
log=$(cd "$build" && cpack --config CPackConfig.cmake 2>&1) || {
  echo "$log"
  echo "FAIL: cpack failed"
  exit 1
}
status=0
fail() {
  echo "FAIL: $*"
  status=1
}
[ -f "$zip" ] || fail "cpack made no $zip"
[ -f "$setup" ] || fail "cpack made no $setup"
[ $status -eq 0 ] || { echo "$log"; exit 1; }

listing=$(cmake -E tar tf "$zip" | sort | tr '\n' ' ')
expected="$base/LICENSE.txt $base/README.txt $base/quorvel-sudoku.exe "
[ "$listing" = "$expected" ] || fail "the zip holds \"$listing\", not \"$expected\""
unpacked=$(mktemp -d) || exit 1
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$zip") || fail "the zip does not unpack"
for text in LICENSE.txt README.txt; do
  file=$unpacked/$base/$text
  [ -s "$file" ] || { fail "$text is empty or missing"; continue; }
  lines=$(wc -l <"$file")
  crlf=$(grep -c $'\r$' "$file")
  [ "$lines" -eq "$crlf" ] || fail "$text: $((lines - crlf)) of $lines lines do not end in CRLF"
done
"$objdump" -f "$unpacked/$base/quorvel-sudoku.exe" | grep -q 'file format pei-x86-64' ||
  fail "the zip's quorvel-sudoku.exe is not a 64-bit Windows program"
"$objdump" -f "$setup" | grep -q 'file format pei-x86-64' ||
  fail "the installer is not a 64-bit Windows program"

[ $status -eq 0 ] && echo "packages: $(cd "$build/package" && ls -s "$base.zip" "$base-setup.exe" | tr '\n' ' ')"
exit $status
