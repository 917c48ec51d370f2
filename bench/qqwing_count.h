// SPDX-License-Identifier: MIT
// A grid's solutions counted up to two, for bench/qqwing_maker.sh: compiled into qqwing's
// generator in place of its own count, which decides whether a given it has just taken out goes
// back (two solutions without it) or stays out.
//
// Conventions: `cells` holds 81 values row by row, 0 for an empty cell and 1-9 for a given (not
// validated: the generator writes only those). Returns 0 when the givens clash or no solution
// exists, else 1 or 2 (two or more). Plain bitmask search: a cell with one digit left, or a
// digit with one place left in a row, column or box, is filled first; otherwise the cell with the
// fewest digits left is tried with each of them.
#ifndef QUORVEL_BENCH_QQWING_COUNT_H
#define QUORVEL_BENCH_QQWING_COUNT_H

#include <array>
#include <bit>
#include <cstdint>

namespace quorvel_bench {

namespace count_detail {

constexpr int kCells = 81;
constexpr int kUnits = 27;                   // rows 0-8, columns 9-17, boxes 18-26
constexpr std::uint16_t kAllDigits = 0x3FE;  // bits 1-9

constexpr int BoxOf(int cell) {
  return (cell / 27) * 3 + (cell % 9) / 3;
}

// The k-th cell (0-8) of unit u.
constexpr int UnitCell(int u, int k) {
  if (u < 9) return u * 9 + k;
  if (u < 18) return k * 9 + (u - 9);
  const int box = u - 18;
  return ((box / 3) * 3 + k / 3) * 9 + (box % 3) * 3 + k % 3;
}
static_assert(UnitCell(0, 8) == 8 && UnitCell(9, 8) == 72 && UnitCell(26, 8) == 80);
static_assert(BoxOf(80) == 8 && BoxOf(30) == 4);

struct Search {
  std::array<std::uint16_t, 9> row{}, col{}, box{};  // digits used, as bits 1-9
  std::array<int, kCells> cell{};
  int found = 0;

  bool Place(int i, int digit) {
    const auto bit = static_cast<std::uint16_t>(1U << digit);
    if (((row[i / 9] | col[i % 9] | box[BoxOf(i)]) & bit) != 0) return false;
    row[i / 9] |= bit;
    col[i % 9] |= bit;
    box[BoxOf(i)] |= bit;
    cell[i] = digit;
    return true;
  }

  void Unplace(int i, int digit) {
    const auto keep = static_cast<std::uint16_t>(~(1U << digit));
    row[i / 9] &= keep;
    col[i % 9] &= keep;
    box[BoxOf(i)] &= keep;
    cell[i] = 0;
  }

  std::uint16_t Used(int u) const { return u < 9 ? row[u] : u < 18 ? col[u - 9] : box[u - 18]; }

  void Try(int i, int digit) {
    Place(i, digit);
    Run();
    Unplace(i, digit);
  }

  void Run() {
    std::array<std::uint16_t, kCells> left{};
    int best = -1;
    int bestCount = 10;
    for (int i = 0; i < kCells; ++i) {
      if (cell[i] != 0) continue;
      left[i] = static_cast<std::uint16_t>(~(row[i / 9] | col[i % 9] | box[BoxOf(i)]) & kAllDigits);
      const int n = std::popcount(left[i]);
      if (n == 0) return;
      if (n < bestCount) {
        best = i;
        bestCount = n;
      }
    }
    if (best < 0) {
      ++found;
      return;
    }
    if (bestCount > 1) {
      for (int u = 0; u < kUnits; ++u) {
        std::uint16_t once = 0;
        std::uint16_t twice = 0;
        for (int k = 0; k < 9; ++k) {
          const int i = UnitCell(u, k);
          twice |= once & left[i];
          once |= left[i];
        }
        if ((once | Used(u)) != kAllDigits) return;  // a digit with no place left in the unit
        const auto single = static_cast<std::uint16_t>(once & ~twice);
        if (single == 0) continue;
        const int digit = std::countr_zero(single);
        for (int k = 0; k < 9; ++k) {
          const int i = UnitCell(u, k);
          if ((left[i] >> digit & 1U) != 0) {
            Try(i, digit);
            return;
          }
        }
      }
    }
    for (int digit = 1; digit <= 9 && found < 2; ++digit)
      if ((left[best] >> digit & 1U) != 0) Try(best, digit);
  }
};

}  // namespace count_detail

inline int CountUpToTwo(const int* cells) {
  count_detail::Search search;
  for (int i = 0; i < count_detail::kCells; ++i)
    if (cells[i] != 0 && !search.Place(i, cells[i])) return 0;
  search.Run();
  return search.found < 2 ? search.found : 2;
}

}  // namespace quorvel_bench

#endif
