// SPDX-License-Identifier: MIT
#include "line_solver.h"

#include <cstddef>
#include <cstdint>

#include "board/geometry.h"
#include "board/grid.h"
#include "solver/completion.h"
#include "solver/solve.h"

namespace quorvel {
namespace {

Grid ReadLineGrid(std::string_view text) {
  Grid grid{};
  for (int g = 0; g < kCells; ++g) {
    const char c = text[static_cast<std::size_t>(g)];
    grid[static_cast<std::size_t>(g)] =
        static_cast<std::uint8_t>(c >= '1' && c <= '9' ? c - '0' : 0);
  }
  return grid;
}

}  // namespace

void SolveLine(std::string_view grid, bool count, std::string& out) {
  const SolveOutcome outcome = Solve(ReadLineGrid(grid));
  for (const std::uint8_t d : outcome.digits) out += d == 0 ? '.' : static_cast<char>('0' + d);
  out += '\t';
  out += AnswerText(outcome);
  if (count) {
    out += '\t';
    out += SolutionCount(grid);
  }
  out += '\n';
}

std::string_view SolutionCount(std::string_view grid) {
  const Grid cells = ReadLineGrid(grid);
  SlotGrid slots{};
  for (int g = 0; g < kCells; ++g) {
    slots[kGridToSlot[static_cast<std::size_t>(g)]] = cells[static_cast<std::size_t>(g)];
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
