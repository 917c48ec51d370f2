// SPDX-License-Identifier: MIT
// The chaining finders until they are written: each reports nothing, so the path driver goes on
// to the next finder and a puzzle that needs chains ends Unfinished.
#include "logic/chaining.h"

namespace quorvel::logic {

static_assert(ChainLengthBonus(6) == 0 && ChainLengthBonus(7) == 1 && ChainLengthBonus(8) == 1);
static_assert(ChainLengthBonus(9) == 2 && ChainLengthBonus(10) == 2 && ChainLengthBonus(11) == 3);
static_assert(ChainLengthBonus(14) == 3 && ChainLengthBonus(15) == 4 && ChainLengthBonus(19) == 5);

void FindCycleAndForcingChains(const Candidates&, FindMode, std::vector<Step>&) {}
void FindNishioChains(const Candidates&, FindMode, std::vector<Step>&) {}
void FindMultipleChains(const Candidates&, FindMode, std::vector<Step>&) {}
void FindDynamicChains(const Candidates&, FindMode, std::vector<Step>&) {}
void FindDynamicPlusChains(const Candidates&, FindMode, std::vector<Step>&) {}
void FindNestedChains1(const Candidates&, FindMode, std::vector<Step>&) {}
void FindNestedChains2(const Candidates&, FindMode, std::vector<Step>&) {}
void FindNestedChains3(const Candidates&, FindMode, std::vector<Step>&) {}
void FindNestedChains4(const Candidates&, FindMode, std::vector<Step>&) {}

std::string ChainSentence(const Step& step) {
  return StepName(step) + ": " + Moves(step) + ".";
}

}  // namespace quorvel::logic
