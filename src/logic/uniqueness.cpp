// SPDX-License-Identifier: MIT
// The uniqueness finders: unique rectangles and loops (types 1 to 4) and the bivalue universal
// grave (types 1 to 4). Both rest on the puzzle having one solution, which Rate checks first.
//
// The loop search follows Sudoku Explainer's: from every cell of two candidates (row order), a
// depth-first walk over cells holding both, changing unit kind at each link (box, row, column
// order), at most two cells with other candidates unless they all share one extra digit; a loop
// counts when each unit it enters holds exactly two of its cells, one at an even and one at an
// odd position. All steps found are ordered by rating, then type, the first found first among
// equals.
#include <algorithm>
#include <array>
#include <cstddef>

#include "logic/finder.h"
#include "logic/finder_support.h"

namespace quorvel::logic {

namespace {

using detail::UnitCells;
using detail::UnitSet;

Move MakeMove(int cell, int digit) {
  return {static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(digit)};
}

void EliminateDigits(int cell, DigitSet digits, std::vector<Move>& out) {
  while (digits != 0) {
    out.push_back(MakeMove(cell, FirstDigit(digits)));
    digits = static_cast<DigitSet>(digits & (digits - 1));
  }
}

// The unit of `kind` (0 box, 1 row, 2 column) that holds the cell.
constexpr int UnitOf(int cell, int kind) {
  switch (kind) {
    case 0:
      return BoxUnit(BoxOfCell(cell));
    case 1:
      return RowUnit(RowOfCell(cell));
    default:
      return ColumnUnit(ColumnOfCell(cell));
  }
}

int IndexIn(int unit, int cell) {
  const auto& cells = UnitCells(unit);
  return static_cast<int>(std::find(cells.begin(), cells.end(), cell) - cells.begin());
}

// The k-element subsets of 0..n-1 as bit masks, in increasing order: each the next larger mask
// of as many bits (the lowest run of ones moves up one place, the rest of it back to the bottom).
template <typename Visit>
void ForEachSubset(int k, int n, Visit&& visit) {
  if (n <= 0 || k > n || k < 0) return;
  if (k == 0) {
    visit(0u);
    return;
  }
  for (unsigned m = (1u << k) - 1; m < (1u << n);) {
    visit(m);
    const unsigned lowest = m & -m;
    const unsigned ripple = m + lowest;
    m = (((ripple ^ m) >> 2) / lowest) | ripple;
  }
}

// ---- Unique loops ------------------------------------------------------------------------------

// The three units of each cell, box, row and column, as one bit each of 27.
inline constexpr std::array<std::uint32_t, kCells> kUnitBits = [] {
  std::array<std::uint32_t, kCells> t{};
  for (int cell = 0; cell < kCells; ++cell) {
    for (int kind = 0; kind < 3; ++kind) {
      t[static_cast<std::size_t>(cell)] |= std::uint32_t{1} << UnitOf(cell, kind);
    }
  }
  return t;
}();
static_assert(kUnitBits[0] == ((1u << 0) | (1u << 9) | (1u << 18)) &&
              kUnitBits[80] == ((1u << 8) | (1u << 17) | (1u << 26)));

struct LoopSearch {
  const Candidates& c;
  int v1;
  int v2;
  std::vector<std::uint8_t> loop;
  std::vector<std::vector<std::uint8_t>> found;
  // Walk steps left for the whole search (shared by every starting cell): a bound on the time a
  // grid with very many cells of the same two digits can take.
  long* budget;
  // The cells holding both digits, the only ones the walk can enter (a unit's cells in its own
  // order are in ascending order), and the cells of the loop so far.
  CellSet both;
  CellSet inLoop;
  // The units entered by the loop's cells at even and at odd positions. A cell that shares a
  // unit with a cell of its own parity can never close a valid loop, so the walk skips it (after
  // noting its extra digits, which the walk's later choices depend on).
  std::array<std::uint32_t, 2> used{};

