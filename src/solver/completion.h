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
// completable. The check is exact: a depth-first search over band bit-boards (one 27-bit word per
// digit and band of three boxes; the layout is drawn in completion.cpp) with naked and hidden
// singles and locked candidates at every node, the latter by keeping a digit's triads in each
// band and stack to the permutations of three lines over three boxes; at the root and before
// wide branches it counts the digits a triad must take against the triad's cells; in a large tree
// it also takes out naked pairs; it branches on the cell of two digits whose digits the most open
// peers can take, or, without such a cell, on the digit with two places in a row, box or column
// that the most open peers of those places can take. It allocates nothing, keeps no state between
// calls, uses no instruction beyond baseline x86-64 and calls no library routine for its bit
// counts.
#pragma once

#include <array>
#include <cstdint>

#include "board/geometry.h"

namespace quorvel {

using SlotGrid = std::array<std::uint8_t, kCells>;

// The number of valid grids that agree with every filled cell of `grid`, counted up to `limit`
// (the count stops there; a limit below 1 counts as 1). When it is not 0 and `completion` is not
// null, `completion` receives the first grid found (every cell 1..9); otherwise it is left as it
// was.
int CountCompletions(const SlotGrid& grid, int limit, SlotGrid* completion = nullptr);

// True when some valid grid agrees with every filled cell of `grid`; then `completion`, when not
// null, receives one such grid. Otherwise `completion` is left as it was.
inline bool Completable(const SlotGrid& grid, SlotGrid* completion = nullptr) {
  return CountCompletions(grid, 1, completion) != 0;
}

}  // namespace quorvel
