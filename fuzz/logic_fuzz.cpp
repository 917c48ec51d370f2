// SPDX-License-Identifier: MIT
// The logic engine on any grid: Rate and NextStep.
//
// Input: bytes 0..80 are the cells in grid-row order: '1'..'9' a digit, '.' or '0' a blank, any
// other byte b the value b % 11 (so 10, never a digit, comes up too); a shorter input is padded
// with blanks.
//
// Checked: the status agrees with the completion check (no solution, one, several) and a value
// above 9 is refused; with one solution every step of the path writes the solution's digit and
// takes away only other digits, and a rated path fills the grid; two solutions shown are valid
// and differ exactly where listed; ED <= EP <= ER; NextStep from the givens is the path's first
// step; every step can say itself.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/geometry.h"
#include "board/grid.h"
#include "fuzz_check.h"
#include "logic/logic.h"
#include "solver/completion.h"

namespace quorvel::fuzz {
namespace {

using namespace quorvel::logic;

// The nested forcing chains can take minutes on a grid that needs them: the path stops at the
// dynamic forcing chains (+), which keeps each input's time bounded.
constexpr SearchDepth kDepth{0};

void Check(const Grid& grid) {
  const RateOutcome r = Rate(grid, kDepth);
  const bool allDigits =
      std::all_of(grid.begin(), grid.end(), [](std::uint8_t v) { return v <= 9; });
  if (!allDigits) {
    FuzzCheck(r.status == RateStatus::NotAGrid && !r.reason.empty(), "a value above 9 is refused");
    return;
  }
  SlotGrid slots{};
  for (std::size_t g = 0; g < grid.size(); ++g) slots[kGridToSlot[g]] = grid[g];
  const int count = CountCompletions(slots, 2);
  if (count == 0) {
    FuzzCheck(r.status == RateStatus::NoSolution, "no completion: No Solution");
    FuzzCheck(r.reason.rfind("No Solution: ", 0) == 0, "No Solution says why");
    return;
  }
  if (count == 2) {
    FuzzCheck(r.status == RateStatus::SeveralSolutions, "two completions: several solutions");
    FuzzCheck(IsSolution(r.solution, grid) && IsSolution(r.otherSolution, grid),
              "both solutions shown are valid");
    FuzzCheck(!r.differing.empty(), "the two solutions differ");
    for (int cell = 0; cell < kCells; ++cell) {
      const auto c = static_cast<std::size_t>(cell);
      const bool listed =
          std::find(r.differing.begin(), r.differing.end(), cell) != r.differing.end();
      FuzzCheck(listed == (r.solution[c] != r.otherSolution[c]), "the differing cells are listed");
    }
    return;
  }
  FuzzCheck(r.status == RateStatus::Rated || r.status == RateStatus::Unfinished,
            "one completion: rated or unfinished");
  FuzzCheck(IsSolution(r.solution, grid), "the solution is valid");
  Grid filled = grid;
  for (const Step& s : r.path) {
    FuzzCheck(!Moves(s).empty() && !Sentence(s).empty(), "a step says itself");
    for (const Move& m : s.placements) {
      FuzzCheck(r.solution[m.cell] == m.digit, "a placement writes the solution's digit");
      filled[m.cell] = m.digit;
    }
    for (const Move& m : s.eliminations) {
      FuzzCheck(r.solution[m.cell] != m.digit, "an elimination keeps the solution's digit");
    }
  }
  if (r.status == RateStatus::Rated) FuzzCheck(filled == r.solution, "the path fills the grid");
  FuzzCheck(r.rating.ed <= r.rating.ep && r.rating.ep <= r.rating.er, "ED <= EP <= ER");
  const std::optional<Step> first = NextStep(Candidates(grid), kDepth);
  FuzzCheck(first.has_value() == !r.path.empty(), "NextStep has a step where the path does");
  if (first) FuzzCheck(*first == r.path.front(), "NextStep is the path's first step");
}

}  // namespace
}  // namespace quorvel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvel::Grid grid{};
  for (std::size_t i = 0; i < grid.size() && i < size; ++i) {
    const std::uint8_t b = data[i];
    if (b >= '1' && b <= '9') {
      grid[i] = static_cast<std::uint8_t>(b - '0');
    } else if (b != '.' && b != '0') {
      grid[i] = static_cast<std::uint8_t>(b % 11);
    }
  }
  quorvel::fuzz::Check(grid);
  return 0;
}
