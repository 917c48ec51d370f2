// SPDX-License-Identifier: MIT
#include "logic/step.h"

#include <array>
#include <cstddef>

#include "logic/chaining.h"

// GCC 12 warns, wrongly, of overlapping copies in `"text" + std::string` once inlined (its bug
// 105651); the sentences below are built that way.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace quorvel::logic {

namespace {

// Turns steps into text and applies them to the candidates. CellName, UnitName and DigitNames
// supply the small pieces, Consequence words the eliminations, and Sentence joins them into an
// explanation that depends on the technique, leaving chains to ChainSentence. StepName and Moves
// give the short forms, which also serve as the wording for a technique without a sentence of its
// own. The name table is indexed by the value of the Technique enumerator, so its order must
// follow that enum. Apply is the one function here that changes anything outside its own result.
constexpr std::array<std::string_view, kTechniques> kNames{
    "Full House",
    "Hidden Single",
    "Direct Pointing",
    "Direct Claiming",
    "Direct Hidden Pair",
    "Naked Single",
    "Direct Hidden Triplet",
    "Pointing",
    "Claiming",
    "Naked Pair",
    "X-Wing",
    "Hidden Pair",
    "Naked Triplet",
    "Swordfish",
    "Hidden Triplet",
    "XY-Wing",
    "XYZ-Wing",
    "Unique Rectangle",
    "Unique Loop",
    "Naked Quad",
    "Jellyfish",
    "Hidden Quad",
    "Bivalue Universal Grave",
    "Aligned Pair Exclusion",
    "Bidirectional X-Cycle",
    "Bidirectional Y-Cycle",
    "Forcing X-Chain",
    "Forcing Chain",
    "Bidirectional Cycle",
    "Aligned Triplet Exclusion",
    "Nishio Forcing Chains",
    "Cell Forcing Chains",
    "Region Forcing Chains",
    "Dynamic Cell Forcing Chains",
    "Dynamic Region Forcing Chains",
    "Dynamic Contradiction Forcing Chains",
    "Dynamic Double Forcing Chains",
};

// Indexed by a dynamic chain step's variant: 1 gives " (+)", 2 gives " (+ Forcing Chains)". Entry
// 0 is a placeholder that keeps variant and index equal.
constexpr std::array<std::string_view, 6> kNesting{
    "",
    " (+)",
    " (+ Forcing Chains)",
    " (+ Multiple Forcing Chains)",
    " (+ Dynamic Forcing Chains)",
    " (+ Dynamic Forcing Chains (+ Forcing Chains))"};

}  // namespace

std::string_view TechniqueName(Technique technique) {
  return kNames[static_cast<std::size_t>(technique)];
}

// Overwrites the two zeros of the pattern, which works because rows and columns are single digits
// once counted from 1. Cell 0 becomes r1c1; the cell must be in 0..80.
std::string CellName(int cell) {
  std::string name = "r0c0";
  name[1] = static_cast<char>('1' + RowOfCell(cell));
  name[3] = static_cast<char>('1' + ColumnOfCell(cell));
  return name;
}

// Units are numbered 0..26 in blocks of nine: boxes, rows, columns. Unit 13 is 13 / 9 = 1, a row,
// and 13 % 9 + 1 = 5, so "row 5". This differs from the order in which the finders scan units, so
// pass a unit number and not a scan position.
std::string UnitName(int unit) {
  static constexpr std::array<std::string_view, 3> kKinds{"box ", "row ", "column "};
  return std::string(kKinds[static_cast<std::size_t>(unit / 9)]) + std::to_string(unit % 9 + 1);
}

// Splits whole tenths without floating point, so nothing is rounded: 62 gives "6.2" and 100 gives
// "10.0".
std::string FormatDifficulty(int tenths) {
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string StepName(const Step& step) {
  std::string name(TechniqueName(step.technique));
  switch (step.technique) {
    case Technique::UniqueRectangle:
    case Technique::UniqueLoop:
    case Technique::BivalueUniversalGrave:
      // Variant 0 means that there is no type to show, and the bare name stands.
      if (step.variant > 0) name += " type " + std::to_string(step.variant);
      break;
    case Technique::DynamicCellForcingChains:
    case Technique::DynamicRegionForcingChains:
    case Technique::DynamicContradictionForcingChains:
    case Technique::DynamicDoubleForcingChains:
      // The upper bound protects the table lookup; a variant beyond the table leaves the name
      // without a suffix.
      if (step.variant > 0 && step.variant < static_cast<int>(kNesting.size())) {
        name += kNesting[static_cast<std::size_t>(step.variant)];
      }
      break;
    default:
      break;
  }
  return name;
}

// Placements come before eliminations, separated by single spaces, as in "r1c2=5 r3c4<>7". The
// test for an empty `out` is shared by both loops, so a step with eliminations only gets no
// leading space.
std::string Moves(const Step& step) {
  std::string out;
  for (const Move& m : step.placements) {
    if (!out.empty()) out += ' ';
    out += CellName(m.cell) + "=" + std::to_string(m.digit);
  }
  for (const Move& m : step.eliminations) {
    if (!out.empty()) out += ' ';
    out += CellName(m.cell) + "<>" + std::to_string(m.digit);
  }
  return out;
}

namespace {

// "A", "A or B", "A, B or C" (with "and" for `conjunction` "and").
std::string JoinNames(const std::vector<std::string>& names, std::string_view conjunction) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The conjunction goes before the last name only and a comma before the ones in between. A
    // single name gets neither, and an empty list gives an empty string.
    if (i > 0) out += i + 1 == names.size() ? " " + std::string(conjunction) + " " : ", ";
    out += names[i];
  }
  return out;
}

