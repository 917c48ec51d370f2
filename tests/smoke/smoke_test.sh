#!/bin/sh
# SPDX-License-Identifier: MIT
# Starts the real program on a private virtual X server, finds its window by its exact caption,
# checks the client size, saves a screenshot of the screen and stops the program.
# Usage: smoke_test.sh <quorvel-sudoku executable> <screenshot.png>
# The server comes from tests/support/with-xvfb.sh: a display of its own, ready before the program
# starts. Needs Xvfb (xvfb), xauth (xauth), xwininfo (x11-utils) and import (imagemagick); exits
# 77 (skipped) when one is missing. Installs nothing.
set -u
if [ "${1:-}" != --on-display ]; then
  for tool in Xvfb xauth xwininfo import; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool not found"; exit 77; }
  done
  exec "$(dirname "$0")/../support/with-xvfb.sh" "$0" --on-display "$@"
fi
exe=$2
shot=$3
caption='Quorvel Sudoku Solver - Version 2.0'
# No session bus: without one at hand the program would have libdbus start one (dbus-launch), which
# detaches and outlives the test for a while.
DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb "$exe" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT
found=""
tries=0
# Up to a minute: under AddressSanitizer on a busy machine the window can take a while.
while [ $tries -lt 600 ]; do
  found=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$caption\":" | head -n 1)
  [ -n "$found" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program ended before showing its window"; exit 1; }
  tries=$((tries + 1))
  sleep 0.1
done
if [ -z "$found" ]; then
  echo "FAIL: no window captioned \"$caption\""
  exit 1
fi
echo "window: $found"
status=0
case "$found" in
  *" 644x452+"*) ;;
  *) echo "FAIL: the window's client area is not 644x452"; status=1 ;;
esac
sleep 1  # let the first paint finish
import -window root "$shot" || { echo "FAIL: no screenshot"; status=1; }
exit $status
