// SPDX-License-Identifier: MIT
// The solver's board procedures and the Solve command: box preparation (ReadBox), the whole-grid
// test (CheckSolution, RowsValid, ColumnsValid), the neighbour test (BoxFits, BoxFitsRows,
// BoxFitsColumns), the search from a box (SolveBox, run by the engine of search.h) and the
// clean-ups of the cells.
//
// Conventions as in board/box_record.h: box numbers 1..9, cell indices 0..8, truth values -1/0;
// each procedure works on Box(k) of the board in place. Cells hold only texts the entry check
// accepted (numbers from 1 to 9, possibly fractions, which round half to even to a digit); a cell
// text that does not read as a digit 1..9 is taken as a blank cell. A record value outside 1..9
// never counts as a digit in the tests, so no record leaves the arrays' ranges. After a repeated
// digit the Solve command blanks exactly the cells that box preparation filled in that run: every
// typed or loaded digit stays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "board/box_record.h"
#include "board/geometry.h"
#include "window/window_system.h"
#include "completion_policy.h"
#include "search.h"

namespace quorvel {

class Solver {
 public:
  Solver(Board& board, WindowSystem& ws) : board_(board), ws_(ws), search_(board, ws) {}

  // The Solve command, as the Solve button runs it.
  void SolveCommand();

  // Box preparation: reads the givens of box `box` into `record`, fills its blank cells with the
  // missing digits in ascending order. kFalse (and "Duplicate Numbers in Box #<n>" in the answer
  // label) when a digit repeats in the box.
  Truth ReadBox(BoxRecord& record, const std::int16_t& box);

  // Whole-grid test: on a complete valid grid sets the answer label and Solved.
  void CheckSolution();
  Truth RowsValid(const BoxRecord& left, const BoxRecord& middle, const BoxRecord& right) const;
  Truth ColumnsValid(const BoxRecord& top, const BoxRecord& middle, const BoxRecord& bottom) const;

  // Neighbour test of box n against the settled digits of its band and stack: a digit of box n
  // clashes when it stands more than once in one of its rows or columns and a settled cell of a
  // neighbour holds it there. kTrue for a box number outside 1..9. The engine runs the same test
  // on line sets (FitsOnLineSets, search.h).
  Truth BoxFits(const std::int16_t& n) const;
  Truth BoxFitsRows(const BoxRecord& box, const BoxRecord& first, const BoxRecord& second,
                    const std::int16_t& position) const;
  Truth BoxFitsColumns(const BoxRecord& box, const BoxRecord& first, const BoxRecord& second,
                       const std::int16_t& position) const;

  // The search from box n (Search::Run): on a board as box preparation leaves it, boxes n..9 at
  // their ascending fill; it does nothing on any other board.
  void SolveBox(const std::int16_t& n);

  // Blanks every non-empty cell whose record has Given 0 there.
  void ClearNonGivens();

  // Blanks every cell that ReadBox filled since the last Solve command started (the clean-up
  // after a repeated digit).
  void ClearFilledCells();
  // Whether ReadBox filled the cell since the last Solve command started: after "Solution Found",
  // exactly the cells that were blank when it started, which now show digits the search found.
  bool Filled(int box, int index) const {
    return filled_[static_cast<std::size_t>(CellSlot(box, index))];
  }

  // Arrangements tried since the last Solve command started (or since construction).
  std::uint64_t arrangements() const { return search_.arrangements(); }

  // Arrangements tried before the completion check joins the neighbour test; kNoCheck keeps the
  // search exhaustive (solve-bench --exhaustive).
  static constexpr std::uint64_t kDefaultCheckBudget = CompletionPolicy::kDefaultBudget;
  static constexpr std::uint64_t kNoCheck = CompletionPolicy::kNever;
  void SetCheckBudget(std::uint64_t arrangements) { search_.policy().SetBudget(arrangements); }

  // For tests only: the search gives up once it has tried at least this many arrangements (it
  // looks at most every six), leaving every box at its ascending fill as an exhausted search
  // does; capped() then tells. Lets a test run the exhaustive search where it ends in time.
  void SetArrangementCap(std::uint64_t arrangements) { search_.policy().SetCap(arrangements); }
  // Whether the last Solve command's search gave up at the cap.
  bool capped() const { return search_.policy().capped(); }

 private:
  Board& board_;
  WindowSystem& ws_;
  Search search_;
  // Cell slots (see geometry.h) that ReadBox wrote since the last Solve command started.
  std::array<bool, kCells> filled_{};
};

}  // namespace quorvel
