#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints the Solve command's time through the real Qt window (offscreen) on puzzle files as a
# Markdown table: per file the grids, the median, 99th percentile and worst of each grid's fastest
# of three runs in milliseconds, and how many grids took more than 16 ms.
# Usage: bench/solve_figures.sh [solve-bench] [FILE...]   (default build/release/bench/solve-bench
# on bench/puzzles/adversarial.txt, hard.txt and many_solutions.txt). Only the first tab-separated
# field of a line is read, so the bench of an older build reads adversarial.txt too. A bench
# built with emscripten (solve-bench.js) runs under node, in memory (--core): it has no window;
# QUORVEL_CORE=1 runs a native bench in memory too, to set the two side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build/release/bench/solve-bench}
shift || true
files=("$@")
[ ${#files[@]} -gt 0 ] || files=(bench/puzzles/adversarial.txt bench/puzzles/hard.txt bench/puzzles/many_solutions.txt)
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
run=("$bench")
[ "${QUORVEL_CORE:-0}" = 1 ] && run=("$bench" --core)
[[ "$bench" == *.js ]] && run=(node "$bench" --core)

echo "| file | grids | median, ms | 99th percentile, ms | worst, ms | over 16 ms |"
echo "|---|---|---|---|---|---|"
for file in "${files[@]}"; do
  cut -f1 "$file" | "${run[@]}" --repeat 3 2>/dev/null | cut -f4 | sort -n |
    awk -v name="$(basename "$file")" '{ v[NR] = $1 / 1000; if ($1 > 16000) over++ }
      END {
        median = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        p99 = v[int(0.99 * (NR - 1)) + 1]
        printf "| %s | %d | %.2f | %.2f | %.2f | %d |\n", name, NR, median, p99, v[NR], over
      }'
done
