// SPDX-License-Identifier: MIT
// The finders from the full house to the XYZ-wing. Each scans in Sudoku Explainer's order so that
// its first step is the one that program takes: units as boxes, columns, rows (kScanOrder); tuples
// of cells or digits as increasing nine-bit masks; cells in row order.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

#include "logic/finder.h"
#include "logic/finder_support.h"

namespace quorvel::logic {

using detail::kScanOrder;
using detail::UnitCells;
using detail::UnitSet;

namespace detail {

// Orders by cell first and digit second, so moves that a finder gathered line by line come out in
// the cell order the notation expects. Fish needs it, because it collects eliminations one cover
// line at a time.
void SortMoves(std::vector<Move>& moves) {
  std::sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
    return a.cell != b.cell ? a.cell < b.cell : a.digit < b.digit;
  });
}

}  // namespace detail

namespace {

// The casts lose nothing as long as callers keep to cells 0..80 and digits 1..9.
Move MakeMove(int cell, int digit) {
  return {static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(digit)};
}

int OpenCount(const Candidates& c, int unit) {
  return (c.OpenCells() & UnitSet(unit)).Count();
}

// Where `digit` can go in `unit` as a cell set.
CellSet Places(const Candidates& c, int unit, int digit) {
  return c.CellsOf(digit) & UnitSet(unit);
}

// Each finder asks right after appending a step, so in First mode the answer there is true and the
// scan ends with that step. It looks at the whole vector, not only at what the current finder
// added.
bool Done(FindMode mode, const std::vector<Step>& steps) {
  return mode == FindMode::First && !steps.empty();
}

// ---- Singles -------------------------------------------------------------------------------

void Singles(const Candidates& c, FindMode mode, std::vector<Step>& steps, bool alone) {
  // With `alone` set only units with one open cell pass, otherwise only units with several. A unit
  // therefore yields either a full house or hidden singles, and the two finders do not report the
  // same unit twice.
  for (const std::uint8_t unit : kScanOrder) {
    const CellSet open = c.OpenCells() & UnitSet(unit);
    if (open.Empty() || open.Single() != alone) continue;
    // The digits with exactly one place in the unit.
    DigitSet once = 0;
    DigitSet more = 0;
    for (const std::uint8_t cell : UnitCells(unit)) {
      const DigitSet own = c.Of(cell);
      // `more` has to be updated before `once`, or a digit's first appearance would already count
      // as a repeat. For cells {1,2}, {2,3}, {3}: `once` ends as {1,2,3}, `more` as {2,3}, and
      // only 1 is left as a single.
      more = static_cast<DigitSet>(more | (once & own));
      once = static_cast<DigitSet>(once | own);
    }
    // Clearing the lowest bit on each round takes the digits in increasing order.
    for (auto singles = static_cast<DigitSet>(once & ~more); singles != 0;
         singles = static_cast<DigitSet>(singles & (singles - 1))) {
      const int d = FirstDigit(singles);
      // The digit was seen in exactly one cell of the unit, so the first place is the only one.
      const int cell = Places(c, unit, d).First();
      Step s;
      s.technique = alone ? Technique::FullHouse : Technique::HiddenSingle;
      // A digit can be single in its box and in a line as well. Boxes are scanned before lines, so
      // First mode meets the cheaper 12 before any 15, while a full collection holds a step for
      // each unit.
      s.difficulty = alone ? 10 : (KindOfUnit(unit) == UnitKind::Box ? 12 : 15);
      s.placements.push_back(MakeMove(cell, d));
      s.digits = DigitBit(d);
      s.cells.push_back(static_cast<std::uint8_t>(cell));
      s.units.push_back(unit);
      steps.push_back(std::move(s));
      if (Done(mode, steps)) return;
    }
  }
}

// ---- Intersections -------------------------------------------------------------------------

// The intersection scans in order: box to column, box to row, column to box, row to box.
struct Crossing {
  // The unit in which the digit is confined to the crossing. Its partner `to` is the unit whose
  // other cells lose the digit. Both are unit numbers 0..26, and exactly one of the two is a box.
  int from;
  int to;
};

// The digits of the candidates of the three cells where a box and a line cross, by line: rows
// by box column, columns by box row.
struct Segments {
  // Each cell is entered twice, once by row and once by column. The cell r4c6 (row index 3, column
  // index 5) adds its candidates to rows[3][1] and to columns[5][1].
  std::array<std::array<DigitSet, 3>, 9> rows{};
  std::array<std::array<DigitSet, 3>, 9> columns{};

