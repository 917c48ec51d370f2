// SPDX-License-Identifier: MIT
// One puzzle line solved as the window's Solve button solves it (solver/solve.h), and its output
// line.
//
// The grid is 81 cells row by row, each '1'..'9', '.' or '0' (as ReadPuzzleLine gives it); other
// texts are the caller's error. Nothing here is shared between calls, so threads solve side by
// side.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// Appends the output line of the puzzle to out: the 81 cells as the window shows them after
// Solve ('.' for an empty cell), a tab and the answer label's text; with count, a tab and the
// number of solutions of the puzzle: "0", "1" or "2+". Ends with '\n'.
void SolveLine(std::string_view grid, bool count, std::string& out);

// "0", "1" or "2+": how many valid grids agree with the givens of the puzzle (81 cells row by
// row, '1'..'9' a given, '.' or '0' a blank).
std::string_view SolutionCount(std::string_view grid);

}  // namespace quorvel
