// SPDX-License-Identifier: MIT
// The procedures of one Solve (solve.h) on a board of its own: box preparation (ReadBox), the
// whole-grid test (CheckSolution, RowsValid, ColumnsValid) and the search from a box (SolveBox,
// run by the engine of permutation_search.h).
//
// Conventions as in board/box_record.h: box numbers 1..9, cell indices 0..8, truth values -1/0;
// each procedure works on Box(k) of the board in place. The grid is read as Solve reads it: a
// value that is not a digit 1..9 is a blank cell. A record value outside 1..9 never counts as a
// digit in the tests, so no record leaves the arrays' ranges.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "board/box_record.h"
#include "board/geometry.h"
#include "board/grid.h"
#include "permutation_search.h"
#include "solve.h"

namespace quorvel {

class Solver {
 public:
  Solver(const Grid& grid, const SolveOptions& options);
  // The search holds the board by reference.
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // The whole Solve: preparation, the first whole-grid test, the search.
  SolveOutcome Run();

  // Box preparation: reads the givens of box `box` into `record` and fills its blank cells with
  // the missing digits in ascending order. kFalse when a digit repeats in the box: reading stops
  // at the second occurrence and nothing is filled.
  Truth ReadBox(BoxRecord& record, const std::int16_t& box);

  // Whole-grid test: on a complete valid grid sets Solved.
  void CheckSolution();
  Truth RowsValid(const BoxRecord& left, const BoxRecord& middle, const BoxRecord& right) const;
  Truth ColumnsValid(const BoxRecord& top, const BoxRecord& middle, const BoxRecord& bottom) const;

  // The search from box n (PermutationSearch::Run): on a board as box preparation leaves it,
  // boxes n..9 at their ascending fill; it does nothing on any other board.
  void SolveBox(const std::int16_t& n);

  Board& board() { return board_; }
  const Board& board() const { return board_; }
  std::uint64_t arrangements() const { return search_.arrangements(); }

 private:
  Grid grid_;
  Board board_;
  PermutationSearch search_;
  SearchObserver* observer_;
  // Cell slots (see geometry.h) that ReadBox filled.
  std::array<bool, kCells> filled_{};
};

}  // namespace quorvel
