// SPDX-License-Identifier: MIT
#include "logic/candidates.h"

#include <cstddef>

namespace quorvel::logic {

// Keeps the same marks twice, as digits per cell and as cells per digit, so Place and Eliminate
// must change both or Has and CellsOf would disagree.
Candidates::Candidates() {
  cells_.fill(kAllDigits);
  missing_.fill(kAllDigits);
  for (int c = 0; c < kCells; ++c) open_.Add(c);
  for (CellSet& d : digits_) d = open_;
}

Candidates::Candidates(const Grid& grid) : Candidates() {
  for (int c = 0; c < kCells; ++c) {
    const int v = grid[static_cast<std::size_t>(c)];
    if (v >= 1 && v <= 9 && Value(c) == 0) Place(c, v);
  }
}

std::uint16_t Candidates::PlacesIn(int unit, int digit) const {
  const CellSet cells = CellsOf(digit);
  std::uint16_t places = 0;
  const auto& unitCells = kUnitCells[static_cast<std::size_t>(unit)];
  for (std::size_t i = 0; i < unitCells.size(); ++i) {
    // Bit i is the position inside the unit: in row unit 9, candidates in cells 2 and 7 give 0x84.
    if (cells.Has(unitCells[i])) places = static_cast<std::uint16_t>(places | (1u << i));
  }
  return places;
}

void Candidates::Place(int cell, int digit) {
  const auto c = static_cast<std::size_t>(cell);
  DigitSet old = cells_[c];
  // The cell leaves the set of each digit it still had; this needs the old marks, read before
  // cells_ is zeroed.
  while (old != 0) {
    const int d = FirstDigit(old);
    old = static_cast<DigitSet>(old & (old - 1));
    digits_[static_cast<std::size_t>(d - 1)].Remove(cell);
  }
  cells_[c] = 0;
  values_[c] = static_cast<std::uint8_t>(digit);
  open_.Remove(cell);
  // A copy, so Eliminate can shrink digits_ while the loop drains it.
  CellSet peers = kPeers[c] & digits_[static_cast<std::size_t>(digit - 1)];
  while (!peers.Empty()) Eliminate(peers.PopFirst(), digit);
  // Only placing clears missing_: a digit eliminated from all of a unit's cells still counts as
  // missing there.
  for (const std::uint8_t u : kCellUnits[c]) {
    missing_[u] = static_cast<DigitSet>(missing_[u] & ~DigitBit(digit));
  }
}

void Candidates::Eliminate(int cell, int digit) {
  const auto c = static_cast<std::size_t>(cell);
  cells_[c] = static_cast<DigitSet>(cells_[c] & ~DigitBit(digit));
  digits_[static_cast<std::size_t>(digit - 1)].Remove(cell);
}

}  // namespace quorvel::logic
