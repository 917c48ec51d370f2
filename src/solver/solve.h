// SPDX-License-Identifier: MIT
// The Solve command as a function of a grid: the digits in, the outcome out. The window's Solve
// button, the command line and the benchmarks all call Solve alike; nothing here knows a window.
//
// Conventions: a Grid is 81 cells in row order, 0 blank, 1..9 a digit (board/grid.h); any other
// value counts as a blank cell. Solve prepares the nine boxes from the grid (their blank cells take
// the box's missing digits in ascending order), names a box that repeats a digit, tests the
// prepared grid, then searches box by box, every arrangement of box 1, below each one that fits
// every arrangement of box 2, and so on, consulting the completion check (completion.h) so that it
// skips what holds no solution. The first valid grid in that order is the solution; on a grid with
// several solutions it is not necessarily the smallest. The outcome is what the window shows after
// Solve: its answer, its digits and which cells Solve filled.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "board/box_record.h"
#include "board/geometry.h"
#include "board/grid.h"

namespace quorvel {

enum class Answer : std::uint8_t {
  kSolutionFound,     // the grid is solved: digits holds the solution
  kNoSolution,        // no valid grid agrees with the givens
  kDuplicateNumbers,  // a box holds a digit twice: duplicateBox names the last such box
};

struct SolveOutcome {
  Answer answer = Answer::kNoSolution;
  int duplicateBox = 0;  // kDuplicateNumbers: the last box, in box order 1..9, with a repeat
  // Every cell after Solve, in row order: the solution for kSolutionFound, otherwise the digits
  // of the grid as given (0 for a blank cell).
  Grid digits{};
  // In row order, the cells that Solve filled: the blank cells of every box read without a
  // repeat. After kSolutionFound they hold the digits Solve found; otherwise they are blank
  // again, so a caller that shows the grid empties exactly these.
  std::array<bool, kCells> filled{};
  // Arrangements of boxes the search tried (0 when it did not run).
  std::uint64_t arrangements = 0;
};

// The answer label's text for the outcome: "Solution Found", "No Solution" or "Duplicate Numbers
// in Box #" and the box number.
std::string AnswerText(const SolveOutcome& outcome);
// The same text without building a string for the answers whose text is fixed ("Solution Found",
// "No Solution"); empty for kDuplicateNumbers, whose text holds the box number.
std::string_view FixedAnswerText(Answer answer);

// Watches a search from outside, for tests and tools: the order in which it tries arrangements,
// and a limit on how many it may try.
class SearchObserver {
 public:
  static constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

  SearchObserver() = default;
  SearchObserver(const SearchObserver&) = default;
  SearchObserver& operator=(const SearchObserver&) = default;
  virtual ~SearchObserver() = default;

  // Once for each arrangement tried, as placed: the box number and its record, whose Current holds
  // the arrangement (board/box_record.h).
  virtual void Tried(int /*box*/, const BoxRecord& /*record*/) {}

  // The search gives up once it has tried at least this many arrangements (it looks at least
  // every six), leaving the grid as an exhausted search does: "No Solution". stopped then tells.
  std::uint64_t limit = kNoLimit;
  bool stopped = false;
};

struct SolveOptions {
  // Arrangements tried before the completion check joins the search: none by default, so that it
  // is consulted from the first descent. kExhaustive keeps it out: the plain box-by-box search,
  // whose arrangement counts are the reference (solve-bench --exhaustive).
  static constexpr std::uint64_t kExhaustive = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t checkBudget = 0;
  SearchObserver* observer = nullptr;
};

SolveOutcome Solve(const Grid& grid, const SolveOptions& options = {});

}  // namespace quorvel
