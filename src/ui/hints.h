// SPDX-License-Identifier: MIT
// Hints and the whole solution path for the window, from the digits in its cells alone: each is
// computed afresh by the logic engine (logic/logic.h), never from pencil marks the window does
// not have.
//
// A hint is a ladder of three rungs that all lead to the next digit that can be placed, through
// the engine's steps from this grid up to its first placement:
//   1. the technique or techniques and where: "Hint: a hidden single in box 6." (a path of more
//      than four steps is named by its first two, its last and a harder one among the rest);
//   2. the steps in words, ending with the placement, the cell that takes the focus and the cells
//      the steps use (of a longer path the first step and the last, with the count between);
//   3. the placement itself, which the window makes as if it were typed.
// A grid without exactly one solution, or a solved one, gets its reason at every rung instead.
//
// Conventions: grids in row order (board/grid.h); cells are grid positions 0..80.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/grid.h"

namespace quorvel {

inline constexpr int kHintRungs = 3;

struct HintRung {
  std::string message;  // the message label's text
  // Rung 2: the cell that takes the focus, and the cells the steps use (the focus cell among
  // them, and for a single the givens that leave its digit no other place, or its cell no other
  // digit); -1 and none otherwise.
  int focus = -1;
  std::vector<std::uint8_t> marked;
  // Rung 3: the cell to write and its digit; -1 and 0 otherwise.
  int placeCell = -1;
  int placeDigit = 0;
};

// Rung `rung` (1..kHintRungs; other values count as 1) of the hint for the grid.
HintRung HintFor(const Grid& grid, int rung);

// The text of the Explain dialog: the numbered steps from the grid to its solution, each with
// its technique, rating and sentence, then the rating of the puzzle and a word for it; or the
// reason the grid has no path.
std::string ExplainText(const Grid& grid);

// The word for a difficulty in tenths on Sudoku Explainer's scale: "Easy" (up to 1.2), "Medium"
// (1.3 to 1.5), "Hard" (1.6 to 2.5), "Fiendish" (2.6 to 6.0), "Diabolical" (6.1 and up).
std::string DifficultyWord(int tenths);

}  // namespace quorvel