// Keeps the order of `cells`, so the finder that filled the step decides how they read.
std::string CellNames(const std::vector<std::uint8_t>& cells, std::string_view conjunction) {
  std::vector<std::string> names;
  names.reserve(cells.size());
  for (const std::uint8_t c : cells) names.push_back(CellName(c));
  return JoinNames(names, conjunction);
}

// Names the digits in ascending order whatever the technique: the set of 3 and 7 gives "3 and 7".
std::string DigitNames(DigitSet digits, std::string_view conjunction) {
  std::vector<std::string> names;
  for (int d = 1; d <= 9; ++d) {
    if (digits & DigitBit(d)) names.push_back(std::to_string(d));
  }
  return JoinNames(names, conjunction);
}

// The cells the eliminations touch, in order, each once.
std::vector<std::uint8_t> EliminatedCells(const Step& step) {
  std::vector<std::uint8_t> cells;
  for (const Move& m : step.eliminations) {
    // Compares with the last cell only, so eliminations must be grouped by cell for each to be
    // named once; the order SortMoves gives does that.
    if (cells.empty() || cells.back() != m.cell) cells.push_back(m.cell);
  }
  return cells;
}

// "3 is not in r5c7 or r5c8" when one digit goes, else "r5c7<>3 and r5c8<>4".
std::string Consequence(const Step& step) {
  // Returning here also protects the reads of eliminations[0] below.
  if (step.eliminations.empty()) return "nothing changes";
  bool oneDigit = true;
  for (const Move& m : step.eliminations)
    oneDigit = oneDigit && m.digit == step.eliminations[0].digit;
  // With one digit the cells alone tell the whole story; with several, each move has to be spelled
  // out to show which digit leaves which cell.
  if (oneDigit) {
    return std::to_string(step.eliminations[0].digit) + " is not in " +
           CellNames(EliminatedCells(step), "or");
  }
  std::vector<std::string> moves;
  for (const Move& m : step.eliminations) {
    moves.push_back(CellName(m.cell) + "<>" + std::to_string(m.digit));
  }
  return "the candidates go: " + JoinNames(moves, "and");
}

// Falls back to neutral words when the step lists fewer units than the sentence asks for, so a
// missing unit does not read past the end.
std::string Unit(const Step& step, std::size_t i) {
  return i < step.units.size() ? UnitName(step.units[i]) : std::string("its unit");
}

// Expects units of one kind in the range, because a single kind word, taken from the last of them,
// is put in the plural for all: row 2 and row 5 give "rows 2 and 5". The range is cut off at the
// end of the step's units.
std::string UnitsOfKind(const Step& step, std::size_t from, std::size_t count) {
  std::vector<std::string> names;
  std::string kind;
  for (std::size_t i = from; i < from + count && i < step.units.size(); ++i) {
    const std::string name = UnitName(step.units[i]);
    const std::size_t space = name.find(' ');
    kind = name.substr(0, space);
    names.push_back(name.substr(space + 1));
  }
  return kind + "s " + JoinNames(names, "and");
}

}  // namespace

