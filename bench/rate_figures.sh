#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The rater's figures in one Markdown table: for each file of puzzles rated by Sudoku Explainer
# (one puzzle a line, a space and SE's `ER/EP/ED`), how often our ratings agree (rate-bench), how
# fast `quorvel-sudoku --solve --rate` rates the whole file on one and on two threads, how fast
# Sudoku Explainer's own batch rater (serate) rates it in the same run, and qqwing --solve --stats
# on the same puzzles.
#
# Usage: bench/rate_figures.sh [RATINGS_DIR]   (default ../shared/ratings beside the project)
#   BUILD=build/release   the release build, built (app/quorvel-sudoku, bench/rate-bench)
#   SE_JAR=FILE           Sudoku Explainer's jar (default ../shared/peers/sudoku-explainer/
#                         SudokuExplainer.jar); SE=0 leaves it out (it takes about a second a
#                         puzzle on the hard files); it needs a Java runtime
#   RUNS=3                runs of each of our commands; the median wall time counts
#   CPU=0                 the processor the one-thread runs are pinned to (taskset)
#   MIN_LINES=10000       our rates are taken on the file repeated up to this many lines, so that
#                         the program's start counts for little
# Our programs and serate each run pinned to one processor, serate once on the file itself (its
# start-up, about half a second, counts in its time), ours RUNS times.
set -euo pipefail
cd "$(dirname "$0")/.."
ratings=$(realpath "${1:-../shared/ratings}")
build=${BUILD:-build/release}
program=$build/app/quorvel-sudoku
rater=$build/bench/rate-bench
se_jar=${SE_JAR:-../shared/peers/sudoku-explainer/SudokuExplainer.jar}
runs=${RUNS:-3}
cpu=${CPU:-0}
use_se=${SE:-1}
min_lines=${MIN_LINES:-10000}
[ -x "$program" ] && [ -x "$rater" ] || { echo "build $build first" >&2; exit 2; }
if [ "$use_se" = 1 ] && { ! command -v java >/dev/null || [ ! -f "$se_jar" ]; }; then
  echo "no java or no $se_jar: Sudoku Explainer left out" >&2
  use_se=0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# wall COMMAND...: the wall seconds of one run, its output thrown away.
wall() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
# median_wall COMMAND...: the median wall seconds of RUNS runs.
median_wall() {
  local i
  for ((i = 0; i < runs; ++i)); do wall "$@"; done | sort -g | awk '{ v[NR] = $1 }
    END { printf "%.3f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
rate() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%\047.0f", n / s }'; }

echo "| file | puzzles | ER exact (SE <= 6.0) | within 0.2 | EP / ED exact | ours, 1 thread, /s | ours, 2 threads, /s | 2 / 1 | serate /s | ours / serate | qqwing --solve /s | slowest puzzle, s |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|"
for file in "$ratings"/*.txt; do
  name=$(basename "$file" .txt)
  cut -d' ' -f1 "$file" >"$work/$name.in"
  n=$(wc -l <"$work/$name.in")
  : >"$work/$name.many"
  while [ "$(wc -l <"$work/$name.many")" -lt "$min_lines" ]; do cat "$work/$name.in" >>"$work/$name.many"; done
  many=$(wc -l <"$work/$name.many")
  report=$("$rater" "$file" 2>&1)
  er=$(sed -n 's/^ER exact \([0-9.]* %\).*SE ER <= 6.0: \([0-9.]* %\).*/\1 (\2)/p' <<<"$report")
  within=$(sed -n 's/^ER within 0.2 \([0-9.]* %\).*/\1/p' <<<"$report")
  eped=$(sed -n 's/.*EP exact \([0-9.]* %\); ED exact \([0-9.]* %\).*/\1 \/ \2/p' <<<"$report")
  slowest=$(sed -n 's/.*slowest \([0-9.]*\) s.*/\1/p' <<<"$report")
  one=$(median_wall taskset -c "$cpu" "$program" --solve --rate --threads 1 "$work/$name.many")
  two=$(median_wall "$program" --solve --rate --threads 2 "$work/$name.many")
  se="-"
  versus="-"
  if [ "$use_se" = 1 ]; then
    seconds=$(wall taskset -c "$cpu" java -cp "$se_jar" diuf.sudoku.test.serate \
      --input="$work/$name.in" --output="$work/$name.se" "--format=%g %r/%p/%d")
    se=$(rate "$n" "$seconds")
    versus=$(awk -v a="$seconds" -v n="$n" -v b="$one" -v m="$many" \
      'BEGIN { printf "%.0fx", (a / n) / (b / m) }')
  fi
  qq="-"
  if command -v qqwing >/dev/null; then
    qq=$(rate "$n" "$(wall qqwing --solve --stats <"$work/$name.in")")
  fi
  echo "| $name | $n | $er | $within | $eped | $(rate "$many" "$one") | $(rate "$many" "$two") |" \
    "$(awk -v a="$one" -v b="$two" 'BEGIN { printf "%.2fx", a / b }') | $se | $versus | $qq |" \
    "$slowest |"
done
echo
echo "Load average: $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) processors."
