# SPDX-License-Identifier: MIT
# Sourced by the Windows tests that start programs under Wine themselves.
#   use_wine_prefix BUILD_PREFIX TEST_PREFIX: gives the test a Wine prefix of its own, a copy of
#     the build's (scripts/wine-run.sh makes that one once), so what the test installs, leaves
#     running or puts on the clipboard never meets another test's; sets WINEPREFIX, WINEDEBUG and
#     WINEDLLOVERRIDES.
#   end_wine_prefix: stops the prefix's Wine server and removes the copy (call it from the test's
#     EXIT trap).
#   run_probe PROBE.exe COMMAND...: runs quorvel-probe (probe.cpp) and prints its lines without
#     their carriage returns; its exit status is the probe's.
# Needs wine, wineserver and the repository's scripts/wine-run.sh.

wine_prefix_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine_prefix_copy=""

use_wine_prefix() {
  local base=$1 copy=$2
  local tool
  for tool in wine wineserver; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool not found"; return 1; }
  done
  # The build's prefix, made on first use (and only once when tests start side by side).
  QUORVEL_WINEPREFIX=$base "$wine_prefix_here/../../scripts/wine-run.sh" cmd /c exit 0 ||
    { echo "FAIL: no Wine prefix at $base"; return 1; }
  rm -rf "$copy" && mkdir -p "$(dirname "$copy")" && cp -a "$base" "$copy" ||
    { echo "FAIL: could not copy $base to $copy"; return 1; }
  wine_prefix_copy=$copy
  export WINEPREFIX=$copy
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
}

end_wine_prefix() {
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
