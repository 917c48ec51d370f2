// SPDX-License-Identifier: MIT
// The logic engine: solves a puzzle step by step as a person does and rates it on Sudoku
// Explainer's scale.
//
// Conventions: a Grid (board/grid.h) in row order, 0 a blank and 1..9 a digit; any other value
// makes the grid broken, never undefined. Ratings are whole tenths (ER 62 is 6.2). The path always
// takes the step of the first finder (finder.h order) that has one, which is the easiest by
// rating save where Sudoku Explainer's own order differs; ER is the hardest step of the path, EP
// the hardest up to and including the first placement, ED the first step's; a full grid rates 0.
// Everything here is a value in, a value out: no state is kept between calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/grid.h"
#include "logic/candidates.h"
#include "logic/step.h"

namespace quorvel::logic {

struct Rating {
  int er = 0;
  int ep = 0;
  int ed = 0;
  bool operator==(const Rating&) const = default;
};

// "8.3/1.2/1.2".
std::string FormatRating(const Rating& rating);

enum class RateStatus : std::uint8_t {
  Rated,             // exactly one solution, solved by the steps of `path`
  NoSolution,        // no valid completion; `reason` says the first contradiction met
  SeveralSolutions,  // `solution` and `otherSolution` are two, `differing` their cells that differ
  Unfinished,        // one solution, but no finder had a step at some point; `path` goes so far
  NotAGrid,          // a value above 9; `reason` names the first such cell
};

struct RateOutcome {
  RateStatus status = RateStatus::Rated;
  // Empty when rated; otherwise one line: "No Solution: r3c4 has no candidate left", "No
  // Solution: 7 has no place in row 2", "No Solution: 5 is given twice in box 1", "r1c1 holds
  // 12, not a digit", "several solutions: they differ in r1c2, r5c6, ...", or
  // "Unfinished: no step found after 31 steps".
  std::string reason;
  std::vector<Step> path;
  Rating rating;  // when Rated (and, so far as it goes, when Unfinished)
  Grid solution{};
  Grid otherSolution{};
  std::vector<std::uint8_t> differing;
};

// How deep the path may search: the nested forcing chains up to `nesting` levels (0 stops at
// the dynamic forcing chains (+), 4 is every level, as Sudoku Explainer rates). The nested levels
// can take minutes on the rare grid that needs them; a caller that must bound its time lowers it.
struct SearchDepth {
  int nesting = 4;
};

// The next step from these candidates: the first step of the first finder that has one, or none
// when no finder has a step (or the grid is solved).
std::optional<Step> NextStep(const Candidates& candidates, SearchDepth depth = {});

// The first contradiction of these candidates, if any: an open cell without candidates, a digit
// without a place in a unit that misses it, or a digit placed twice in a unit.
std::optional<std::string> Contradiction(const Candidates& candidates);

// Whether `grid` is a whole valid grid (each unit holding 1..9 once) that keeps every given.
bool IsSolution(const Grid& grid, const Grid& givens);

// Checks the grid, then solves it step by step and rates it.
RateOutcome Rate(const Grid& grid, SearchDepth depth = {});

}  // namespace quorvel::logic
