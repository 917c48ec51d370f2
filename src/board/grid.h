// SPDX-License-Identifier: MIT
// A whole 9x9 grid as one value: the type that the solver, the logic engine, the command line and
// the clipboard commands hand to each other.
//
// Conventions: grid order runs row by row from the top, each row left to right, so position
// 9 * row + column (both 0..8) holds that cell; 0 is a blank cell and 1..9 a digit. A value above
// 9 is never a digit: every reader of a Grid treats it as it treats any other broken input (the
// procedure that takes the grid says how). Box numbers and cell indices (box_record.h) convert with
// kGridToSlot and kSlotToGrid (geometry.h).
#pragma once

#include <array>
#include <cstdint>

#include "geometry.h"

namespace quorvel {

using Grid = std::array<std::uint8_t, kCells>;

// The cell of grid row `row` and column `column`, both 0..8.
constexpr int GridIndex(int row, int column) {
  return 9 * row + column;
}

static_assert(GridIndex(8, 8) == kCells - 1);

}  // namespace quorvel
