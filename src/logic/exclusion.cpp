// SPDX-License-Identifier: MIT
// Aligned pair and triple exclusion. Aligned pair exclusion: two cells whose every pair of digits
// that some common neighbour of two candidates would lose entirely (or that repeats a digit in a
// shared unit) is impossible; a digit of a base cell that takes part in no possible pair is
// eliminated. The scan follows Sudoku Explainer's: base cells of two or more candidates in row
// order that see a cell of two and no cell of one, pairs of them in increasing mask order, at least
// two common neighbours of two. The triple exclusion does the same for three cells (neighbours of
// two or three candidates): a first pair in the same order, then a third cell among the pair's
// neighbours that are base cells.
#include <algorithm>
#include <array>
#include <cstddef>

#include "logic/finder.h"
#include "logic/finder_support.h"

namespace quorvel::logic {

void FindAlignedPairExclusion(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  std::vector<std::uint8_t> bases;
  std::vector<CellSet> excluders;  // each base cell's peers of two candidates
  for (int cell = 0; cell < kCells; ++cell) {
    if (DigitCount(c.Of(cell)) < 2) continue;
    CellSet pairs;
    bool single = false;
    CellSet peers = detail::PeersOf(cell);
    while (!peers.Empty()) {
      const int p = peers.PopFirst();
      const int n = DigitCount(c.Of(p));
      if (n == 1) single = true;
      if (n == 2) pairs.Add(p);
    }
    if (single || pairs.Empty()) continue;
    bases.push_back(static_cast<std::uint8_t>(cell));
    excluders.push_back(pairs);
  }
  const std::size_t n = bases.size();
  // Pairs of base cells in Sudoku Explainer's order: by the higher index, then the lower.
  for (std::size_t j = 1; j < n; ++j) {
    for (std::size_t i = 0; i < j; ++i) {
      const int a = bases[i];
      const int b = bases[j];
      const CellSet common = excluders[i] & excluders[j];
      if (common.Count() < 2) continue;
      const std::vector<std::uint8_t> commonList = detail::CellList(common);
      const bool see = detail::PeersOf(a).Has(b);
      DigitSet allowedA = 0;
      DigitSet allowedB = 0;
      for (DigitSet va = c.Of(a); va != 0; va = static_cast<DigitSet>(va & (va - 1))) {
        const int da = FirstDigit(va);
        for (DigitSet vb = c.Of(b); vb != 0; vb = static_cast<DigitSet>(vb & (vb - 1))) {
          const int db = FirstDigit(vb);
          if (da == db && see) continue;
          const auto both = static_cast<DigitSet>(DigitBit(da) | DigitBit(db));
          const bool locked = std::any_of(commonList.begin(), commonList.end(),
                                          [&](int q) { return (c.Of(q) & ~both) == 0; });
          if (locked) continue;
          allowedA = static_cast<DigitSet>(allowedA | DigitBit(da));
          allowedB = static_cast<DigitSet>(allowedB | DigitBit(db));
        }
      }
      Step s;
      for (const auto& [cell, allowed] : {std::pair{a, allowedA}, std::pair{b, allowedB}}) {
        for (auto gone = static_cast<DigitSet>(c.Of(cell) & ~allowed); gone != 0;
             gone = static_cast<DigitSet>(gone & (gone - 1))) {
          s.eliminations.push_back(
              {static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(FirstDigit(gone))});
        }
      }
      if (s.eliminations.empty()) continue;
      s.technique = Technique::AlignedPairExclusion;
      s.difficulty = 62;
      s.cells = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)};
      for (const std::uint8_t q : commonList) s.cells.push_back(q);
      s.digits = static_cast<DigitSet>(c.Of(a) | c.Of(b));
      steps.push_back(std::move(s));
      if (mode == FindMode::First) return;
    }
  }
}

namespace {

struct Base {
  std::uint8_t cell;
  CellSet excluders;                           // peers of two to three candidates
  std::vector<std::uint8_t> orderedExcluders;  // the same in the cell's peer order
};

// Whether the digits `digits[0..2]` for `cells` are possible: no two cells that see each other
// share a digit and no common excluder is left without a candidate.
bool Allowed(const Candidates& c, const std::array<int, 3>& cells, const std::array<int, 3>& digits,
             const std::vector<std::uint8_t>& excluders) {
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = i + 1; j < 3; ++j) {
      if (digits[i] == digits[j] && detail::PeersOf(cells[i]).Has(cells[j])) return false;
    }
  }
  const auto taken =
      static_cast<DigitSet>(DigitBit(digits[0]) | DigitBit(digits[1]) | DigitBit(digits[2]));
  return std::none_of(excluders.begin(), excluders.end(),
                      [&](std::uint8_t q) { return (c.Of(q) & ~taken) == 0; });
}

}  // namespace

