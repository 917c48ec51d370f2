// SPDX-License-Identifier: MIT
// The program's command line: with no argument (or arguments it does not know, which are the
// window toolkit's) the program opens its window; --solve, --explain, --count, --rate, --threads,
// --help and --version as the first argument run the command-line modes instead, with no window.
//
//   quorvel-sudoku --solve [--count] [--rate] [--threads N] [FILE...]
//   quorvel-sudoku --explain [--threads N] [FILE...]
//
// Arguments are UTF-8. "--" ends the options; "-" names standard input.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "batch/solve_run.h"

namespace quorvel {

inline constexpr std::string_view kUsage =
    "Usage: quorvel-sudoku --solve [--count] [--rate] [--threads N] [FILE...]\n"
    "       quorvel-sudoku --explain [--threads N] [FILE...]\n"
    "Solve each puzzle line of the FILEs (standard input when none is given, or for -)\n"
    "as the window's Solve does, without opening the window. A puzzle line holds 81 cells\n"
    "row by row, each 1-9, or . or 0 for a blank; blank lines and lines starting with #\n"
    "are skipped. Each puzzle line gives the grid after Solve, a tab and the answer.\n"
    "\n"
    "  --count      add a column: the number of solutions, 0, 1 or 2+\n"
    "  --rate       add two columns: the rating ER/EP/ED on Sudoku Explainer's scale and\n"
    "               the hardest technique, or - and why the puzzle has no rating\n"
    "  --explain    instead of solving, explain each puzzle step by step: a line\n"
    "               '# PUZZLE', one line per step (number, rating, technique, moves such\n"
    "               as r4c6=7 or r5c1<>3, and a sentence), the rating, a blank line\n"
    "  --threads N  work on N threads (default: one for each processor)\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Example: quorvel-sudoku --solve --rate puzzles.txt | cut -f 3,4 | sort | uniq -c\n"
    "\n"
    "Exit status: 0 if every line was a puzzle, 1 if some were not, 2 for a usage error\n"
    "or a file that cannot be read, 130 or 143 when interrupted or terminated. With no\n"
    "argument the program opens its window.\n";

// True when the arguments (without the program's name) ask for a command-line mode.
bool WantsCommandLine(std::span<const std::string> args);

// Runs the command-line mode that args ask for and returns the exit status.
int RunCommandLine(std::span<const std::string> args, const Console& console);

}  // namespace quorvel
