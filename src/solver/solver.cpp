// SPDX-License-Identifier: MIT
#include "solver.h"

#include <string>
#include <string_view>

#include "digits.h"
#include "neighbours.h"
#include "prepared.h"
#include "window/cells.h"
#include "window/numeric.h"

namespace quorvel {
namespace {

constexpr std::string_view kSearching = "Searching...";
constexpr std::string_view kWaitingNotice =
    "Depending on the difficuly of the puzzle, this program may take a few minutes to solve.  It "
    "may look like the program is frozen, but it is just thinking.";
constexpr std::string_view kDuplicatePrefix = "Duplicate Numbers in Box #";
constexpr std::string_view kNoSolution = "No Solution";

// The cell indices of the three cells of line `line` (0..2) of a box: a grid row steps by 1 from
// 3*line, a grid column by 3 from line.
struct Line {
  int first;
  int step;
};
constexpr Line RowLine(int line) {
  return {3 * line, 1};
}
constexpr Line ColumnLine(int line) {
  return {line, 3};
}

DigitSet CurrentSet(const BoxRecord& r, Line l) {
  return DigitBit(r.Current(l.first)) | DigitBit(r.Current(l.first + l.step)) |
         DigitBit(r.Current(l.first + 2 * l.step));
}
DigitSet GivenSet(const BoxRecord& r, Line l) {
  return DigitBit(r.Given(l.first)) | DigitBit(r.Given(l.first + l.step)) |
         DigitBit(r.Given(l.first + 2 * l.step));
}

// True when the three grid lines through three boxes each hold nine different digits: the union
// of nine values is all nine digits only if no value repeats and none is out of range.
template <Line (*LineOf)(int)>
Truth LinesValid(const BoxRecord& a, const BoxRecord& b, const BoxRecord& c) {
  for (int line = 0; line < 3; ++line) {
    const Line l = LineOf(line);
    if ((CurrentSet(a, l) | CurrentSet(b, l) | CurrentSet(c, l)) != kAllDigits) return kFalse;
  }
  return kTrue;
}

// The neighbour test over the three lines of a band (rows) or stack (columns). A digit of `box`
// clashes when it is counted more than once among the nine cells of the line and a settled cell
// of a neighbour holds it: at position 1 the givens of both neighbours, at position 2 the whole
// arrangement of the earlier one and the givens of the later one, at position 3 the arrangements
// of both. A digit of `box` is counted more than once exactly when a neighbour's arrangement
// holds it in the line or `box` itself holds it twice there.
template <Line (*LineOf)(int)>
Truth LinesFit(const BoxRecord& box, const BoxRecord& first, const BoxRecord& second,
               std::int16_t position) {
  if (position < 1 || position > 3) return kTrue;
  for (int line = 0; line < 3; ++line) {
    const Line l = LineOf(line);
    const DigitSet a = DigitBit(box.Current(l.first));
    const DigitSet b = DigitBit(box.Current(l.first + l.step));
    const DigitSet c = DigitBit(box.Current(l.first + 2 * l.step));
    const DigitSet firstCurrent = CurrentSet(first, l);
    const DigitSet secondCurrent = CurrentSet(second, l);
    const DigitSet repeated = firstCurrent | secondCurrent | (a & b) | (a & c) | (b & c);
    DigitSet settled = 0;
    switch (position) {
      case 1:
        settled = GivenSet(first, l) | GivenSet(second, l);
        break;
      case 2:
        settled = firstCurrent | GivenSet(second, l);
        break;
      default:
        settled = firstCurrent | secondCurrent;
        break;
    }
    if (((a | b | c) & repeated & settled & kAllDigits) != 0) return kFalse;
  }
  return kTrue;
}

}  // namespace

void Solver::SolveCommand() {
  search_.Reset();
  filled_.fill(false);
  ws_.WriteLabelText(Label::lblAnswer, kSearching);
  ws_.WriteLabelText(Label::lblMessage, kWaitingNotice);
  ws_.RepaintNow();
  ResetBoard(board_);
  ws_.WriteLabelText(Label::lblAnswer, "");

  Truth repeated = kFalse;
  for (std::int16_t k = 1; k <= 9; ++k) {
    if (ReadBox(board_.Box(k), k) == kFalse) repeated = kTrue;
  }
  if (repeated != kFalse) {
    // Only the cells that preparation filled are blanked again; the person's digits all stay,
    // including those after the repeat in a box where preparation stopped early.
    ws_.WriteLabelText(Label::lblMessage, "");
    ClearFilledCells();
    ResetBoard(board_);
    return;
  }

  CheckSolution();
  if (board_.Solved != kFalse) {
    ws_.WriteLabelText(Label::lblMessage, "");
    return;
  }

  SolveBox(1);
  if (board_.Solved == kFalse) {
    ws_.WriteLabelText(Label::lblAnswer, kNoSolution);
    ClearNonGivens();
  }
  ws_.WriteLabelText(Label::lblMessage, "");
}

Truth Solver::ReadBox(BoxRecord& record, const std::int16_t& box) {
  const bool onGrid = box >= 1 && box <= 9;
  // Givens. MissingCount counts them for now.
  for (std::int16_t i = 0; i <= 8; ++i) {
    const std::string_view text = GetCell(ws_, box, i);
    if (text.empty()) continue;
    const std::int32_t d = ws_.TextToInt32(text);
    // The entry check lets only numbers from 1 to 9 into a cell; anything else is taken as blank.
    // For those the 16-bit reading of the text is the same number.
    if (d < 1 || d > 9) continue;
    record.Given(i) = static_cast<std::int16_t>(d);
    if (record.Used(d) == 1) {
      ws_.WriteLabelText(Label::lblAnswer, std::string(kDuplicatePrefix) + IntegerToText(box));
      return kFalse;
    }
    record.Used(d) = 1;
    ++record.MissingCount;
  }
  record.MissingCount = static_cast<std::int16_t>(9 - record.MissingCount);

  // Missing digits, ascending.
  int k = 1;
  for (int d = 1; d <= 9 && k <= 9; ++d) {
    if (record.Used(d) == 0) record.MissingDigits(k++) = static_cast<std::int16_t>(d);
  }

  for (int i = 0; i <= 8; ++i) {
    if (record.Given(i) != 0) record.Current(i) = record.Given(i);
  }
  AscendingFill(record, [&](int i, std::int16_t d) {
    record.Current(i) = d;
    SetCell(ws_, box, static_cast<std::int16_t>(i), d);
    if (onGrid) filled_[static_cast<std::size_t>(CellSlot(box, i))] = true;
  });
  return kTrue;
}

// The row and column tests only compute a result, so a failing band ends the test at once: the
// remaining bands, and the columns, cannot change the outcome.
void Solver::CheckSolution() {
  const Board& b = board_;
  if (RowsValid(b.Box(1), b.Box(2), b.Box(3)) == kFalse ||
      RowsValid(b.Box(4), b.Box(5), b.Box(6)) == kFalse ||
      RowsValid(b.Box(7), b.Box(8), b.Box(9)) == kFalse) {
    return;
  }
  if (ColumnsValid(b.Box(1), b.Box(4), b.Box(7)) == kFalse ||
      ColumnsValid(b.Box(2), b.Box(5), b.Box(8)) == kFalse ||
      ColumnsValid(b.Box(3), b.Box(6), b.Box(9)) == kFalse) {
    return;
  }
  ws_.WriteLabelText(Label::lblAnswer, kSolutionFound);
  board_.Solved = kTrue;
}

Truth Solver::RowsValid(const BoxRecord& left, const BoxRecord& middle,
                        const BoxRecord& right) const {
  return LinesValid<RowLine>(left, middle, right);
}

Truth Solver::ColumnsValid(const BoxRecord& top, const BoxRecord& middle,
                           const BoxRecord& bottom) const {
  return LinesValid<ColumnLine>(top, middle, bottom);
}

// Like the whole-grid test, a failing row test already decides the result.
Truth Solver::BoxFits(const std::int16_t& n) const {
  if (n < 1 || n > 9) return kTrue;
  const Neighbours& nb = kNeighbours[static_cast<std::size_t>(n - 1)];
  const BoxRecord& box = board_.Box(n);
  if (BoxFitsRows(box, board_.Box(nb.rowFirst), board_.Box(nb.rowSecond), nb.rowPosition) ==
      kFalse) {
    return kFalse;
  }
  return BoxFitsColumns(box, board_.Box(nb.columnFirst), board_.Box(nb.columnSecond),
                        nb.columnPosition);
}

Truth Solver::BoxFitsRows(const BoxRecord& box, const BoxRecord& first, const BoxRecord& second,
                          const std::int16_t& position) const {
  return LinesFit<RowLine>(box, first, second, position);
}

Truth Solver::BoxFitsColumns(const BoxRecord& box, const BoxRecord& first, const BoxRecord& second,
                             const std::int16_t& position) const {
  return LinesFit<ColumnLine>(box, first, second, position);
}

void Solver::SolveBox(const std::int16_t& n) {
  search_.Run(n);
}

void Solver::ClearNonGivens() {
  for (int i = 0; i <= 8; ++i) {
    for (int k = 1; k <= 9; ++k) {
      const bool hasText = !ws_.ReadCellText(k, i).empty();
      const bool notGiven = board_.Box(k).Given(i) == 0;
      if (hasText && notGiven) ws_.WriteCellText(k, i, "");
    }
  }
}

void Solver::ClearFilledCells() {
  for (int i = 0; i <= 8; ++i) {
    for (int k = 1; k <= 9; ++k) {
      const bool hasText = !ws_.ReadCellText(k, i).empty();
      if (hasText && filled_[static_cast<std::size_t>(CellSlot(k, i))]) ws_.WriteCellText(k, i, "");
    }
  }
}

}  // namespace quorvel
