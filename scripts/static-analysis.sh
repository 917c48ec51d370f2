#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Static checks of our own sources, src, app, tests, bench and fuzz: every C++ source and header as
# clang-format 14 (.clang-format at the root) leaves it; every header inside clang-tidy's header
# filter (.clang-tidy's HeaderFilterRegex); clang-tidy (.clang-tidy at the root) and cppcheck.
# Exits non-zero on any finding, after running every check.
# Usage: scripts/static-analysis.sh [build-dir [windows-build-dir [web-build-dir]]]
#   build-dir: default build/release; it must have been built, for its compile_commands.json and
#   the headers Qt's moc and uic generate. The Win32 front end and the Windows tests (src/win32,
#   tests/win32, tests/windows) are checked with the compile commands of the Windows build
#   (default build/windows, configured with the windows preset, when it exists), as clang targeting
#   MinGW-w64 with GCC's C++ headers; an empty windows-build-dir, or no Windows build when none is
#   named, leaves them out, saying so. The browser front end (src/web) is checked with the compile
#   commands of the web build (default build/web where it has been configured, with the web
#   preset), as clang targeting emscripten's sysroot; without one it is left out, saying so.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [ $# -ge 2 ]; then
  windows_build=$2
elif [ -f build/windows/compile_commands.json ]; then
  windows_build=build/windows
else
  windows_build=""
fi
web_build=${3-}
[ $# -lt 3 ] && [ -f build/web/compile_commands.json ] && web_build=build/web
for b in "$build" $windows_build $web_build; do
  [ -f "$b/compile_commands.json" ] || { echo "no $b/compile_commands.json: build first"; exit 2; }
done

mapfile -t sources < <(git ls-files --cached --others --exclude-standard \
  'src/*.cpp' 'app/*.cpp' 'tests/*.cpp' 'bench/*.cpp' 'fuzz/*.cpp' \
  ':!:src/win32/*' ':!:tests/win32/*' ':!:tests/windows/*' ':!:src/web/*')
mapfile -t windows_sources < <(git ls-files --cached --others --exclude-standard \
  'src/win32/*.cpp' 'tests/win32/*.cpp' 'tests/windows/*.cpp')
mapfile -t web_sources < <(git ls-files --cached --others --exclude-standard 'src/web/*.cpp')
mapfile -t headers < <(git ls-files --cached --others --exclude-standard \
  'src/*.h' 'app/*.h' 'tests/*.h' 'bench/*.h' 'fuzz/*.h')
mapfile -t format_files < <(git ls-files --cached --others --exclude-standard \
  'src/*.cpp' 'app/*.cpp' 'tests/*.cpp' 'bench/*.cpp' 'fuzz/*.cpp' \
  'src/*.h' 'app/*.h' 'tests/*.h' 'bench/*.h' 'fuzz/*.h')
emscripten_sysroot=/usr/share/emscripten/cache/sysroot
mingw_cxx=$(ls -d /usr/lib/gcc/x86_64-w64-mingw32/*-posix/include/c++ 2>/dev/null | head -n 1)
status=0

# Another clang-format version lays out some constructs differently, so only 14 (Debian 12's) is
# the reference.
echo "clang-format: ${#format_files[@]} files"
if ! clang-format --version | grep -q ' version 14\.'; then
  echo "clang-format: $(clang-format --version | head -n 1) found; the check needs clang-format 14"
  status=1
else
  drifted=0
  for f in "${format_files[@]}"; do
    if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
      echo "clang-format: $f is not formatted; fix it with: clang-format -i $f"
      drifted=$((drifted + 1))
    fi
  done
  [ "$drifted" -eq 0 ] || { echo "clang-format: $drifted files to reformat"; status=1; }
fi

# clang-tidy reports a finding in a header only when the header's full path matches the filter;
# the folders' own .clang-tidy files inherit it. A header outside it would never report.
header_filter=$(sed -n "s/^HeaderFilterRegex: '\(.*\)'$/\1/p" .clang-tidy)
echo "header filter: ${#headers[@]} headers"
for h in "${headers[@]}"; do
  if ! grep -q -E -e "$header_filter" <<<"$PWD/$h"; then
    echo "header filter: $h is outside .clang-tidy's HeaderFilterRegex ($header_filter)"
    status=1
  fi
done

# tidy BUILD-DIR [clang-tidy options...] < files: clang-tidy on each file, two at a time.
# The compile commands are GCC's: clang must not stop at GCC-only warning options.
# Findings go to standard output; of the rest only the per-file "N warnings generated" counts of
# headers outside our code are dropped.
tidy() {
  local dir=$1
  shift
  set +e
  xargs -P "$(nproc)" -n 1 clang-tidy -p "$dir" --quiet \
    --extra-arg=-Wno-unknown-warning-option "$@" 2>&1 |
    grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$'
  local pipeline=("${PIPESTATUS[@]}")
  set -e
  return "${pipeline[0]}"
}

echo "clang-tidy: ${#sources[@]} files"
if ! printf '%s\n' "${sources[@]}" | tidy "$build"; then
  echo "clang-tidy: findings above"
  status=1
fi
echo "clang-tidy (Windows build): ${#windows_sources[@]} files"
if [ -z "$windows_build" ]; then
  echo "clang-tidy: the Windows build's files skipped (no Windows build)"
elif [ -z "$mingw_cxx" ]; then
  echo "clang-tidy: MinGW-w64's C++ headers not found"
  status=1
elif ! printf '%s\n' "${windows_sources[@]}" | tidy "$windows_build" \
    "--extra-arg=-isystem$mingw_cxx" "--extra-arg=-isystem$mingw_cxx/x86_64-w64-mingw32" \
    "--extra-arg=-isystem$mingw_cxx/backward"; then
  echo "clang-tidy: findings above"
  status=1
fi

echo "clang-tidy (web build): ${#web_sources[@]} files"
if [ -z "$web_build" ]; then
  echo "clang-tidy: the web build's files skipped (no web build)"
elif ! printf '%s\n' "${web_sources[@]}" | tidy "$web_build" \
    --extra-arg=--target=wasm32-unknown-emscripten "--extra-arg=--sysroot=$emscripten_sysroot" \
    --extra-arg=-D__EMSCRIPTEN__ "--extra-arg=-isystem$emscripten_sysroot/include/compat"; then
  echo "clang-tidy: findings above"
  status=1
fi

echo "cppcheck"
if ! cppcheck --enable=warning,style,performance,portability --std=c++20 --language=c++ \
    --library=qt --library=googletest --library=scripts/cppcheck-emscripten.cfg -I src --inline-suppr --quiet -j "$(nproc)" \
    --suppress=missingIncludeSystem --suppressions-list=scripts/cppcheck-suppressions.txt \
    --error-exitcode=1 --template='{file}:{line}: {severity} {id}: {message}' \
    src app tests bench fuzz; then
  echo "cppcheck: findings above"
  status=1
fi
exit $status
