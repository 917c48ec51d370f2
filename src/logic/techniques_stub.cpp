// SPDX-License-Identifier: MIT
#include "logic/finder.h"

namespace quorvel::logic {

void FindUniqueLoops(const Candidates&, FindMode, std::vector<Step>&) {}
void FindBivalueUniversalGrave(const Candidates&, FindMode, std::vector<Step>&) {}
void FindAlignedPairExclusion(const Candidates&, FindMode, std::vector<Step>&) {}
void FindAlignedTripleExclusion(const Candidates&, FindMode, std::vector<Step>&) {}

}  // namespace quorvel::logic
