// SPDX-License-Identifier: MIT
// Pencil marks of a 9x9 grid as bit sets: the candidates of each of the 81 cells, the cells of
// each of the nine digits, and per unit where each digit can still go.
//
// Conventions: a cell is its grid position 0..80 (9 * row + column, board/grid.h); a digit is
// 1..9 and DigitSet holds digit d in bit d - 1; a unit is 0..26: boxes 0..8 (box b + 1 of the
// board), rows 9..17, columns 18..26, the order in which the finders scan them. A placed cell has
// no candidates. The type is a plain value: copy it to try a step, no state lives elsewhere.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "board/grid.h"

namespace quorvel::logic {

using DigitSet = std::uint16_t;

// Bit counts by shifts and masks: without a population-count instruction in the baseline
// instruction set, std::popcount becomes a library call, which the finders would make millions of
// times.
constexpr int BitCount(std::uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555u);
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int>((x * 0x0101010101010101u) >> 56);
}

static_assert(BitCount(0) == 0 && BitCount(0x1FF) == 9 && BitCount(~std::uint64_t{0}) == 64);

inline constexpr DigitSet kAllDigits = 0x1FF;

constexpr DigitSet DigitBit(int digit) {
  return static_cast<DigitSet>(1u << (digit - 1));
}
// The bit counts of the nine-bit sets, looked up: the finders count digit sets in their inner
// loops.
inline constexpr std::array<std::uint8_t, 512> kDigitCounts = [] {
  std::array<std::uint8_t, 512> t{};
  for (unsigned m = 0; m < 512; ++m) t[m] = static_cast<std::uint8_t>(BitCount(m));
  return t;
}();
static_assert(kDigitCounts[0] == 0 && kDigitCounts[0x1FF] == 9 && kDigitCounts[0x29] == 3);

constexpr int DigitCount(DigitSet set) {
  return set <= kAllDigits ? kDigitCounts[set] : BitCount(set);
}
// The lowest digit of a non-empty set.
constexpr int FirstDigit(DigitSet set) {
  return std::countr_zero(static_cast<unsigned>(set)) + 1;
}

// A set of cells, bit c for cell c.
class CellSet {
 public:
  constexpr CellSet() = default;
  static constexpr CellSet Of(int cell) {
    CellSet s;
    s.Add(cell);
    return s;
  }

  constexpr bool Has(int cell) const {
    return cell < 64 ? ((low_ >> cell) & 1u) != 0 : ((high_ >> (cell - 64)) & 1u) != 0;
  }
  constexpr void Add(int cell) {
    if (cell < 64) {
      low_ |= std::uint64_t{1} << cell;
    } else {
      high_ |= std::uint64_t{1} << (cell - 64);
    }
  }
  constexpr void Remove(int cell) {
    if (cell < 64) {
      low_ &= ~(std::uint64_t{1} << cell);
    } else {
      high_ &= ~(std::uint64_t{1} << (cell - 64));
    }
  }
  // The high word holds cells 64..80: two looked-up nine-bit counts.
  constexpr int Count() const {
    return BitCount(low_) + kDigitCounts[static_cast<std::size_t>(high_ & kAllDigits)] +
           kDigitCounts[static_cast<std::size_t>(high_ >> 9)];
  }
  // Whether the set holds exactly one cell.
  constexpr bool Single() const {
    return low_ == 0 ? (high_ != 0 && (high_ & (high_ - 1)) == 0)
                     : (high_ == 0 && (low_ & (low_ - 1)) == 0);
  }
  constexpr bool Empty() const { return low_ == 0 && high_ == 0; }
  // Whether the set holds two cells or more (cheaper than counting them).
  constexpr bool Several() const { return !Empty() && !Single(); }
  // The lowest cell of a non-empty set.
  constexpr int First() const {
    return low_ != 0 ? std::countr_zero(low_) : 64 + std::countr_zero(high_);
  }
  // Removes and returns the lowest cell of a non-empty set.
  constexpr int PopFirst() {
    const int cell = First();
    Remove(cell);
    return cell;
  }

  constexpr CellSet operator&(CellSet o) const { return {low_ & o.low_, high_ & o.high_}; }
  constexpr CellSet operator|(CellSet o) const { return {low_ | o.low_, high_ | o.high_}; }
  // The cells of this set that are not in `o`.
  constexpr CellSet Minus(CellSet o) const { return {low_ & ~o.low_, high_ & ~o.high_}; }
  constexpr CellSet& operator&=(CellSet o) { return *this = *this & o; }
  constexpr CellSet& operator|=(CellSet o) { return *this = *this | o; }
  constexpr bool operator==(const CellSet&) const = default;

 private:
  // Only the set operations build a set from words, from those of sets: no bit above cell 80
  // can appear, so none needs clearing.
  constexpr CellSet(std::uint64_t low, std::uint64_t high) : low_(low), high_(high) {}
  std::uint64_t low_ = 0;
  std::uint64_t high_ = 0;
};

inline constexpr int kUnits = 27;

enum class UnitKind : std::uint8_t { Box, Row, Column };

