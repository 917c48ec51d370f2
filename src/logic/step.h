// SPDX-License-Identifier: MIT
// One solving step as a value: the technique, its difficulty on Sudoku Explainer's scale, the
// placements and eliminations it makes, and what justifies it.
//
// Conventions: cells are grid positions 0..80 and units 0..26 as in candidates.h; digits 1..9.
// Difficulties are whole tenths (23 is 2.3), so that ratings compare exactly. The moves are
// written `r4c6=7` for a placement and `r5c1<>3` for an elimination, separated by spaces, rows
// and columns counted from 1; boxes are named b1..b9 and units "row 5", "column 3", "box 4".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "logic/candidates.h"

namespace quorvel::logic {

// Every technique the engine knows, in the order the path driver tries their finders (which is
// the order of their base ratings, with the exceptions Sudoku Explainer makes: naked single 2.3
// after the direct hidden pair 2.0, unique loops before the naked quad).
enum class Technique : std::uint8_t {
  FullHouse,              // 1.0: the last open cell of a unit
  HiddenSingle,           // 1.2 in a box, 1.5 in a row or column
  DirectPointing,         // 1.7: a box's digit locked in a line gives a hidden single
  DirectClaiming,         // 1.9: a line's digit locked in a box gives a hidden single
  DirectHiddenPair,       // 2.0
  NakedSingle,            // 2.3
  DirectHiddenTriple,     // 2.5
  Pointing,               // 2.6
  Claiming,               // 2.8
  NakedPair,              // 3.0
  XWing,                  // 3.2
  HiddenPair,             // 3.4
  NakedTriple,            // 3.6
  Swordfish,              // 3.8
  HiddenTriple,           // 4.0
  XYWing,                 // 4.2
  XYZWing,                // 4.4
  UniqueRectangle,        // 4.5 and up; variant: type 1..4
  UniqueLoop,             // 4.6 and up; variant: type 1..4
  NakedQuad,              // 5.0
  Jellyfish,              // 5.2
  HiddenQuad,             // 5.4
  BivalueUniversalGrave,  // 5.6 to 6.0 and up; variant: type 1..4
  AlignedPairExclusion,   // 6.2
  // The chaining techniques (chaining.h).
  BidirectionalXCycle,                // 6.5 and up
  BidirectionalYCycle,                // 6.5 and up
  ForcingXChain,                      // 6.6 and up
  ForcingChain,                       // 6.6 and up
  BidirectionalCycle,                 // 7.0 and up
  AlignedTripleExclusion,             // 7.5
  NishioForcingChain,                 // 7.5 and up
  CellForcingChains,                  // 8.0 and up (multiple forcing chains from a cell)
  RegionForcingChains,                // 8.0 and up (multiple forcing chains from a unit)
  DynamicCellForcingChains,           // 8.5 and up; nesting as below
  DynamicRegionForcingChains,         // 8.5 and up
  DynamicContradictionForcingChains,  // 8.5 and up
  DynamicDoubleForcingChains,         // 8.5 and up
};

inline constexpr int kTechniques = static_cast<int>(Technique::DynamicDoubleForcingChains) + 1;

// Sudoku Explainer's name of the technique ("Hidden Single", "X-Wing", "Forcing Chain"...).
std::string_view TechniqueName(Technique technique);
// Whether the technique's finder belongs to the chaining finders of chaining.h.
// (The aligned triple exclusion sits among them in the path's order but is found in
// exclusion.cpp.)
constexpr bool IsChaining(Technique technique) {
  return technique >= Technique::BidirectionalXCycle &&
         technique != Technique::AlignedTripleExclusion;
}

struct Move {
  std::uint8_t cell = 0;
  std::uint8_t digit = 0;
  bool operator==(const Move&) const = default;
};

// One link of a chain: the candidate `digit` of `cell` is on (true) or off. `branch` numbers the
// chains of a step with several (a cell's candidates, a unit's places; 0 for a single chain);
// `parent` is the index in `links` of the link that implies this one, or -1 for a branch's start.
struct Link {
  std::uint8_t cell = 0;
  std::uint8_t digit = 0;
  bool on = false;
  std::uint8_t branch = 0;
  std::int16_t parent = -1;
  bool operator==(const Link&) const = default;
};

struct Step {
  Technique technique = Technique::FullHouse;
  int difficulty = 0;  // tenths
  // The technique's kind where it has several: unique rectangle, loop and grave type 1..4; for
  // the dynamic forcing chains the nesting level (0 none, 1 "(+)", 2 "(+ Forcing Chains)",
  // 3 "(+ Multiple Forcing Chains)", 4 "(+ Dynamic Forcing Chains)", 5 "(+ Dynamic Forcing Chains
  // (+ Forcing Chains))").
  int variant = 0;
  std::vector<Move> placements;
  std::vector<Move> eliminations;
  // What justifies the step: the digits it is about (a unique loop's two), the cells that make
  // the pattern (in the order the sentence names them; a loop's in loop order), the units it
  // works in (the first is the one the sentence starts from), and for a chain its links in order.
  DigitSet digits = 0;
  std::vector<std::uint8_t> cells;
  std::vector<std::uint8_t> units;
  std::vector<Link> links;
  // For a chain, its complexity: the distinct candidates of its chains, with those of the chains
  // nested in them (what its length adds to its rating comes from it).
  int complexity = 0;

  bool operator==(const Step&) const = default;
};

// "r4c6", "row 5", "column 3", "box 4".
std::string CellName(int cell);
std::string UnitName(int unit);
// "4.5" for 45.
std::string FormatDifficulty(int tenths);
// The step's name: the technique's, with the type where it has one ("Unique Rectangle type 2").
std::string StepName(const Step& step);
// The moves in the usual notation: placements first, then eliminations in cell order.
std::string Moves(const Step& step);
// One sentence a person can follow, e.g. "In row 5, 3 can only go in box 4, so it is not in r5c7,
// r5c8 or r5c9."
std::string Sentence(const Step& step);

// Applies the step's placements and eliminations.
void Apply(Candidates& candidates, const Step& step);

}  // namespace quorvel::logic
