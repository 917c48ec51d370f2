// The solver: box preparation, the whole-grid test, the neighbour test, the box-by-box
// permutation search and the Solve command, working on the board and on the cells through the
// window system.
//
// Conventions as in board/box_record.h: box numbers 1..9, cell indices 0..8, truth values -1/0.
// The procedures keep the names of the design; each works on Box(k) of the board in place.
// Cells hold only texts the entry check accepted (numbers from 1 to 9, possibly fractions, which
// round half to even to a digit). A cell text that does not read as a digit 1..9 is taken as a
// blank cell; a record value outside 1..9 never counts as a digit in the tests (the whole-grid
// test rejects such a grid), so no input leaves the arrays' ranges.
// After a repeated digit the Solve command blanks exactly the cells that box preparation filled
// in that run: every typed or loaded digit stays.
#pragma once

#include <array>
#include <cstdint>

#include "board/box_record.h"
#include "board/window_system.h"

namespace quorvel {

class Solver {
 public:
  Solver(Board& board, WindowSystem& ws) : board_(board), ws_(ws) {}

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

  // Neighbour test of box n against the settled digits of its band and stack.
  Truth BoxFits(const std::int16_t& n) const;
  Truth BoxFitsRows(const BoxRecord& box, const BoxRecord& first, const BoxRecord& second,
                    const std::int16_t& position) const;
  Truth BoxFitsColumns(const BoxRecord& box, const BoxRecord& first, const BoxRecord& second,
                       const std::int16_t& position) const;

  // The permutation search, starting at box n.
  void SolveBox(const std::int16_t& n);

  // Blanks every non-empty cell whose record has Given 0 there.
  void ClearNonGivens();

  // Blanks every cell that ReadBox filled since the last Solve command started (the clean-up
  // after a repeated digit).
  void ClearFilledCells();

  // Calls of TryArrangement since the last Solve command started (or since construction).
  std::uint64_t arrangements() const { return arrangements_; }

 private:
  // WorkList(1..MissingCount) of one box level, kept on the stack; element 0 is unused.
  using WorkList = std::array<std::int16_t, 10>;

  void PermuteBox(BoxRecord& record, const std::int16_t& n);
  void Permute(WorkList& list, const std::int16_t& k, const std::int16_t& n, BoxRecord& record);
  void TryArrangement(const WorkList& list, const std::int16_t& n, BoxRecord& record);

  Board& board_;
  WindowSystem& ws_;
  std::uint64_t arrangements_ = 0;
  // Cell slots (see geometry.h) that ReadBox wrote since the last Solve command started.
  std::array<bool, kCells> filled_{};
};

}  // namespace quorvel
