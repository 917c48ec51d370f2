// SPDX-License-Identifier: MIT
// The completion check: can a partly filled 9x9 grid be completed to a valid Sudoku grid (each
// row, column and box holding every digit once) without changing its filled cells?
//
// The search asks it (through CompletionPolicy) before it descends to the next box: a subtree
// whose fixed boxes admit no valid grid holds no solution, so skipping it changes nothing but the
// time taken (docs/search.md).
//
// Conventions: cells are addressed by slot, box by box and in index order inside a box
// (slot = 9 * (box - 1) + index, see board/geometry.h). A cell holds 0 when open and a digit 1..9
// when filled; any larger value, or a digit repeated in a row, column or box, makes the grid not
// completable. The check is exact (a depth-first search over candidate sets with naked and hidden
// singles, most constrained cell first), allocates nothing and keeps no state between calls.
#pragma once

#include <array>
#include <cstdint>

#include "board/geometry.h"

namespace quorvel {

using SlotGrid = std::array<std::uint8_t, kCells>;

// True when some valid grid agrees with every filled cell of `grid`; then `completion`, when not
// null, receives one such grid (every cell 1..9). Otherwise `completion` is left as it was.
bool Completable(const SlotGrid& grid, SlotGrid* completion = nullptr);

}  // namespace quorvel
