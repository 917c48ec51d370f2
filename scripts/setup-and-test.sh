#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing (Debian 12), then builds and runs every check headless:
#  1. release build (GCC) and the whole ctest suite; the Debian package of that build (cpack),
#     unpacked into a temporary folder and checked (tests/packaging/check_deb.sh);
#  2. the asan preset (GCC, AddressSanitizer + UndefinedBehaviorSanitizer) and the whole ctest
#     suite again under it;
#  3. the fuzz preset (clang-14, libFuzzer) and a short run of every fuzz target from its
#     committed corpus;
#  4. the windows preset (MinGW-w64 cross build) and its ctest suite under Wine on a virtual X
#     server: the Qt-free suites, the Win32 window's tests, the program's imports, an end-to-end
#     test of the program, the zip and the installer (cpack) and a silent install and uninstall;
#  5. the web preset (emscripten): the site (build/web/site) and the Qt-free suites compiled to
#     WebAssembly, run by ctest under node; then, where it exists, the browser end-to-end suite
#     (tests/web/run-e2e.sh, headless Chromium);
#  6. clang-tidy and cppcheck over our sources (scripts/static-analysis.sh).
# Every stage runs even when an earlier one failed; exits non-zero when any failed. The release,
# fuzz and windows presets make compiler warnings errors, with or without CI; the release build is
# the one scripts/setup-and-run.sh builds the program in, configured by the same preset alone.
# QUORVEL_FUZZ_SECONDS sets the length of each fuzz run (default 20; 0 skips the runs).
# QUORVEL_WINDOWS=0 skips the windows stages (and their packages), saying so; QUORVEL_WEB=0 skips
# the web stages (and their packages) likewise; nothing else does.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
windows=${QUORVEL_WINDOWS:-1}
case "$windows" in
  0 | 1) ;;
  *) echo "QUORVEL_WINDOWS is \"$windows\": 1 runs the windows stages, 0 skips them" && exit 1 ;;
esac
web=${QUORVEL_WEB:-1}
case "$web" in
  0 | 1) ;;
  *) echo "QUORVEL_WEB is \"$web\": 1 runs the web stages, 0 skips them" && exit 1 ;;
esac
windows_packages=()
[ "$windows" = 0 ] || windows_packages=("${WINDOWS_PACKAGES[@]}")
web_packages=()
[ "$web" = 0 ] || web_packages=("${WEB_TEST_PACKAGES[@]}")
install_missing "${TEST_PACKAGES[@]}" "${ANALYSIS_PACKAGES[@]}" "${windows_packages[@]}" \
  "${web_packages[@]}" || exit 1
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
fuzz_seconds=${QUORVEL_FUZZ_SECONDS:-20}
# A hung test fails after this many seconds instead of holding up the whole run.
test_timeout=300

passed=0
failed=0
failures=()
# stage NAME COMMAND...: runs the command, timed, and counts its outcome.
stage() {
  local name=$1
  shift
  echo "=== $name"
  local start=$SECONDS
  if "$@"; then
    passed=$((passed + 1))
    echo "=== $name: passed in $((SECONDS - start)) s"
  else
    failed=$((failed + 1))
    failures+=("$name")
    echo "=== $name: FAILED after $((SECONDS - start)) s"
  fi
}

# build_preset PRESET [cmake options...]
build_preset() {
  local preset=$1
  shift
  cmake --preset "$preset" "$@" >/dev/null &&
    cmake --build --preset "$preset" -j"$jobs"
}

fuzz_runs() {
  local status=0 t scratch
  [ "$fuzz_seconds" -gt 0 ] || return 0
  scratch=$(mktemp -d)
  for t in numeric entry load grid logic; do
    mkdir -p "$scratch/$t"
    # New inputs go to the scratch directory; the committed corpus is only read.
    if ! ./build/fuzz/fuzz/fuzz-"$t" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
        -artifact_prefix="$scratch/$t-" "$scratch/$t" "fuzz/corpus/$t" >"$scratch/$t.log" 2>&1; then
      tail -n 40 "$scratch/$t.log"
      echo "fuzz-$t failed; its input is in $(ls "$scratch/$t-"* 2>/dev/null)"
      status=1
    else
      grep -E "^stat::number_of_executed_units|^Done" "$scratch/$t.log" | sed "s/^/fuzz-$t: /"
    fi
  done
  [ $status -eq 0 ] && rm -rf "$scratch"
  return $status
}

# The release build's Debian package, made as the README says and checked as dpkg would install it.
package_check() {
  local log debs
  rm -f build/release/package/*.deb
  log=$(cpack -G DEB --config build/release/CPackConfig.cmake 2>&1) || {
    echo "$log"
    return 1
  }
  debs=(build/release/package/*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || {
    echo "$log"
    echo "cpack made ${#debs[@]} packages, not one"
    return 1
  }
  tests/packaging/check_deb.sh "${debs[0]}"
}

# The windows build's suite runs its programs under Wine, in the build's own prefix, on one
# virtual X server that they all share, with the prefix's Wine server kept up from the first test
# to the last (scripts/wine-run.sh --serving): a server that ends between two tests can fail the
# next program's start. A test that fails is run once more, since Wine itself failed now and then
# before that: a program was seen to end as it started, on "wine client error: recvmsg:
# Connection reset by peer" (once in nine runs of the stage). A real failure fails both times.
windows_tests() {
  local status=0
  tests/support/with-xvfb.sh env QUORVEL_WINEPREFIX="$PWD/build/windows/wineprefix" \
    scripts/wine-run.sh --serving ctest --preset windows -j"$jobs" --timeout "$test_timeout" \
    --repeat until-pass:2 || status=1
  WINEPREFIX="$PWD/build/windows/wineprefix" wineserver -k 2>/dev/null
  return $status
}

stage "release build" build_preset release
stage "release tests" ctest --preset release -j"$jobs" --timeout "$test_timeout"
stage "package" package_check
# The release build holds the code to its warnings; the sanitizer build is there for what happens
# at run time, and GCC's flow warnings at its optimisation level and instrumentation give false
# alarms (-Wmismatched-new-delete on a replaced global operator new), so they do not stop it.
stage "asan build" build_preset asan -DQUORVEL_WERROR=OFF -DQUORVEL_BUILD_TESTS=ON
stage "asan tests" ctest --preset asan -j"$jobs" --timeout "$test_timeout"
stage "fuzz build" build_preset fuzz
stage "fuzz runs" fuzz_runs
if [ "$windows" = 0 ]; then
  echo "=== windows stage skipped by QUORVEL_WINDOWS=0"
else
  stage "windows build" build_preset windows
  stage "windows tests" windows_tests
fi
if [ "$web" = 0 ]; then
  echo "=== web stage skipped by QUORVEL_WEB=0"
else
  stage "web build" build_preset web
  stage "web tests" ctest --preset web -j"$jobs" --timeout "$test_timeout"
  if [ -x tests/web/run-e2e.sh ]; then
    stage "web end-to-end" tests/web/run-e2e.sh
  fi
fi
# Without the windows or web stages there is no Windows or web build to check their sources with.
windows_build=build/windows
[ "$windows" = 0 ] && windows_build=""
web_build=build/web
[ "$web" = 0 ] && web_build=""
stage "static analysis" scripts/static-analysis.sh build/release "$windows_build" "$web_build"

[ "$windows" = 0 ] && echo "windows stage skipped by QUORVEL_WINDOWS=0"
[ "$web" = 0 ] && echo "web stage skipped by QUORVEL_WEB=0"
[ ${#failures[@]} -eq 0 ] || echo "failed stages: ${failures[*]}"
echo "stages: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
