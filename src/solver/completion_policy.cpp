// SPDX-License-Identifier: MIT
#include "completion_policy.h"

#include <cstddef>

#include "board/geometry.h"

namespace quorvel {

Verdict CompletionPolicy::AtMark(std::uint64_t arrangements) {
  if (arrangements >= cap_) {
    capped_ = true;
    nextMark_ = kNever;
    return Verdict::kEndSearch;
  }
  nextMark_ = cap_;
  if (checking_) return Verdict::kGoOn;
  // Nobody checked the boxes that led to the levels already open.
  checking_ = true;
  return Verdict::kCheckOpenLevels;
}

// Valid grids are counted up to two: none rules the subtree out; exactly one is where the search
// must end, since the subtree holds no other solution (docs/search.md).
Verdict CompletionPolicy::CheckGrids(const Board& board, std::int16_t fixed,
                                     const std::array<std::int16_t, 9>* part) {
  SlotGrid grid;  // every slot written below
  for (int k = 1; k <= 9; ++k) {
    const BoxRecord& r = board.Box(k);
    for (int i = 0; i <= 8; ++i) {
      // Prepared records hold digits 1..9 in Current and 0..9 in Given; `part` holds 0..9.
      std::int16_t value = k <= fixed ? r.Current(i) : r.Given(i);
      if (part != nullptr && k == fixed + 1 && value == 0) {
        value = (*part)[static_cast<std::size_t>(i)];
      }
      grid[static_cast<std::size_t>(CellSlot(k, i))] = static_cast<std::uint8_t>(value);
    }
  }
  switch (CountCompletions(grid, 2, &completion_)) {
    case 0:
      return Verdict::kSkip;
    case 1:
      return Verdict::kComplete;
    default:
      return Verdict::kGoOn;
  }
}

}  // namespace quorvel
