// SPDX-License-Identifier: MIT
// Helpers shared by the finders' files (not part of the public interface).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "logic/candidates.h"
#include "logic/step.h"

namespace quorvel::logic::detail {

// The units in the order the finders scan them: boxes, then columns, then rows.
inline constexpr std::array<std::uint8_t, kUnits> kScanOrder = [] {
  std::array<std::uint8_t, kUnits> t{};
  for (int i = 0; i < 9; ++i) {
    const auto iu = static_cast<std::size_t>(i);
    t[iu] = static_cast<std::uint8_t>(BoxUnit(i));
    t[9 + iu] = static_cast<std::uint8_t>(ColumnUnit(i));
    t[18 + iu] = static_cast<std::uint8_t>(RowUnit(i));
  }
  return t;
}();

// A cell's peers in the order of its box (row by row), then its row, then its column, each cell
// once: the order in which the wing finders visit a cell's neighbours.
inline constexpr std::array<std::array<std::uint8_t, 20>, kCells> kPeerOrder = [] {
  std::array<std::array<std::uint8_t, 20>, kCells> t{};
  for (int c = 0; c < kCells; ++c) {
    std::size_t n = 0;
    bool seen[kCells] = {};
    seen[c] = true;
    for (const int u : kCellUnits[static_cast<std::size_t>(c)]) {
      for (const std::uint8_t p : kUnitCells[static_cast<std::size_t>(u)]) {
        if (seen[p]) continue;
        seen[p] = true;
        t[static_cast<std::size_t>(c)][n++] = p;
      }
    }
  }
  return t;
}();

inline CellSet UnitSet(int unit) {
  return kUnitSets[static_cast<std::size_t>(unit)];
}
inline CellSet PeersOf(int cell) {
  return kPeers[static_cast<std::size_t>(cell)];
}
inline const std::array<std::uint8_t, 9>& UnitCells(int unit) {
  return kUnitCells[static_cast<std::size_t>(unit)];
}

// The cells of a set in ascending order.
inline std::vector<std::uint8_t> CellList(CellSet set) {
  std::vector<std::uint8_t> out;
  while (!set.Empty()) out.push_back(static_cast<std::uint8_t>(set.PopFirst()));
  return out;
}

// The eliminations of `digit` from every cell of `cells`, in cell order.
inline void EliminateFrom(CellSet cells, int digit, std::vector<Move>& out) {
  while (!cells.Empty()) {
    out.push_back({static_cast<std::uint8_t>(cells.PopFirst()), static_cast<std::uint8_t>(digit)});
  }
}

// The members of a nine-bit set, lowest first, as one-bit masks.
struct Members {
  std::array<std::uint16_t, 9> bits{};
  int count = 0;

  explicit Members(unsigned set) {
    for (; set != 0; set &= set - 1)
      bits[static_cast<std::size_t>(count++)] = static_cast<std::uint16_t>(set & -set);
  }
  // The members that the bits of `packed` pick: bit i the i-th lowest. Increasing packed masks
  // pick increasing subsets, so the masks below 1 << count of k bits, in increasing order, give
  // the set's subsets of k members in increasing order.
  std::uint16_t Pick(unsigned packed) const {
    std::uint16_t picked = 0;
    for (; packed != 0; packed &= packed - 1)
      picked = static_cast<std::uint16_t>(picked |
                                          bits[static_cast<std::size_t>(std::countr_zero(packed))]);
    return picked;
  }
};

// Sorts eliminations by cell, then digit.
void SortMoves(std::vector<Move>& moves);

constexpr std::size_t Binomial9(int k) {
  std::size_t r = 1;
  for (int i = 0; i < k; ++i)
    r = r * static_cast<std::size_t>(9 - i) / static_cast<std::size_t>(i + 1);
  return r;
}

// The nine-bit masks with `ones` bits set, in increasing order: the order of the set finders'
// tuples.
template <int ones>
inline constexpr std::array<std::uint16_t, Binomial9(ones)> kCombinations = [] {
  std::array<std::uint16_t, Binomial9(ones)> t{};
  std::size_t n = 0;
  for (unsigned m = 0; m < 512; ++m) {
    if (BitCount(m) == ones) t[n++] = static_cast<std::uint16_t>(m);
  }
  return t;
}();

static_assert(kCombinations<2>.size() == 36 && kCombinations<3>[1] == 0b1011);
static_assert(kCombinations<4>.size() == 126 && kCombinations<2>[2] == 0b110);

}  // namespace quorvel::logic::detail