  // One pass over the grid prepares every crossing, so the later tests are a few ORs of digit sets
  // instead of cell scans.
  explicit Segments(const Candidates& c) {
    for (int cell = 0; cell < kCells; ++cell) {
      const auto r = static_cast<std::size_t>(RowOfCell(cell));
      const auto col = static_cast<std::size_t>(ColumnOfCell(cell));
      auto& row = rows[r][col / 3];
      row = static_cast<DigitSet>(row | c.Of(cell));
      auto& column = columns[col][r / 3];
      column = static_cast<DigitSet>(column | c.Of(cell));
    }
  }
};

// The digits of the three segments other than the k-th.
DigitSet Others(const std::array<DigitSet, 3>& three, std::size_t k) {
  // The index wraps around: for k = 1 it joins segments 2 and 0.
  return static_cast<DigitSet>(three[(k + 1) % 3] | three[(k + 2) % 3]);
}

// Calls `visit` for each digit whose two or more places in one unit all lie in a crossing unit.
// The visitor returns true to stop the scan, and that result is handed on to the caller.
template <typename Visit>
bool ForEachLocking(const Candidates& c, Visit&& visit) {
  const Segments segments(c);
  // The digits of `from`'s cells inside `to` and outside it, where the two cross.
  const auto split = [&](int from, int to, DigitSet& inside, DigitSet& outside) {
    // Works for both directions: whichever of the two units is the box goes to `box`, the other to
    // `line`. It returns false for units that do not cross and then leaves the two output sets
    // untouched.
    const bool fromBox = KindOfUnit(from) == UnitKind::Box;
    const int box = fromBox ? from : to;
    const int line = fromBox ? to : from;
    // The box's place in the 3 by 3 arrangement of boxes. The unit number is used without a
    // reduction, which relies on boxes being units 0..8. Box index 5 gives br = 1 and bc = 2.
    const auto br = static_cast<std::size_t>(box / 3);
    const auto bc = static_cast<std::size_t>(box % 3);
    const bool row = KindOfUnit(line) == UnitKind::Row;
    const auto index = static_cast<std::size_t>(line % 9);
    // A row meets the three boxes of its own band, a column those of its own stack. Row index 3
    // has 3 / 3 = 1 and so crosses only boxes with br = 1.
    if (row ? index / 3 != br : index / 3 != bc) return false;
    const auto& own = row ? segments.rows[index] : segments.columns[index];
    // Which third of the line lies in the box: along a row that is set by the box's column, along
    // a column by the box's row.
    const std::size_t k = row ? bc : br;
    inside = own[k];
    // From a line to a box, the cells outside are the line's other two segments.
    if (!fromBox) {
      outside = Others(own, k);
      return true;
    }
    // The box's other two lines of that kind, in the same segment.
    const auto& lines = row ? segments.rows : segments.columns;
    const std::size_t first = index - index % 3;
    outside = 0;
    for (std::size_t other = first; other < first + 3; ++other) {
      if (other != index) outside = static_cast<DigitSet>(outside | lines[other][k]);
    }
    return true;
  };
  // Tries each `from` unit against all nine `to` units before it moves on, which fixes the order
  // of the steps found.
  const auto scan = [&](UnitKind fromKind, UnitKind toKind) {
    for (int i = 0; i < 9; ++i) {
      for (int j = 0; j < 9; ++j) {
        const int from = 9 * static_cast<int>(fromKind) + i;
        const int to = 9 * static_cast<int>(toKind) + j;
        DigitSet inside = 0;
        DigitSet outside = 0;
        if (!split(from, to, inside, outside)) continue;
        // The digits whose places in `from` all lie in `to`.
        for (auto locked = static_cast<DigitSet>(inside & ~outside); locked != 0;
             locked = static_cast<DigitSet>(locked & (locked - 1))) {
          const int d = FirstDigit(locked);
          const CellSet places = Places(c, from, d);
          // A digit with a single place is a hidden single, not a locked digit, and is left to
          // that finder.
          if (!places.Several()) continue;
          if (visit(Crossing{from, to}, d, places)) return true;
        }
      }
    }
    return false;
  };
  // The order decides which step comes first: all pointing cases precede the claiming ones. The
  // short-circuit also carries a visitor's stop past the scans that remain.
  return scan(UnitKind::Box, UnitKind::Column) || scan(UnitKind::Box, UnitKind::Row) ||
         scan(UnitKind::Column, UnitKind::Box) || scan(UnitKind::Row, UnitKind::Box);
}

// Builds the step for one locked digit. Callers have already made sure that `to` has a place
// outside `from`, so a step that is not direct has at least one elimination.
Step LockingStep(const Candidates& c, Crossing x, int d, CellSet places, bool direct) {
  const bool pointing = KindOfUnit(x.from) == UnitKind::Box;
  Step s;
  if (direct) {
    s.technique = pointing ? Technique::DirectPointing : Technique::DirectClaiming;
    s.difficulty = pointing ? 17 : 19;
  } else {
    s.technique = pointing ? Technique::Pointing : Technique::Claiming;
    s.difficulty = pointing ? 26 : 28;
  }
  s.digits = DigitBit(d);
  s.cells = detail::CellList(places);
  // `from` goes first because the sentence starts from it. The direct finder later appends the
  // unit of the resulting single as a third entry.
  s.units = {static_cast<std::uint8_t>(x.from), static_cast<std::uint8_t>(x.to)};
  // A direct step only places: the eliminations that lead to the single stay pencil marks (as
  // Sudoku Explainer applies it, which changes the steps that follow).
  if (!direct) detail::EliminateFrom(Places(c, x.to, d).Minus(UnitSet(x.from)), d, s.eliminations);
  return s;
}

// ---- Sets ------------------------------------------------------------------------------------

template <int degree>
void NakedSets(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  // Both tables are indexed by `degree`; entries 0 and 1 only fill the places before the pair.
  constexpr int kDifficulty[5] = {0, 0, 30, 36, 50};
  constexpr Technique kTechnique[5] = {Technique::NakedPair, Technique::NakedPair,
                                       Technique::NakedPair, Technique::NakedTriple,
                                       Technique::NakedQuad};
  for (const std::uint8_t unit : kScanOrder) {
    // In a unit of m open cells, a naked set of n cells leaves a hidden set of m - n digits that
    // makes the same eliminations. Below 2n the hidden set is the smaller of the two: with 5 open
    // cells, a naked triple is the other side of a hidden pair.
    if (OpenCount(c, unit) < 2 * degree) continue;
    const auto& cells = UnitCells(unit);
    // The unit's cells of two to `degree` candidates: one of more would give the set too many
    // digits.
    unsigned fit = 0;
    for (std::size_t i = 0; i < 9; ++i) {
      const int count = DigitCount(c.Of(cells[i]));
      if (count > 1 && count <= degree) fit |= 1u << i;
    }
    const detail::Members members(fit);
    for (const std::uint16_t packed : detail::kCombinations<degree>) {
      // Combinations come in increasing order, so the first one that needs more members than there
      // are ends the search. With three fitting cells the pairs 0b011, 0b101 and 0b110 are tried,
      // and 0b1001 breaks off.
      if ((packed >> members.count) != 0) break;
      const std::uint16_t combo = members.Pick(packed);
      DigitSet digits = 0;
      for (std::size_t i = 0; i < 9; ++i) {
        if (((combo >> i) & 1u) != 0) digits = static_cast<DigitSet>(digits | c.Of(cells[i]));
      }
      // As many digits as cells means that the cells use up those digits. The cells need not hold
      // all of them: {1,2}, {2,3} and {1,3} join to {1,2,3} and form a triple.
      if (DigitCount(digits) != degree) continue;
      Step s;
      s.technique = kTechnique[degree];
      s.difficulty = kDifficulty[degree];
      s.digits = digits;
      s.units.push_back(unit);
      for (std::size_t i = 0; i < 9; ++i) {
        const int cell = cells[i];
        if ((combo >> i) & 1u) {
          s.cells.push_back(static_cast<std::uint8_t>(cell));
          continue;
        }
        // Any other cell of the unit loses whatever digits of the set it still holds.
        auto gone = static_cast<DigitSet>(c.Of(cell) & digits);
        while (gone != 0) {
          s.eliminations.push_back(MakeMove(cell, FirstDigit(gone)));
          gone = static_cast<DigitSet>(gone & (gone - 1));
        }
      }
      // A set that removes nothing is no step, so the search goes on to the next combination.
      if (s.eliminations.empty()) continue;
      steps.push_back(std::move(s));
      if (Done(mode, steps)) return;
    }
  }
}

// The mirror of NakedSets: it picks digits and joins their cells instead of picking cells and
// joining their digits. With `direct` it reports only sets whose eliminations expose a hidden
// single in the same unit, and records that placement alone.
template <int degree>
void HiddenSets(const Candidates& c, FindMode mode, std::vector<Step>& steps, bool direct) {
  constexpr int kDifficulty[5] = {0, 0, 34, 40, 54};
  constexpr Technique kTechnique[5] = {Technique::HiddenPair, Technique::HiddenPair,
                                       Technique::HiddenPair, Technique::HiddenTriple,
                                       Technique::HiddenQuad};
  for (const std::uint8_t unit : kScanOrder) {
    const int open = OpenCount(c, unit);
    // At exactly 2 * degree open cells the complement is a naked set of the same size, which
    // NakedSets accepts, so the ordinary hidden search starts one cell later. The direct search
    // only needs a cell outside the set, since its result is a placement.
    if (direct ? open <= degree : open <= 2 * degree) continue;
    // Each digit's places in the unit (bit i for the unit's cell i), and the digits with more
    // than one.
    const auto& unitCells = UnitCells(unit);
    std::array<std::uint16_t, 9> placesOf{};
    for (std::size_t i = 0; i < unitCells.size(); ++i) {
      for (DigitSet own = c.Of(unitCells[i]); own != 0;
           own = static_cast<DigitSet>(own & (own - 1))) {
        // Indexed by digit minus one, the same numbering as the bits of a DigitSet, so a mask
        // picked from `fit` below serves directly as a digit set.
        auto& places = placesOf[static_cast<std::size_t>(FirstDigit(own) - 1)];
        places = static_cast<std::uint16_t>(places | (1u << i));
      }
    }
    // The digits of two to `degree` places: one of more places would give the set too many
    // cells.
    DigitSet fit = 0;
    for (std::size_t d = 0; d < placesOf.size(); ++d) {
      // DigitCount serves here as a plain bit count over cell positions.
      const int count = DigitCount(placesOf[d]);
      if (count > 1 && count <= degree) fit = static_cast<DigitSet>(fit | (1u << d));
    }
    const detail::Members members(fit);
    for (const std::uint16_t packed : detail::kCombinations<degree>) {
      if ((packed >> members.count) != 0) break;
      const std::uint16_t combo = members.Pick(packed);
      // The union of the chosen digits' positions. If it has exactly `degree` bits, those cells
      // must hold those digits and can hold nothing else.
      std::uint16_t where = 0;
      for (DigitSet rest = combo; rest != 0; rest = static_cast<DigitSet>(rest & (rest - 1))) {
        where = static_cast<std::uint16_t>(
            where | placesOf[static_cast<std::size_t>(FirstDigit(rest) - 1)]);
      }
      if (DigitCount(where) != degree) continue;
      const auto digits = static_cast<DigitSet>(combo);
      if (!direct) {
        // Nothing to take when the set's cells hold only its digits.
        bool extra = false;
        // Stops at the first cell with a foreign candidate, which avoids building a step that
        // would have no eliminations.
        for (std::uint16_t rest = where; rest != 0 && !extra;
             rest = static_cast<std::uint16_t>(rest & (rest - 1))) {
          extra =
              (c.Of(unitCells[static_cast<std::size_t>(std::countr_zero(rest))]) & ~digits) != 0;
        }
        if (!extra) continue;
      }
      Step s;
      s.digits = digits;
      s.units.push_back(unit);
      for (std::uint16_t rest = where; rest != 0;
           rest = static_cast<std::uint16_t>(rest & (rest - 1))) {
        s.cells.push_back(unitCells[static_cast<std::size_t>(std::countr_zero(rest))]);
      }
      for (const std::uint8_t cell : s.cells) {
        auto gone = static_cast<DigitSet>(c.Of(cell) & ~digits);
        while (gone != 0) {
          s.eliminations.push_back(MakeMove(cell, FirstDigit(gone)));
          gone = static_cast<DigitSet>(gone & (gone - 1));
        }
      }
      if (direct) {
        // The set's cells then leave one place in the unit for some other digit.
        for (int d = 1; d <= 9 && s.placements.empty(); ++d) {
          if (digits & DigitBit(d)) continue;
          const std::uint16_t places = placesOf[static_cast<std::size_t>(d - 1)];
          const auto left = static_cast<std::uint16_t>(places & ~where);
          // The digit must lose a place to the set and keep just one. With the set at positions 0
          // and 3 (0b01001) and the digit at 0 and 4 (0b10001), 0b10000 is left and the digit goes
          // in position 4. A digit with one place to begin with is already a hidden single.
          if (DigitCount(places) > 1 && DigitCount(left) == 1) {
            s.placements.push_back(
                MakeMove(unitCells[static_cast<std::size_t>(std::countr_zero(left))], d));
          }
        }
        if (s.placements.empty()) continue;
        s.eliminations.clear();  // a direct step only places, as with the direct intersections
        // Direct searches run only for degrees 2 and 3, so anything other than a pair is a triple
        // here.
        s.technique = degree == 2 ? Technique::DirectHiddenPair : Technique::DirectHiddenTriple;
        s.difficulty = degree == 2 ? 20 : 25;
      } else {
        if (s.eliminations.empty()) continue;
        s.technique = kTechnique[degree];
        s.difficulty = kDifficulty[degree];
      }
      steps.push_back(std::move(s));
      if (Done(mode, steps)) return;
    }
  }
}

// ---- Fish ------------------------------------------------------------------------------------

template <int degree>
void Fish(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  constexpr int kDifficulty[5] = {0, 0, 32, 38, 52};
  constexpr Technique kTechnique[5] = {Technique::XWing, Technique::XWing, Technique::XWing,
                                       Technique::Swordfish, Technique::Jellyfish};
  // Counts how often each digit is already placed; only entries 1 to 9 are read below.
  int placed[10] = {};
  for (int cell = 0; cell < kCells; ++cell) ++placed[c.Value(cell)];
  // Base lines columns (cover rows) first, then rows.
  for (const UnitKind base : {UnitKind::Column, UnitKind::Row}) {
    const int baseFirst = 9 * static_cast<int>(base);
    // The cover lines run across the base lines, so a base of columns is covered by rows and the
    // other way round.
    const int coverFirst = base == UnitKind::Column ? RowUnit(0) : ColumnUnit(0);
    // Each base line's places of each digit as cover indices (a line's cells in order lie on the
    // cover lines in order), 0 for a line of fewer than two; the lines of two or more, by digit.
    std::array<std::array<std::uint16_t, 9>, 10> lineCover{};
    for (int i = 0; i < 9; ++i) {
      const auto& cells = UnitCells(baseFirst + i);
      for (std::size_t j = 0; j < cells.size(); ++j) {
        for (DigitSet own = c.Of(cells[j]); own != 0;
             own = static_cast<DigitSet>(own & (own - 1))) {
          auto& line =
              lineCover[static_cast<std::size_t>(FirstDigit(own))][static_cast<std::size_t>(i)];
          line = static_cast<std::uint16_t>(line | (1u << j));
        }
      }
    }
    std::array<std::uint16_t, 10> baseLines{};
    DigitSet digits = 0;  // the digits that can make a fish of this size
    for (int d = 1; d <= 9; ++d) {
      auto& lines = lineCover[static_cast<std::size_t>(d)];
      for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line with one place holds a hidden single and is not used as a base. Setting it to 0
        // keeps it out of `baseLines` too.
        if (DigitCount(lines[i]) < 2) {
          lines[i] = 0;
        } else {
          baseLines[static_cast<std::size_t>(d)] |= static_cast<std::uint16_t>(1u << i);
        }
      }
      // A digit placed p times has 9 - p lines left, and a fish of n lines in them has a
      // complement of 9 - p - n lines in the other direction. Requiring at least 2n keeps the
      // smaller one: a swordfish is sought only for digits placed at most three times.
      if (placed[d] + 2 * degree <= 9 &&
          DigitCount(baseLines[static_cast<std::size_t>(d)]) >= degree) {
        digits = static_cast<DigitSet>(digits | DigitBit(d));
      }
    }
    if (digits == 0) continue;
    // Line combinations form the outer loop and digits the inner one. Swapping them would change
    // which fish First mode returns.
    for (const std::uint16_t combo : detail::kCombinations<degree>) {
      for (DigitSet rest = digits; rest != 0; rest = static_cast<DigitSet>(rest & (rest - 1))) {
        const int d = FirstDigit(rest);
        // Every chosen line must be a usable base line for this digit.
        if ((combo & ~baseLines[static_cast<std::size_t>(d)]) != 0) continue;
        unsigned cover = 0;  // the cover lines' indices
        for (unsigned pick = combo; pick != 0; pick &= pick - 1) {
          cover |= lineCover[static_cast<std::size_t>(d)]
                            [static_cast<std::size_t>(std::countr_zero(pick))];
        }
        // The digit must fill n base lines using only n cover lines, so it takes all of them
        // there. A base line need not reach every cover line: rows {1,4}, {4,8} and {1,8} in three
        // columns still make a swordfish.
        if (DigitCount(static_cast<DigitSet>(cover)) != degree) continue;
        CellSet fishCells;
        for (int i = 0; i < 9; ++i) {
          if (((combo >> i) & 1u) != 0) fishCells |= Places(c, baseFirst + i, d);
        }
        Step s;
        for (int j = 0; j < 9; ++j) {
          if (((cover >> j) & 1u) == 0) continue;
          const CellSet places = Places(c, coverFirst + j, d);
          // The cover lines lose the digit everywhere except in the fish itself.
          detail::EliminateFrom(places.Minus(fishCells), d, s.eliminations);
        }
        if (s.eliminations.empty()) continue;
        // With columns as covers the moves arrive column by column, so r5c1 would stand before
        // r1c4 without the sort.
        detail::SortMoves(s.eliminations);
        s.technique = kTechnique[degree];
        s.difficulty = kDifficulty[degree];
        s.digits = DigitBit(d);
        s.cells = detail::CellList(fishCells);
        for (int i = 0; i < 9; ++i) {
          // Base lines are listed before cover lines, so the first unit is one in which the digit
          // is confined.
          if ((combo >> i) & 1u) s.units.push_back(static_cast<std::uint8_t>(baseFirst + i));
        }
        for (int j = 0; j < 9; ++j) {
          if ((cover >> j) & 1u) s.units.push_back(static_cast<std::uint8_t>(coverFirst + j));
        }
        steps.push_back(std::move(s));
        if (Done(mode, steps)) return;
      }
    }
  }
}

