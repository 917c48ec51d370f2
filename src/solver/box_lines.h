// SPDX-License-Identifier: MIT
// The three rows and three columns of a box record as digit sets, for the tests that work on the
// records themselves (the whole-grid test, and the neighbour test of the tests' reference).
//
// Conventions as in board/box_record.h (cell indices 0..8) and digits.h (digit d at bit d; a
// value that is no digit lands in bit 0).
#pragma once

#include "board/box_record.h"
#include "digits.h"

namespace quorvel {

// The cell indices of the three cells of line `line` (0..2) of a box: a grid row steps by 1 from
// 3*line, a grid column by 3 from line.
struct BoxLine {
  int first;
  int step;
};
constexpr BoxLine RowLine(int line) {
  return {3 * line, 1};
}
constexpr BoxLine ColumnLine(int line) {
  return {line, 3};
}

// The digits of the line's three cells in Current, and in Given.
constexpr DigitSet CurrentSet(const BoxRecord& r, BoxLine l) {
  return DigitBit(r.Current(l.first)) | DigitBit(r.Current(l.first + l.step)) |
         DigitBit(r.Current(l.first + 2 * l.step));
}
constexpr DigitSet GivenSet(const BoxRecord& r, BoxLine l) {
  return DigitBit(r.Given(l.first)) | DigitBit(r.Given(l.first + l.step)) |
         DigitBit(r.Given(l.first + 2 * l.step));
}

static_assert(RowLine(2).first == 6 && ColumnLine(2).first == 2 && ColumnLine(0).step == 3);

}  // namespace quorvel
