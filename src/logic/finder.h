// SPDX-License-Identifier: MIT
// How a technique finder is called and reports its steps, and the order in which the path driver
// asks them.
//
// Conventions: a finder reads the candidates and appends the steps it finds to `steps`, in the
// order Sudoku Explainer would report them (its first step is the one the path takes). With
// FindMode::First it may stop after the first step; with FindMode::All it reports every step it
// finds (a front end's list of hints, the tests). A finder keeps no state between calls and never
// changes the candidates it is given.
#pragma once

#include <span>
#include <vector>

#include "logic/candidates.h"
#include "logic/step.h"

namespace quorvel::logic {

enum class FindMode : std::uint8_t { First, All };

using Finder = void (*)(const Candidates& candidates, FindMode mode, std::vector<Step>& steps);

namespace chain {
class PositionCache;
}
// A chaining finder's form at one position, with what the finders share there (chaining.h).
using CachedFinder = void (*)(chain::PositionCache& cache, FindMode mode, std::vector<Step>& steps);

struct FinderEntry {
  Technique technique;  // the (first) technique it reports
  Finder find;
  CachedFinder atPosition = nullptr;  // the same finder on a position's cache, where it has one
};

// Every finder in the order the path driver asks them: the first that reports a step gives the
// next step. The chaining finders (chaining.h) take their place after the aligned pair exclusion,
// with the aligned triple exclusion between the cycles and Nishio chains.
std::span<const FinderEntry> Finders();

// The finders one by one (techniques.cpp and the files beside it).
void FindFullHouses(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindHiddenSingles(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindDirectLocking(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindDirectHiddenPairs(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindNakedSingles(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindDirectHiddenTriples(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindLocking(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindNakedPairs(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindXWings(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindHiddenPairs(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindNakedTriples(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindSwordfish(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindHiddenTriples(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindXYWings(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindXYZWings(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindUniqueLoops(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindNakedQuads(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindJellyfish(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindHiddenQuads(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindBivalueUniversalGrave(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindAlignedPairExclusion(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindAlignedTripleExclusion(const Candidates& c, FindMode mode, std::vector<Step>& steps);

}  // namespace quorvel::logic