// ---- Wings -----------------------------------------------------------------------------------

void Wings(const Candidates& c, FindMode mode, std::vector<Step>& steps, bool xyz) {
  // An XY-wing pivot holds x and y only; an XYZ-wing pivot holds z as well.
  const int pivotSize = xyz ? 3 : 2;
  for (int pivot = 0; pivot < kCells; ++pivot) {
    const DigitSet xy = c.Of(pivot);
    if (DigitCount(xy) != pivotSize) continue;
    const auto& peers = detail::kPeerOrder[static_cast<std::size_t>(pivot)];
    for (const std::uint8_t xzCell : peers) {
      const DigitSet xz = c.Of(xzCell);
      // The wing must miss exactly one pivot digit. For the pivot {1,2}, {1,3} passes, {1,2}
      // misses none and {3,4} misses both. For the pivot {1,2,3} it means that both of the wing's
      // digits come from the pivot.
      if (DigitCount(xz) != 2 || DigitCount(static_cast<DigitSet>(xy & ~xz)) != 1) continue;
      // The second wing runs over all peers again, so a collecting search meets each wing twice,
      // with the two outer cells swapped.
      for (const std::uint8_t yzCell : peers) {
        const DigitSet yz = c.Of(yzCell);
        if (DigitCount(yz) != 2) continue;
        const auto all = static_cast<DigitSet>(xy | xz | yz);
        const auto common = static_cast<DigitSet>(xy & xz & yz);
        // Pivot {1,2} with {1,3} and {2,3} gives three digits and none common to all; pivot
        // {1,2,3} with the same wings has 3 in common. Two equal wings, and so the same cell taken
        // twice, fail the count of common digits.
        if (DigitCount(all) != 3 || DigitCount(common) != (xyz ? 1 : 0)) continue;
        // The one digit both wings share. Whichever value the pivot takes, z ends up in a wing or,
        // for the XYZ-wing, perhaps in the pivot.
        const int z = FirstDigit(static_cast<DigitSet>(xz & yz));
        CellSet victims = detail::PeersOf(xzCell) & detail::PeersOf(yzCell);
        // Here the pivot itself may be z, so a cell loses z only if it sees all three cells.
        if (xyz) victims &= detail::PeersOf(pivot);
        victims.Remove(pivot);
        victims &= c.CellsOf(z);
        if (victims.Empty()) continue;
        Step s;
        s.technique = xyz ? Technique::XYZWing : Technique::XYWing;
        s.difficulty = xyz ? 44 : 42;
        s.digits = all;
        s.cells = {static_cast<std::uint8_t>(pivot), xzCell, yzCell};
        detail::EliminateFrom(victims, z, s.eliminations);
        steps.push_back(std::move(s));
        if (Done(mode, steps)) return;
      }
    }
  }
}

}  // namespace

