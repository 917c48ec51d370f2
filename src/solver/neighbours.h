// SPDX-License-Identifier: MIT
// The band and stack neighbours of each box, shared by the neighbour test on line sets
// (permutation_search.h) and the tests' reference on the records (tests/support/neighbour_test.h).
//
// Conventions: box numbers 1..9; a position is the box's place 1..3 in its band (from the left)
// or stack (from the top), which is also its place in the search order there. The neighbours are
// listed as the neighbour test takes them: at position 2 the earlier one comes first.
#pragma once

#include <array>
#include <cstdint>

namespace quorvel {

struct Neighbours {
  std::int16_t rowFirst, rowSecond, rowPosition;
  std::int16_t columnFirst, columnSecond, columnPosition;
};

// Indexed by box number - 1.
inline constexpr std::array<Neighbours, 9> kNeighbours{{
    {2, 3, 1, 4, 7, 1},
    {1, 3, 2, 5, 8, 1},
    {2, 1, 3, 6, 9, 1},
    {5, 6, 1, 1, 7, 2},
    {4, 6, 2, 2, 8, 2},
    {4, 5, 3, 3, 9, 2},
    {8, 9, 1, 1, 4, 3},
    {7, 9, 2, 2, 5, 3},
    {7, 8, 3, 3, 6, 3},
}};

static_assert(kNeighbours[4].rowFirst == 4 && kNeighbours[4].columnSecond == 8);
static_assert(kNeighbours[8].rowPosition == 3 && kNeighbours[0].columnPosition == 1);

}  // namespace quorvel
