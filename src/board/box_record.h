// SPDX-License-Identifier: MIT
// The board: the solver's record of each of the nine boxes and the Solved flag.
//
// Conventions used throughout the program:
//  - box numbers run 1..9, row by row over the 3x3 arrangement of boxes (1 top left, 9 bottom
//  right);
//  - a cell index runs 0..8, row by row inside its box;
//  - Given and Current are indexed by cell index 0..8, Used by the digit 1..9 and MissingDigits by
//    slot 1..9, each called like a function: rec.Given(i), rec.Used(d), rec.MissingDigits(k);
//  - truth values are 16-bit integers: 0 false, -1 true, combined with a bitwise and.
// Nothing here validates indices beyond a debug assertion: callers stay inside the ranges above.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace quorvel {

using Truth = std::int16_t;
inline constexpr Truth kTrue = -1;
inline constexpr Truth kFalse = 0;

// Nine 16-bit elements addressed from First (0 for cell indices, 1 for digits and slots).
template <int First>
struct Nine {
  std::array<std::int16_t, 9> v{};

  constexpr std::int16_t& operator()(int n) {
    assert(n >= First && n < First + 9);
    return v[static_cast<std::size_t>(n - First)];
  }
  constexpr std::int16_t operator()(int n) const {
    assert(n >= First && n < First + 9);
    return v[static_cast<std::size_t>(n - First)];
  }
  friend constexpr bool operator==(const Nine&, const Nine&) = default;
};

// The state of one box, 37 integers in all.
struct BoxRecord {
  Nine<0> Given;  // digit the cell held when read, 0 for a blank cell
  Nine<1> Used;   // 1 for each given digit
  std::int16_t MissingCount = 0;
  Nine<1> MissingDigits;  // slots 1..MissingCount: the digits not given, ascending
  Nine<0> Current;        // the arrangement last placed into the box

  friend constexpr bool operator==(const BoxRecord&, const BoxRecord&) = default;
};

// Box(1)..Box(9) and the Solved flag. All zero when created.
struct Board {
  std::array<BoxRecord, 9> boxes{};
  Truth Solved = kFalse;

  constexpr BoxRecord& Box(int k) {
    assert(k >= 1 && k <= 9);
    return boxes[static_cast<std::size_t>(k - 1)];
  }
  constexpr const BoxRecord& Box(int k) const {
    assert(k >= 1 && k <= 9);
    return boxes[static_cast<std::size_t>(k - 1)];
  }
};

// Sets every field of the record to 0.
void ResetBox(BoxRecord& record);
// ResetBox on Box(1)..Box(9) in order, then Solved = false.
void ResetBoard(Board& board);

}  // namespace quorvel
