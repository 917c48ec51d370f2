#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Puzzles a second, whole processes side by side: `qqwing --solve` and `quorvel-sudoku --solve`
# on 1 and 2 threads, on bench/puzzles/adversarial.txt and on puzzles that `qqwing --generate`
# makes at each difficulty. Prints a Markdown table for bench/README.md, with the 2-thread
# speed-up. Each command runs RUNS times after a warm-up (hyperfine); the rate is the puzzles of
# the file over the median time. Two threads need two idle processors: run it on a quiet machine.
# The last column, the processor time (user and system, mean) of one thread and of two, tells the
# extra work that the second thread costs; on a busy machine it holds where the rates do not.
#
# The generated puzzles are kept in WORK (not committed) and made again only when missing:
# COUNT different puzzles per difficulty, made by MAKERS makers side by side, a batch of at most
# 1,000 each at a time. The puzzles made so far wait in a `.part` file, so that a run stopped
# while making a set goes on from there, keeping what its makers wrote of the batch it was on.
# MAKER is the program that makes them: qqwing, or the faster build of it that
# bench/qqwing_maker.sh makes and checks, which writes the same puzzles
# (`MAKER=$(bench/qqwing_maker.sh)`). The "simple" puzzles are rare in qqwing's generator: 100,000
# take about eight hours of a processor with qqwing, under two with that build. The `qqwing
# --solve` timed is always the installed qqwing. GENERATE_ONLY=1 makes the sets and times nothing.
# Each timed file holds at least MIN_LINES lines: a smaller set (adversarial.txt, or a smaller
# COUNT) is repeated up to there, so that the program's start does not weigh in the rate.
#
# Usage: bench/cli_figures.sh   with, in the environment, and their defaults:
#   PROGRAM=build/release/app/quorvel-sudoku  COUNT=100000  RUNS=5  MIN_LINES=100000
#   DIFFICULTIES="simple easy intermediate expert"  WORK=build/bench-cli  MAKERS=2
#   GENERATE_ONLY=0  MAKER=qqwing
# Needs qqwing, hyperfine and python3.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath -m "${PROGRAM:-build/release/app/quorvel-sudoku}")
count=${COUNT:-100000}
runs=${RUNS:-5}
min_lines=${MIN_LINES:-100000}
difficulties=${DIFFICULTIES:-simple easy intermediate expert}
work=${WORK:-build/bench-cli}
makers=${MAKERS:-2}
maker=${MAKER:-qqwing}
mkdir -p "$work"
for tool in qqwing "$maker" hyperfine python3; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done

# repeat_to SOURCE TARGET: TARGET holds SOURCE's puzzle lines over and over, at least min_lines.
repeat_to() {
  local lines
  grep -v '^#' "$1" | cut -f1 >"$2.one"
  lines=$(wc -l <"$2.one")
  : >"$2"
  for _ in $(seq $(((min_lines + lines - 1) / lines))); do cat "$2.one" >>"$2"; done
  rm -f "$2.one"
}

# merge_makers PART: the whole puzzle lines of the makers' files (PART.1, PART.2, ...) join PART,
# each puzzle once, and the makers' files go. A maker stopped mid-batch leaves the puzzles it
# wrote, and perhaps a cut last line, which is dropped.
merge_makers() {
  local part=$1
  { cat "$part"; cat "$part".[0-9]* 2>/dev/null | grep -E '^[.1-9]{81}$' || true; } |
    awk '!seen[$0]++' >"$part.all"
  mv "$part.all" "$part"
  rm -f "$part".[0-9]*
}

# make_set DIFFICULTY MADE: MADE holds COUNT different puzzles of that difficulty. qqwing seeds
# its generator from the clock's seconds, so two makers started within the same second make the
# same puzzles: the makers start over a second apart, and a puzzle made twice is kept once.
make_set() {
  local difficulty=$1 made=$2 part=$2.part have batch one pids
  touch "$part"
  merge_makers "$part"
  while have=$(wc -l <"$part") && [ "$have" -lt "$count" ]; do
    batch=$(((count - have + makers - 1) / makers))
    [ "$batch" -le 1000 ] || batch=1000
    pids=()
    for one in $(seq "$makers"); do
      "$maker" --generate "$batch" --difficulty "$difficulty" --one-line >"$part.$one" &
      pids+=($!)
      sleep 1.1
    done
    for one in "${pids[@]}"; do wait "$one"; done
    merge_makers "$part"
    echo "$difficulty: $(wc -l <"$part") of $count made" >&2
  done
  head -n "$count" "$part" >"$made"
  rm -f "$part"
}

sets=()
repeat_to bench/puzzles/adversarial.txt "$work/adversarial.timed.txt"
sets+=("adversarial.txt:$work/adversarial.timed.txt")
for difficulty in $difficulties; do
  made=$work/qqwing-$difficulty-$count.txt
  [ -s "$made" ] || make_set "$difficulty" "$made"
  repeat_to "$made" "$work/qqwing-$difficulty.timed.txt"
  sets+=("$count qqwing $difficulty:$work/qqwing-$difficulty.timed.txt")
done
[ "${GENERATE_ONLY:-0}" = 0 ] || exit 0
[ -x "$program" ] || { echo "no $program: build it first (cmake --preset release)" >&2; exit 1; }

echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) processors"
echo
echo "| puzzles | lines timed | qqwing --solve, puzzles/s | --solve --threads 1 | --threads 2 | 2 threads ÷ 1 | CPU s, 1 thread → 2 |"
echo "|---|---|---|---|---|---|---|"
for entry in "${sets[@]}"; do
  name=${entry%%:*}
  file=${entry#*:}
  lines=$(wc -l <"$file")
  hyperfine --style none --ignore-failure --runs "$runs" --warmup 1 \
    --export-json "$work/times.json" \
    "qqwing --solve --one-line < $file > /dev/null" \
    "$program --solve --threads 1 $file > /dev/null" \
    "$program --solve --threads 2 $file > /dev/null" >/dev/null
  python3 - "$work/times.json" "$name" "$lines" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
lines = int(sys.argv[3])
rate = [lines / r["median"] for r in results]
cpu = [r["user"] + r["system"] for r in results]
print(f"| {sys.argv[2]} | {lines:,} | {rate[0]:,.0f} | {rate[1]:,.0f} | {rate[2]:,.0f} "
      f"| {rate[2] / rate[1]:.2f}× | {cpu[1]:.2f} → {cpu[2]:.2f} |")
PY
done
echo
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