void FindAlignedTripleExclusion(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  std::vector<Base> bases;
  CellSet baseSet;
  for (int cell = 0; cell < kCells; ++cell) {
    if (DigitCount(c.Of(cell)) < 2) continue;
    Base b{static_cast<std::uint8_t>(cell), {}, {}};
    bool single = false;
    for (const std::uint8_t p : detail::kPeerOrder[static_cast<std::size_t>(cell)]) {
      const int n = DigitCount(c.Of(p));
      if (n == 1) single = true;
      if (n == 2 || n == 3) {
        b.excluders.Add(p);
        b.orderedExcluders.push_back(p);
      }
    }
    if (single || b.excluders.Empty()) continue;
    baseSet.Add(cell);
    bases.push_back(std::move(b));
  }
  const std::size_t n = bases.size();
  for (std::size_t j = 1; j < n; ++j) {
    for (std::size_t i = 0; i < j; ++i) {
      const Base& b0 = bases[i];
      const Base& b1 = bases[j];
      // The third cell: a base cell that one of the first two sees, in that order.
      std::vector<std::uint8_t> tail;
      CellSet seen;
      for (const auto* list : {&b0.orderedExcluders, &b1.orderedExcluders}) {
        for (const std::uint8_t q : *list) {
          if (seen.Has(q) || !baseSet.Has(q) || q == b0.cell || q == b1.cell) continue;
          seen.Add(q);
          tail.push_back(q);
        }
      }
      for (const std::uint8_t third : tail) {
        const Base& b2 = *std::find_if(bases.begin(), bases.end(),
                                       [&](const Base& b) { return b.cell == third; });
        const CellSet common = b0.excluders & b1.excluders & b2.excluders;
        if (common.Count() < 2) continue;
        const std::vector<std::uint8_t> commonList = detail::CellList(common);
        const std::array<int, 3> cells{b0.cell, b1.cell, b2.cell};
        std::array<DigitSet, 3> allowed{};
        for (DigitSet v0 = c.Of(cells[0]); v0 != 0; v0 = static_cast<DigitSet>(v0 & (v0 - 1))) {
          for (DigitSet v1 = c.Of(cells[1]); v1 != 0; v1 = static_cast<DigitSet>(v1 & (v1 - 1))) {
            for (DigitSet v2 = c.Of(cells[2]); v2 != 0; v2 = static_cast<DigitSet>(v2 & (v2 - 1))) {
              const std::array<int, 3> digits{FirstDigit(v0), FirstDigit(v1), FirstDigit(v2)};
              if (!Allowed(c, cells, digits, commonList)) continue;
              for (std::size_t k = 0; k < 3; ++k) {
                allowed[k] = static_cast<DigitSet>(allowed[k] | DigitBit(digits[k]));
              }
            }
          }
        }
        Step s;
        for (std::size_t k = 0; k < 3; ++k) {
          for (auto gone = static_cast<DigitSet>(c.Of(cells[k]) & ~allowed[k]); gone != 0;
               gone = static_cast<DigitSet>(gone & (gone - 1))) {
            s.eliminations.push_back(
                {static_cast<std::uint8_t>(cells[k]), static_cast<std::uint8_t>(FirstDigit(gone))});
          }
        }
        if (s.eliminations.empty()) continue;
        detail::SortMoves(s.eliminations);
        s.technique = Technique::AlignedTripleExclusion;
        s.difficulty = 75;
        for (const int cell : cells) s.cells.push_back(static_cast<std::uint8_t>(cell));
        for (const std::uint8_t q : commonList) s.cells.push_back(q);
        s.digits = static_cast<DigitSet>(c.Of(cells[0]) | c.Of(cells[1]) | c.Of(cells[2]));
        steps.push_back(std::move(s));
        if (mode == FindMode::First) return;
      }
    }
  }
}

}  // namespace quorvel::logic
