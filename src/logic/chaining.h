// SPDX-License-Identifier: MIT
// The chaining finders, called by the path driver after the aligned pair exclusion, in this
// order (each a Finder of finder.h):
//   FindCycleAndForcingChains  X- and Y-cycles, forcing X-chains, forcing chains, bidirectional
//                              cycles (6.5 and up), the easiest first
//   (the aligned triple exclusion, 7.5, of finder.h)
//   FindNishioChains           Nishio forcing chains (7.5 and up)
//   FindMultipleChains         cell and region forcing chains (8.0 and up)
//   FindDynamicChains          dynamic forcing chains (8.5 and up)
//   FindDynamicPlusChains      dynamic forcing chains (+) (9.0 and up)
//   FindNestedChains1..4       nested forcing chains, one nesting level each
// A chain's length adds to its base rating: 0.1 each time (length - 2) passes 4, 6, 8, 12, 16,
// 24, 32, 48, 64, ... (ChainLengthBonus). ChainSentence says a chaining step in words.
#pragma once

#include <string>
#include <vector>

#include "logic/candidates.h"
#include "logic/finder.h"
#include "logic/step.h"

namespace quorvel::logic {

void FindCycleAndForcingChains(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindNishioChains(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindMultipleChains(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindDynamicChains(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindDynamicPlusChains(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindNestedChains1(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindNestedChains2(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindNestedChains3(const Candidates& c, FindMode mode, std::vector<Step>& steps);
void FindNestedChains4(const Candidates& c, FindMode mode, std::vector<Step>& steps);

// The finders above as they run at one position with what they share there (the grid's
// implications and graphs, chain::PositionCache, kept by the path driver for each position): the
// same steps.
void FindCycleAndForcingChainsAt(chain::PositionCache& cache, FindMode mode,
                                 std::vector<Step>& steps);
void FindNishioChainsAt(chain::PositionCache& cache, FindMode mode, std::vector<Step>& steps);
void FindMultipleChainsAt(chain::PositionCache& cache, FindMode mode, std::vector<Step>& steps);
void FindDynamicChainsAt(chain::PositionCache& cache, FindMode mode, std::vector<Step>& steps);
void FindDynamicPlusChainsAt(chain::PositionCache& cache, FindMode mode, std::vector<Step>& steps);
void FindNestedChains1At(chain::PositionCache& cache, FindMode mode, std::vector<Step>& steps);
void FindNestedChains2At(chain::PositionCache& cache, FindMode mode, std::vector<Step>& steps);
void FindNestedChains3At(chain::PositionCache& cache, FindMode mode, std::vector<Step>& steps);
void FindNestedChains4At(chain::PositionCache& cache, FindMode mode, std::vector<Step>& steps);
// The form of `find` that takes a cache (its entry's in Finders()), or nullptr when it has none.
CachedFinder CachedFinderOf(Finder find);

// The tenths a chain of `length` links adds to its base rating.
constexpr int ChainLengthBonus(int length) {
  int bonus = 0;
  int ceiling = 4;
  bool even = false;  // the steps go 4, 6, 8, 12, 16, 24, 32, ...
  while (length - 2 > ceiling) {
    ++bonus;
    ceiling = even ? ceiling * 4 / 3 : ceiling * 3 / 2;
    even = !even;
  }
  return bonus;
}

// The sentence of a chaining step (Sentence of step.h hands chaining techniques here).
std::string ChainSentence(const Step& step);

}  // namespace quorvel::logic
