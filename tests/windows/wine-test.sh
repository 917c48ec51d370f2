# SPDX-License-Identifier: MIT
# Sourced by the Windows tests that start programs under Wine themselves.
#   use_wine_prefix BUILD_PREFIX TEST_PREFIX: gives the test a Wine prefix of its own, a copy of
#     the build's (scripts/wine-run.sh makes that one once), so what the test installs, leaves
#     running or puts on the clipboard never meets another test's (its windows are unmanaged, as
#     the build's are); sets WINEPREFIX, WINEDEBUG and WINEDLLOVERRIDES.
#   start_program ARGS...: starts `wine ARGS...` in the background, the program under test.
#   program_ends SECONDS: waits at most SECONDS for that program to end; returns its exit status,
#     or 124 when it still runs.
#   end_wine_test: ends the program if it still runs, stops the prefix's Wine server and removes
#     the copy (the test's EXIT trap).
#   run_probe PROBE.exe COMMAND...: runs quorvel-probe (probe.cpp) and prints its lines without
#     their carriage returns; its exit status is the probe's.
# A prefix takes about 700 MB; the copy is removed when the test ends.
# Needs wine, wineserver and the repository's scripts/wine-run.sh.

wine_prefix_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine_prefix_copy=""

use_wine_prefix() {
  local base=$1 copy=$2
  local tool
  for tool in wine wineserver; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool not found"; return 1; }
  done
  # The build's prefix, made on first use (and only once when tests start side by side). Nothing
  # runs in it from here: a program on this test's X server would start the prefix's Wine server
  # with its desktop here, and the other tests' programs, on ctest's display, would then fail on
  # X errors (scripts/wine-run.sh).
  QUORVEL_WINEPREFIX=$base "$wine_prefix_here/../../scripts/wine-run.sh" --make-prefix ||
    { echo "FAIL: no Wine prefix at $base"; return 1; }
  rm -rf "$copy" && mkdir -p "$(dirname "$copy")" && cp -a --reflink=auto "$base" "$copy" ||
    { echo "FAIL: could not copy $base to $copy"; return 1; }
  wine_prefix_copy=$copy
  export WINEPREFIX=$copy
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
}

wine_test_program=""

start_program() {
  wine "$@" &
  wine_test_program=$!
}

program_ends() {
  local tries=$(($1 * 10)) rc
  while kill -0 "$wine_test_program" 2>/dev/null; do
    [ $tries -gt 0 ] || return 124
    tries=$((tries - 1))
    sleep 0.1
  done
  wait "$wine_test_program"
  rc=$?
  wine_test_program=""
  return $rc
}

end_wine_test() {
  if [ -n "$wine_test_program" ]; then
    kill "$wine_test_program" 2>/dev/null
    wait "$wine_test_program" 2>/dev/null
    wine_test_program=""
  fi
  [ -n "$wine_prefix_copy" ] || return 0
  WINEPREFIX=$wine_prefix_copy wineserver -k 2>/dev/null
  WINEPREFIX=$wine_prefix_copy timeout 20 wineserver -w 2>/dev/null
  rm -rf "$wine_prefix_copy"
  wine_prefix_copy=""
}

run_probe() {
  local out rc
  out=$(wine "$@")
  rc=$?
  printf '%s\n' "${out//$'\r'/}"
  return $rc
}
