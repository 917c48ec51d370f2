// SPDX-License-Identifier: MIT
// The neighbour test on box records, as the search's line sets (solver/permutation_search.h) decide
// it: the reference that the solver's tests and the grid fuzz target hold the search's arrangement
// counts and outcomes to, box by box.
//
// Conventions as in board/box_record.h: box numbers 1..9, cell indices 0..8, truth values -1/0.
// A box's position is its place 1..3 in its band (rows) or stack (columns), which is also its
// place in the search order there.
#pragma once

#include <cstdint>

#include "board/box_record.h"

namespace quorvel::reference {

// kFalse when a digit of box n stands more than once in one of its rows or columns and a settled
// cell of a neighbour holds it there (the boxes before n in the search order count with their
// Current, the later ones with their givens); kTrue otherwise, and for a box number outside 1..9.
Truth BoxFits(const Board& board, std::int16_t n);
// The same test on one band's rows or one stack's columns, with the box's two neighbours there.
Truth BoxFitsRows(const BoxRecord& box, const BoxRecord& first, const BoxRecord& second,
                  std::int16_t position);
Truth BoxFitsColumns(const BoxRecord& box, const BoxRecord& first, const BoxRecord& second,
                     std::int16_t position);

}  // namespace quorvel::reference
