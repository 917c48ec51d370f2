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
#include <vector>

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
      if (!common.Several()) continue;
      std::array<DigitSet, 20> commonMasks{};
      std::size_t commonCount = 0;
      for (CellSet rest = common; !rest.Empty();)
        commonMasks[commonCount++] = c.Of(rest.PopFirst());
      const bool see = detail::PeersOf(a).Has(b);
      DigitSet allowedA = 0;
      DigitSet allowedB = 0;
      for (DigitSet va = c.Of(a); va != 0; va = static_cast<DigitSet>(va & (va - 1))) {
        const int da = FirstDigit(va);
        for (DigitSet vb = c.Of(b); vb != 0; vb = static_cast<DigitSet>(vb & (vb - 1))) {
          const int db = FirstDigit(vb);
          if (da == db && see) continue;
          const auto both = static_cast<DigitSet>(DigitBit(da) | DigitBit(db));
          const bool locked = std::any_of(commonMasks.begin(), commonMasks.begin() + commonCount,
                                          [&](DigitSet m) { return (m & ~both) == 0; });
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
      for (CellSet rest = common; !rest.Empty();) {
        s.cells.push_back(static_cast<std::uint8_t>(rest.PopFirst()));
      }
      s.digits = static_cast<DigitSet>(c.Of(a) | c.Of(b));
      steps.push_back(std::move(s));
      if (mode == FindMode::First) return;
    }
  }
}

