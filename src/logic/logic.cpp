// SPDX-License-Identifier: MIT
#include "logic/logic.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "board/geometry.h"
#include "logic/chain_search.h"
#include "logic/chaining.h"
#include "logic/finder.h"
#include "solver/completion.h"

namespace quorvel::logic {

namespace {

// Rates a puzzle by solving it as a path of steps. Rate rejects bad values and repeated givens,
// asks CountCompletions how many solutions there are, then loops: NextStep picks a step,
// MakesProgress vets it, Extend folds its difficulty into the rating and Apply changes the
// candidates, until the grid is solved or no useful step remains. The value check comes first
// because later code shifts bits by cell values. ToSlots and FromSlots translate between row order
// and the slot order that CountCompletions works in.
SlotGrid ToSlots(const Grid& grid) {
  SlotGrid slots{};
  for (std::size_t g = 0; g < grid.size(); ++g) slots[kGridToSlot[g]] = grid[g];
  return slots;
}

Grid FromSlots(const SlotGrid& slots) {
  Grid grid{};
  for (std::size_t s = 0; s < slots.size(); ++s) grid[kSlotToGrid[s]] = slots[s];
  return grid;
}

// The first digit given twice in a unit, in unit order.
std::optional<std::string> RepeatedGiven(const Grid& grid) {
  for (int u = 0; u < kUnits; ++u) {
    unsigned seen = 0;
    for (const std::uint8_t c : kUnitCells[static_cast<std::size_t>(u)]) {
      const int v = grid[c];
      if (v == 0) continue;
      // Bit v stands for digit v, so a second 5 in a unit finds bit 5 already set. The shift needs
      // small values; Rate turns away those above 9 before it calls this.
      if ((seen >> v) & 1u) {
        return std::to_string(v) + " is given twice in " + UnitName(u);
      }
      seen |= 1u << v;
    }
  }
  return std::nullopt;
}

// Whether the step changes the candidates: a placement in an open cell or an elimination of a
// candidate that is there.
bool MakesProgress(const Candidates& c, const Step& step) {
  for (const Move& m : step.placements) {
    if (c.Value(m.cell) == 0 && c.Has(m.cell, m.digit)) return true;
  }
  return std::any_of(step.eliminations.begin(), step.eliminations.end(),
                     [&](const Move& m) { return c.Has(m.cell, m.digit); });
}

// A second solution of a grid with two or more, unlike `first`: the first open cell and digit
// (in cell and digit order) that keeps the grid completable.
Grid OtherSolution(const Grid& grid, const Grid& first) {
  for (int cell = 0; cell < kCells; ++cell) {
    const auto c = static_cast<std::size_t>(cell);
    if (grid[c] != 0) continue;
    for (int d = 1; d <= 9; ++d) {
      // A solution other than `first` differs from it in some open cell, so trying the other
      // digits there must find one. Each trial starts again from `grid` and adds a single digit,
      // and a limit of 1 is enough to show that it can be completed.
      if (d == first[c]) continue;
      Grid trial = grid;
      trial[c] = static_cast<std::uint8_t>(d);
      SlotGrid found{};
      if (CountCompletions(ToSlots(trial), 1, &found) != 0) return FromSlots(found);
    }
  }
  return first;
}

// Call it before the step joins the path, since Rate derives `first` from an empty path. ER is
// raised before EP copies it, so the step that makes the first placement still counts towards EP.
// Difficulties 26, 12 with a placement, then 40 give ER 40, EP 26 and ED 26.
void Extend(Rating& rating, bool& placed, bool first, const Step& step) {
  rating.er = std::max(rating.er, step.difficulty);
  if (first) rating.ed = step.difficulty;
  if (!placed) {
    rating.ep = rating.er;
    placed = !step.placements.empty();
  }
}

}  // namespace

std::string FormatRating(const Rating& rating) {
  return FormatDifficulty(rating.er) + "/" + FormatDifficulty(rating.ep) + "/" +
         FormatDifficulty(rating.ed);
}

std::optional<Step> NextStep(const Candidates& candidates, SearchDepth depth) {
  if (candidates.Solved()) return std::nullopt;
  const Finder nested[] = {FindNestedChains1, FindNestedChains2, FindNestedChains3,
                           FindNestedChains4};
  // The finders from index `nesting` onwards are skipped: 2 leaves out FindNestedChains3 and
  // FindNestedChains4, 4 leaves out none. The clamp keeps the pointer inside the array for values
  // out of range.
  const auto tooDeep = [&](Finder find) {
    const auto first = nested + std::clamp(depth.nesting, 0, 4);
    return std::find(first, std::end(nested), find) != std::end(nested);
  };
  std::vector<Step> steps;
  // The cache belongs to this one position, so it is built anew on each call; the chaining finders
  // asked below share it.
  chain::PositionCache cache(candidates);
  for (const FinderEntry& entry : Finders()) {
    if (tooDeep(entry.find)) continue;
    if (entry.atPosition != nullptr) {
      entry.atPosition(cache, FindMode::First, steps);
    } else {
      entry.find(candidates, FindMode::First, steps);
    }
    // A finder may append more than one step even in First mode; the front one is the one the path
    // takes.
    if (!steps.empty()) return std::move(steps.front());
  }
  return std::nullopt;
}

// The order of the checks decides which contradiction is named when several hold: open cells
// first, then missing digits unit by unit, then repeated values.
std::optional<std::string> Contradiction(const Candidates& candidates) {
  CellSet open = candidates.OpenCells();
  while (!open.Empty()) {
    const int cell = open.PopFirst();
    if (candidates.Of(cell) == 0) return CellName(cell) + " has no candidate left";
  }
  for (int u = 0; u < kUnits; ++u) {
    DigitSet missing = candidates.MissingIn(u);
    while (missing != 0) {
      const int d = FirstDigit(missing);
      missing = static_cast<DigitSet>(missing & (missing - 1));
      if (candidates.PlacesIn(u, d) == 0) {
        return std::to_string(d) + " has no place in " + UnitName(u);
      }
    }
  }
  return RepeatedGiven(candidates.Values());
}

bool IsSolution(const Grid& grid, const Grid& givens) {
  for (const auto& unit : kUnitCells) {
    unsigned seen = 0;
    // Blanks and values above 9 both set bit 0, which the mask of bits 1 to 9 below lacks, so
    // either one fails the unit. Nine cells that fill nine bits leave no room for a repeat.
    for (const std::uint8_t c : unit) seen |= grid[c] <= 9 ? 1u << grid[c] : 1u;
    if (seen != 0x3FEu) return false;
  }
  for (std::size_t i = 0; i < grid.size(); ++i) {
    if (givens[i] != 0 && givens[i] != grid[i]) return false;
  }
  return true;
}

RateOutcome Rate(const Grid& grid, SearchDepth depth) {
  RateOutcome out;
  for (int cell = 0; cell < kCells; ++cell) {
    const int v = grid[static_cast<std::size_t>(cell)];
    if (v > 9) {
      out.status = RateStatus::NotAGrid;
      out.reason = CellName(cell) + " holds " + std::to_string(v) + ", not a digit";
      return out;
    }
  }
  if (const auto repeated = RepeatedGiven(grid)) {
    out.status = RateStatus::NoSolution;
    out.reason = "No Solution: " + *repeated;
    return out;
  }
  SlotGrid found{};
  // Counting stops at 2, so a count of 2 means two or more.
  const int count = CountCompletions(ToSlots(grid), 2, &found);
  if (count == 2) {
    out.status = RateStatus::SeveralSolutions;
    out.solution = FromSlots(found);
    out.otherSolution = OtherSolution(grid, out.solution);
    out.reason = "several solutions: they differ in";
    for (int cell = 0; cell < kCells; ++cell) {
      const auto c = static_cast<std::size_t>(cell);
      if (out.solution[c] == out.otherSolution[c]) continue;
      out.reason += (out.differing.empty() ? " " : ", ") + CellName(cell);
      out.differing.push_back(static_cast<std::uint8_t>(cell));
    }
    return out;
  }
  if (count == 1) out.solution = FromSlots(found);

  Candidates candidates(grid);
  bool placed = false;
  while (!candidates.Solved()) {
    // Without a solution the steps still run, so that the reason can name the first contradiction
    // the path meets. With exactly one solution this check is skipped.
    if (count == 0) {
      if (const auto contradiction = Contradiction(candidates)) {
        out.status = RateStatus::NoSolution;
        out.reason = "No Solution: " + *contradiction;
        return out;
      }
    }
    std::optional<Step> step = NextStep(candidates, depth);
    // This also guarantees an end: a step that changed nothing would leave the same candidates and
    // be found again forever.
    if (!step || !MakesProgress(candidates, *step)) break;
    Extend(out.rating, placed, out.path.empty(), *step);
    Apply(candidates, *step);
    out.path.push_back(std::move(*step));
  }
  // The finders ran dry, or the grid filled up, before the loop met a contradiction. The general
  // wording is used when the candidates show none either.
  if (count == 0) {
    out.status = RateStatus::NoSolution;
    const auto contradiction = Contradiction(candidates);
    out.reason = "No Solution: " + contradiction.value_or("the givens have no completion");
    return out;
  }
  // The path and rating gathered so far stay in the result. If the grid is solved, the status
  // keeps its default, Rated.
  if (!candidates.Solved()) {
    out.status = RateStatus::Unfinished;
    out.reason = "Unfinished: no step found after " + std::to_string(out.path.size()) + " steps";
  }
  return out;
}

}  // namespace quorvel::logic
