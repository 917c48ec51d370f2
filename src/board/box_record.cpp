// SPDX-License-Identifier: MIT
#include "box_record.h"

namespace quorvel {

// Walks the cell-indexed fields with i and the digit- and slot-indexed ones with i + 1, so both
// stay in range.
void ResetBox(BoxRecord& record) {
  for (int i = 0; i <= 8; ++i) {
    record.Given(i) = 0;
    record.Current(i) = 0;
    record.Used(i + 1) = 0;
    record.MissingDigits(i + 1) = 0;
  }
  record.MissingCount = 0;
}

void ResetBoard(Board& board) {
  for (int k = 1; k <= 9; ++k) ResetBox(board.Box(k));
  board.Solved = kFalse;
}

}  // namespace quorvel