// Handles units with one open cell; FindHiddenSingles passes over exactly those.
void FindFullHouses(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  Singles(c, mode, steps, true);
}

void FindHiddenSingles(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  Singles(c, mode, steps, false);
}

// Looks for a locked digit whose eliminations leave a parallel unit with one place. If 7 in box 1
// lies only in column 2, and box 4 has it in column 2 and at r5c3, then 7 goes in r5c3.
void FindDirectLocking(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  ForEachLocking(c, [&](Crossing x, int d, CellSet places) {
    // Another unit of the first kind that crosses the second: the eliminations leave it one
    // place for the digit. Without an elimination no unit loses a place.
    if (Places(c, x.to, d).Minus(UnitSet(x.from)).Empty()) return false;
    const int kindFirst = 9 * static_cast<int>(KindOfUnit(x.from));
    for (int k = kindFirst; k < kindFirst + 9; ++k) {
      // Units of the same kind do not overlap, so all places that `k` has inside `to` lie outside
      // `from` and are eliminated.
      if (k == x.from || (UnitSet(k) & UnitSet(x.to)).Empty()) continue;
      const CellSet others = Places(c, k, d);
      // If the digit has just one place in `k` beforehand, the locking is not what makes it
      // single.
      if (!others.Several()) continue;
      const CellSet left = others.Minus(UnitSet(x.to));
      if (!left.Single()) continue;
      // One locked digit may free a single in more than one unit; each becomes its own step unless
      // First mode stops at the first.
      Step s = LockingStep(c, x, d, places, true);
      s.placements.push_back(MakeMove(left.First(), d));
      s.units.push_back(static_cast<std::uint8_t>(k));
      steps.push_back(std::move(s));
      if (Done(mode, steps)) return true;
    }
    return false;
  });
}

