// SPDX-License-Identifier: MIT
#include "solver.h"

#include <string>
#include <string_view>

#include "box_lines.h"
#include "completion_policy.h"
#include "digits.h"
#include "prepared.h"

namespace quorvel {
namespace {

constexpr std::string_view kSolutionFound = "Solution Found";
constexpr std::string_view kNoSolution = "No Solution";
constexpr std::string_view kDuplicatePrefix = "Duplicate Numbers in Box #";

static_assert(SolveOptions::kExhaustive == CompletionPolicy::kNever);
static_assert(SearchObserver::kNoLimit == CompletionPolicy::kNever);

// True when the three grid lines through three boxes each hold nine different digits: the union
// of nine values is all nine digits only if no value repeats and none is out of range.
template <BoxLine (*LineOf)(int)>
Truth LinesValid(const BoxRecord& a, const BoxRecord& b, const BoxRecord& c) {
  for (int line = 0; line < 3; ++line) {
    const BoxLine l = LineOf(line);
    if ((CurrentSet(a, l) | CurrentSet(b, l) | CurrentSet(c, l)) != kAllDigits) return kFalse;
  }
  return kTrue;
}

}  // namespace

std::string_view FixedAnswerText(Answer answer) {
  switch (answer) {
    case Answer::kSolutionFound:
      return kSolutionFound;
    case Answer::kNoSolution:
      return kNoSolution;
    case Answer::kDuplicateNumbers:
      return {};
  }
  return kNoSolution;
}

std::string AnswerText(const SolveOutcome& outcome) {
  if (outcome.answer == Answer::kDuplicateNumbers) {
    return std::string(kDuplicatePrefix) + std::to_string(outcome.duplicateBox);
  }
  return std::string(FixedAnswerText(outcome.answer));
}

SolveOutcome Solve(const Grid& grid, const SolveOptions& options) {
  return Solver(grid, options).Run();
}

Solver::Solver(const Grid& grid, const SolveOptions& options)
    : grid_(grid), search_(board_, options.observer), observer_(options.observer) {
  search_.policy().SetBudget(options.checkBudget);
  search_.policy().SetCap(observer_ != nullptr ? observer_->limit : CompletionPolicy::kNever);
}

SolveOutcome Solver::Run() {
  SolveOutcome outcome;
  ResetBoard(board_);
  filled_.fill(false);
  for (std::int16_t k = 1; k <= 9; ++k) {
    if (ReadBox(board_.Box(k), k) == kFalse) outcome.duplicateBox = k;
  }
  for (int g = 0; g < kCells; ++g) {
    const auto at = static_cast<std::size_t>(g);
    const std::uint8_t d = grid_[at];
    outcome.digits[at] = d <= 9 ? d : 0;
    outcome.filled[at] = filled_[kGridToSlot[at]];
  }
  if (outcome.duplicateBox != 0) {
    // Only the cells that preparation filled are blank again; every digit of the grid stays,
    // including those after the repeat in a box where preparation stopped early.
    outcome.answer = Answer::kDuplicateNumbers;
    ResetBoard(board_);
    return outcome;
  }

  CheckSolution();
  // Every record is as ReadBox left it: prepared, each box at its ascending fill.
  if (board_.Solved == kFalse) search_.RunPrepared(1);
  if (observer_ != nullptr) observer_->stopped = search_.policy().capped();
  outcome.arrangements = search_.arrangements();
  if (board_.Solved == kFalse) {
    outcome.answer = Answer::kNoSolution;
    return outcome;
  }
  outcome.answer = Answer::kSolutionFound;
  for (int slot = 0; slot < kCells; ++slot) {
    outcome.digits[kSlotToGrid[static_cast<std::size_t>(slot)]] =
        static_cast<std::uint8_t>(board_.Box(BoxOfSlot(slot)).Current(IndexOfSlot(slot)));
  }
  return outcome;
}

Truth Solver::ReadBox(BoxRecord& record, const std::int16_t& box) {
  const bool onGrid = box >= 1 && box <= 9;
  // Givens. MissingCount counts them for now. A box number outside 1..9 selects no cell: its
  // record reads as a box without givens.
  for (std::int16_t i = 0; i <= 8 && onGrid; ++i) {
    const std::uint8_t d = grid_[kSlotToGrid[static_cast<std::size_t>(CellSlot(box, i))]];
    if (d < 1 || d > 9) continue;
    record.Given(i) = d;
    if (record.Used(d) == 1) return kFalse;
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

void Solver::SolveBox(const std::int16_t& n) {
  search_.Run(n);
}

}  // namespace quorvel
