#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# quorvel-sudoku --solve and --explain run as from a shell, case by case: each case gives the
# arguments and the standard input, and what standard output (exactly, or a pattern where the
# logic engine's chains may still change), standard error (a pattern, or nothing) and the exit
# status must be. Every input form, each kind of bad line, the exit statuses, --count, --rate,
# --explain, --threads giving the output of one thread, unreadable files, a file that is also the
# output, standard input among files, a closed pipe, a full output, a closed output, an interrupt
# and a termination, a terminal's lines answered as typed, --help and --version.
# Usage: cli_test.sh SCRATCH_DIR PROGRAM [ARGS...]: PROGRAM ARGS is how to start the program (for
# the Windows build, scripts/wine-run.sh and the .exe). The files it reads are named relative to
# SCRATCH_DIR, which is made anew and removed at the end.
set -u
scratch=$1
shift
program=("$@")
rm -rf "$scratch" && mkdir -p "$scratch" && cd "$scratch" || exit 1
trap 'cd / && rm -rf "$scratch"' EXIT

# Built-in puzzle 1 and its solution; a grid with several solutions and the first one Solve finds;
# a grid with none; a grid with a digit twice in box 8.
P=.6.1.4.5...83.56..2.......18..4.7..6..6...3..7..9.1..45.......2..72.69...4.5.8.7.
S=963174258178325649254689731821437596496852317735961824589713462317246985642598173
MULTI=....9..459...3.......84....6...........154..8.98......4.9.6..1..17...8.33..5.....
MULTI_FIRST=836792145954631287721845936645983721273154698198276354489367512517429863362518479
NONE=...2.....75.4...8.1.385.9.....38....4.2.1....93...48...4.5.......1...72..87.9....
DUP=2.5...6.....582.9.........895..6......19.4...8.7.5....12.4.....6.9.4.7......29...
TAB=$'\t'
SOLVED="$S${TAB}Solution Found"
SHORT="too short: 80 characters, a puzzle has 81"
LONG="too long: more than 81 characters"
BAD_X="bad character 'x' in column 5: a cell is 1-9, '.' or '0'"

failures=0
cases=0
# check NAME STATUS STDOUT STDERR_PATTERN STDIN [ARGS...]: runs the program with ARGS, the text
# STDIN on its standard input; STDOUT is the whole expected output (a final newline is added to a
# non-empty one); standard error must match the extended regular expression STDERR_PATTERN, or be
# empty when it is "".
check() {
  local name=$1 status=$2 out=$3 err=$4 in=$5
  shift 5
  cases=$((cases + 1))
  printf '%s' "$in" >stdin.txt
  if [ -n "$out" ]; then printf '%s\n' "$out" >expected.txt; else : >expected.txt; fi
  "${program[@]}" "$@" <stdin.txt >stdout.txt 2>stderr.txt
  local got=$?
  local ok=1
  [ "$got" = "$status" ] || { echo "FAIL $name: exit status $got, expected $status"; ok=0; }
  cmp -s stdout.txt expected.txt || {
    echo "FAIL $name: standard output differs"
    diff expected.txt stdout.txt | head -n 10
    ok=0
  }
  if [ -z "$err" ]; then
    [ -s stderr.txt ] && { echo "FAIL $name: standard error is not empty:"; head -n 5 stderr.txt; ok=0; }
  else
    grep -Eq -- "$err" stderr.txt || {
      echo "FAIL $name: standard error does not match /$err/:"
      head -n 5 stderr.txt
      ok=0
    }
  fi
  [ $ok = 1 ] || failures=$((failures + 1))
}

