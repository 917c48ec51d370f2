// SPDX-License-Identifier: MIT
// Digit sets: digit d (1..9) is bit d of a word, so that a set of digits is one mask and the test
// "holds all nine digits" is one comparison with kAllDigits. Any value that is no digit 1..9
// maps to bit 0, which kAllDigits leaves out: a set holding it is never complete.
#pragma once

#include <cstdint>

namespace quorvel {

using DigitSet = unsigned;

inline constexpr DigitSet kAllDigits = 0x3FEu;

// The bit of `value`: bit value for a digit 1..9, bit 0 for anything else.
constexpr DigitSet DigitBit(int value) {
  const auto u = static_cast<unsigned>(value);
  return u >= 1u && u <= 9u ? 1u << u : 1u;
}

// The lowest set bit of `set` (0 for the empty set).
constexpr DigitSet LowestBit(DigitSet set) {
  return set & (0u - set);
}

static_assert(DigitBit(1) == 0b10 && DigitBit(9) == 0x200 && DigitBit(0) == 1 && DigitBit(-1) == 1);
static_assert(DigitBit(10) == 1 && LowestBit(0b1100) == 0b100 && LowestBit(0) == 0);

}  // namespace quorvel
