#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows program worked as a person works it, under Wine: clicks and keys go through the X
# server (xdotool), the clipboard is X's, which Wine shares (xclip); quorvel-probe (probe.cpp)
# reads the controls and finds the dialogs from outside.
#  1. types a digit into a cell; types "x" and "12" into others and dismisses the entry check's
#     messages with Enter, which leaves those cells empty;
#  2. Alt+L: the input box, a number out of range (its message), then Alt+L again and puzzle 3;
#  3. a whole grid on the clipboard, Ctrl+V in a cell: the grid holds the puzzle, the focus is on
#     the top-left cell;
#  4. Ctrl+H twice: the hint's first rung, then its second with the focus on the cell it places;
#     Ctrl+E: the Explain dialog; Escape closes it, the grid and the focus as they were;
#  5. Alt+S: the answer in the cells and "Solution Found"; Ctrl+Shift+C: the answer on the
#     clipboard;
#  6. Alt+D: the closing notice; Enter: the program ends.
# Usage: e2e_test.sh PROGRAM.exe PROBE.exe BUILD_PREFIX SCRATCH_DIR
# Runs on an X server of its own (tests/support/with-xvfb.sh) in a Wine prefix of its own, a copy
# of BUILD_PREFIX made in SCRATCH_DIR and removed at the end. Each wait gives up after a bound
# of seconds; none sleeps blindly. Needs wine, Xvfb, xauth, xdotool and xclip.
set -u
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != --on-display ]; then
  for tool in xdotool xclip; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool not found"; exit 1; }
  done
  exec "$here/../support/with-xvfb.sh" "$0" --on-display "$@"
fi
exe=$2
probe_exe=$3
base_prefix=$4
scratch=$5
source "$here/wine-test.sh"

title='Quorvel Sudoku Solver'
# Built-in puzzle 3 and built-in puzzle 1 with its answer, grid row by row.
PUZZLE3=...627....5.....28.3......4..62.14..9.2...7.3..89.61..4......9.72.....1....385...
PUZZLE=.6.1.4.5...83.56..2.......18..4.7..6..6...3..7..9.1..45.......2..72.69...4.5.8.7.
SOLUTION=963174258178325649254689731821437596496852317735961824589713462317246985642598173
CLOSING_NOTICE="This version of Quorvel Sudoku Solver includes 5 free Sudoku puzzles. A later \
version with 50 puzzles is available for a small payment: write to puzzles@quorvel.example.com \
to order it. Thank you for using Quorvel Sudoku Solver!"
STEP=20

trap end_wine_test EXIT

# probe COMMAND...: runs the probe; a failure is told on standard error and ends the test (or the
# command substitution it runs in, whose caller then fails).
probe() {
  local out
  out=$(run_probe "$probe_exe" "$@") || {
    echo "$out" >&2
    echo "FAIL: quorvel-probe $*" >&2
    exit 1
  }
  printf '%s\n' "$out"
}
# expect WHAT GOT EXPECTED: the texts are equal.
expect() {
  [ "$2" = "$3" ] || {
    echo "FAIL: $1: got \"$2\", expected \"$3\""
    exit 1
  }
}
# click_cell BOX INDEX: a left click in the middle of the cell.
click_cell() {
  local point
  point=$(probe point "$1" "$2") || exit 1
  xdotool mousemove ${point% *} ${point#* } click 1
}
# entry_message BOX INDEX KEYS MESSAGE: typing KEYS into the cell brings up the entry check's
# message box; Enter dismisses it and the cell is empty.
entry_message() {
  click_cell "$1" "$2"
  xdotool type --delay 50 "$3"
  expect "the message after typing \"$3\"" "$(probe wait-box Error $STEP)" "$4 [OK]"
  xdotool key Return
  probe wait-no-box $STEP >/dev/null
  expect "cell $1 $2 after the message" "$(probe cell "$1" "$2")" ""
}

use_wine_prefix "$base_prefix" "$scratch/wineprefix" || exit 1
start_program "$exe"
window=$(probe wait-window 60)
echo "window: $window"
case "$window" in
  644x452+*) ;;
  *) echo "FAIL: the client area is not 644x452 at 96 dpi"; exit 1 ;;
esac

echo "1. typing into cells"
click_cell 1 0
xdotool type 5
probe wait-cell 1 0 5 $STEP >/dev/null
expect "the focus after clicking cell 1 0" "$(probe focus)" "cell 1 0"
entry_message 1 1 x "Not Valid!"
entry_message 1 2 12 "Number must be between 1 and 9"
expect "cell 1 0 after the messages" "$(probe cell 1 0)" 5

echo "2. loading a puzzle through the input box"
xdotool key alt+l
box=$(probe wait-box "Select Puzzle" $STEP)
case "$box" in
  *"Choose a number between 1 and 5 to load that Sudoku puzzle. [OK | Cancel]") ;;
  *) echo "FAIL: the input box reads \"$box\""; exit 1 ;;
esac
expect "the focus in the input box" "$(probe focus)" Edit
xdotool type 7
xdotool key Return
expect "the message after puzzle 7" "$(probe wait-box "$title" $STEP)" \
  "Must enter a valid Puzzle Number. [OK]"
xdotool key Return
probe wait-no-box $STEP >/dev/null
xdotool key alt+l
probe wait-box "Select Puzzle" $STEP >/dev/null
xdotool type 3
xdotool key Return
probe wait-no-box $STEP wait-grid "$PUZZLE3" $STEP >/dev/null

echo "3. pasting a grid"
printf '%s' "$PUZZLE" | xclip -selection clipboard -i
click_cell 5 4
xdotool key ctrl+v
probe wait-grid "$PUZZLE" $STEP >/dev/null
expect "the focus after the paste" "$(probe focus)" "cell 1 0"

echo "4. a hint and Explain by their keys"
xdotool key ctrl+h
probe wait-label lblMessage "Hint: a hidden single in box 4." $STEP >/dev/null
xdotool key ctrl+h
probe wait-label lblMessage "In box 4, 4 can only go in r5c1. So r5c1 is 4." $STEP >/dev/null
expect "the focus after the second rung" "$(probe focus)" "cell 4 3"
xdotool key ctrl+e
expect "the Explain dialog" "$(probe wait-box Explain $STEP)" " [OK]"
xdotool key Escape
probe wait-no-box $STEP wait-grid "$PUZZLE" $STEP >/dev/null
expect "the focus after Explain" "$(probe focus)" "cell 4 3"

echo "5. solving and copying the answer"
xdotool key alt+s
probe wait-label lblAnswer "Solution Found" $STEP wait-grid "$SOLUTION" $STEP >/dev/null
xdotool key ctrl+shift+c
copied=""
for _ in $(seq 100); do
  copied=$(xclip -selection clipboard -o 2>/dev/null)
  [ "$copied" = "$SOLUTION" ] && break
  sleep 0.1
done
expect "the clipboard after Ctrl+Shift+C" "$copied" "$SOLUTION"

echo "6. closing with the notice"
xdotool key alt+d
expect "the closing notice" "$(probe wait-box "$title" $STEP)" "$CLOSING_NOTICE [OK]"
xdotool key Return
probe wait-gone $STEP >/dev/null
program_ends 10
expect "the program's exit status" $? 0
echo "passed"
