// SPDX-License-Identifier: MIT
#include "logic/finder.h"

namespace quorvel::logic {

void FindFullHouses(const Candidates&, FindMode, std::vector<Step>&) {}
void FindHiddenSingles(const Candidates&, FindMode, std::vector<Step>&) {}
void FindDirectLocking(const Candidates&, FindMode, std::vector<Step>&) {}
void FindDirectHiddenPairs(const Candidates&, FindMode, std::vector<Step>&) {}
void FindNakedSingles(const Candidates&, FindMode, std::vector<Step>&) {}
void FindDirectHiddenTriples(const Candidates&, FindMode, std::vector<Step>&) {}
void FindLocking(const Candidates&, FindMode, std::vector<Step>&) {}
void FindNakedPairs(const Candidates&, FindMode, std::vector<Step>&) {}
void FindXWings(const Candidates&, FindMode, std::vector<Step>&) {}
void FindHiddenPairs(const Candidates&, FindMode, std::vector<Step>&) {}
void FindNakedTriples(const Candidates&, FindMode, std::vector<Step>&) {}
void FindSwordfish(const Candidates&, FindMode, std::vector<Step>&) {}
void FindHiddenTriples(const Candidates&, FindMode, std::vector<Step>&) {}
void FindXYWings(const Candidates&, FindMode, std::vector<Step>&) {}
void FindXYZWings(const Candidates&, FindMode, std::vector<Step>&) {}
void FindUniqueLoops(const Candidates&, FindMode, std::vector<Step>&) {}
void FindNakedQuads(const Candidates&, FindMode, std::vector<Step>&) {}
void FindJellyfish(const Candidates&, FindMode, std::vector<Step>&) {}
void FindHiddenQuads(const Candidates&, FindMode, std::vector<Step>&) {}
void FindBivalueUniversalGrave(const Candidates&, FindMode, std::vector<Step>&) {}
void FindAlignedPairExclusion(const Candidates&, FindMode, std::vector<Step>&) {}
void FindAlignedTripleExclusion(const Candidates&, FindMode, std::vector<Step>&) {}

}  // namespace quorvel::logic
