// SPDX-License-Identifier: MIT
// What box preparation leaves in a record, stated once for the Solve command, which makes it, and
// the search, which relies on it.
//
// Conventions as in board/box_record.h: cell index 0..8, Used by digit 1..9, MissingDigits by
// slot 1..9. Nothing here writes a cell.
#pragma once

#include "board/box_record.h"
#include "digits.h"

namespace quorvel {

// The ascending fill of a record: calls place(i, d) for each blank cell i (Given 0) in index
// order, d being the next of MissingDigits(1), MissingDigits(2), ... (at most nine slots).
template <typename Place>
constexpr void AscendingFill(const BoxRecord& record, Place place) {
  int slot = 1;
  for (int i = 0; i <= 8 && slot <= 9; ++i) {
    if (record.Given(i) == 0) place(i, record.MissingDigits(slot++));
  }
}

// Prepared: the givens are distinct digits with Current equal to Given there, MissingCount is the
// number of blank cells, and MissingDigits(1..MissingCount) are the other digits, ascending. Then
// Current holds every digit once whenever the blank cells hold a permutation of the missing ones.
constexpr bool Prepared(const BoxRecord& record) {
  DigitSet digits = 0;
  int blanks = 0;
  for (int i = 0; i <= 8; ++i) {
    const std::int16_t g = record.Given(i);
    if (g == 0) {
      ++blanks;
    } else if (g < 1 || g > 9 || (digits & DigitBit(g)) != 0 || record.Current(i) != g) {
      return false;
    } else {
      digits |= DigitBit(g);
    }
  }
  if (record.MissingCount != blanks) return false;
  for (int slot = 1; slot <= blanks; ++slot) {
    const std::int16_t d = record.MissingDigits(slot);
    if (d < 1 || d > 9 || (digits & DigitBit(d)) != 0) return false;
    if (slot > 1 && d < record.MissingDigits(slot - 1)) return false;
    digits |= DigitBit(d);
  }
  return true;
}

// Whether every blank cell of the record holds its ascending fill.
constexpr bool HoldsAscendingFill(const BoxRecord& record) {
  bool holds = true;
  AscendingFill(record, [&](int i, std::int16_t d) { holds = holds && record.Current(i) == d; });
  return holds;
}

}  // namespace quorvel
