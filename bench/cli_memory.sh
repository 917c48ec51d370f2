#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# quorvel-sudoku --solve streams: its peak resident memory (/usr/bin/time -v) on 100,000 lines and
# on 10 million lines, made on the fly (the five built-in puzzles over and over, a line that is not
# a puzzle every 1,000th) and piped in, so no input file is kept. The two peaks should be about
# the same: memory does not grow with the input.
# Usage: bench/cli_memory.sh [PROGRAM] [THREADS]   (default build/release/app/quorvel-sudoku, 2)
# Needs GNU time (package time).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-$here/../build/release/app/quorvel-sudoku}
threads=${2:-2}
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)" >&2; exit 1; }
puzzles=$(grep -v '^#' "$here/puzzles/builtin.txt" | cut -f1 | tr '\n' ' ')

lines() {
  awk -v n="$1" -v puzzles="$puzzles" 'BEGIN {
    k = split(puzzles, p, " ")
    for (i = 0; i < n; i++) print (i % 1000 == 999 ? "not a puzzle" : p[i % k + 1])
  }'
}

for n in 100000 10000000; do
  report=$(mktemp)
  lines "$n" | /usr/bin/time -v -o "$report" "$program" --solve --threads "$threads" \
    2>/dev/null | wc -l >"$report.out"
  rss=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$report")
  wall=$(sed -n 's/^[[:space:]]*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$report")
  printf '%s lines: %s lines out, peak RSS %s KiB, wall %s\n' "$n" "$(cat "$report.out")" "$rss" "$wall"
  rm -f "$report" "$report.out"
done