constexpr UnitKind KindOfUnit(int unit) {
  return static_cast<UnitKind>(unit / 9);
}
constexpr int BoxUnit(int box) {  // box 0..8
  return box;
}
constexpr int RowUnit(int row) {
  return 9 + row;
}
constexpr int ColumnUnit(int column) {
  return 18 + column;
}
constexpr int RowOfCell(int cell) {
  return cell / 9;
}
constexpr int ColumnOfCell(int cell) {
  return cell % 9;
}
constexpr int BoxOfCell(int cell) {  // 0..8
  return 3 * (cell / 27) + (cell % 9) / 3;
}

// The nine cells of each unit, in the unit's own order (a box row by row).
inline constexpr std::array<std::array<std::uint8_t, 9>, kUnits> kUnitCells = [] {
  std::array<std::array<std::uint8_t, 9>, kUnits> t{};
  for (int i = 0; i < 9; ++i) {
    for (int j = 0; j < 9; ++j) {
      const auto iu = static_cast<std::size_t>(i);
      const auto ju = static_cast<std::size_t>(j);
      t[iu][ju] = static_cast<std::uint8_t>(27 * (i / 3) + 3 * (i % 3) + 9 * (j / 3) + j % 3);
      t[9 + iu][ju] = static_cast<std::uint8_t>(9 * i + j);
      t[18 + iu][ju] = static_cast<std::uint8_t>(9 * j + i);
    }
  }
  return t;
}();

constexpr std::array<CellSet, kUnits> MakeUnitSets() {
  std::array<CellSet, kUnits> t{};
  for (std::size_t u = 0; u < t.size(); ++u) {
    for (std::size_t i = 0; i < 9; ++i) t[u].Add(kUnitCells[u][i]);
  }
  return t;
}

// The cells of each unit as a set.
inline constexpr std::array<CellSet, kUnits> kUnitSets = MakeUnitSets();

// The 20 peers of each cell (same row, column or box, the cell itself not included).
inline constexpr std::array<CellSet, kCells> kPeers = [] {
  std::array<CellSet, kCells> t{};
  for (int c = 0; c < kCells; ++c) {
    const auto cu = static_cast<std::size_t>(c);
    t[cu] = kUnitSets[static_cast<std::size_t>(RowUnit(RowOfCell(c)))] |
            kUnitSets[static_cast<std::size_t>(ColumnUnit(ColumnOfCell(c)))] |
            kUnitSets[static_cast<std::size_t>(BoxUnit(BoxOfCell(c)))];
    t[cu].Remove(c);
  }
  return t;
}();

// The box, row and column unit of each cell, in that order: the chain searches ask them for
// every node.
inline constexpr std::array<std::array<std::uint8_t, 3>, kCells> kCellUnits = [] {
  std::array<std::array<std::uint8_t, 3>, kCells> t{};
  for (int c = 0; c < kCells; ++c) {
    t[static_cast<std::size_t>(c)] = {static_cast<std::uint8_t>(BoxUnit(BoxOfCell(c))),
                                      static_cast<std::uint8_t>(RowUnit(RowOfCell(c))),
                                      static_cast<std::uint8_t>(ColumnUnit(ColumnOfCell(c)))};
  }
  return t;
}();

static_assert(kUnitCells[4][4] == 40 && kUnitCells[8][0] == 60 && kUnitCells[20][3] == 29);
static_assert(kPeers[0].Count() == 20 && kPeers[80].Count() == 20 && BoxOfCell(60) == 8 &&
              BoxOfCell(56) == 6);
static_assert(kCellUnits[0][0] == 0 && kCellUnits[40][1] == 13 && kCellUnits[80][2] == 26 &&
              kCellUnits[60][0] == 8);

class Candidates {
 public:
  // An empty grid: every cell open with all nine candidates.
  Candidates();
  // The candidates that `grid`'s filled cells leave: each open cell loses the digits of its
  // peers. A value above 9 counts as a blank; a repeated given leaves both copies placed (the
  // rating entry point finds and reports that before it builds candidates).
  explicit Candidates(const Grid& grid);

  const Grid& Values() const { return values_; }
  int Value(int cell) const { return values_[static_cast<std::size_t>(cell)]; }
  DigitSet Of(int cell) const { return cells_[static_cast<std::size_t>(cell)]; }
  bool Has(int cell, int digit) const { return (Of(cell) & DigitBit(digit)) != 0; }
  // The open cells where `digit` is still a candidate.
  CellSet CellsOf(int digit) const { return digits_[static_cast<std::size_t>(digit - 1)]; }
  // Where `digit` can go in `unit`: bit i for the unit's cell i (kUnitCells order).
  std::uint16_t PlacesIn(int unit, int digit) const;
  // The digits not yet placed in `unit`.
  DigitSet MissingIn(int unit) const { return missing_[static_cast<std::size_t>(unit)]; }
  CellSet OpenCells() const { return open_; }
  bool Solved() const { return open_.Empty(); }

  // Writes `digit` into the open cell and takes it from the peers' candidates.
  void Place(int cell, int digit);
  // Takes `digit` from the cell's candidates (nothing when it is not one).
  void Eliminate(int cell, int digit);

  bool operator==(const Candidates&) const = default;

 private:
  Grid values_{};
  std::array<DigitSet, kCells> cells_{};
  std::array<CellSet, 9> digits_{};
  std::array<DigitSet, kUnits> missing_{};
  CellSet open_;
};

}  // namespace quorvel::logic
