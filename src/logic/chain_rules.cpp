// SPDX-License-Identifier: MIT
// The techniques a dynamic forcing chain (+) and the nested forcing chains apply inside their
// search when the singles have nothing more: the intersections, hidden and naked pairs and
// X-wings, then, at the nested levels, a whole chaining finder of a lower level. Each is run on
// the reduced grid; a step counts only when its pattern relies on some candidate the chain took
// away (its parents), since a step that holds without the chain adds nothing to it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "logic/chain_search.h"
#include "logic/chaining.h"
#include "logic/finder.h"
#include "logic/finder_support.h"

namespace quorvel::logic::chain {

namespace {

using detail::UnitCells;
using detail::UnitSet;

void AddKey(std::vector<int>& keys, int cell, int digit) {
  const int key = KeyOf(cell, digit, false);
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

// The candidates of `cell` gone since `initial`, among `digits`.
void AddGoneOfCell(const Candidates& initial, const Candidates& current, int cell, DigitSet digits,
                   std::vector<int>& keys) {
  auto gone = static_cast<DigitSet>(initial.Of(cell) & ~current.Of(cell) & digits);
  for (; gone != 0; gone = static_cast<DigitSet>(gone & (gone - 1)))
    AddKey(keys, cell, FirstDigit(gone));
}

// The places of `digit` gone from `unit` since `initial`, outside `skip`.
void AddGoneOfUnit(const Candidates& initial, const Candidates& current, int unit, int digit,
                   CellSet skip, std::vector<int>& keys) {
  for (const std::uint8_t cell : UnitCells(unit)) {
    if (!skip.Has(cell) && initial.Has(cell, digit) && !current.Has(cell, digit))
      AddKey(keys, cell, digit);
  }
}

// An intersection (units: the unit the digit is locked in, then the one it is taken from) or a
// fish (the base lines, then the cover lines): the digit's places gone from the first units
// outside the others.
void LockedParents(const Candidates& initial, const Candidates& current, const Step& s,
                   std::vector<int>& keys) {
  const int digit = FirstDigit(s.digits);
  const std::size_t half = s.units.size() / 2;
  CellSet covers;
  for (std::size_t i = half; i < s.units.size(); ++i) covers |= UnitSet(s.units[i]);
  for (std::size_t i = 0; i < half; ++i)
    AddGoneOfUnit(initial, current, s.units[i], digit, covers, keys);
}

// A hidden set: the set's digits gone from the unit's other cells.
void HiddenParents(const Candidates& initial, const Candidates& current, const Step& s,
                   std::vector<int>& keys) {
  const int unit = s.units.front();
  CellSet places;
  for (int d = 1; d <= 9; ++d) {
    if ((s.digits & DigitBit(d)) != 0) places |= current.CellsOf(d) & UnitSet(unit);
  }
  for (const std::uint8_t cell : UnitCells(unit)) {
    if (places.Has(cell)) continue;
    for (int d = 1; d <= 9; ++d) {
      if ((s.digits & DigitBit(d)) != 0 && initial.Has(cell, d)) AddKey(keys, cell, d);
    }
  }
}

// A naked set: the other digits gone from the set's cells.
void NakedParents(const Candidates& initial, const Candidates& current, const Step& s,
                  std::vector<int>& keys) {
  for (const std::uint8_t cell : s.cells)
    AddGoneOfCell(initial, current, cell, static_cast<DigitSet>(kAllDigits & ~s.digits), keys);
}

// The unit in which the "off" link `from` left `to` the last place of its digit: the first of box,
// row and column holding both whose other places of the digit were gone when `from` was followed,
// that is are "off" links of the branch found before it (in a search that keeps the grid as it
// is, the first with two places).
int SingleUnit(const Candidates& current, const std::vector<Link>& links, std::size_t begin,
               std::size_t from, int to) {
  const Link& off = links[from];
  const int digit = off.digit;
  for (const int unit : kCellUnits[static_cast<std::size_t>(to)]) {
    if (!UnitSet(unit).Has(off.cell)) continue;
    CellSet others = current.CellsOf(digit) & UnitSet(unit);
    others.Remove(off.cell);
    others.Remove(to);
    for (std::size_t k = begin; k < from && !others.Empty(); ++k) {
      if (!links[k].on && links[k].digit == digit) others.Remove(links[k].cell);
    }
    if (others.Empty()) return unit;
  }
  return -1;
}

// A chaining step: each "on" candidate of its chains came from a single, a cell's last digit or
// a digit's last place in a unit, and relies on the candidates gone there. The chains' starts of
// cell and region forcing chains are such singles too.
void ChainParents(const Candidates& initial, const Candidates& current, const Step& s,
                  std::vector<int>& keys) {
  const std::vector<Link>& links = s.links;
  std::size_t begin = 0;  // the first link of the branch
  for (std::size_t i = 0; i < links.size(); ++i) {
    const Link& link = links[i];
    if (i > 0 && link.branch != links[i - 1].branch) begin = i;
    if (!link.on) continue;
    if (link.parent < 0) {
      if (s.technique == Technique::CellForcingChains ||
          s.technique == Technique::DynamicCellForcingChains) {
        AddGoneOfCell(initial, current, link.cell, kAllDigits, keys);
      } else if ((s.technique == Technique::RegionForcingChains ||
                  s.technique == Technique::DynamicRegionForcingChains) &&
                 !s.units.empty()) {
        AddGoneOfUnit(initial, current, s.units.front(), link.digit, CellSet(), keys);
      }
      continue;
    }
    const auto from = static_cast<std::size_t>(link.parent);
    if (links[from].cell == link.cell) {
      AddGoneOfCell(initial, current, link.cell, kAllDigits, keys);
    } else {
      const int unit = SingleUnit(current, links, begin, from, link.cell);
      if (unit >= 0) AddGoneOfUnit(initial, current, unit, link.digit, CellSet(), keys);
    }
  }
}

std::uint64_t Fingerprint(const std::vector<Link>& links) {
  std::uint64_t h = 1469598103934665603ull;
  for (const Link& l : links) {
    const std::uint64_t v =
        (static_cast<std::uint64_t>(l.cell) << 24) | (static_cast<std::uint64_t>(l.digit) << 16) |
        (static_cast<std::uint64_t>(l.on) << 15) |
        static_cast<std::uint64_t>(static_cast<std::uint16_t>(l.parent) & 0x7fff);
    h = (h ^ v) * 1099511628211ull;
    h = (h ^ l.branch) * 1099511628211ull;
  }
  return h;
}

enum class Pattern : std::uint8_t { Locked, Hidden, Naked, Chain };

struct Rule {
  Finder find;
  Pattern pattern;
};

// The rules of every level (+) and up, in the order they are tried.
constexpr std::array<Rule, 4> kBasicRules{{{FindLocking, Pattern::Locked},
                                           {FindHiddenPairs, Pattern::Hidden},
                                           {FindNakedPairs, Pattern::Naked},
                                           {FindXWings, Pattern::Locked}}};

// The chaining finders each level tries after them: the forcing chains and cycles, then also the
// multiple forcing chains; at level 4 the dynamic forcing chains instead, which cover both, then
// also the first nested level.
constexpr std::array<std::array<Finder, 2>, 6> kChainRules{
    {{nullptr, nullptr},
     {nullptr, nullptr},
     {FindCycleAndForcingChains, nullptr},
     {FindCycleAndForcingChains, FindMultipleChains},
     {FindDynamicChains, nullptr},
     {FindDynamicChains, FindNestedChains1}}};
static_assert(kChainRules[1][0] == nullptr && kChainRules[3][1] == FindMultipleChains &&
              kChainRules[5][1] == FindNestedChains1);

// The rules of `level`, in order.
std::vector<Rule> RulesOf(int level) {
  std::vector<Rule> rules(kBasicRules.begin(), kBasicRules.end());
  const auto row = static_cast<std::size_t>(std::clamp(level, 0, 5));
  for (const Finder find : kChainRules[row]) {
    if (find != nullptr) rules.push_back({find, Pattern::Chain});
  }
  return rules;
}

}  // namespace

void BasicDeductions(const Candidates& initial, const Candidates& current, int level,
                     std::vector<Deduction>& out) {
  std::vector<Step> steps;
  for (const Rule& rule : RulesOf(level)) {
    if (!out.empty()) break;
    steps.clear();
    rule.find(current, FindMode::All, steps);
    for (const Step& s : steps) {
      std::vector<int> keys;
      switch (rule.pattern) {
        case Pattern::Locked:
          LockedParents(initial, current, s, keys);
          break;
        case Pattern::Hidden:
          HiddenParents(initial, current, s, keys);
          break;
        case Pattern::Naked:
          NakedParents(initial, current, s, keys);
          break;
        case Pattern::Chain:
          ChainParents(initial, current, s, keys);
          break;
      }
      if (keys.empty()) continue;
      Deduction base;
      base.parentKeys = keys;
      if (rule.pattern == Pattern::Chain) {
        base.nestedComplexity = s.complexity;
        base.nestedId = Fingerprint(s.links);
      }
      const auto add = [&](int cell, int digit) {
        Deduction d = base;
        d.cell = static_cast<std::uint8_t>(cell);
        d.digit = static_cast<std::uint8_t>(digit);
        out.push_back(std::move(d));
      };
      // A placement takes the cell's other digits.
      for (const Move& m : s.placements) {
        auto others = static_cast<DigitSet>(current.Of(m.cell) & ~DigitBit(m.digit));
        for (; others != 0; others = static_cast<DigitSet>(others & (others - 1)))
          add(m.cell, FirstDigit(others));
      }
      for (const Move& m : s.eliminations) add(m.cell, m.digit);
    }
  }
}

}  // namespace quorvel::logic::chain
