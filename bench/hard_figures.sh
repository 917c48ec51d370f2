#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints a Markdown table of the grids of bench/puzzles/hard.txt: the answer, the Solve command's
# time through the real Qt window (offscreen, fastest of three runs) as the button runs it, and
# the time of the exhaustive search (solve-bench --exhaustive, also through the window) where
# it ends within the limit; then the median and maximum of both.
# Usage: bench/hard_figures.sh [build-dir] [limit-seconds]   (default build/release, built, and
# 60 s; the exhaustive runs take about 15 minutes then, and a limit of 0 leaves them out)
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build/release}/bench/solve-bench
limit=${2:-60}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "| line | group | givens | answer | Solve, ms (arrangements) | exhaustive search, s (arrangements) |"
echo "|---|---|---|---|---|---|"
number=0
group=""
while IFS= read -r line; do
  number=$((number + 1))
  case "$line" in
    "# ["*) group=${line#\# [}; group=${group%%]*}; continue ;;
    "#"* | "") continue ;;
  esac
  givens=$(tr -d '.\n' <<<"$line" | wc -c)
  IFS=$'\t' read -r answer tried _ micros < <("$bench" --repeat 3 <<<"$line" 2>/dev/null)
  checked_ms=$(awk -v u="$micros" 'BEGIN { printf "%.1f", u / 1000 }')
  echo "$checked_ms" >>"$out/checked"
  exhaustive="not run"
  if [ "$limit" -gt 0 ]; then
    if result=$(timeout "$limit" "$bench" --exhaustive <<<"$line" 2>/dev/null); then
      IFS=$'\t' read -r _ all _ all_micros <<<"$result"
      seconds=$(awk -v u="$all_micros" 'BEGIN { printf "%.2f", u / 1e6 }')
      echo "$seconds" >>"$out/exhaustive"
      exhaustive="$seconds ($all)"
    else
      echo "inf" >>"$out/exhaustive"
      exhaustive="did not end in $limit s"
    fi
  fi
  echo "| $number | $group | $givens | $answer | $checked_ms ($tried) | $exhaustive |"
done <bench/puzzles/hard.txt

# median FILE: the median of its numbers ("inf" sorts last).
median() {
  sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] == "inf" || v[NR / 2 + 1] == "inf") ? "inf" : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo
echo "Solve through the window: median $(median "$out/checked") ms, maximum $(sort -g "$out/checked" | tail -n 1) ms."
if [ -f "$out/exhaustive" ]; then
  ended=$(grep -vc inf "$out/exhaustive" || true)
  echo "Exhaustive search: median $(median "$out/exhaustive") s, maximum $(sort -g "$out/exhaustive" | tail -n 1) s; $ended of $(wc -l <"$out/exhaustive") ended within $limit s."
fi
