// SPDX-License-Identifier: MIT
// The --solve run: every puzzle line of the input files solved as the window's Solve button solves
// it, on a pool of threads, with the output in input order.
//
// Input is read in chunks of whole lines; each worker thread solves a chunk at a time (SolveLine)
// and one writer puts the chunks out in order. Chunks to rate are sized by the time the latest
// ones took, so that a chunk of easy puzzles is not over before handing it on costs as much. At
// most a few chunks per worker are in memory at once, so memory stays flat however long the
// input is; a line longer than kLineCap bytes is kept only up to there (it is too long for a
// puzzle anyway), and still reads as a bad line when only its part past there is not blank. A UTF-8
// byte order mark at the start of a file is skipped. A file that is also the output is not read (it
// would grow without end). Output that cannot be written because its reader went away (a closed
// pipe) ends the run quietly. A stop request (Ctrl+C, SIGTERM) ends it too: the writer stops after
// the last whole line it has, the progress line is wiped, and the run returns the request's exit
// status. Input from a terminal is answered line by line, as each line is entered.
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
  // True when the file, open for reading, is the very file that out writes to (a regular file,
  // not a terminal or a pipe). The platform's start hands in the check; by default none is.
  std::function<bool(std::FILE* file)> isOutput = [](std::FILE* /*file*/) { return false; };
  // True when err is a terminal: the run then shows its progress there.
  bool errIsTerminal = false;
  // True when out is a terminal: its lines then go above the progress line.
  bool outIsTerminal = false;
  // True when in is a terminal: each line is then answered as soon as it is entered.
  bool inIsTerminal = false;
  // True when the program was started without a standard output: the run then writes nothing.
  bool outClosed = false;
  // Called on the reading thread once the run's other threads are started. The start of a POSIX
  // program holds its stop signals back until then, so that they reach the thread that may be
  // waiting for input (and end that wait), never a thread that is writing.
  std::function<void()> acceptStop = [] {};
  // 0 while the run may go on; once a stop was asked for, the exit status that asks for it (130
  // for an interrupt, 143 for SIGTERM). Called from any of the run's threads.
  std::function<int()> stopStatus = [] { return 0; };
};

struct RunOptions {
  std::vector<std::string> files;  // empty: standard input; "-" is standard input too
  bool count = false;
  int threads = 1;  // at least 1
  bool rate = false;
  // Each puzzle explained step by step (ExplainLine) instead of its --solve line; a bad line
  // gives "-", a tab and the reason, and a blank line.
  bool explain = false;
};

// Runs the whole --solve or --explain mode; returns the exit status.
int RunSolve(const RunOptions& options, const Console& console);

// Flushes console.out. False, with a message on console.err, when what was written to it is lost;
// true when it was written, or when its reader went away (a closed pipe), which ends a run quietly.
bool FlushOutput(const Console& console);

}  // namespace quorvel
