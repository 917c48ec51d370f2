// SPDX-License-Identifier: MIT
#include "logic/step.h"

#include <array>
#include <cstddef>

#include "logic/chaining.h"

namespace quorvel::logic {

namespace {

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

constexpr std::array<std::string_view, 5> kNesting{
    "", " (+)", " (+ Forcing Chains)", " (+ Multiple Forcing Chains)",
    " (+ Dynamic Forcing Chains)"};

}  // namespace

std::string_view TechniqueName(Technique technique) {
  return kNames[static_cast<std::size_t>(technique)];
}

std::string CellName(int cell) {
  std::string name = "r0c0";
  name[1] = static_cast<char>('1' + RowOfCell(cell));
  name[3] = static_cast<char>('1' + ColumnOfCell(cell));
  return name;
}

std::string UnitName(int unit) {
  static constexpr std::array<std::string_view, 3> kKinds{"box ", "row ", "column "};
  return std::string(kKinds[static_cast<std::size_t>(unit / 9)]) + std::to_string(unit % 9 + 1);
}

std::string FormatDifficulty(int tenths) {
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string StepName(const Step& step) {
  std::string name(TechniqueName(step.technique));
  switch (step.technique) {
    case Technique::UniqueRectangle:
    case Technique::UniqueLoop:
    case Technique::BivalueUniversalGrave:
      if (step.variant > 0) name += " type " + std::to_string(step.variant);
      break;
    case Technique::DynamicCellForcingChains:
    case Technique::DynamicRegionForcingChains:
    case Technique::DynamicContradictionForcingChains:
    case Technique::DynamicDoubleForcingChains:
      if (step.variant > 0 && step.variant < static_cast<int>(kNesting.size())) {
        name += kNesting[static_cast<std::size_t>(step.variant)];
      }
      break;
    default:
      break;
  }
  return name;
}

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

std::string Sentence(const Step& step) {
  if (IsChaining(step.technique)) return ChainSentence(step);
  return StepName(step) + ": " + Moves(step) + ".";
}

void Apply(Candidates& candidates, const Step& step) {
  for (const Move& m : step.placements) {
    if (candidates.Value(m.cell) == 0) candidates.Place(m.cell, m.digit);
  }
  for (const Move& m : step.eliminations) candidates.Eliminate(m.cell, m.digit);
}

}  // namespace quorvel::logic