  void Walk(int cell, int allowedExtra, DigitSet extra, int lastKind) {
    if (--*budget < 0) return;
    const std::size_t parity = loop.size() % 2;
    const std::uint32_t units = kUnitBits[static_cast<std::size_t>(cell)];
    used[parity] |= units;
    loop.push_back(static_cast<std::uint8_t>(cell));
    inLoop.Add(cell);
    const auto pair = static_cast<DigitSet>(DigitBit(v1) | DigitBit(v2));
    for (int kind = 0; kind < 3; ++kind) {
      if (kind == lastKind) continue;
      for (CellSet rest = both & UnitSet(UnitOf(cell, kind)); !rest.Empty();) {
        const int next = rest.PopFirst();
        if (next == loop.front() && loop.size() >= 4) {
          found.push_back(loop);
        } else if (!inLoop.Has(next)) {
          const DigitSet own = c.Of(next);
          extra = static_cast<DigitSet>(extra | (own & ~pair));
          const int count = DigitCount(own);
          if ((count == 2 || DigitCount(extra) == 1 || allowedExtra > 0) &&
              (used[1 - parity] & kUnitBits[static_cast<std::size_t>(next)]) == 0) {
            Walk(next, count > 2 ? allowedExtra - 1 : allowedExtra, extra, kind);
          }
        }
      }
    }
    inLoop.Remove(cell);
    loop.pop_back();
    used[parity] &= ~units;
  }
};

bool ValidLoop(const std::vector<std::uint8_t>& loop) {
  std::array<bool, kUnits> even{};
  std::array<bool, kUnits> odd{};
  for (std::size_t k = 0; k < loop.size(); ++k) {
    auto& seen = k % 2 == 0 ? even : odd;
    for (int kind = 0; kind < 3; ++kind) {
      const auto u = static_cast<std::size_t>(UnitOf(loop[k], kind));
      if (seen[u]) return false;
      seen[u] = true;
    }
  }
  return even == odd;
}

int LoopBonus(std::size_t length) {
  if (length >= 10) return 3;
  if (length >= 8) return 2;
  return length >= 6 ? 1 : 0;
}

Step LoopStep(const std::vector<std::uint8_t>& loop, int v1, int v2, int type) {
  Step s;
  s.technique = loop.size() == 4 ? Technique::UniqueRectangle : Technique::UniqueLoop;
  s.variant = type;
  s.difficulty = 45 + LoopBonus(loop.size());
  s.digits = static_cast<DigitSet>(DigitBit(v1) | DigitBit(v2));
  s.cells = loop;
  return s;
}

void LoopType2(const Candidates& c, const std::vector<std::uint8_t>& loop,
               const std::vector<std::uint8_t>& extraCells, int v1, int v2,
               std::vector<Step>& out) {
  const auto pair = static_cast<DigitSet>(DigitBit(v1) | DigitBit(v2));
  const int value = FirstDigit(static_cast<DigitSet>(c.Of(extraCells.front()) & ~pair));
  CellSet common = detail::PeersOf(extraCells.front());
  for (const std::uint8_t e : extraCells) common &= detail::PeersOf(e);
  common &= c.CellsOf(value);
  Step s = LoopStep(loop, v1, v2, 2);
  detail::EliminateFrom(common, value, s.eliminations);
  if (!s.eliminations.empty()) out.push_back(std::move(s));
}

void LoopType3(const Candidates& c, const std::vector<std::uint8_t>& loop, int c1, int c2, int v1,
               int v2, std::vector<Step>& out) {
  const auto pair = static_cast<DigitSet>(DigitBit(v1) | DigitBit(v2));
  const auto extra = static_cast<DigitSet>((c.Of(c1) | c.Of(c2)) & ~pair);
  for (int degree = DigitCount(extra); degree <= 7; ++degree) {
    for (int kind = 0; kind < 3; ++kind) {
      const int unit = UnitOf(c1, kind);
      if (unit != UnitOf(c2, kind)) continue;
      const int open = (c.OpenCells() & UnitSet(unit)).Count();
      const int index1 = IndexIn(unit, c1);
      const int index2 = IndexIn(unit, c2);
      const auto& cells = UnitCells(unit);
      if (2 * degree <= open) {
        // The set: the first extra cell and degree - 1 cells of the unit's others that could
        // belong to it (two candidates or more, with the extra digits no more than degree).
        unsigned fit = 0;
        for (int i = 0; i < 9; ++i) {
          const DigitSet own = c.Of(cells[static_cast<std::size_t>(i)]);
          if (i != index1 && i != index2 && DigitCount(own) > 1 &&
              DigitCount(static_cast<DigitSet>(own | extra)) <= degree) {
            fit |= 1u << i;
          }
        }
        const detail::Members candidates(fit);
        ForEachSubset(degree - 1, candidates.count, [&](unsigned packed) {
          const unsigned m = candidates.Pick(packed) | (1u << index1);
          auto naked = static_cast<DigitSet>(extra & c.Of(c1) & c.Of(c2));
          DigitSet all = extra;
          bool ok = true;
          CellSet members;
          for (int i = 0; i < 9; ++i) {
            if (((m >> i) & 1u) == 0 || i == index1) continue;
            const DigitSet own = c.Of(cells[static_cast<std::size_t>(i)]);
            naked = static_cast<DigitSet>(naked | own);
            all = static_cast<DigitSet>(all | own);
            ok = ok && DigitCount(own) > 1;
            members.Add(cells[static_cast<std::size_t>(i)]);
          }
          if (DigitCount(naked) != degree || !ok || DigitCount(all) != degree) return;
          Step s = LoopStep(loop, v1, v2, 3);
          s.difficulty += degree - 1;
          s.units.push_back(static_cast<std::uint8_t>(unit));
          for (const std::uint8_t cell : cells) {
            if (members.Has(cell) || cell == c1 || cell == c2) continue;
            EliminateDigits(cell, static_cast<DigitSet>(c.Of(cell) & all), s.eliminations);
          }
          if (!s.eliminations.empty()) out.push_back(std::move(s));
        });
      }
      if (2 * degree < open) {
        std::vector<int> rest;
        for (int d = 1; d <= 9; ++d) {
          if (d != v1 && d != v2 && (extra & DigitBit(d)) == 0) rest.push_back(d);
        }
        const int restCount = static_cast<int>(rest.size());
        if (degree - 2 > restCount) continue;
        const auto visit = [&](unsigned m) {
          DigitSet hidden = pair;
          for (int i = 0; i < restCount; ++i) {
            if ((m >> i) & 1u)
              hidden = static_cast<DigitSet>(hidden | DigitBit(rest[static_cast<std::size_t>(i)]));
          }
          unsigned positions = 0;
          DigitSet left = hidden;
          while (left != 0) {
            const int d = FirstDigit(left);
            left = static_cast<DigitSet>(left & (left - 1));
            unsigned p = c.PlacesIn(unit, d) & ~(1u << index2);
            if (p == 0) return;
            positions |= p;
          }
          if (BitCount(positions) != degree) return;
          positions &= ~((1u << index1) | (1u << index2));
          Step s = LoopStep(loop, v1, v2, 3);
          s.difficulty += BitCount(positions) - 1;
          s.units.push_back(static_cast<std::uint8_t>(unit));
          for (int i = 0; i < 9; ++i) {
            if (((positions >> i) & 1u) == 0) continue;
            const int cell = cells[static_cast<std::size_t>(i)];
            EliminateDigits(cell, static_cast<DigitSet>(c.Of(cell) & ~hidden), s.eliminations);
          }
          if (!s.eliminations.empty()) out.push_back(std::move(s));
        };
        // Sudoku Explainer's enumeration of no digits still visits the empty set once, except
        // over no digits at all.
        if (degree == 2) {
          if (restCount > 0) visit(0u);
        } else {
          ForEachSubset(degree - 2, restCount, visit);
        }
      }
    }
  }
}

void LoopType4(const Candidates& c, const std::vector<std::uint8_t>& loop, int c1, int c2, int v1,
               int v2, std::vector<Step>& out) {
  int lock1 = -1;
  int lock2 = -1;
  for (int kind = 0; kind < 3; ++kind) {
    const int unit = UnitOf(c1, kind);
    if (unit != UnitOf(c2, kind)) continue;
    CellSet others = UnitSet(unit);
    others.Remove(c1);
    others.Remove(c2);
    if ((others & c.CellsOf(v1)).Empty()) lock1 = unit;
    if ((others & c.CellsOf(v2)).Empty()) lock2 = unit;
  }
  const int unit = lock1 >= 0 ? lock1 : lock2;
  if (unit < 0) return;
  const int removed = lock1 >= 0 ? v2 : v1;
  Step s = LoopStep(loop, v1, v2, 4);
  s.units.push_back(static_cast<std::uint8_t>(unit));
  s.eliminations.push_back(MakeMove(std::min(c1, c2), removed));
  s.eliminations.push_back(MakeMove(std::max(c1, c2), removed));
  out.push_back(std::move(s));
}

void LoopSteps(const Candidates& c, const std::vector<std::uint8_t>& loop, int v1, int v2,
               std::vector<Step>& out) {
  const auto pair = static_cast<DigitSet>(DigitBit(v1) | DigitBit(v2));
  std::vector<std::uint8_t> extraCells;
  for (const std::uint8_t cell : loop) {
    if (DigitCount(c.Of(cell)) > 2) extraCells.push_back(cell);
  }
  if (extraCells.size() == 1) {
    Step s = LoopStep(loop, v1, v2, 1);
    s.eliminations.push_back(MakeMove(extraCells[0], v1));
    s.eliminations.push_back(MakeMove(extraCells[0], v2));
    out.push_back(std::move(s));
  } else if (extraCells.size() > 2) {
    LoopType2(c, loop, extraCells, v1, v2, out);
  } else if (extraCells.size() == 2) {
    const int c1 = extraCells[0];
    const int c2 = extraCells[1];
    const int extra = DigitCount(static_cast<DigitSet>((c.Of(c1) | c.Of(c2)) & ~pair));
    if (extra == 1) {
      LoopType2(c, loop, extraCells, v1, v2, out);
    } else if (extra >= 2) {
      LoopType3(c, loop, c1, c2, v1, v2, out);
    }
    LoopType4(c, loop, c1, c2, v1, v2, out);
  }
}

// ---- Bivalue universal grave -------------------------------------------------------------------

int CountIn(const std::array<DigitSet, kCells>& cells, int unit, int digit) {
  int n = 0;
  for (const std::uint8_t cell : UnitCells(unit)) n += (cells[cell] & DigitBit(digit)) != 0;
  return n;
}

}  // namespace

void FindUniqueLoops(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  std::vector<Step> all;
  long budget = 300000;  // ten times the most any puzzle of the rating files takes
  LoopSearch search{c, 0, 0, {}, {}, &budget, {}, {}, {}};
  for (int cell = 0; cell < kCells; ++cell) {
    const DigitSet own = c.Of(cell);
    if (DigitCount(own) != 2) continue;
    const int v1 = FirstDigit(own);
    const int v2 = FirstDigit(static_cast<DigitSet>(own & (own - 1)));
    search.v1 = v1;
    search.v2 = v2;
    search.both = c.CellsOf(v1) & c.CellsOf(v2);
    search.found.clear();
    search.Walk(cell, 2, 0, -1);
    for (const auto& loop : search.found) {
      if (ValidLoop(loop)) LoopSteps(c, loop, v1, v2, all);
    }
  }
  if (all.empty()) return;
  std::stable_sort(all.begin(), all.end(), [](const Step& a, const Step& b) {
    return a.difficulty != b.difficulty ? a.difficulty < b.difficulty : a.variant < b.variant;
  });
  for (Step& s : all) detail::SortMoves(s.eliminations);
  if (mode == FindMode::First) {
    steps.push_back(std::move(all.front()));
    return;
  }
  for (Step& s : all) {
    const bool seen = std::any_of(steps.begin(), steps.end(), [&](const Step& t) {
      return t.eliminations == s.eliminations && t.variant == s.variant;
    });
    if (!seen) steps.push_back(std::move(s));
  }
}

void FindBivalueUniversalGrave(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  std::array<DigitSet, kCells> rest{};
  for (int cell = 0; cell < kCells; ++cell) rest[static_cast<std::size_t>(cell)] = c.Of(cell);
  std::vector<std::uint8_t> bugCells;
  std::array<DigitSet, kCells> bugValues{};
  DigitSet allValues = 0;
  std::vector<std::uint8_t> common;  // the peers of every bug cell, in the first one's peer order
  bool haveCommon = false;
  for (int kind = 0; kind < 3; ++kind) {
    for (int i = 0; i < 9; ++i) {
      const int unit = 9 * kind + i;
      for (int d = 1; d <= 9; ++d) {
        const CellSet places = c.CellsOf(d) & UnitSet(unit);
        const int count = places.Count();
        if (count == 0 || count == 2) continue;
        int bugCell = -1;
        int wide = 0;
        CellSet p = places;
        while (!p.Empty()) {
          const int cell = p.PopFirst();
          if (DigitCount(c.Of(cell)) >= 3) {
            ++wide;
            bugCell = cell;
          }
        }
        if (wide == 0) return;  // a digit off two places without a cell of three: no grave
        if (wide != 1) continue;
        const auto bc = static_cast<std::size_t>(bugCell);
        if (std::find(bugCells.begin(), bugCells.end(), bugCell) == bugCells.end()) {
          bugCells.push_back(static_cast<std::uint8_t>(bugCell));
        }
        bugValues[bc] = static_cast<DigitSet>(bugValues[bc] | DigitBit(d));
        allValues = static_cast<DigitSet>(allValues | DigitBit(d));
        rest[bc] = static_cast<DigitSet>(rest[bc] & ~DigitBit(d));
        const CellSet peers = detail::PeersOf(bugCell);
        if (!haveCommon) {
          haveCommon = true;
          for (const std::uint8_t q : detail::kPeerOrder[bc]) common.push_back(q);
        } else {
          std::erase_if(common, [&](std::uint8_t q) { return !peers.Has(q); });
        }
        std::erase_if(common, [&](std::uint8_t q) {
          return std::find(bugCells.begin(), bugCells.end(), q) != bugCells.end();
        });
        if (bugCells.size() > 1 && DigitCount(allValues) > 1 && common.empty()) return;
      }
    }
  }
  for (const int cell : detail::CellList(c.OpenCells())) {
    if (DigitCount(rest[static_cast<std::size_t>(cell)]) != 2) return;
  }
  for (int unit = 0; unit < kUnits; ++unit) {
    for (int d = 1; d <= 9; ++d) {
      const int n = CountIn(rest, unit, d);
      if (n != 0 && n != 2) return;
    }
  }
  if (bugCells.empty()) return;

  const auto base = [&](int type, int difficulty) {
    Step s;
    s.technique = Technique::BivalueUniversalGrave;
    s.variant = type;
    s.difficulty = difficulty;
    s.digits = allValues;
    s.cells = bugCells;
    return s;
  };
  const auto add = [&](Step s) {
    if (s.eliminations.empty() || (mode == FindMode::First && !steps.empty())) return;
    detail::SortMoves(s.eliminations);
    steps.push_back(std::move(s));
  };
  const auto sharedUnits = [&] {
    std::vector<int> units;
    for (int kind = 0; kind < 3; ++kind) {
      const int unit = UnitOf(bugCells.front(), kind);
      if (std::all_of(bugCells.begin(), bugCells.end(),
                      [&](std::uint8_t b) { return UnitOf(b, kind) == unit; })) {
        units.push_back(unit);
      }
    }
    return units;
  };
  const auto type4 = [&] {
    if (bugCells.size() != 2) return;
    const int c1 = bugCells[0];
    const int c2 = bugCells[1];
    const auto both = static_cast<DigitSet>(c.Of(c1) & c.Of(c2) & ~allValues);
    if (DigitCount(both) != 1) return;
    for (const int unit : sharedUnits()) {
      Step s = base(4, 57);
      s.units.push_back(static_cast<std::uint8_t>(unit));
      for (const int cell : {c1, c2}) {
        const auto gone =
            static_cast<DigitSet>(c.Of(cell) & ~bugValues[static_cast<std::size_t>(cell)] & ~both);
        EliminateDigits(cell, gone, s.eliminations);
      }
      add(std::move(s));
    }
  };
  const auto type3 = [&] {
    for (const int unit : sharedUnits()) {
      std::vector<std::uint8_t> unitCells;
      for (const std::uint8_t q : common) {
        if (UnitSet(unit).Has(q)) unitCells.push_back(q);
      }
      const int n = static_cast<int>(unitCells.size());
      for (int degree = 2; degree <= 6; ++degree) {
        if (n < degree) continue;
        ForEachSubset(degree - 1, n, [&](unsigned m) {
          DigitSet others = 0;
          bool ok = DigitCount(allValues) > 1;
          CellSet naked;
          for (int i = 0; i < n; ++i) {
            if (((m >> i) & 1u) == 0) continue;
            const DigitSet own = c.Of(unitCells[static_cast<std::size_t>(i)]);
            ok = ok && DigitCount(own) > 1;
            others = static_cast<DigitSet>(others | own);
            naked.Add(unitCells[static_cast<std::size_t>(i)]);
          }
          if (!ok || DigitCount(others) != degree ||
              DigitCount(static_cast<DigitSet>(others | allValues)) != degree) {
            return;
          }
          Step s = base(3, 57 + degree - 1);
          s.units.push_back(static_cast<std::uint8_t>(unit));
          for (const std::uint8_t q : unitCells) {
            if (naked.Has(q)) continue;
            EliminateDigits(q, static_cast<DigitSet>(c.Of(q) & others), s.eliminations);
          }
          for (const int cell : detail::CellList(naked))
            s.cells.push_back(static_cast<std::uint8_t>(cell));
          add(std::move(s));
        });
      }
    }
  };

  if (bugCells.size() == 1) {
    Step s = base(1, 56);
    EliminateDigits(bugCells[0], static_cast<DigitSet>(c.Of(bugCells[0]) & ~allValues),
                    s.eliminations);
    add(std::move(s));
  } else if (DigitCount(allValues) == 1) {
    const int value = FirstDigit(allValues);
    Step s = base(2, 57);
    for (const std::uint8_t q : common) {
      if (c.Has(q, value)) s.eliminations.push_back(MakeMove(q, value));
    }
    add(std::move(s));
    type4();
  } else if (!common.empty()) {
    type4();
    type3();
  }
}

}  // namespace quorvel::logic
