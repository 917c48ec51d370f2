// SPDX-License-Identifier: MIT
// One puzzle solved as the window solves it: the grid pasted into the window object (frmMain) on
// a window system of its own, the Solve button pressed, and the cells and the answer label read
// back.
//
// Each LineSolver owns its window, so that threads each with their own solve side by side. The
// grid is 81 cells row by row, each '1'..'9', '.' or '0' (as ReadPuzzleLine gives it); other
// texts are the caller's error.
#pragma once

#include <string>
#include <string_view>

#include "batch/headless_window_system.h"
#include "ui/frm_main.h"

namespace quorvel {

class LineSolver {
 public:
  LineSolver();
  LineSolver(const LineSolver&) = delete;
  LineSolver& operator=(const LineSolver&) = delete;

  // Appends the output line of the puzzle to out: the 81 cells as the window shows them after
  // Solve ('.' for an empty cell), a tab and the answer label's text; with count, a tab and the
  // number of solutions of the puzzle: "0", "1" or "2+". Ends with '\n'.
  void Solve(std::string_view grid, bool count, std::string& out);

 private:
  HeadlessWindowSystem ws_;
  frmMain form_;
};

// "0", "1" or "2+": how many valid grids agree with the givens of the puzzle (81 cells row by
// row, '1'..'9' a given, '.' or '0' a blank).
std::string_view SolutionCount(std::string_view grid);

}  // namespace quorvel