# Input forms: each gives the solution.
check "LF" 0 "$SOLVED" "" "$P"$'\n' --solve
check "CRLF" 0 "$SOLVED" "" "$P"$'\r\n' --solve
check "byte order mark" 0 "$SOLVED" "" $'\xEF\xBB\xBF'"$P"$'\r\n' --solve
check "0 for a blank" 0 "$SOLVED" "" "${P//./0}"$'\n' --solve
check "no final line end" 0 "$SOLVED" "" "$P" --solve
check "comments and blank lines" 0 "$SOLVED" "" $'# puzzles\n\n \t\n'"$P"$'\n#\n\r\n' --solve
check "a note after a tab" 0 "$SOLVED" "" "$P${TAB}Solution Found"$'\n' --solve
check "the window's answers" 0 \
  "$MULTI_FIRST${TAB}Solution Found"$'\n'"$NONE${TAB}No Solution"$'\n'"$DUP${TAB}Duplicate Numbers in Box #8"$'\n'"$SOLVED" \
  "" "$MULTI"$'\n'"$NONE"$'\n'"$DUP"$'\n'"$S"$'\n' --solve
check "--count" 0 \
  "$MULTI_FIRST${TAB}Solution Found${TAB}2+"$'\n'"$NONE${TAB}No Solution${TAB}0"$'\n'"$DUP${TAB}Duplicate Numbers in Box #8${TAB}0"$'\n'"$SOLVED${TAB}1" \
  "" "$MULTI"$'\n'"$NONE"$'\n'"$DUP"$'\n'"$P"$'\n' --solve --count

# Bad lines: '-' and the reason on standard output, FILE:LINE: reason on standard error, and the
# run goes on.
check "too short" 1 "-${TAB}$SHORT"$'\n'"$SOLVED" "^\(standard input\):1: $SHORT\$" \
  "${P:0:80}"$'\n'"$P"$'\n' --solve
check "too long" 1 "-${TAB}$LONG"$'\n'"$SOLVED" "^\(standard input\):2: $LONG\$" \
  $'#\n'"${P}1"$'\n'"$P"$'\n' --solve
check "bad character" 1 "-${TAB}$BAD_X"$'\n'"$SOLVED" "^\(standard input\):1: $BAD_X\$" \
  "${P:0:4}x${P:5}"$'\n'"$P"$'\n' --solve
check "a line longer than any buffer" 1 "-${TAB}$LONG"$'\n'"$SOLVED" "^\(standard input\):1: $LONG\$" \
  "$(printf '1%.0s' $(seq 70000))"$'\n'"$P"$'\n' --solve
