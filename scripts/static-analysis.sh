#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# clang-tidy (.clang-tidy at the root) and cppcheck over our own sources: src, app, tests, bench
# and fuzz. Exits non-zero on any finding.
# Usage: scripts/static-analysis.sh [build-dir]   (default build/release; it must have been built,
# for its compile_commands.json and the headers Qt's moc and uic generate)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: build first"; exit 2; }

mapfile -t sources < <(git ls-files --cached --others --exclude-standard \
  'src/*.cpp' 'app/*.cpp' 'tests/*.cpp' 'bench/*.cpp' 'fuzz/*.cpp')
status=0

echo "clang-tidy: ${#sources[@]} files"
# The compile commands are GCC's: clang must not stop at GCC-only warning options.
# Findings go to standard output; of the rest only the per-file "N warnings generated" counts of
# headers outside our code are dropped.
set +e
printf '%s\n' "${sources[@]}" |
  xargs -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet \
    --extra-arg=-Wno-unknown-warning-option 2>&1 |
  grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$'
pipeline=("${PIPESTATUS[@]}")
set -e
tidy_status=${pipeline[1]}
if [ "$tidy_status" -ne 0 ]; then
  echo "clang-tidy: findings above"
  status=1
fi

echo "cppcheck"
if ! cppcheck --enable=warning,style,performance,portability --std=c++20 --language=c++ \
    --library=qt --library=googletest -I src --inline-suppr --quiet -j "$(nproc)" \
    --suppress=missingIncludeSystem --suppressions-list=scripts/cppcheck-suppressions.txt \
    --error-exitcode=1 --template='{file}:{line}: {severity} {id}: {message}' \
    src app tests bench fuzz; then
  echo "cppcheck: findings above"
  status=1
fi
exit $status
