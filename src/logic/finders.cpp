// SPDX-License-Identifier: MIT
// The order in which the path driver asks the finders.
#include <algorithm>
#include <array>

#include "logic/chaining.h"
#include "logic/finder.h"

namespace quorvel::logic {

namespace {

// Lists the finders in the order they are tried, each under the technique it reports first. The
// driver takes the first step it is offered, so moving an entry can change both the path and the
// rating of a puzzle. Entries with a third member also have a form that works on a shared position
// cache; in the others that member stays null, and callers fall back to the plain finder. Finders
// hands out the whole table, and CachedFinderOf looks up the cached form of a single finder.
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
    FinderEntry{Technique::BidirectionalXCycle, FindCycleAndForcingChains,
                FindCycleAndForcingChainsAt},
    FinderEntry{Technique::AlignedTripleExclusion, FindAlignedTripleExclusion},
    FinderEntry{Technique::NishioForcingChain, FindNishioChains, FindNishioChainsAt},
    FinderEntry{Technique::CellForcingChains, FindMultipleChains, FindMultipleChainsAt},
    FinderEntry{Technique::DynamicCellForcingChains, FindDynamicChains, FindDynamicChainsAt},
    FinderEntry{Technique::DynamicContradictionForcingChains, FindDynamicPlusChains,
                FindDynamicPlusChainsAt},
    FinderEntry{Technique::DynamicDoubleForcingChains, FindNestedChains1, FindNestedChains1At},
    FinderEntry{Technique::DynamicDoubleForcingChains, FindNestedChains2, FindNestedChains2At},
    FinderEntry{Technique::DynamicDoubleForcingChains, FindNestedChains3, FindNestedChains3At},
    FinderEntry{Technique::DynamicDoubleForcingChains, FindNestedChains4, FindNestedChains4At},
};

}  // namespace

// The span points into a constant with static storage, so callers may keep it for as long as the
// program runs.
std::span<const FinderEntry> Finders() {
  return kFinders;
}

// Matches on the function pointer, since the technique does not identify an entry:
// DynamicDoubleForcingChains stands for four finders. The result is null both for a finder that is
// not in the table and for one without a cached form, such as FindFullHouses.
CachedFinder CachedFinderOf(Finder find) {
  const auto* const it = std::find_if(kFinders.begin(), kFinders.end(),
                                      [&](const FinderEntry& entry) { return entry.find == find; });
  return it == kFinders.end() ? nullptr : it->atPosition;
}

}  // namespace quorvel::logic
