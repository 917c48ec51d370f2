#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine in a prefix of its own, never the user's ~/.wine: ctest's
# emulator for the Windows build (cmake/mingw-w64.cmake).
# Usage: wine-run.sh PROGRAM.exe [ARGS...]
#        wine-run.sh --make-prefix     (makes $QUORVEL_WINEPREFIX when missing, and runs nothing)
#        wine-run.sh --serving COMMAND [ARGS...]
#          (makes $QUORVEL_WINEPREFIX when missing, then runs COMMAND, a test suite, while the
#          prefix's Wine server stays up; stops the server after it, and exits with its status)
# The prefix is $QUORVEL_WINEPREFIX, by default wineprefix/ beside the program's build folder
# (build/windows/wineprefix); it is made on first use, once even when tests start side by side.
# Wine needs an X display for windows: without DISPLAY the program runs on a private virtual X
# server (tests/support/with-xvfb.sh). All programs of one prefix share its Wine server, and the
# server's desktop lives on the display of the program that started it: a program on another X
# display that meets that server can end on an X error (BadWindow), asking its own display about
# a window of the other's. So the programs of one prefix must share one display; a test with an
# X server of its own works in a copy of the prefix (tests/windows/wine-test.sh). Needs wine (and
# xvfb, xauth without a display).
set -u
here=$(cd "$(dirname "$0")" && pwd)
command -v wine >/dev/null 2>&1 || { echo "wine-run.sh: wine not found"; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
  exec "$here/../tests/support/with-xvfb.sh" "$0" "$@"
fi

program=$1
case "$program" in
  --make-prefix | --serving)
    [ -n "${QUORVEL_WINEPREFIX:-}" ] || { echo "wine-run.sh: $program needs QUORVEL_WINEPREFIX"; exit 2; } ;;
esac
if [ -z "${QUORVEL_WINEPREFIX:-}" ]; then
  # The build folder is the nearest parent of the program that holds CMakeCache.txt.
  dir=$(cd "$(dirname "$program")" && pwd)
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
  [ "$dir" = / ] && dir=$(cd "$(dirname "$program")" && pwd)
  QUORVEL_WINEPREFIX=$dir/wineprefix
fi
export WINEPREFIX=$QUORVEL_WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko install dialogs: the programs need neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
mkdir -p "$WINEPREFIX" || exit 1
(
  flock 9
  if [ ! -f "$WINEPREFIX/.quorvel-ready" ]; then
    # Windows unmanaged by the (absent) window manager: otherwise Wine waits 2 s for one at every
    # window that closes.
    wineboot -i >/dev/null 2>&1 &&
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 &&
      wineserver -w && touch "$WINEPREFIX/.quorvel-ready"
  fi
) 9>"$WINEPREFIX.lock"
[ -f "$WINEPREFIX/.quorvel-ready" ] || { echo "wine-run.sh: could not make $WINEPREFIX"; exit 1; }
[ "$program" = --make-prefix ] && exit 0
if [ "$program" = --serving ]; then
  # A Wine server ends 3 s after the last program of its prefix has, and a program that starts just
  # as it ends can fail on start-up: "wine client error: recvmsg: Connection reset by peer", or a
  # crash of one of Wine's own processes. Kept up for the whole suite, the server never ends
  # between two tests. wineserver -p returns once the server is up. Wine's own processes (the
  # services, the desktop) then live as long as the server, and keep the standard output and
  # error of the program that started them: started here by a program writing nowhere, so that
  # they hold no test's output open (ctest would wait for its end until the timeout).
  shift
  if wineserver -p; then
    wine cmd /c exit 0 </dev/null >/dev/null 2>&1
  else
    echo "wine-run.sh: could not start a lasting Wine server; running without"
  fi
  "$@"
  status=$?
  wineserver -k
  exit "$status"
fi
exec wine "$@"
