// SPDX-License-Identifier: MIT
#include "line_solver.h"

#include <cstddef>

#include "board/geometry.h"
#include "solver/completion.h"

namespace quorvel {

LineSolver::LineSolver() : form_(ws_) {
  ws_.Create();
}

void LineSolver::Solve(std::string_view grid, bool count, std::string& out) {
  ws_.PasteGrid(grid);  // the Clear command, then the givens, each through the entry check
  ws_.Press(Control::cmdSolve);
  out += ws_.CopyGrid();
  out += '\t';
  out += ws_.LabelText(Label::lblAnswer);
  if (count) {
    out += '\t';
    out += SolutionCount(grid);
  }
  out += '\n';
}

std::string_view SolutionCount(std::string_view grid) {
  SlotGrid slots{};
  for (int g = 0; g < kCells; ++g) {
    const char c = grid[static_cast<std::size_t>(g)];
    slots[kGridToSlot[static_cast<std::size_t>(g)]] =
        static_cast<std::uint8_t>(c >= '1' && c <= '9' ? c - '0' : 0);
  }
  switch (CountCompletions(slots, 2)) {
    case 0:
      return "0";
    case 1:
      return "1";
    default:
      return "2+";
  }
}

}  // namespace quorvel