# Past 1024 bytes a line is read only in part; a long line blank that far is still a bad line,
# unless it is blank to its end.
BLANKS=$(printf '%1030s' '')
TABS=${BLANKS// /$TAB}
BAD_SPACE="bad character ' ' in column 1: a cell is 1-9, '.' or '0'"
check "an overlong blank line" 0 "$SOLVED" "" "$BLANKS$BLANKS"$'\r\n'"$P"$'\n' --solve
check "an overlong line of spaces, then more" 1 "-${TAB}$BAD_SPACE"$'\n'"$SOLVED" \
  "^\(standard input\):1: $BAD_SPACE\$" "${BLANKS}x"$'\n'"$P"$'\n' --solve
check "an overlong line of tabs, then a puzzle" 1 "-${TAB}too short: 0 characters, a puzzle has 81" \
  ":1: too short: 0" "$TABS$P" --solve
check "a carriage return inside an overlong blank line" 1 "-${TAB}$BAD_SPACE" ":1: $BAD_SPACE" \
  "${BLANKS:0:1023}"$'\r'"$BLANKS"$'\n' --solve
# Blanks after the cells are ignored, as a tab's note is; a space inside them is not.
check "trailing blanks" 0 "$SOLVED"$'\n'"$SOLVED"$'\n'"$SOLVED"$'\n'"$SOLVED" "" \
  "$P "$'\n'"$P  ${TAB} "$'\r\n'"$P   ${TAB}note"$'\n'"$P$BLANKS$BLANKS"$'\n' --solve
check "a space, then more" 1 "-${TAB}bad character ' ' in column 82: a cell is 1-9, '.' or '0'" \
  ":1: bad character ' '" "$P 1"$'\n' --solve
check "an overlong run of spaces after a puzzle, then more" 1 \
  "-${TAB}bad character ' ' in column 82: a cell is 1-9, '.' or '0'" ":1: bad character ' '" \
  "$P${BLANKS}x"$'\n' --solve

# --rate: the logic engine's rating and hardest technique, after the other columns. Singles-only
# puzzles rate as Sudoku Explainer rates them (Q1 1.2/1.2/1.2, Q2 2.0/1.2/1.2); a full grid takes
# no step; a grid without exactly one solution gives '-' and the reason.
Q1=700000000080000000000900000006030097000006014001400020800070002200100030090603041
Q1_SOLVED=742365189689712453135948276426831597978256314351497628813574962264189735597623841
Q2=000000000000045002006000000004900000700830540800007900005020090408500070270094030
Q2_SOLVED=523176489987345612146289357354961728769832541812457963635728194498513276271694835
MULTI_REASON="several solutions: they differ in r1c2, r1c3, r1c4, r1c6, r1c7, r2c3, r2c4, r2c6, r2c7, r2c9, r3c1, r3c2, r3c3, r3c6, r3c8, r4c6, r4c7, r4c8, r4c9, r5c1, r5c2, r5c3, r6c4, r6c6, r6c7, r7c4, r7c6, r9c2, r9c3"
check "--rate" 1 \
  "$SOLVED${TAB}1.2/1.2/1.2${TAB}Hidden Single"$'\n'"$Q1_SOLVED${TAB}Solution Found${TAB}1.2/1.2/1.2${TAB}Hidden Single"$'\n'"$Q2_SOLVED${TAB}Solution Found${TAB}2.0/1.2/1.2${TAB}Direct Hidden Pair"$'\n'"$SOLVED${TAB}0.0/0.0/0.0${TAB}-"$'\n'"$MULTI_FIRST${TAB}Solution Found${TAB}-${TAB}$MULTI_REASON"$'\n'"$NONE${TAB}No Solution${TAB}-${TAB}No Solution: 8 has no place in box 4"$'\n'"$DUP${TAB}Duplicate Numbers in Box #8${TAB}-${TAB}No Solution: 4 is given twice in box 8"$'\n'"-${TAB}$SHORT" \
  "^\(standard input\):8: $SHORT\$" \
  "$P"$'\n'"$Q1"$'\n'"$Q2"$'\n'"$S"$'\n'"$MULTI"$'\n'"$NONE"$'\n'"$DUP"$'\n'"${P:0:80}"$'\n' --solve --rate
check "--rate --count" 0 \
  "$SOLVED${TAB}1${TAB}1.2/1.2/1.2${TAB}Hidden Single"$'\n'"$MULTI_FIRST${TAB}Solution Found${TAB}2+${TAB}-${TAB}$MULTI_REASON" \
  "" "$P"$'\n'"$MULTI"$'\n' --solve --count --rate
# A hard puzzle: the rating or, while the chains are not all there, the reason.
HARD=4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........
cases=$((cases + 1))
hard=$(printf '%s\n' "$HARD" | "${program[@]}" --solve --rate 2>&1)
printf '%s\n' "$hard" | grep -Eq "^[1-9.]{81}${TAB}Solution Found${TAB}([0-9]+\.[0-9]/[0-9]+\.[0-9]/[0-9]+\.[0-9]${TAB}[A-Z][^${TAB}]+|-${TAB}Unfinished: no step found after [0-9]+ steps)\$" ||
  { echo "FAIL --rate on a hard puzzle: $hard"; failures=$((failures + 1)); }

# --explain: the puzzle, a line per step, the rating and a blank line; the reason in place of the
# steps and the rating for a grid without exactly one solution; a bad line as --solve gives it.
NEAR=".${S:1:79}."
check "--explain" 1 \
  "# $NEAR"$'\n'"1${TAB}1.0${TAB}Full House${TAB}r1c1=9${TAB}r1c1 is the last open cell of box 1, so it is 9."$'\n'"2${TAB}1.0${TAB}Full House${TAB}r9c9=3${TAB}r9c9 is the last open cell of box 9, so it is 3."$'\n'"1.0/1.0/1.0"$'\n\n'"# $S"$'\n'"0.0/0.0/0.0"$'\n\n'"# $MULTI"$'\n'"$MULTI_REASON"$'\n\n'"# $NONE"$'\n'"No Solution: 8 has no place in box 4"$'\n\n'"-${TAB}$SHORT"$'\n' \
  "^\(standard input\):6: $SHORT\$" \
  "${NEAR//./0}"$'\n'"$S"$'\n'"$MULTI"$'\n#\n'"$NONE"$'\n'"${P:0:80}"$'\n' --explain
# A puzzle of singles: a numbered line per placement in the usual notation, each with a sentence.
cases=$((cases + 1))
printf '%s\n' "$Q2" | "${program[@]}" --explain --threads 2 >explain.txt 2>explain.err
status=$?
steps=$(grep -Ec "^[0-9]+${TAB}[0-9]\.[0-9]${TAB}[A-Z][^${TAB}]*${TAB}r[1-9]c[1-9]=[1-9]${TAB}[^${TAB}]+\.\$" explain.txt)
if [ $status != 0 ] || [ -s explain.err ] || [ "$(head -n 1 explain.txt)" != "# ${Q2//0/.}" ] ||
  [ "$steps" != 55 ] || [ "$(tail -n 2 explain.txt)" != "2.0/1.2/1.2" ] ||
  [ "$(wc -l <explain.txt)" != 58 ]; then
  echo "FAIL --explain on a puzzle of singles: status $status, $steps steps:"
  head -n 3 explain.txt
  failures=$((failures + 1))
fi

# Files: line numbers count every line; '-' is standard input, in its place among the files.
printf '# two puzzles\n%s\n\n%s\n' "$P" "${P:0:80}" >bad.txt
: >empty.txt
printf '%s\n' "$S" >one.txt
printf '%s\n' "$NONE" >two.txt
mkdir -p adir
check "file and line" 1 "$SOLVED"$'\n'"-${TAB}$SHORT" "^bad\.txt:4: $SHORT\$" "" --solve bad.txt
check "empty file" 0 "" "" "" --solve empty.txt
check "standard input among files" 0 "$SOLVED"$'\n'"$MULTI_FIRST${TAB}Solution Found"$'\n'"$NONE${TAB}No Solution" \
  "" "$MULTI"$'\n' --solve one.txt - two.txt
check "'--' ends the options" 0 "$SOLVED" "" "" --solve -- one.txt
check "missing file" 2 "$SOLVED" "^quorvel-sudoku: nothere\.txt: .+" "" --solve nothere.txt one.txt
check "a directory" 2 "" "^quorvel-sudoku: adir: .+" "" --solve adir

# A file that is also the output is not read: the run would feed on its own output.
printf '%s\n' "$P" >self.txt
cases=$((cases + 1))
# shellcheck disable=SC2094 # reading and writing one file is the case under test
timeout 60 "${program[@]}" --solve self.txt >>self.txt 2>self.err
status=$?
if [ $status != 2 ] || [ "$(cat self.txt)" != "$P" ] ||
  ! grep -q "^quorvel-sudoku: self\.txt: it is the output file too" self.err; then
  echo "FAIL a file that is also the output: status $status, $(wc -l <self.txt) lines, errors: $(head -c 300 self.err)"
  failures=$((failures + 1))
fi

# Threads: the same output, errors and status on any number of threads, over many chunks.
{
  for _ in $(seq 120); do
    printf '%s\n%s\n%s\n%s\n' "$P" "$MULTI" "$NONE" "$DUP"
    printf '%s\n' "${P:0:80}"
    for _ in $(seq 20); do printf '%s\n' "$S"; done
  done
} >many.txt
"${program[@]}" --solve --count --threads 1 many.txt >one-thread.txt 2>one-thread.err
one_status=$?
for n in 2 3 8; do
  cases=$((cases + 1))
  "${program[@]}" --solve --count --threads "$n" many.txt >n-threads.txt 2>n-threads.err
  status=$?
  if [ $status != $one_status ] || ! cmp -s one-thread.txt n-threads.txt ||
    ! cmp -s one-thread.err n-threads.err; then
    echo "FAIL --threads $n: not the output of --threads 1"
    failures=$((failures + 1))
  fi
done
# Rating works in smaller chunks, sized by the time they take: the same again, over many of them,
# from a file and from standard input (whose size is not known beforehand).
head -n 500 many.txt >some.txt
for mode in "--solve --rate --count" --explain; do
  cases=$((cases + 1))
  # shellcheck disable=SC2086 # the arguments are split on purpose
  "${program[@]}" $mode --threads 1 some.txt >rated-1.txt 2>rated-1.err
  one_status=$?
  # shellcheck disable=SC2086
  "${program[@]}" $mode --threads 2 some.txt >rated-2.txt 2>rated-2.err
  status=$?
  # shellcheck disable=SC2086
  "${program[@]}" $mode --threads 3 <some.txt >rated-3.txt 2>rated-3.err
  stdin_status=$?
  if [ $status != $one_status ] || [ $status != 1 ] || ! cmp -s rated-1.txt rated-2.txt ||
    ! cmp -s rated-1.err rated-2.err || [ "$(wc -l <rated-1.err)" != 20 ] ||
    [ $stdin_status != 1 ] || ! cmp -s rated-1.txt rated-3.txt ||
    [ "$(sed 's/^(standard input):/some.txt:/' rated-3.err)" != "$(cat rated-1.err)" ]; then
    echo "FAIL $mode --threads 2 and 3: not the output of --threads 1 (status $status, $stdin_status)"
    failures=$((failures + 1))
  fi
done
[ "$(wc -l <one-thread.txt)" = 3000 ] && [ $one_status = 1 ] ||
  { echo "FAIL --threads 1: $(wc -l <one-thread.txt) lines, status $one_status"; failures=$((failures + 1)); }

# A closed pipe ends the run quietly.
for _ in $(seq 100); do cat one.txt; done >solved.txt
for _ in $(seq 20); do cat solved.txt; done >big.txt
cases=$((cases + 1))
"${program[@]}" --solve big.txt 2>pipe.err | head -n 1 >head.txt
status=${PIPESTATUS[0]}
if [ "$(cat head.txt)" != "$SOLVED" ] || [ -s pipe.err ] || [ "$status" != 0 ]; then
  echo "FAIL closed pipe: status $status, first line \"$(cat head.txt)\", errors: $(head -c 300 pipe.err)"
  failures=$((failures + 1))
fi

# Output that cannot be written: a message and status 2, for the answers as for --help. Only for
# a program run as it is: under Wine, the Windows program's --help was seen to end with status 0
# there, the error not reaching it.
if [ -w /dev/full ] && [ ${#program[@]} = 1 ]; then
  for args in "--solve one.txt" --help; do
    cases=$((cases + 1))
    # shellcheck disable=SC2086 # the arguments are split on purpose
    "${program[@]}" $args >/dev/full 2>full.err
    status=$?
    if [ $status != 2 ] || ! grep -q "^quorvel-sudoku: standard output: ." full.err; then
      echo "FAIL $args >/dev/full: status $status, errors: $(head -c 300 full.err)"
      failures=$((failures + 1))
    fi
  done
fi

# With no standard output, the run says so once; no file reads as the output (the first file
# opened would take the closed descriptor's number). Only for a program run as it is: under Wine
# the closed descriptor is Wine's, and the program meets an output that cannot be written.
if [ ${#program[@]} = 1 ]; then
  cases=$((cases + 1))
  "${program[@]}" --solve one.txt two.txt >&- 2>closed.err
  status=$?
  if [ $status != 2 ] || [ "$(cat closed.err)" != "quorvel-sudoku: standard output is closed" ]; then
    echo "FAIL closed output: status $status, errors: $(head -c 300 closed.err)"
    failures=$((failures + 1))
  fi
fi

# A signal mid-run: the output ends on a whole line (the answers the writer had), with the status
# a shell gives for the signal. The input comes through a named pipe that stays open, so the run
# is still waiting for more when the signal comes; the first 64 KiB of it are answered first. And
# lines typed on a terminal are answered as they are entered. Only for a program run as it is:
# under Wine the signal would reach Wine, not the program.
if [ ${#program[@]} = 1 ]; then
  for _ in $(seq 1000); do printf '%s\n' "$P"; done >thousand.txt
  for signal in INT:130 TERM:143; do
    cases=$((cases + 1))
    rm -f fifo && mkfifo fifo
    "${program[@]}" --solve <fifo >signal.txt 2>signal.err &
    pid=$!
    exec 3>fifo
    cat thousand.txt >&3
    # Until the first answers are out (a generous deadline: only a broken run takes that long).
    for _ in $(seq 600); do [ -s signal.txt ] && break; sleep 0.05; done
    kill -"${signal%:*}" $pid
    wait $pid
    status=$?
    exec 3>&-
    lines=$(wc -l <signal.txt)
    if [ $status != "${signal#*:}" ] || [ "$lines" = 0 ] || [ -s signal.err ] ||
      [ "$(tail -c 1 signal.txt | od -An -c | tr -d ' ')" != '\n' ] ||
      [ "$(sort -u signal.txt)" != "$SOLVED" ]; then
      echo "FAIL SIG${signal%:*}: status $status, $lines lines, last bytes: $(tail -c 20 signal.txt | od -An -c)"
      failures=$((failures + 1))
    fi
  done
  if command -v python3 >/dev/null 2>&1; then
    cases=$((cases + 1))
    # Types a line on a terminal, waits for its answer (the run must not wait for the end of the
    # input), then types the end of the input (Ctrl-D).
    typed=$(python3 - "${program[@]}" <<'PYTHON'
import os, pty, select, subprocess, sys
master, slave = pty.openpty()
run = subprocess.Popen(sys.argv[1:] + ["--solve"], stdin=slave, stdout=subprocess.PIPE)
os.close(slave)
os.write(master, b".6.1.4.5...83.56..2.......18..4.7..6..6...3..7..9.1..45.......2..72.69...4.5.8.7.\n")
ready, _, _ = select.select([run.stdout], [], [], 30)
answer = run.stdout.readline().decode() if ready else "(no answer before the end of the input)\n"
os.write(master, b"\x04")
print(answer + "status " + str(run.wait(timeout=30)), end="")
PYTHON
)
    [ "$typed" = "$SOLVED"$'\n'"status 0" ] || { echo "FAIL a terminal's line: $typed"; failures=$((failures + 1)); }
  fi
fi

# Help, version and usage errors.
cases=$((cases + 1))
"${program[@]}" --help >help.txt 2>help.err
status=$?
if [ $status != 0 ] || [ -s help.err ] ||
  [ "$(head -n 2 help.txt)" != "Usage: quorvel-sudoku --solve [--count] [--rate] [--threads N] [FILE...]
       quorvel-sudoku --explain [--threads N] [FILE...]" ]; then
  echo "FAIL --help: status $status, first line \"$(head -n 1 help.txt)\""
  failures=$((failures + 1))
fi
check "--version" 0 "quorvel-sudoku 2.0" "" "" --version
check "unknown option" 2 "" "^quorvel-sudoku: unknown option '--bogus'" "" --solve --bogus
check "--threads 0" 2 "" "^quorvel-sudoku: --threads needs a number from 1 to 1024, not '0'" "" --solve --threads 0
check "--threads with no number" 2 "" "^quorvel-sudoku: --threads needs a number" "" --solve --threads
check "--count without --solve" 2 "" "^quorvel-sudoku: --count and --rate go with --solve" "" --count
check "--rate without --solve" 2 "" "^quorvel-sudoku: --count and --rate go with --solve" "" --rate one.txt
check "--rate with --explain" 2 "" "^quorvel-sudoku: --count and --rate go with --solve" "" --explain --rate
check "--solve with --explain" 2 "" "^quorvel-sudoku: --solve and --explain: give one" "" --solve --explain
check "--threads alone" 2 "" "^quorvel-sudoku: --threads goes with --solve or --explain" "" --threads 2

echo "$((cases - failures)) passed, $failures failed"
[ $failures = 0 ]