namespace {

// Element by element: the array comparison would call memcmp, in the innermost loop.
bool SameDigits(const std::array<DigitSet, 3>& a, const std::array<DigitSet, 3>& b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

struct Base {
  std::uint8_t cell = 0;
  std::uint8_t excluderCount = 0;
  CellSet excluders;                                // peers of two to three candidates
  std::array<std::uint8_t, 20> orderedExcluders{};  // the same in the cell's peer order
};

// The digits of each of three cells that take part in a possible combination: no two cells that
// see each other share a digit and no excluder (given by its candidates) is left without one.
// For each choice of the first two digits the possible third digits come at once as a set: an
// excluder the two already cover rules out every third digit, one they miss by a single digit
// rules out that digit. Stops as soon as every candidate is allowed, since then nothing can be
// excluded.
std::array<DigitSet, 3> AllowedDigits(const std::array<DigitSet, 3>& digits,
                                      const std::array<bool, 3>& sees,  // 01, 02, 12
                                      const std::array<DigitSet, 20>& excluders,
                                      std::size_t excluderCount) {
  std::array<DigitSet, 3> allowed{};
  for (DigitSet v0 = digits[0]; v0 != 0; v0 = static_cast<DigitSet>(v0 & (v0 - 1))) {
    const auto b0 = static_cast<DigitSet>(v0 & -v0);
    for (DigitSet v1 = digits[1]; v1 != 0; v1 = static_cast<DigitSet>(v1 & (v1 - 1))) {
      const auto b1 = static_cast<DigitSet>(v1 & -v1);
      if (b0 == b1 && sees[0]) continue;
      const auto taken = static_cast<DigitSet>(b0 | b1);
      auto third = static_cast<DigitSet>(digits[2] & ~(sees[1] ? b0 : 0) & ~(sees[2] ? b1 : 0));
      for (std::size_t k = 0; k < excluderCount && third != 0; ++k) {
        const auto missed = static_cast<DigitSet>(excluders[k] & ~taken);
        if (missed == 0) {
          third = 0;
        } else if ((missed & (missed - 1)) == 0) {
          third = static_cast<DigitSet>(third & ~missed);
        }
      }
      if (third == 0) continue;
      allowed[0] = static_cast<DigitSet>(allowed[0] | b0);
      allowed[1] = static_cast<DigitSet>(allowed[1] | b1);
      allowed[2] = static_cast<DigitSet>(allowed[2] | third);
      if (SameDigits(allowed, digits)) return allowed;
    }
  }
  return allowed;
}

}  // namespace

void FindAlignedTripleExclusion(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  std::array<Base, kCells> bases{};
  std::array<std::uint8_t, kCells> baseIndex{};  // valid for the cells of baseSet
  std::size_t n = 0;
  CellSet baseSet;
  for (int cell = 0; cell < kCells; ++cell) {
    if (DigitCount(c.Of(cell)) < 2) continue;
    Base& b = bases[n];
    b = Base{};
    b.cell = static_cast<std::uint8_t>(cell);
    bool single = false;
    for (const std::uint8_t p : detail::kPeerOrder[static_cast<std::size_t>(cell)]) {
      const int count = DigitCount(c.Of(p));
      if (count == 1) single = true;
      if (count == 2 || count == 3) {
        b.excluders.Add(p);
        b.orderedExcluders[b.excluderCount++] = p;
      }
    }
    if (single || b.excluders.Empty()) continue;
    baseSet.Add(cell);
    baseIndex[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(n);
    ++n;
  }
  // The triples of base cells (by their indices, ascending) already found to exclude nothing:
  // the same three cells come again in another order, with the same outcome.
  std::vector<std::uint64_t> fruitless((n * n * n + 63) / 64, 0);
  for (std::size_t j = 1; j < n; ++j) {
    for (std::size_t i = 0; i < j; ++i) {
      const Base& b0 = bases[i];
      const Base& b1 = bases[j];
      const CellSet pairCommon = b0.excluders & b1.excluders;
      if (!pairCommon.Several()) continue;  // no third cell can make two common excluders
      // The third cell: a base cell that one of the first two sees, in that order.
      std::array<std::uint8_t, 40> tail{};
      std::size_t tailCount = 0;
      CellSet seen = CellSet::Of(b0.cell) | CellSet::Of(b1.cell);
      for (const Base* b : {&b0, &b1}) {
        for (std::size_t k = 0; k < b->excluderCount; ++k) {
          const std::uint8_t q = b->orderedExcluders[k];
          if (seen.Has(q) || !baseSet.Has(q)) continue;
          seen.Add(q);
          tail[tailCount++] = q;
        }
      }
      const bool sees01 = detail::PeersOf(b0.cell).Has(b1.cell);
      for (std::size_t t = 0; t < tailCount; ++t) {
        const Base& b2 = bases[baseIndex[tail[t]]];
        const CellSet common = pairCommon & b2.excluders;
        if (!common.Several()) continue;
        std::array<std::size_t, 3> order{i, j, baseIndex[tail[t]]};
        std::sort(order.begin(), order.end());
        const std::size_t triple = (order[0] * n + order[1]) * n + order[2];
        if (((fruitless[triple / 64] >> (triple % 64)) & 1u) != 0) continue;
        const std::array<int, 3> cells{b0.cell, b1.cell, b2.cell};
        const std::array<DigitSet, 3> digits{c.Of(cells[0]), c.Of(cells[1]), c.Of(cells[2])};
        const auto all = static_cast<DigitSet>(digits[0] | digits[1] | digits[2]);
        // Only the excluders whose candidates all lie among the three cells' can be emptied.
        std::array<DigitSet, 20> masks{};
        std::size_t maskCount = 0;
        for (CellSet rest = common; !rest.Empty();) {
          const DigitSet m = c.Of(rest.PopFirst());
          if ((m & ~all) == 0) masks[maskCount++] = m;
        }
        const std::array<bool, 3> sees{sees01, detail::PeersOf(cells[0]).Has(cells[2]),
                                       detail::PeersOf(cells[1]).Has(cells[2])};
        const std::array<DigitSet, 3> allowed = AllowedDigits(digits, sees, masks, maskCount);
        if (SameDigits(allowed, digits)) {
          fruitless[triple / 64] |= std::uint64_t{1} << (triple % 64);
          continue;
        }
        Step s;
        for (std::size_t k = 0; k < 3; ++k) {
          for (auto gone = static_cast<DigitSet>(digits[k] & ~allowed[k]); gone != 0;
               gone = static_cast<DigitSet>(gone & (gone - 1))) {
            s.eliminations.push_back(
                {static_cast<std::uint8_t>(cells[k]), static_cast<std::uint8_t>(FirstDigit(gone))});
          }
        }
        detail::SortMoves(s.eliminations);
        s.technique = Technique::AlignedTripleExclusion;
        s.difficulty = 75;
        for (const int cell : cells) s.cells.push_back(static_cast<std::uint8_t>(cell));
        for (CellSet rest = common; !rest.Empty();) {
          s.cells.push_back(static_cast<std::uint8_t>(rest.PopFirst()));
        }
        s.digits = all;
        steps.push_back(std::move(s));
        if (mode == FindMode::First) return;
      }
    }
  }
}

}  // namespace quorvel::logic
