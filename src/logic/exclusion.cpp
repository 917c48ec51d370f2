// SPDX-License-Identifier: MIT
// Aligned pair exclusion: two cells whose every pair of digits that some common neighbour of two
// candidates would lose entirely (or that repeats a digit in a shared unit) is impossible; a
// digit of a base cell that takes part in no possible pair is eliminated. The scan follows Sudoku
// Explainer's: base cells of two or more candidates in row order that see a cell of two and no
// cell of one, pairs of them in increasing mask order, at least two common neighbours of two.
#include <algorithm>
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
        for (DigitSet gone = static_cast<DigitSet>(c.Of(cell) & ~allowed); gone != 0;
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

}  // namespace quorvel::logic
