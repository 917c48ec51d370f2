// SPDX-License-Identifier: MIT
// Grids shared by the tests and benchmarks: the built-in puzzles and their solutions as 81
// characters in grid-row order ('.' for a blank cell), and typing a grid into a window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/geometry.h"
#include "board/grid.h"
#include "window/window_system.h"

namespace quorvel::grids {

inline constexpr std::array<std::string_view, 5> kBuiltinPuzzles{
    ".6.1.4.5...83.56..2.......18..4.7..6..6...3..7..9.1..45.......2..72.69...4.5.8.7.",
    "..6.14...8.5.6..........96..2.7.9..335.....846..3.8.5..17..........7.4.2...63.1..",
    "...627....5.....28.3......4..62.14..9.2...7.3..89.61..4......9.72.....1....385...",
    "...4..18.7.29..5..4.13.........6..4581..2..7959..8.........73.6..8..14.2.63..5...",
    "..5.1..8.7..36..2.9..4...6...2.8.1....3...7....4.5.8...8...6..9.2..71..3.5..3.4..",
};
inline constexpr std::array<std::string_view, 5> kBuiltinSolutions{
    "963174258178325649254689731821437596496852317735961824589713462317246985642598173",
    "736914528895267341142583967428759613359126784671348259217495836563871492984632175",
    "894627531657143928231598674576231489912854763348976152485712396723469815169385247",
    "659472183732918564481356927327169845814523679596784231245897316978631452163245798",
    "265917384748365921931428567592784136813692745674153892387546219429871653156239478",
};

// The grid a text of 81 characters in grid-row order spells ('1'..'9' a digit, anything else
// blank).
inline Grid ToGrid(std::string_view text) {
  Grid grid{};
  for (std::size_t g = 0; g < grid.size() && g < text.size(); ++g) {
    const char c = text[g];
    grid[g] = static_cast<std::uint8_t>(c >= '1' && c <= '9' ? c - '0' : 0);
  }
  return grid;
}

// The grid as 81 characters in grid-row order, '.' for a blank cell.
inline std::string FromGrid(const Grid& grid) {
  std::string text;
  for (const std::uint8_t d : grid) text.push_back(d == 0 ? '.' : static_cast<char>('0' + d));
  return text;
}

// Writes every non-blank character of the grid into its cell, box by box.
inline void Enter(WindowSystem& ws, std::string_view grid) {
  for (int slot = 0; slot < kCells; ++slot) {
    const char c = grid[kSlotToGrid[static_cast<std::size_t>(slot)]];
    if (c != '.') ws.WriteCellText(BoxOfSlot(slot), IndexOfSlot(slot), std::string_view(&c, 1));
  }
}

// The cell texts in grid-row order, '.' for an empty cell.
inline std::string Read(const WindowSystem& ws) {
  std::string out;
  for (int g = 0; g < kCells; ++g) {
    const int slot = kGridToSlot[static_cast<std::size_t>(g)];
    const std::string_view text = ws.ReadCellText(BoxOfSlot(slot), IndexOfSlot(slot));
    if (text.empty()) {
      out.push_back('.');
    } else {
      out.append(text);
    }
  }
  return out;
}

}  // namespace quorvel::grids
