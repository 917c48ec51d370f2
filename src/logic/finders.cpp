// SPDX-License-Identifier: MIT
// The order in which the path driver asks the finders.
#include <array>

#include "logic/chaining.h"
#include "logic/finder.h"

namespace quorvel::logic {

namespace {

constexpr std::array kFinders{
    FinderEntry{Technique::FullHouse, FindFullHouses},
    FinderEntry{Technique::HiddenSingle, FindHiddenSingles},
    FinderEntry{Technique::DirectPointing, FindDirectLocking},
    FinderEntry{Technique::DirectHiddenPair, FindDirectHiddenPairs},
    FinderEntry{Technique::NakedSingle, FindNakedSingles},
    FinderEntry{Technique::DirectHiddenTriple, FindDirectHiddenTriples},
    FinderEntry{Technique::Pointing, FindLocking},
    FinderEntry{Technique::NakedPair, FindNakedPairs},
    FinderEntry{Technique::XWing, FindXWings},
    FinderEntry{Technique::HiddenPair, FindHiddenPairs},
    FinderEntry{Technique::NakedTriple, FindNakedTriples},
    FinderEntry{Technique::Swordfish, FindSwordfish},
    FinderEntry{Technique::HiddenTriple, FindHiddenTriples},
    FinderEntry{Technique::XYWing, FindXYWings},
    FinderEntry{Technique::XYZWing, FindXYZWings},
    FinderEntry{Technique::UniqueRectangle, FindUniqueLoops},
    FinderEntry{Technique::NakedQuad, FindNakedQuads},
    FinderEntry{Technique::Jellyfish, FindJellyfish},
    FinderEntry{Technique::HiddenQuad, FindHiddenQuads},
    FinderEntry{Technique::BivalueUniversalGrave, FindBivalueUniversalGrave},
    FinderEntry{Technique::AlignedPairExclusion, FindAlignedPairExclusion},
    FinderEntry{Technique::BidirectionalXCycle, FindCycleAndForcingChains},
    FinderEntry{Technique::AlignedTripleExclusion, FindAlignedTripleExclusion},
    FinderEntry{Technique::NishioForcingChain, FindNishioChains},
    FinderEntry{Technique::CellForcingChains, FindMultipleChains},
    FinderEntry{Technique::DynamicCellForcingChains, FindDynamicChains},
    FinderEntry{Technique::DynamicContradictionForcingChains, FindDynamicPlusChains},
    FinderEntry{Technique::DynamicDoubleForcingChains, FindNestedChains1},
    FinderEntry{Technique::DynamicDoubleForcingChains, FindNestedChains2},
    FinderEntry{Technique::DynamicDoubleForcingChains, FindNestedChains3},
    FinderEntry{Technique::DynamicDoubleForcingChains, FindNestedChains4},
};

}  // namespace

std::span<const FinderEntry> Finders() {
  return kFinders;
}

}  // namespace quorvel::logic