void FindDirectHiddenPairs(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  HiddenSets<2>(c, mode, steps, true);
}

void FindNakedSingles(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  for (int cell = 0; cell < kCells; ++cell) {
    const DigitSet own = c.Of(cell);
    // A cell with no candidates fails the test as well and yields no step.
    if (DigitCount(own) != 1) continue;
    Step s;
    s.technique = Technique::NakedSingle;
    s.difficulty = 23;
    s.digits = own;
    s.cells.push_back(static_cast<std::uint8_t>(cell));
    s.placements.push_back(MakeMove(cell, FirstDigit(own)));
    steps.push_back(std::move(s));
    if (Done(mode, steps)) return;
  }
}

void FindDirectHiddenTriples(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  HiddenSets<3>(c, mode, steps, true);
}

void FindLocking(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  // The result of Done doubles as the visitor's stop signal, so First mode leaves all the scans at
  // once.
  ForEachLocking(c, [&](Crossing x, int d, CellSet places) {
    if (Places(c, x.to, d).Minus(UnitSet(x.from)).Empty()) return false;  // nothing to take
    Step s = LockingStep(c, x, d, places, false);
    steps.push_back(std::move(s));
    return Done(mode, steps);
  });
}

void FindNakedPairs(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  NakedSets<2>(c, mode, steps);
}
// For size 2 the bound in Fish admits digits placed at most five times.
void FindXWings(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  Fish<2>(c, mode, steps);
}
// Needs a unit with at least five open cells; with four, the complement is a naked pair.
void FindHiddenPairs(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  HiddenSets<2>(c, mode, steps, false);
}
void FindNakedTriples(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  NakedSets<3>(c, mode, steps);
}
void FindSwordfish(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  Fish<3>(c, mode, steps);
}
void FindHiddenTriples(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  HiddenSets<3>(c, mode, steps, false);
}
void FindXYWings(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  Wings(c, mode, steps, false);
}
void FindXYZWings(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  Wings(c, mode, steps, true);
}
// Only units with eight or nine open cells are searched.
void FindNakedQuads(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  NakedSets<4>(c, mode, steps);
}
// Size 4 needs eight lines left for the digit, so only digits placed at most once are considered.
void FindJellyfish(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  Fish<4>(c, mode, steps);
}
// More than eight open cells are required, so only a unit without any placed digit can yield a
// hidden quad.
void FindHiddenQuads(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  HiddenSets<4>(c, mode, steps, false);
}

}  // namespace quorvel::logic
