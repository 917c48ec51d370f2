#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs atspi_test.py against the real program as a screen reader meets it: on a private virtual X
# server (tests/support/with-xvfb.sh), with a private D-Bus session bus (dbus-run-session) and the
# accessibility bus that bus starts on demand (at-spi2-core).
# Usage: atspi_test.sh <quorvel-sudoku executable>
# Exits 77 (skipped) when something is missing: Xvfb and xauth (xvfb, xauth), dbus-run-session
# (dbus-daemon, which dbus-x11 brings), the accessibility bus launcher (at-spi2-core), pyatspi for
# Debian's /usr/bin/python3 (python3-pyatspi), xdotool (the keys of the paste). Installs nothing.
# Everything it starts runs in a process group of its own, which is killed when the test ends,
# however it ends: no X server, bus daemon or program outlives it.
set -u
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
skip() {
  echo "SKIP: $1"
  exit 77
}
for tool in Xvfb xauth dbus-run-session xdotool; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool not found"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "/usr/libexec/at-spi-bus-launcher not found"
[ -x /usr/bin/python3 ] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  skip "pyatspi not importable by /usr/bin/python3"

# The live processes of a process group, from /proc (procps may be missing).
members() {
  local entry stat
  for entry in /proc/[0-9]*; do
    read -r stat <"$entry/stat" 2>/dev/null || continue
    stat=${stat##*) }
    set -- $stat # state, parent, process group, ...
    [ "$3" = "$group" ] && [ "$1" != Z ] && echo "${entry#/proc/}"
  done
}
group=""
scratch=""
cleanup() {
  trap '' HUP INT TERM
  if [ -n "$group" ]; then
    kill -TERM -- "-$group" 2>/dev/null
    local left tries=0
    while left=$(members) && [ -n "$left" ] && [ $tries -lt 50 ]; do
      tries=$((tries + 1))
      sleep 0.1
    done
    if [ -n "$left" ]; then
      echo "killing what did not stop: $(echo $left)"
      kill -KILL $left 2>/dev/null
    fi
  fi
  [ -n "$scratch" ] && rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Qt and the accessibility bus keep their sockets here, apart from any other run.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/atspi-test.XXXXXX") || exit 1
export XDG_RUNTIME_DIR=$scratch
# The accessibility bus is the one the private session starts, never the desktop's.
unset AT_SPI_BUS_ADDRESS
# With job control on, the test runs as a job in a process group of its own, which the clean-up
# kills whole; it is waited for in the background, so that a signal here is handled at once.
set -m
"$here/../support/with-xvfb.sh" dbus-run-session -- /usr/bin/python3 "$here/atspi_test.py" "$exe" &
group=$!
set +m
wait "$group"
