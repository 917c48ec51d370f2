#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints the search's figures as a Markdown table: nanoseconds per arrangement of the
# exhaustive search (--exhaustive: no completion check; median over the puzzles of
# bench/puzzles/qqwing.txt) on the in-memory window system and on the real Qt window (offscreen),
# their ratio, and the five built-in puzzles end to end in milliseconds.
# Usage: bench/figures.sh [build-dir]   (default build/release, built)
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build/release}/bench/solve-bench
repeat=3
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# median_ns FILE: the median over its lines of microseconds*1000/arrangements.
median_ns() {
  awk -F'\t' '$2 > 0 { print $4 * 1000 / $2 }' "$1" | sort -g |
    awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.2f", m }'
}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for mode in core window; do
  flag=(--exhaustive)
  [ "$mode" = core ] && flag+=(--core)
  "$bench" "${flag[@]}" --repeat "$repeat" bench/puzzles/qqwing.txt >"$out/qqwing-$mode" 2>/dev/null
  "$bench" "${flag[@]}" --repeat "$repeat" bench/puzzles/builtin.txt >"$out/builtin-$mode" 2>/dev/null
done
core=$(median_ns "$out/qqwing-core")
window=$(median_ns "$out/qqwing-window")

echo "| figure | core (in memory) | window (Qt, offscreen) |"
echo "|---|---|---|"
echo "| ns per arrangement, median of $(wc -l <"$out/qqwing-core") qqwing puzzles | $core | $window |"
echo "| window ÷ core | | $(awk -v w="$window" -v c="$core" 'BEGIN { printf "%.2f", w / c }') |"
paste "$out/builtin-core" "$out/builtin-window" | awk -F'\t' '{
  printf "| built-in puzzle %d end to end, ms (%d arrangements) | %.2f | %.2f |\n", NR, $2, $4 / 1000, $8 / 1000 }'
