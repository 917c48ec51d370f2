// SPDX-License-Identifier: MIT
// One puzzle line solved as the window's Solve button solves it (solver/solve.h), and its output
// line; or rated and explained step by step by the logic engine (logic/logic.h).
//
// The grid is 81 cells row by row, each '1'..'9', '.' or '0' (as ReadPuzzleLine gives it); other
// texts are the caller's error. Nothing here is shared between calls, so threads solve side by
// side.
#pragma once

#include <string>
#include <string_view>

#include "board/grid.h"

namespace quorvel {

// The columns of a --solve output line after the grid and the answer.
struct Columns {
  bool count = false;  // the number of solutions
  bool rate = false;   // the logic engine's rating and the hardest step's name
};

// Appends the output line of the puzzle to out: the 81 cells as the window shows them after
// Solve ('.' for an empty cell), a tab and the answer label's text; with count, a tab and the
// number of solutions of the puzzle: "0", "1" or "2+"; with rate, a tab and the rating
// "ER/EP/ED" ("7.2/1.2/1.2"), a tab and the name of the hardest step ("-" for a full grid, which
// needs none), or for a puzzle without exactly one solution or that the engine could not finish,
// "-", a tab and the engine's reason. Ends with '\n'.
void SolveLine(std::string_view grid, const Columns& columns, std::string& out);

// Appends the explanation of the puzzle to out: "# " and its 81 cells ('.' for a blank); one line
// per step of the logic engine's path, "number<TAB>rating<TAB>name<TAB>moves<TAB>sentence"; the
// rating "ER/EP/ED"; then a blank line. A puzzle without exactly one solution has the engine's
// reason in place of the steps and the rating; one the engine could not finish, the steps found
// and then the reason in place of the rating.
void ExplainLine(std::string_view grid, std::string& out);

// "0", "1" or "2+": how many valid grids agree with the givens of the puzzle.
std::string_view SolutionCount(const Grid& grid);

}  // namespace quorvel
