#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The completion check beside tdoku's SIMD bit-board solver, in one run on the same grids: each
# puzzle file's grids with exactly one solution, the check timed by check-times
# (CountCompletions(grid, 2), as Solve calls it) and tdoku by its driver counting to two. Each
# side runs each grid REPEAT times in a row (default 3) and keeps the fastest; the two sides take
# turns ROUNDS times (default 3) over the whole file and each grid's fastest round is kept, so a
# change of the machine's speed during the run falls on both. Prints a Markdown table: per file
# and side the median, 99th percentile, worst and total in microseconds, and ours ÷ tdoku.
#
# tdoku is built at run time from the peers folder into a scratch folder (g++ -O3 -march=native,
# as its README says) and removed afterwards; none of it is part of this project or its build.
# Usage: bench/tdoku_figures.sh [PEERS [BUILD [FILE...]]]
#   PEERS: the folder holding tdoku/ (default ../shared/peers beside the project)
#   BUILD: the build folder of check-times (default build/release)
#   FILE:  puzzle files (default bench/puzzles/adversarial.txt bench/puzzles/hard.txt)
# Exit status 1 when the two sides count differently on a grid.
set -euo pipefail
cd "$(dirname "$0")/.."
peers=$(realpath "${1:-../shared/peers}")
build=${2:-build/release}
shift $(($# >= 2 ? 2 : $#))
files=("$@")
[ ${#files[@]} -gt 0 ] || files=(bench/puzzles/adversarial.txt bench/puzzles/hard.txt)
repeat=${REPEAT:-3}
rounds=${ROUNDS:-3}
ours=$build/bench/check-times
[ -x "$ours" ] || { echo "$ours: not built" >&2; exit 2; }
[ -f "$peers/tdoku/driver.cc" ] || { echo "$peers/tdoku/driver.cc: not found" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"${CXX:-g++}" -O3 -march=native -std=c++17 -fno-exceptions -fno-rtti -I "$peers/tdoku/include" \
  -o "$scratch/tdoku-driver" "$peers/tdoku/driver.cc" "$peers/tdoku/src/solver_dpll_triad_simd.cc" \
  "$peers/tdoku/src/util.cc"
tdoku=$scratch/tdoku-driver

echo "| file | grids | solver | median, µs | 99th percentile, µs | worst, µs | total, ms |"
echo "|---|---|---|---|---|---|---|"
status=0
for file in "${files[@]}"; do
  name=$(basename "$file")
  grep -v -e '^#' -e '^$' "$file" | cut -f1 | cut -c1-81 >"$scratch/all.txt"
  # The grids both sides count exactly one solution for; a grid they count differently is a fault.
  "$ours" --repeat 1 <"$scratch/all.txt" | cut -f2 >"$scratch/ours.count"
  "$tdoku" --repeat 1 --limit 2 <"$scratch/all.txt" 2>/dev/null | cut -f2 >"$scratch/tdoku.count"
  if ! cmp -s "$scratch/ours.count" "$scratch/tdoku.count"; then
    echo "$name: the two sides count differently on some grid" >&2
    status=1
  fi
  paste -d '\t' "$scratch/ours.count" "$scratch/all.txt" | awk -F'\t' '$1 == 1 { print $2 }' \
    >"$scratch/grids.txt"
  for round in $(seq "$rounds"); do
    "$ours" --repeat "$repeat" <"$scratch/grids.txt" | cut -f3 >"$scratch/ours.$round"
    "$tdoku" --repeat "$repeat" --limit 2 <"$scratch/grids.txt" 2>/dev/null | cut -f4 \
      >"$scratch/tdoku.$round"
  done
  python3 - "$name" "$scratch" "$rounds" <<'PY'
import sys
name, scratch, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
def fastest(side):
    runs = [[float(x) for x in open(f"{scratch}/{side}.{r}")] for r in range(1, rounds + 1)]
    return [min(t) for t in zip(*runs)]
def summary(v):
    v = sorted(v); n = len(v)
    median = v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2
    return [median, v[int(0.99 * (n - 1))], v[-1], sum(v) / 1000]
ours, tdoku = summary(fastest("ours")), summary(fastest("tdoku"))
n = len(fastest("ours"))
fmt = lambda s: " | ".join(f"{x:.2f}" for x in s)
print(f"| {name} | {n} | ours | {fmt(ours)} |")
print(f"| {name} | {n} | tdoku | {fmt(tdoku)} |")
print(f"| {name} | {n} | ours ÷ tdoku | " + " | ".join(f"{a / b:.2f}×" for a, b in zip(ours, tdoku)) + " |")
PY
done
exit $status
