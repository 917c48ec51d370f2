// SPDX-License-Identifier: MIT
// The --solve run: every puzzle line of the input files solved by the window's Solve command on a
// pool of threads, with the output in input order.
//
// Input is read in chunks of whole lines; each worker thread solves a chunk on its own window
// (LineSolver) and one writer puts the chunks out in order. At most a few chunks per worker are
// in memory at once, so memory stays flat however long the input is; a line longer than
// kLineCap bytes is kept only up to there (it is too long for a puzzle anyway). A UTF-8 byte
// order mark at the start of a file is skipped. Output that cannot be written because its reader
// went away (a closed pipe) ends the run quietly.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace quorvel {

inline constexpr std::size_t kLineCap = 1024;

// Exit statuses of the command line.
inline constexpr int kExitOk = 0;        // every line was a puzzle (or blank, or a comment)
inline constexpr int kExitBadLines = 1;  // some lines were not puzzles
inline constexpr int kExitFailure = 2;   // a usage error, or input that could not be read

// Where the run reads and writes: the platform's start fills it in.
struct Console {
  std::FILE* out = stdout;
  std::FILE* err = stderr;
  // Standard input, for "-" and when no file is named; opened in binary mode.
  std::FILE* in = stdin;
  // Opens a named file for reading in binary mode; nullptr with errno set on failure. The C
  // library's fopen by default; Windows hands in one that takes UTF-8 names.
  std::function<std::FILE*(const std::string& name)> open = [](const std::string& name) {
    return std::fopen(name.c_str(), "rb");
  };
  // True when err is a terminal: the run then shows its progress there.
  bool errIsTerminal = false;
};

struct SolveOptions {
  std::vector<std::string> files;  // empty: standard input; "-" is standard input too
  bool count = false;
  int threads = 1;  // at least 1
};

// Runs the whole --solve mode; returns the exit status.
int RunSolve(const SolveOptions& options, const Console& console);

}  // namespace quorvel
