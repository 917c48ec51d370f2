// SPDX-License-Identifier: MIT
// Cell geometry of the 9x9 grid.
//
// A cell is addressed by box number 1..9 and cell index 0..8 (see box_record.h). The cell in grid
// row y and grid column x (both 0..8) lies in box 3*(y/3) + x/3 + 1 at index 3*(y%3) + x%3.
// A band is a row of three boxes (1-3, 4-6, 7-9), a stack a column of three (1,4,7; 2,5,8; 3,6,9).
// Cell slots number the 81 cells box by box: slot = 9*(box-1) + index.
#pragma once

#include <array>
#include <cstdint>

namespace quorvel {

inline constexpr int kCells = 81;

constexpr int CellSlot(int box, int index) {
  return 9 * (box - 1) + index;
}
constexpr int BoxOfSlot(int slot) {
  return slot / 9 + 1;
}
constexpr int IndexOfSlot(int slot) {
  return slot % 9;
}

constexpr int BoxAt(int row, int col) {
  return 3 * (row / 3) + col / 3 + 1;
}
constexpr int IndexAt(int row, int col) {
  return 3 * (row % 3) + col % 3;
}
constexpr int RowOf(int box, int index) {
  return 3 * ((box - 1) / 3) + index / 3;
}
constexpr int ColumnOf(int box, int index) {
  return 3 * ((box - 1) % 3) + index % 3;
}

// Grid-row-order position (0..80) of every cell slot, and the inverse.
inline constexpr std::array<std::uint8_t, kCells> kSlotToGrid = [] {
  std::array<std::uint8_t, kCells> t{};
  for (int s = 0; s < kCells; ++s)
    t[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(
        9 * RowOf(BoxOfSlot(s), IndexOfSlot(s)) + ColumnOf(BoxOfSlot(s), IndexOfSlot(s)));
  return t;
}();
inline constexpr std::array<std::uint8_t, kCells> kGridToSlot = [] {
  std::array<std::uint8_t, kCells> t{};
  for (int g = 0; g < kCells; ++g)
    t[static_cast<std::size_t>(g)] =
        static_cast<std::uint8_t>(CellSlot(BoxAt(g / 9, g % 9), IndexAt(g / 9, g % 9)));
  return t;
}();

static_assert(BoxAt(0, 0) == 1 && BoxAt(0, 8) == 3 && BoxAt(8, 8) == 9 && BoxAt(4, 2) == 4);
static_assert(IndexAt(5, 2) == 8 && RowOf(4, 8) == 5 && ColumnOf(4, 8) == 2);
static_assert(kSlotToGrid[CellSlot(4, 8)] == 9 * 5 + 2);
static_assert(kGridToSlot[kSlotToGrid[CellSlot(7, 5)]] == CellSlot(7, 5));

}  // namespace quorvel
