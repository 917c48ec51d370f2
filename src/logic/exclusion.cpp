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
#include <utility>
#include <vector>

#include "logic/finder.h"
#include "logic/finder_support.h"

namespace quorvel::logic {

namespace {

// The cells that see two cells or more of `cells`: those that can share two excluders with a
// cell whose excluders they are.
CellSet SeeingTwo(CellSet cells) {
  CellSet once;
  CellSet twice;
  while (!cells.Empty()) {
    const CellSet peers = detail::PeersOf(cells.PopFirst());
    twice |= once & peers;
    once |= peers;
  }
  return twice;
}

}  // namespace

void FindAlignedPairExclusion(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  std::array<CellSet, kCells> excluders{};  // each base cell's peers of two candidates
  CellSet bases;
  for (int cell = 0; cell < kCells; ++cell) {
    if (DigitCount(c.Of(cell)) < 2) continue;
    CellSet pairs;
    bool single = false;
    for (const std::uint8_t p : detail::kPeerOrder[static_cast<std::size_t>(cell)]) {
      const int n = DigitCount(c.Of(p));
      if (n == 1) single = true;
      if (n == 2) pairs.Add(p);
    }
    if (single || pairs.Empty()) continue;
    bases.Add(cell);
    excluders[static_cast<std::size_t>(cell)] = pairs;
  }
  // Pairs of base cells in Sudoku Explainer's order: by the higher cell, then the lower; only
  // those that can have two excluders in common.
  CellSet earlier;
  for (CellSet seconds = bases; !seconds.Empty();) {
    const int b = seconds.PopFirst();
    for (CellSet firsts = earlier & SeeingTwo(excluders[static_cast<std::size_t>(b)]);
         !firsts.Empty();) {
      const int a = firsts.PopFirst();
      const CellSet common =
          excluders[static_cast<std::size_t>(a)] & excluders[static_cast<std::size_t>(b)];
      if (!common.Several()) continue;
      // By digit: the other cell's digits it cannot go with, those that would complete a common
      // excluder (and itself when the two see each other).
      const bool see = detail::PeersOf(a).Has(b);
      std::array<DigitSet, 9> partners{};
      if (see) {
        for (std::size_t d = 0; d < partners.size(); ++d) partners[d] = DigitSet(1u << d);
      }
      for (CellSet rest = common; !rest.Empty();) {
        const DigitSet m = c.Of(rest.PopFirst());
        const auto low = static_cast<DigitSet>(m & -m);
        const auto high = static_cast<DigitSet>(m & ~low);
        auto& p = partners[static_cast<std::size_t>(FirstDigit(low) - 1)];
        p = static_cast<DigitSet>(p | high);
        auto& q = partners[static_cast<std::size_t>(FirstDigit(high) - 1)];
        q = static_cast<DigitSet>(q | low);
      }
      const auto allowedOf = [&](DigitSet own, DigitSet other) {
        DigitSet allowed = 0;
        for (DigitSet v = own; v != 0; v = static_cast<DigitSet>(v & (v - 1))) {
          const auto bit = static_cast<DigitSet>(v & -v);
          if ((other & ~partners[static_cast<std::size_t>(FirstDigit(bit) - 1)]) != 0) {
            allowed = static_cast<DigitSet>(allowed | bit);
          }
        }
        return allowed;
      };
      const DigitSet allowedA = allowedOf(c.Of(a), c.Of(b));
      const DigitSet allowedB = allowedOf(c.Of(b), c.Of(a));
      if (allowedA == c.Of(a) && allowedB == c.Of(b)) continue;
      Step s;
      for (const auto& [cell, allowed] : {std::pair{a, allowedA}, std::pair{b, allowedB}}) {
        for (auto gone = static_cast<DigitSet>(c.Of(cell) & ~allowed); gone != 0;
             gone = static_cast<DigitSet>(gone & (gone - 1))) {
          s.eliminations.push_back(
              {static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(FirstDigit(gone))});
        }
      }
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
    earlier.Add(b);
  }
}

namespace {

// Element by element: the array comparison would call memcmp, in the innermost loop.
bool SameDigits(const std::array<DigitSet, 3>& a, const std::array<DigitSet, 3>& b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// A set of pairs of digits (y, z), the second and third cells' digits of a combination once the
// first cell's is chosen: bit 9 * (y - 1) + (z - 1), the rows y = 1..7 in `low` (63 bits) and
// y = 8, 9 in `high`. Each operation on a whole row or column of pairs is a few word operations.
struct DigitPairs {
  std::uint64_t low = 0;
  std::uint64_t high = 0;

  constexpr DigitPairs operator&(DigitPairs o) const { return {low & o.low, high & o.high}; }
  constexpr DigitPairs operator|(DigitPairs o) const { return {low | o.low, high | o.high}; }
  constexpr DigitPairs Minus(DigitPairs o) const { return {low & ~o.low, high & ~o.high}; }
  constexpr bool Empty() const { return (low | high) == 0; }
};

// Bit 9 * k for each bit k of a seven-bit mask: a digit set spread to one bit a row.
inline constexpr std::array<std::uint64_t, 128> kRowStarts = [] {
  std::array<std::uint64_t, 128> t{};
  for (unsigned m = 0; m < 128u; ++m) {
    for (unsigned k = 0; k < 7; ++k) {
      if (((m >> k) & 1u) != 0) t[m] |= std::uint64_t{1} << (9 * k);
    }
  }
  return t;
}();
static_assert(kRowStarts[1] == 1 && kRowStarts[0x7F] == 0x0040201008040201u);

// The pairs whose first digit is in the set, by the set.
inline constexpr std::array<DigitPairs, 512> kRowsOf = [] {
  std::array<DigitPairs, 512> t{};
  for (unsigned m = 0; m < 512u; ++m) {
    t[m] = {kRowStarts[m & 0x7Fu] * kAllDigits, kRowStarts[m >> 7] * kAllDigits};
  }
  return t;
}();
// The pairs whose second digit is in `set`.
constexpr DigitPairs ColumnsOf(DigitSet set) {
  return {set * kRowStarts[0x7F], set * kRowStarts[0x3]};
}
// The pair (y, z) by 9 * (y - 1) + (z - 1).
inline constexpr std::array<DigitPairs, 81> kPairOf = [] {
  std::array<DigitPairs, 81> t{};
  for (unsigned y = 0; y < 9; ++y) {
    for (unsigned z = 0; z < 9; ++z) t[9 * y + z] = kRowsOf[1u << y] & ColumnsOf(DigitSet(1u << z));
  }
  return t;
}();
// The pairs (y, z) and (z, y) of a set of two digits.
constexpr DigitPairs BothOrders(DigitSet two) {
  const auto y = static_cast<std::size_t>(FirstDigit(two) - 1);
  const auto z = static_cast<std::size_t>(FirstDigit(static_cast<DigitSet>(two & (two - 1))) - 1);
  return kPairOf[9 * y + z] | kPairOf[9 * z + y];
}
// The pairs that repeat a digit.
inline constexpr DigitPairs kSameDigit = [] {
  DigitPairs p;
  for (std::size_t y = 0; y < 9; ++y) p = p | kPairOf[10 * y];
  return p;
}();
static_assert(kSameDigit.low == 0x1004010040100401u && kSameDigit.high == 0x20080u);
static_assert(BothOrders(0x3).low == 0x202u && BothOrders(0x180).high == 0x10100u &&
              BothOrders(0x180).low == 0);

// The first digits of the pairs: a row's low eight bits plus eight carry into its ninth when any
// is set, and a multiplication gathers the ninth bits of the seven rows in `low`.
constexpr DigitSet RowDigits(DigitPairs p) {
  constexpr std::uint64_t kLowEight = 0xFFu * kRowStarts[0x7F];
  constexpr std::uint64_t kNinth = 0x100u * kRowStarts[0x7F];
  const std::uint64_t ninth = (((p.low & kLowEight) + kLowEight) | p.low) & kNinth;
  const auto seven = static_cast<unsigned>((((ninth >> 8) * 0x0101010101010100u) >> 56) & 0x7Fu);
  const unsigned eight = (p.high & kAllDigits) != 0 ? 0x80u : 0u;
  const unsigned nine = (p.high >> 9) != 0 ? 0x100u : 0u;
  return static_cast<DigitSet>(seven | eight | nine);
}
// The second digits of the pairs: the rows folded onto the first.
constexpr DigitSet ColumnDigits(DigitPairs p) {
  std::uint64_t folded = p.low | (p.low >> 36);
  folded |= folded >> 18;
  folded |= folded >> 9;
  return static_cast<DigitSet>((folded | p.high | (p.high >> 9)) & kAllDigits);
}
static_assert(RowDigits(kSameDigit) == kAllDigits && ColumnDigits(kSameDigit) == kAllDigits);
static_assert(RowDigits(BothOrders(0x41)) == 0x41 && ColumnDigits(kPairOf[74]) == 0x4 &&
              RowDigits(kPairOf[74]) == 0x100 && RowDigits(kPairOf[54]) == 0x40);

struct Base {
  std::uint8_t cell = 0;
  std::uint8_t excluderCount = 0;
  CellSet excluders;                                // peers of two to three candidates
  std::array<std::uint8_t, 20> orderedExcluders{};  // the same in the cell's peer order
};

// The digits of each of three cells that take part in a possible combination: no two cells that
// see each other share a digit and no excluder (given by its candidates) is left without one.
// An excluder of two digits rules out the second and third cells' pair of them, and, when the
// first cell takes one of them, the other digit in either cell; one of three digits rules out,
// when the first cell takes one of them, the pair of the other two. Stops as soon as every
// candidate is allowed, since then nothing can be excluded.
std::array<DigitSet, 3> AllowedDigits(const std::array<DigitSet, 3>& digits,
                                      const std::array<bool, 3>& sees,  // 01, 02, 12
                                      const std::array<DigitSet, 20>& excluders,
                                      std::size_t excluderCount) {
  DigitPairs open = kRowsOf[digits[1]] & ColumnsOf(digits[2]);
  if (sees[2]) open = open.Minus(kSameDigit);
  for (std::size_t k = 0; k < excluderCount; ++k) {
    if (DigitCount(excluders[k]) == 2) open = open.Minus(BothOrders(excluders[k]));
  }
  std::array<DigitSet, 3> allowed{};
  for (DigitSet v0 = digits[0]; v0 != 0; v0 = static_cast<DigitSet>(v0 & (v0 - 1))) {
    const auto b0 = static_cast<DigitSet>(v0 & -v0);
    // The digits the other two cannot take beside this one, and the pairs they cannot take.
    auto rowOut = static_cast<DigitSet>(sees[0] ? b0 : 0);
    auto columnOut = static_cast<DigitSet>(sees[1] ? b0 : 0);
    DigitPairs left = open;
    for (std::size_t k = 0; k < excluderCount; ++k) {
      if ((excluders[k] & b0) == 0) continue;
      const auto rest = static_cast<DigitSet>(excluders[k] & ~b0);
      if ((rest & (rest - 1)) == 0) {
        rowOut = static_cast<DigitSet>(rowOut | rest);
        columnOut = static_cast<DigitSet>(columnOut | rest);
      } else {
        left = left.Minus(BothOrders(rest));
      }
    }
    left = left.Minus(kRowsOf[rowOut] | ColumnsOf(columnOut));
    if (left.Empty()) continue;
    allowed[0] = static_cast<DigitSet>(allowed[0] | b0);
    allowed[1] = static_cast<DigitSet>(allowed[1] | RowDigits(left));
    allowed[2] = static_cast<DigitSet>(allowed[2] | ColumnDigits(left));
    if (SameDigits(allowed, digits)) return allowed;
  }
  return allowed;
}

// The base cells: two candidates or more, no peer of one, some peer of two or three (an
// excluder), in row order.
struct Bases {
  std::array<Base, kCells> list{};
  std::array<std::uint8_t, kCells> index{};  // valid for the cells of `cells`
  std::size_t count = 0;
  CellSet cells;
  CellSet narrow;  // every cell of two or three candidates

  explicit Bases(const Candidates& c) {
    for (int cell = 0; cell < kCells; ++cell) {
      const int n = DigitCount(c.Of(cell));
      if (n == 2 || n == 3) narrow.Add(cell);
    }
    for (int cell = 0; cell < kCells; ++cell) {
      if (DigitCount(c.Of(cell)) < 2) continue;
      Base& b = list[count];
      b = Base{};
      b.cell = static_cast<std::uint8_t>(cell);
      bool single = false;
      for (const std::uint8_t p : detail::kPeerOrder[static_cast<std::size_t>(cell)]) {
        if (DigitCount(c.Of(p)) == 1) single = true;
        if (narrow.Has(p)) {
          b.excluders.Add(p);
          b.orderedExcluders[b.excluderCount++] = p;
        }
      }
      if (single || b.excluders.Empty()) continue;
      cells.Add(cell);
      index[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(count);
      ++count;
    }
  }
};

// The digits each cell of a triple keeps, given the excluders common to the three.
std::array<DigitSet, 3> TripleAllowed(const Candidates& c, const std::array<int, 3>& cells,
                                      CellSet common) {
  const std::array<DigitSet, 3> digits{c.Of(cells[0]), c.Of(cells[1]), c.Of(cells[2])};
  const auto all = static_cast<DigitSet>(digits[0] | digits[1] | digits[2]);
  // Only the excluders whose candidates all lie among the three cells' can be emptied.
  std::array<DigitSet, 20> masks{};
  std::size_t maskCount = 0;
  for (CellSet rest = common; !rest.Empty();) {
    const DigitSet m = c.Of(rest.PopFirst());
    if ((m & ~all) == 0) masks[maskCount++] = m;
  }
  const std::array<bool, 3> sees{detail::PeersOf(cells[0]).Has(cells[1]),
                                 detail::PeersOf(cells[0]).Has(cells[2]),
                                 detail::PeersOf(cells[1]).Has(cells[2])};
  // Without an excluder, cells of two candidates or more can only lose one when all three see
  // one another.
  if (maskCount == 0 && !(sees[0] && sees[1] && sees[2])) return digits;
  return AllowedDigits(digits, sees, masks, maskCount);
}

// Whether some triple the scan below would try excludes a candidate: each set of three cells
// once, whatever its order. A triple is tried when one of its cells is an excluder of another
// and the three have two excluders or more in common; the outcome does not depend on the order.
// Exclusions are rare, so the scan in Sudoku Explainer's order runs only when this finds one.
bool AnyExclusion(const Candidates& c, const Bases& bases) {
  CellSet later = bases.cells;  // the base cells after the second of the triple
  for (std::size_t j = 0; j < bases.count; ++j) {
    const Base& b1 = bases.list[j];
    later.Remove(b1.cell);
    const bool narrow1 = bases.narrow.Has(b1.cell);
    for (std::size_t i = 0; i < j; ++i) {
      const Base& b0 = bases.list[i];
      const CellSet pairCommon = b0.excluders & b1.excluders;
      if (!pairCommon.Several()) continue;
      const bool narrow0 = bases.narrow.Has(b0.cell);
      CellSet thirds = later;
      if (!((narrow0 || narrow1) && detail::PeersOf(b0.cell).Has(b1.cell))) {
        // Neither of the first two is an excluder of the other: the third is one of theirs or
        // they one of its.
        CellSet linked = b0.excluders | b1.excluders;
        if (narrow0) linked |= detail::PeersOf(b0.cell);
        if (narrow1) linked |= detail::PeersOf(b1.cell);
        thirds &= linked;
      }
      while (!thirds.Empty()) {
        const int cell = thirds.PopFirst();
        const CellSet common =
            pairCommon & bases.list[bases.index[static_cast<std::size_t>(cell)]].excluders;
        if (!common.Several()) continue;
        // The cell of fewest candidates first: its digits are the ones tried one at a time.
        std::array<int, 3> cells{b0.cell, b1.cell, cell};
        for (std::size_t k = 1; k < 3; ++k) {
          if (DigitCount(c.Of(cells[k])) < DigitCount(c.Of(cells[0])))
            std::swap(cells[0], cells[k]);
        }
        const std::array<DigitSet, 3> digits{c.Of(cells[0]), c.Of(cells[1]), c.Of(cells[2])};
        if (!SameDigits(TripleAllowed(c, cells, common), digits)) return true;
      }
    }
  }
  return false;
}

}  // namespace

void FindAlignedTripleExclusion(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  const Bases bases(c);
  if (!AnyExclusion(c, bases)) return;
  const std::size_t n = bases.count;
  // The triples of base cells (by their indices, ascending) already found to exclude nothing:
  // the same three cells come again in another order, with the same outcome.
  std::vector<std::uint64_t> fruitless((n * n * n + 63) / 64, 0);
  for (std::size_t j = 1; j < n; ++j) {
    for (std::size_t i = 0; i < j; ++i) {
      const Base& b0 = bases.list[i];
      const Base& b1 = bases.list[j];
      const CellSet pairCommon = b0.excluders & b1.excluders;
      if (!pairCommon.Several()) continue;  // no third cell can make two common excluders
      // The third cell: a base cell that one of the first two sees, in that order.
      std::array<std::uint8_t, 40> tail{};
      std::size_t tailCount = 0;
      CellSet seen = CellSet::Of(b0.cell) | CellSet::Of(b1.cell);
      for (const Base* b : {&b0, &b1}) {
        for (std::size_t k = 0; k < b->excluderCount; ++k) {
          const std::uint8_t q = b->orderedExcluders[k];
          if (seen.Has(q) || !bases.cells.Has(q)) continue;
          seen.Add(q);
          tail[tailCount++] = q;
        }
      }
      for (std::size_t t = 0; t < tailCount; ++t) {
        const std::size_t third = bases.index[tail[t]];
        const Base& b2 = bases.list[third];
        const CellSet common = pairCommon & b2.excluders;
        if (!common.Several()) continue;
        std::array<std::size_t, 3> order{i, j, third};
        std::sort(order.begin(), order.end());
        const std::size_t triple = (order[0] * n + order[1]) * n + order[2];
        if (((fruitless[triple / 64] >> (triple % 64)) & 1u) != 0) continue;
        const std::array<int, 3> cells{b0.cell, b1.cell, b2.cell};
        const std::array<DigitSet, 3> digits{c.Of(cells[0]), c.Of(cells[1]), c.Of(cells[2])};
        const std::array<DigitSet, 3> allowed = TripleAllowed(c, cells, common);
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
        s.digits = static_cast<DigitSet>(digits[0] | digits[1] | digits[2]);
        steps.push_back(std::move(s));
        if (mode == FindMode::First) return;
      }
    }
  }
}

}  // namespace quorvel::logic