// Relies on the finders filling a step in a fixed layout: the meaning of cells, units and
// placements depends on their position. Several cases read cells[0] or placements[0] unchecked, so
// a finder for those techniques must supply them.
std::string Sentence(const Step& step) {
  // Chains leave before the switch, so their techniques need no case in it.
  if (IsChaining(step.technique)) return ChainSentence(step);
  const std::string digit = DigitNames(step.digits, "and");
  const std::size_t size = step.cells.size();
  switch (step.technique) {
    case Technique::FullHouse:
      return CellName(step.cells[0]) + " is the last open cell of " + Unit(step, 0) +
             ", so it is " + digit + ".";
    case Technique::HiddenSingle:
      return "In " + Unit(step, 0) + ", " + digit + " can only go in " + CellName(step.cells[0]) +
             ".";
    case Technique::NakedSingle:
      return CellName(step.cells[0]) + " can only be " + digit + ".";
    case Technique::DirectPointing:
    case Technique::DirectClaiming:
      // Three units in a fixed order: the one where the digit is confined, the one it is confined
      // to, and the one where that forces the placement.
      return "In " + Unit(step, 0) + ", " + digit + " can only go in " + Unit(step, 1) +
             ", so in " + Unit(step, 2) + " it can only go in " +
             CellName(step.placements[0].cell) + ".";
    case Technique::DirectHiddenPair:
    case Technique::DirectHiddenTriple:
      // `digits` holds the hidden set itself, while the digit that gets placed is read from the
      // first placement.
      return "In " + Unit(step, 0) + ", " + digit + " can only go in " +
             CellNames(step.cells, "and") + ", so " + std::to_string(step.placements[0].digit) +
             " can only go in " + CellName(step.placements[0].cell) + ".";
    case Technique::Pointing:
    case Technique::Claiming:
      return "In " + Unit(step, 0) + ", " + digit + " can only go in " + Unit(step, 1) + ", so " +
             Consequence(step) + ".";
    case Technique::NakedPair:
    case Technique::NakedTriple:
    case Technique::NakedQuad:
      return "In " + Unit(step, 0) + ", " + CellNames(step.cells, "and") + " hold only " +
             DigitNames(step.digits, "and") + " between them, so " + Consequence(step) + ".";
    case Technique::HiddenPair:
    case Technique::HiddenTriple:
    case Technique::HiddenQuad:
      return "In " + Unit(step, 0) + ", " + digit + " can only go in " +
             CellNames(step.cells, "and") +
             ", so those cells hold nothing else: " + Consequence(step) + ".";
    case Technique::XWing:
    case Technique::Swordfish:
    case Technique::Jellyfish: {
      // The first half of the units confines the digit and the second half is where it must go. An
      // X-Wing on rows 2 and 5 and columns 3 and 7 has four units, so n is 2: units 0 and 1 give
      // "rows 2 and 5", units 2 and 3 "columns 3 and 7".
      const std::size_t n = step.units.size() / 2;
      return "In " + UnitsOfKind(step, 0, n) + ", " + digit + " can only go in " +
             UnitsOfKind(step, n, n) + ", so " + Consequence(step) + ".";
    }
    case Technique::XYWing:
    case Technique::XYZWing: {
      // The digit shared by the wings is not stored by itself, so it is read from the first
      // elimination.
      const int z = step.eliminations.empty() ? 0 : step.eliminations[0].digit;
      // In an XYZ-Wing the pivot, cells[0], can hold the shared digit too, so it is named along
      // with the wings; in an XY-Wing only the two wings can.
      const std::string wings = step.technique == Technique::XYZWing
                                    ? CellName(step.cells[0]) + ", " + CellName(step.cells[1]) +
                                          " or " + CellName(step.cells[2])
                                    : CellName(step.cells[1]) + " or " + CellName(step.cells[2]);
      return "Whichever digit " + CellName(step.cells[0]) + " takes, " + wings + " is " +
             std::to_string(z) + ", so " + Consequence(step) + ".";
    }
    case Technique::UniqueRectangle:
    case Technique::UniqueLoop:
      return "If " + CellNames(step.cells, "and") + " held only " +
             DigitNames(static_cast<DigitSet>(step.digits), "and") +
             ", the puzzle would have two solutions, so " + Consequence(step) + ".";
    case Technique::BivalueUniversalGrave:
      // Names at most the first two cells; the minimum keeps the range valid when the step has
      // only one.
      return "Without " + DigitNames(step.digits, "and") + " in " +
             CellNames(std::vector<std::uint8_t>(
                           step.cells.begin(),
                           step.cells.begin() +
                               static_cast<std::ptrdiff_t>(std::min<std::size_t>(size, 2))),
                       "and") +
             " every open cell would hold two candidates and the puzzle two solutions, so " +
             Consequence(step) + ".";
    case Technique::AlignedPairExclusion:
    case Technique::AlignedTripleExclusion: {
      // The base cells come first in `cells`, two for a pair and three for a triple. Any cells
      // after them are left out of the sentence.
      const std::size_t bases = step.technique == Technique::AlignedPairExclusion ? 2 : 3;
      const std::vector<std::uint8_t> baseCells(
          step.cells.begin(),
          step.cells.begin() + static_cast<std::ptrdiff_t>(std::min(bases, step.cells.size())));
      return "No digits for " + CellNames(baseCells, "and") +
             " may leave a cell that sees them all without a candidate, so " + Consequence(step) +
             ".";
    }
    default:
      // A technique without wording of its own still gets a readable line: its name followed by
      // its moves.
      return StepName(step) + ": " + Moves(step) + ".";
  }
}

// A placement in a cell that already has a value is skipped, so applying a step never overwrites a
// digit. Placements go in before the eliminations.
void Apply(Candidates& candidates, const Step& step) {
  for (const Move& m : step.placements) {
    if (candidates.Value(m.cell) == 0) candidates.Place(m.cell, m.digit);
  }
  for (const Move& m : step.eliminations) candidates.Eliminate(m.cell, m.digit);
}

}  // namespace quorvel::logic
