#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds a faster maker of qqwing's puzzles, for `MAKER=` of bench/cli_figures.sh: the installed
# qqwing's own Debian source, compiled with -O3 for this processor, with one change. The count in
# its generator's removal loop (is the grid still solved one way only without this given?) is
# done by bench/qqwing_count.h instead of qqwing's logic solver, which takes most of qqwing's
# time. The count draws no random numbers, and qqwing seeds its generator from the clock's
# seconds, so for a given second the build writes exactly what the installed qqwing writes. The
# script checks that with the clock fixed (a time() shim preloaded into both) on a few seconds at
# two difficulties, and refuses the build otherwise. The simple puzzles, which qqwing's generator
# makes rarely, come about five times as fast.
#
# Usage: bench/qqwing_maker.sh [DIR]   (default build/qqwing-maker); prints the maker's path.
# Needs qqwing, g++, dpkg-dev, and Debian's source packages: a `deb-src` entry among the apt
# sources (for example `Types: deb deb-src` in /etc/apt/sources.list.d/debian.sources, then
# `apt-get update`).
set -euo pipefail
cd "$(dirname "$0")/.."
bench=$(pwd)/bench
dir=$(realpath -m "${1:-build/qqwing-maker}")
installed=$(command -v qqwing) || { echo "needs qqwing" >&2; exit 1; }
version=$(dpkg-query -W -f='${Version}' qqwing)
maker=$dir/qqwing
if [ -x "$maker" ] && [ "$(cat "$dir/made-from" 2>/dev/null)" = "$version" ]; then
  echo "$maker"
  exit 0
fi
rm -rf "$dir"
mkdir -p "$dir"
cd "$dir"
if ! apt-get source --download-only -qq "qqwing=$version" >/dev/null 2>apt.err; then
  cat apt.err >&2
  echo "cannot fetch qqwing's source $version: add deb-src to the apt sources, then apt-get update" >&2
  exit 1
fi
# apt has checked the files against the archive's signed index.
dpkg-source --no-check -x qqwing_*.dsc source >/dev/null
cd source
./configure -q >/dev/null
# The one count in the generator: generatePuzzleSymmetry's `countSolutions(2, true) > 1`.
grep -c 'if (countSolutions(2, true) > 1){' qqwing.cpp | grep -qx 1 ||
  { echo "qqwing.cpp $version: the generator's count is not where it was" >&2; exit 1; }
sed -i -e 's|^#include "config.h"$|&\n#include "qqwing_count.h"|' \
  -e 's|if (countSolutions(2, true) > 1){|if (quorvel_bench::CountUpToTwo(puzzle) > 1){|' qqwing.cpp
g++ -std=c++20 -O3 -march=native -DHAVE_CONFIG_H -I. -I"$bench" main.cpp qqwing.cpp -o "$maker.new"

# Both programs with the clock held at one second: the same puzzles, or no maker.
cat >fixed_time.c <<'EOF'
#include <stdlib.h>
#include <time.h>
time_t time(time_t *t) {
  const char *s = getenv("FIXED_TIME");
  time_t v = s ? (time_t)atoll(s) : 1;
  if (t) *t = v;
  return v;
}
EOF
gcc -O2 -shared -fPIC fixed_time.c -o fixed_time.so
for second in 1 2 3; do
  for job in "simple 20" "any 200"; do
    read -r difficulty count <<<"$job"
    for program in "$installed" "$maker.new"; do
      FIXED_TIME=$second LD_PRELOAD=$PWD/fixed_time.so "$program" --generate "$count" \
        --difficulty "$difficulty" --one-line | md5sum
    done | uniq | wc -l | grep -qx 1 ||
      { echo "the maker's $difficulty puzzles differ from $installed's at second $second" >&2; exit 1; }
  done
done
mv "$maker.new" "$maker"
echo "$version" >"$dir/made-from"
echo "$maker"
