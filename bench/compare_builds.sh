#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two builds side by side in one run, taking turns, and one Markdown table of their figures:
# figure, before, after, after ÷ before. The figures are those of bench/README.md's goals:
#   - the Solve command on adversarial.txt, on hard.txt and on the grids of both that have more
#     than one solution, through the real Qt window (offscreen) and in memory (--core): median,
#     99th percentile, worst and total of each grid's fastest of REPEAT runs;
#   - the exhaustive search (--exhaustive) in nanoseconds per arrangement, the median over the
#     puzzles of qqwing.txt, in memory and through the window;
#   - quorvel-sudoku --solve on 1 and 2 threads, in puzzles a second, on adversarial.txt and on
#     a file of qqwing puzzles, each repeated up to MIN_LINES lines (the median wall-clock time).
# Each round runs solve-bench's figures with one build, then with the other, the order swapped
# from one round to the next, and then each --solve command RUNS times, the builds taking turns
# run by run. A figure is the median over the rounds (for --solve, over all the runs).
# Where valgrind is installed, callgrind's instruction counts, which the load does not move: the
# exhaustive search's per arrangement, Solve in memory on adversarial.txt, --solve on it.
# The script also compares what the two builds print: the answers and cells of solve-bench, and
# the whole output of --solve, on every file; a difference is reported under the table and the
# exit status is then 1.
#
# Usage: bench/compare_builds.sh BEFORE_DIR AFTER_DIR
#   Each DIR holds solve-bench and quorvel-sudoku, side by side or as a build folder does
#   (bench/solve-bench, app/quorvel-sudoku). In the environment, with their defaults:
#   ROUNDS=3  RUNS=3 (runs of each --solve command a round)  MIN_LINES=100000
#   REPEAT=3 (solve-bench --repeat)  QQWING_FILE=WORK/qqwing-expert-5000.txt (made with
#   `qqwing --generate` when missing; any file of qqwing puzzles, one a line)
#   WORK=build/compare-builds (the puzzle files and every raw output, kept)
# The default run takes about 6 minutes, and about 2 more when it makes the qqwing file. Needs
# bash 5, python3, and qqwing (for that file, and for qqwing's own rate on the same sets, printed
# under the table).
set -euo pipefail
[ $# -eq 2 ] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
dirs=([0]="$(realpath "$1")" [1]="$(realpath "$2")")
[ -z "${QQWING_FILE:-}" ] || QQWING_FILE=$(realpath "$QQWING_FILE")
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-3}
runs=${RUNS:-3}
repeat=${REPEAT:-3}
min_lines=${MIN_LINES:-100000}
work=$(realpath -m "${WORK:-build/compare-builds}")
qqwing_file=${QQWING_FILE:-$work/qqwing-expert-5000.txt}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
command -v python3 >/dev/null || { echo "needs python3" >&2; exit 1; }

# find_program DIR NAME SUBDIR: DIR/NAME or DIR/SUBDIR/NAME, whichever is there.
find_program() {
  local found
  for found in "$1/$2" "$1/$3/$2"; do
    [ -x "$found" ] && { realpath "$found"; return; }
  done
  echo "no $2 in $1 (nor in $1/$3)" >&2
  exit 1
}
declare -A bench solve
for n in 0 1; do
  build=$([ "$n" = 0 ] && echo before || echo after)
  bench[$build]=$(find_program "${dirs[$n]}" solve-bench bench)
  solve[$build]=$(find_program "${dirs[$n]}" quorvel-sudoku app)
done

