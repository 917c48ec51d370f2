#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a private virtual X server and exits with the command's status.
# Usage: with-xvfb.sh COMMAND [ARGS...]
#
# The server picks a free display number itself (-displayfd) and writes it only once it accepts
# connections, so tests running side by side never race for a display and the command never starts
# before the server is ready. Clients need the server's cookie (XAUTHORITY). The server is stopped
# when this script ends, however it ends; the command's own children are the command's business.
# Needs Xvfb (xvfb) and xauth (xauth); exits 77 (skipped) when one is missing.
set -u
for tool in Xvfb xauth; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool not found"; exit 77; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/with-xvfb.XXXXXX") || exit 1
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# One random cookie, loaded by the server and offered by the clients.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
touch "$scratch/server.auth" "$scratch/client.auth" || exit 1
xauth -q -f "$scratch/server.auth" add :0 MIT-MAGIC-COOKIE-1 "$cookie" || exit 1

mkfifo "$scratch/displayfd" || exit 1
# -noreset: by default the server resets whenever its last client disconnects, and a client
# connecting meanwhile is refused ("could not connect to display"); a test that polls the server
# with short-lived clients (xwininfo) while the program starts would race with that.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset -auth "$scratch/server.auth" \
  3>"$scratch/displayfd" >"$scratch/xvfb.log" 2>&1 &
server=$!
display=""
read -r -t 30 display <"$scratch/displayfd"
case "$display" in
  '' | *[!0-9]*)
    echo "FAIL: Xvfb did not report a display within 30 s"
    cat "$scratch/xvfb.log"
    exit 1
    ;;
esac

export DISPLAY=":$display"
export XAUTHORITY="$scratch/client.auth"
xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie" || exit 1
"$@"
