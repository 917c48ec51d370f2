#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer as a user meets it, under Wine: installs
# quorvel-sudoku-<version>-win64-setup.exe silently (/S), checks the installed files, the
# Start-menu entry and the Add/Remove Programs entry, starts the program through its Start-menu
# shortcut and sees its window, closes it (closing notice included), uninstalls silently as the
# entry's QuietUninstallString says and checks that nothing is left: no folder, no shortcut, no
# registry key.
# Usage: install_test.sh SETUP.exe PROBE.exe BUILD_PREFIX SCRATCH_DIR
# Runs on an X server of its own (tests/support/with-xvfb.sh) in a Wine prefix of its own, a copy
# of BUILD_PREFIX made in SCRATCH_DIR and removed at the end. Needs wine, Xvfb and xauth.
set -u
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != --on-display ]; then
  exec "$here/../support/with-xvfb.sh" "$0" --on-display "$@"
fi
setup=$2
probe=$3
base_prefix=$4
scratch=$5
source "$here/wine-test.sh"

caption='Quorvel Sudoku Solver - Version 2.0'
name='Quorvel Sudoku Solver'
version=2.0
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$name"
vendor_key='HKLM\Software\Quorvel'
trap end_wine_test EXIT

status=0
fail() {
  echo "FAIL: $*"
  status=1
}

use_wine_prefix "$base_prefix" "$scratch/wineprefix" || exit 1
drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/$name"
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$name"
shortcut="$menu/$name.lnk"

# reg_key KEY: prints the key's values as `reg query` shows them; fails when reg does not answer
# with the key (a missing key included).
reg_key() {
  local out
  out=$(wine reg query "$1" 2>&1) || {
    echo "${out//$'\r'/}"
    return 1
  }
  echo "${out//$'\r'/}"
}
# reg_key_missing KEY: reg says the key is not there (any other failure is not taken for that).
reg_key_missing() {
  local out
  out=$(wine reg query "$1" 2>&1) && return 1
  case "$out" in
    *"Unable to find the specified registry key"*) return 0 ;;
    *) echo "reg query $1: $out" && return 1 ;;
  esac
}
# value_of NAME: the value's data in $entry, the Add/Remove Programs entry as reg_key printed it.
value_of() {
  sed -n "s/^ *$1 *REG_[A-Z_]* *//p" <<<"$entry"
}

echo "installing $setup"
wine "$setup" /S || fail "the installer exited with status $?"
for file in quorvel-sudoku.exe LICENSE.txt README.txt Uninstall.exe; do
  [ -f "$folder/$file" ] || fail "not installed: $folder/$file"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut: $shortcut"
[ -f "$menu/Uninstall.lnk" ] || fail "no Start-menu entry for the uninstaller"
# The shortcut holds the program's Windows path (as text, in its link information).
grep -aqF "C:\\Program Files\\$name\\quorvel-sudoku.exe" "$shortcut" ||
  fail "the shortcut does not point at the installed program"

install_dir="C:\\Program Files\\$name"
entry=$(reg_key "$uninstall_key") || fail "no Add/Remove Programs entry: $entry"
check_value() {
  local got
  got=$(value_of "$1")
  [ "$got" = "$2" ] || fail "Add/Remove Programs $1 is \"$got\", not \"$2\""
}
check_value DisplayName "$name"
check_value DisplayVersion "$version"
check_value Publisher Quorvel
check_value DisplayIcon "$install_dir\\quorvel-sudoku.exe"
check_value UninstallString "\"$install_dir\\Uninstall.exe\""
check_value QuietUninstallString "\"$install_dir\\Uninstall.exe\" /S"
check_value NoModify 1
check_value NoRepair 1
size=$(value_of EstimatedSize)
case "$size" in
  0x[0-9a-f]*) [ $((size)) -gt 0 ] || fail "EstimatedSize is $size" ;;
  *) fail "EstimatedSize is \"$size\", not a size in KiB" ;;
esac

# The program from its Start-menu entry: start waits for the program it starts.
start_program start /wait /unix "$shortcut"
if run_probe "$probe" wait-window 60; then
  # Closing shows the closing notice (titled with the program's title); OK ends the program.
  notice=$(run_probe "$probe" close wait-box "$name" 20)
  case "$notice" in
    *"Thank you for using Quorvel Sudoku Solver!"*) ;;
    *) fail "no closing notice: $notice" ;;
  esac
  run_probe "$probe" press "$name" OK wait-gone 20 >/dev/null ||
    fail "the program did not close"
else
  fail "the installed program showed no window captioned \"$caption\""
fi
program_ends 10
rc=$?
[ $rc -eq 124 ] && fail "the program still runs after its window closed"
[ $rc -eq 0 ] || [ $rc -eq 124 ] || fail "the program ended with status $rc"

quiet=$(value_of QuietUninstallString)
echo "uninstalling: $quiet"
# The uninstaller copies itself to a temporary folder and runs from there, so the command returns
# at once: wineserver -w waits until every program of the prefix has ended.
wine "$install_dir\\Uninstall.exe" /S || fail "the uninstaller exited with status $?"
timeout 60 wineserver -w || fail "the uninstaller did not end within 60 s"
[ -e "$folder" ] && fail "left behind: $(find "$folder" | tr '\n' ' ')"
[ -e "$menu" ] && fail "left behind in the Start menu: $(find "$menu" | tr '\n' ' ')"
reg_key_missing "$uninstall_key" || fail "left behind: the registry key $uninstall_key"
reg_key_missing "$vendor_key" || fail "left behind: the registry key $vendor_key"
leftovers=$(find "$drive_c" -iname '*quorvel*' 2>/dev/null)
[ -z "$leftovers" ] || fail "left behind: $leftovers"

[ $status -eq 0 ] && echo "install, start, close and uninstall: passed"
exit $status