mkdir -p "$work/raw"
rm -f "$work"/raw/* "$work/differences"
if [ ! -s "$qqwing_file" ]; then
  command -v qqwing >/dev/null || { echo "needs qqwing to make $qqwing_file" >&2; exit 1; }
  echo "making $qqwing_file (qqwing --generate 5000 --difficulty expert)" >&2
  qqwing --generate 5000 --difficulty expert --one-line >"$qqwing_file.part"
  mv "$qqwing_file.part" "$qqwing_file"
fi

# repeat_to SOURCE TARGET: TARGET holds SOURCE's puzzle lines over and over, at least min_lines
# (as bench/cli_figures.sh times them).
repeat_to() {
  grep -v '^#' "$1" | cut -f1 | awk -v least="$min_lines" '{ line[NR] = $0 }
    END { for (done = 0; done < least; done += NR) for (i = 1; i <= NR; i++) print line[i] }' >"$2"
}
# The grids of adversarial.txt and hard.txt with more than one solution, as the before build's
# `--solve --count` finds them (its output has one line per puzzle line, in order).
grep -hv -e '^#' -e '^$' bench/puzzles/adversarial.txt bench/puzzles/hard.txt | cut -f1 \
  >"$work/all-grids.txt"
"${solve[before]}" --solve --count --threads 2 "$work/all-grids.txt" | cut -f3 |
  paste "$work/all-grids.txt" - | awk -F'\t' '$2 == "2+" { print $1 }' >"$work/many-solutions.txt"
declare -A grids=([adversarial]=bench/puzzles/adversarial.txt [hard]=bench/puzzles/hard.txt
  [many]=$work/many-solutions.txt)
repeat_to bench/puzzles/adversarial.txt "$work/adversarial.timed.txt"
repeat_to "$qqwing_file" "$work/qqwing.timed.txt"
cli_sets=(adversarial qqwing)

# solve_bench_round BUILD ROUND: every solve-bench figure of BUILD, raw outputs kept.
solve_bench_round() {
  local build=$1 round=$2 file mode run
  for file in adversarial hard many; do
    for mode in window core; do
      run=("${bench[$build]}" --repeat "$repeat")
      [ "$mode" = core ] && run+=(--core)
      cut -f1 "${grids[$file]}" | "${run[@]}" 2>/dev/null \
        >"$work/raw/$build.$file.$mode.$round"
    done
  done
  for mode in window core; do
    run=("${bench[$build]}" --exhaustive --repeat "$repeat")
    [ "$mode" = core ] && run+=(--core)
    "${run[@]}" bench/puzzles/qqwing.txt 2>/dev/null >"$work/raw/$build.exhaustive.$mode.$round"
  done
}

# cli_round BUILD...: each --solve command (1 and 2 threads, both files) RUNS times, the
# builds taking turns run by run; the wall-clock seconds of each run go to raw/BUILD.cli.SET.THREADS.
cli_round() {
  local set threads run build start end
  for set in "${cli_sets[@]}"; do
    for threads in 1 2; do
      for run in $(seq "$runs"); do
        for build in "$@"; do
          start=$EPOCHREALTIME
          "${solve[$build]}" --solve --threads "$threads" "$work/$set.timed.txt" >/dev/null
          end=$EPOCHREALTIME
          echo "$start $end" | awk '{ printf "%.6f\n", $2 - $1 }' \
            >>"$work/raw/$build.cli.$set.$threads"
        done
      done
    done
  done
}

# instructions FILE COMMAND...: the instructions COMMAND runs under callgrind, all threads, into
# FILE (the same whatever the machine's load).
instructions() {
  local file=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : //p' >"$file"
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
if command -v valgrind >/dev/null; then
  : >"$work/empty.txt"
  for build in before after; do
    echo "callgrind: $build" >&2
    instructions "$work/raw/$build.instructions.start" "${bench[$build]}" --core "$work/empty.txt"
    instructions "$work/raw/$build.instructions.exhaustive" "${bench[$build]}" --core --exhaustive \
      bench/puzzles/builtin.txt
    instructions "$work/raw/$build.instructions.adversarial" "${bench[$build]}" --core \
      bench/puzzles/adversarial.txt
    instructions "$work/raw/$build.instructions.solve" "${solve[$build]}" --solve --threads 1 \
      bench/puzzles/adversarial.txt
  done
fi
for build in before after; do   # each program once, untimed: files and programs in the cache
  "${solve[$build]}" --solve --threads 2 "$work/adversarial.timed.txt" >"$work/raw/$build.solve-output"
  "${solve[$build]}" --solve --threads 2 "$qqwing_file" >>"$work/raw/$build.solve-output"
done
for round in $(seq "$rounds"); do
  order=(before after)
  [ $((round % 2)) = 0 ] && order=(after before)
  for build in "${order[@]}"; do
    echo "round $round of $rounds: solve-bench, $build" >&2
    solve_bench_round "$build" "$round"
  done
  echo "round $round of $rounds: --solve" >&2
  cli_round "${order[@]}"
  # qqwing's own rate on the sets as they are (not repeated), the reference of the --solve rows.
  if command -v qqwing >/dev/null; then
    for set in adversarial qqwing; do
      source_file=bench/puzzles/adversarial.txt
      [ "$set" = qqwing ] && source_file=$qqwing_file
      grep -v '^#' "$source_file" | cut -f1 >"$work/$set.one.txt"
      start=$EPOCHREALTIME
      qqwing --solve --one-line <"$work/$set.one.txt" >/dev/null
      end=$EPOCHREALTIME
      echo "$start $end" | awk '{ printf "%.6f\n", $2 - $1 }' >>"$work/raw/qqwing.$set"
    done
  fi
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

status=0
for file in adversarial hard many; do
  for mode in window core; do
    if ! cmp -s <(cut -f1,3 "$work/raw/before.$file.$mode.1") \
      <(cut -f1,3 "$work/raw/after.$file.$mode.1"); then
      echo "solve-bench answers or cells differ: $(basename "${grids[$file]}") ($mode)" \
        >>"$work/differences"
      status=1
    fi
  done
done
if ! cmp -s "$work/raw/before.solve-output" "$work/raw/after.solve-output"; then
  echo "quorvel-sudoku --solve output differs (adversarial.txt or $(basename "$qqwing_file"))" \
    >>"$work/differences"
  status=1
fi

python3 - "$work" "$rounds" "$(wc -l <"$work/adversarial.timed.txt")" \
  "$(wc -l <"$work/qqwing.timed.txt")" "$(basename "$qqwing_file")" \
  "$(wc -l <"$work/many-solutions.txt")" <<'PY'
import os, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
lines = {"adversarial": int(sys.argv[3]), "qqwing": int(sys.argv[4])}
qqwing_name = sys.argv[5]
names = {"adversarial": "adversarial.txt", "hard": "hard.txt",
         "many": f"the {sys.argv[6]} grids of both with several solutions"}

def micros(path):
    with open(path) as f:
        return sorted(float(line.rstrip("\n").split("\t")[3]) for line in f if line.strip())

def stats(values):
    # As bench/solve_figures.sh: the 99th percentile is the value at int(0.99 (n - 1)).
    return {"median": statistics.median(values), "p99": values[int(0.99 * (len(values) - 1))],
            "worst": values[-1], "total": sum(values)}

def ns_per_arrangement(path):
    ns = []
    with open(path) as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) > 3 and int(fields[1]) > 0:
                ns.append(float(fields[3]) * 1000 / int(fields[1]))
    return statistics.median(ns)

def over_rounds(build, name, value):
    return statistics.median(value(f"{work}/raw/{build}.{name}.{r}") for r in range(1, rounds + 1))

def rate(build, cli_set, threads):
    with open(f"{work}/raw/{build}.cli.{cli_set}.{threads}") as f:
        return lines[cli_set] / statistics.median(float(t) for t in f)

rows = []
for name in ("adversarial", "hard", "many"):
    # Through the window in milliseconds, in memory in microseconds.
    for mode, label, scale, unit, places in (("window", "window (Qt, offscreen)", 1000, "ms", 3),
                                             ("core", "in memory (--core)", 1, "µs", 2)):
        for key, what in (("median", "median"), ("p99", "99th percentile"), ("worst", "worst"),
                          ("total", "total")):
            value = lambda build: over_rounds(build, f"{name}.{mode}",
                                              lambda p: stats(micros(p))[key] / scale)
            rows.append((f"Solve, {names[name]}, {label}, {what}, {unit}", value("before"),
                         value("after"), places))
for mode, label in (("core", "in memory"), ("window", "window")):
    value = lambda build: over_rounds(build, f"exhaustive.{mode}", ns_per_arrangement)
    rows.append((f"exhaustive search, ns per arrangement ({label}), median of qqwing.txt",
                 value("before"), value("after"), 2))
def count(build, name):
    path = f"{work}/raw/{build}.instructions.{name}"
    return int(open(path).read()) if os.path.exists(path) and os.path.getsize(path) else None

if count("before", "start") and count("after", "start"):
    # builtin.txt: 339,256 arrangements, the same in every build (solve_bench_builtin checks it).
    per = lambda build: (count(build, "exhaustive") - count(build, "start")) / 339256
    rows.append(("exhaustive search, instructions per arrangement (callgrind, builtin.txt)",
                 per("before"), per("after"), 1))
    less = lambda build: (count(build, "adversarial") - count(build, "start")) / 1e6
    rows.append(("Solve in memory, adversarial.txt, millions of instructions (callgrind, less "
                 "the start)", less("before"), less("after"), 2))
    whole = lambda build: count(build, "solve") / 1e6
    rows.append(("--solve --threads 1, adversarial.txt once, millions of instructions (callgrind)",
                 whole("before"), whole("after"), 2))
for cli_set, label in (("adversarial", "adversarial.txt"), ("qqwing", qqwing_name)):
    for threads in (1, 2):
        rows.append((f"--solve --threads {threads}, {label}, puzzles/s (higher is better)",
                     rate("before", cli_set, threads), rate("after", cli_set, threads), 0))

print(f"| figure (median of {rounds} rounds) | before | after | after ÷ before |")
print("|---|---|---|---|")
for figure, before, after, places in rows:
    ratio = f"{after / before:.2f}" if before else "-"
    print(f"| {figure} | {before:,.{places}f} | {after:,.{places}f} | {ratio} |")

qqwing_rates = []
for cli_set, label in (("adversarial", "adversarial.txt"), ("qqwing", qqwing_name)):
    path = f"{work}/raw/qqwing.{cli_set}"
    if os.path.exists(path):
        times = [float(t) for t in open(path)]
        count = sum(1 for _ in open(f"{work}/{cli_set}.one.txt"))
        qqwing_rates.append(f"{label} {count / statistics.median(times):,.0f}")
if qqwing_rates:
    print()
    print("qqwing --solve on the same sets (not repeated), puzzles/s: " + ", ".join(qqwing_rates) + ".")
PY
echo
echo "Load average: $load_before before, $load_after after; $(nproc) processors. Raw outputs: $work/raw."
if [ -s "$work/differences" ]; then
  echo
  sed 's/^/**Differs:** /' "$work/differences"
  rm -f "$work/differences"
fi
exit "$status"
