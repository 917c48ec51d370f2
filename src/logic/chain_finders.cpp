// SPDX-License-Identifier: MIT
// The chaining finders. Each collects every step of its level, as Sudoku Explainer does, and
// reports them easiest first: by difficulty (computed in doubles the way that program adds its
// tenths, so that equal-looking ratings compare alike), then by complexity (the distinct
// candidates of the chains), then by kind, then in the order found. With FindMode::First only
// the best so far is kept, and its links are built only when it takes the lead.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <deque>
#include <iterator>
#include <optional>
#include <span>
#include <string>

#include "logic/chain_search.h"
#include "logic/chaining.h"
#include "logic/finder_support.h"

namespace quorvel::logic {

static_assert(ChainLengthBonus(6) == 0 && ChainLengthBonus(7) == 1 && ChainLengthBonus(8) == 1);
static_assert(ChainLengthBonus(9) == 2 && ChainLengthBonus(10) == 2 && ChainLengthBonus(11) == 3);
static_assert(ChainLengthBonus(14) == 3 && ChainLengthBonus(15) == 4 && ChainLengthBonus(19) == 5);

namespace {

using chain::Arena;
using chain::KeyOf;
using chain::Node;
using chain::NodeSet;

std::size_t U(int i) {
  return static_cast<std::size_t>(i);
}

// The rating as Sudoku Explainer computes it: the base plus 0.1 added once per length step.
double SortDifficulty(int baseTenths, int complexity) {
  double added = 0.0;
  for (int i = ChainLengthBonus(complexity); i > 0; --i) added += 0.1;
  return baseTenths / 10.0 + added;
}

struct Meta {
  Technique technique = Technique::ForcingChain;
  int baseTenths = 0;
  int variant = 0;
  int complexity = 0;
  int sortKey = 0;
  double difficulty = 0.0;
  // The place in Sudoku Explainer's order of discovery, which breaks the remaining ties.
  std::uint64_t rank = 0;
};

Meta MetaOf(Technique technique, int baseTenths, int complexity, int sortKey) {
  Meta meta;
  meta.technique = technique;
  meta.baseTenths = baseTenths;
  meta.complexity = complexity;
  meta.sortKey = sortKey;
  return meta;
}

bool Before(const Meta& a, const Meta& b) {
  if (a.difficulty != b.difficulty) return a.difficulty < b.difficulty;
  if (a.complexity != b.complexity) return a.complexity < b.complexity;
  if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
  return a.rank < b.rank;
}

// What a conclusion on `node` does: an "on" node places its digit (worth it when the cell has
// another candidate), an "off" node removes it.
bool Conclude(const Candidates& c, const Node& node, Step& step) {
  if (node.on) {
    if (DigitCount(c.Of(node.cell)) < 2 || !c.Has(node.cell, node.digit)) return false;
    step.placements.push_back({node.cell, node.digit});
  } else {
    if (!c.Has(node.cell, node.digit)) return false;
    step.eliminations.push_back({node.cell, node.digit});
  }
  step.digits = static_cast<DigitSet>(step.digits | DigitBit(node.digit));
  return true;
}

// The links of the chains to `targets`, one branch each, every branch in the order its nodes were
// found; a link's parent is the link of its node's first parent within the branch.
std::vector<Link> LinksOf(Arena& arena, const std::vector<int>& targets) {
  std::vector<Link> links;
  for (std::size_t b = 0; b < targets.size(); ++b) {
    std::vector<int> nodes = arena.Ancestors(targets[b]);
    std::sort(nodes.begin(), nodes.end());
    const std::size_t begin = links.size();
    for (const int id : nodes) {
      const Node& n = arena.At(id);
      Link link;
      link.cell = n.cell;
      link.digit = n.digit;
      link.on = n.on;
      link.branch = static_cast<std::uint8_t>(b);
      links.push_back(link);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const int parent = arena.FirstParent(nodes[i]);
      if (parent < 0) continue;
      const Node& p = arena.At(parent);
      for (std::size_t j = begin; j < links.size(); ++j) {
        if (links[j].cell == p.cell && links[j].digit == p.digit && links[j].on == p.on) {
          links[begin + i].parent = static_cast<std::int16_t>(j);
          break;
        }
      }
    }
  }
  return links;
}

// Collects the steps of one finder: all of them (sorted, those with the same moves once), or the
// best one.
class Collector {
 public:
  Collector(Arena& arena, FindMode mode) : arena_(arena), mode_(mode) {}

  // Offers a step whose chains end at `targets`; `step` has its moves and pattern filled.
  void Offer(Meta meta, Step step, const std::vector<int>& targets) {
    meta.difficulty = SortDifficulty(meta.baseTenths, meta.complexity);
    if (meta.rank == 0) meta.rank = ++order_;
    if (mode_ == FindMode::First && best_ && !Before(meta, best_->meta)) return;
    step.technique = meta.technique;
    step.difficulty = meta.baseTenths + ChainLengthBonus(meta.complexity);
    step.variant = meta.variant;
    step.complexity = meta.complexity;
    step.links = LinksOf(arena_, targets);
    detail::SortMoves(step.eliminations);
    if (mode_ == FindMode::First) {
      best_ = Entry{meta, std::move(step)};
      ++changes_;
    } else {
      all_.push_back(Entry{meta, std::move(step)});
    }
  }

  void Emit(std::vector<Step>& steps) {
    if (mode_ == FindMode::First) {
      if (best_) steps.push_back(std::move(best_->step));
      return;
    }
    std::stable_sort(all_.begin(), all_.end(),
                     [](const Entry& a, const Entry& b) { return Before(a.meta, b.meta); });
    std::vector<Step> kept;
    for (Entry& e : all_) {
      const bool seen = std::any_of(kept.begin(), kept.end(), [&](const Step& s) {
        return s.placements == e.step.placements && s.eliminations == e.step.eliminations;
      });
      if (!seen) kept.push_back(std::move(e.step));
    }
    for (Step& s : kept) steps.push_back(std::move(s));
  }

  Arena& arena() { return arena_; }

  // The largest complexity a step of this base and kind could have and still come first (found
  // earlier in Sudoku Explainer's order, it wins a tie).
  int Limit(int baseTenths, int sortKey) const {
    if (mode_ == FindMode::All || !best_) return kNoLimit;
    int complexity = 0;
    while (complexity < kNoLimit) {
      Meta next = MetaOf(Technique::ForcingChain, baseTenths, complexity + 1, sortKey);
      next.difficulty = SortDifficulty(baseTenths, complexity + 1);
      if (Before(best_->meta, next)) break;
      ++complexity;
    }
    return complexity;
  }

  static constexpr int kNoLimit = 1 << 16;

  // Limit, kept until the best step changes (asked for each start and each step offered).
  int KeptLimit(int baseTenths, int sortKey) {
    Kept& kept = kept_[static_cast<std::size_t>(sortKey) % kept_.size()];
    if (kept.changes != changes_ || kept.baseTenths != baseTenths || kept.sortKey != sortKey) {
      kept = {changes_, baseTenths, sortKey, Limit(baseTenths, sortKey)};
    }
    return kept.limit;
  }

 private:
  struct Kept {
    std::uint64_t changes = ~std::uint64_t{0};
    int baseTenths = 0;
    int sortKey = 0;
    int limit = 0;
  };
  std::array<Kept, 8> kept_{};
  std::uint64_t changes_ = 0;  // how many times the best step changed
  struct Entry {
    Meta meta;
    Step step;
  };
  Arena& arena_;
  FindMode mode_;
  std::uint64_t order_ = 0;
  std::optional<Entry> best_;
  std::vector<Entry> all_;
};

// ---- Cycles and forcing chains ---------------------------------------------------------------

struct UnaryPass {
  chain::Rules rules;
  Technique cycle;
  Technique forcing;
  int cycleBase;
  int forcingBase;
  int sortKey;
};

void OfferCycle(const Candidates& c, Collector& out, const UnaryPass& pass, int dstOn,
                std::uint64_t rank) {
  Arena& arena = out.arena();
  Step step;
  CellSet chainCells;
  for (int p = dstOn; arena.FirstParent(p) >= 0; p = arena.FirstParent(p)) {
    const int cell = arena.At(p).cell;
    if (!chainCells.Has(cell)) step.cells.push_back(static_cast<std::uint8_t>(cell));
    chainCells.Add(cell);
  }
  std::array<CellSet, 9> forward{};
  std::array<CellSet, 9> backward{};
  for (int p = dstOn; arena.FirstParent(p) >= 0; p = arena.FirstParent(p)) {
    const Node& n = arena.At(p);
    const CellSet seen = (detail::PeersOf(n.cell) & c.CellsOf(n.digit)).Minus(chainCells);
    (n.on ? forward : backward)[U(n.digit - 1)] |= seen;
    step.digits = static_cast<DigitSet>(step.digits | DigitBit(n.digit));
  }
  for (int d = 1; d <= 9; ++d) {
    detail::EliminateFrom(forward[U(d - 1)] & backward[U(d - 1)], d, step.eliminations);
  }
  if (step.eliminations.empty()) return;
  Meta meta = MetaOf(pass.cycle, pass.cycleBase, arena.AncestorCount(dstOn), pass.sortKey);
  meta.rank = rank;
  out.Offer(meta, std::move(step), {dstOn});
}

void OfferForcing(const Candidates& c, Collector& out, const UnaryPass& pass, int target,
                  std::uint64_t rank) {
  Arena& arena = out.arena();
  Step step;
  if (!Conclude(c, arena.At(target), step)) return;
  step.cells.push_back(arena.At(target).cell);
  Meta meta = MetaOf(pass.forcing, pass.forcingBase, arena.AncestorCount(target), pass.sortKey);
  meta.rank = rank;
  out.Offer(meta, std::move(step), {target});
}

// ---- Multiple, Nishio and dynamic forcing chains ---------------------------------------------

struct Level {
  bool multiple;
  bool dynamic;
  bool nishio;
  int level;
};

int BaseTenths(const Level& l) {
  if (l.level >= 2) return 95 + 5 * (l.level - 2);
  if (l.level > 0) return 85 + 5 * l.level;
  if (l.nishio) return 75;
  if (l.dynamic) return 85;
  return 80;
}

struct Outcome {
  chain::NodeList set;
  std::optional<std::pair<int, int>> absurd;
};

class MultipleSearch {
 public:
  MultipleSearch(chain::PositionCache& cache, Level level, FindMode mode)
      : cache_(cache), c_(cache.Grid()), links_(cache.Links()), level_(level), out_(arena_, mode) {
    mode_.y = !level.nishio;
    mode_.dynamic = level.dynamic;
    mode_.level = level.level;
    // The outcomes kept hold some hundreds of nodes each.
    arena_.Reserve(std::size_t{1} << 15);
  }

  void Run(std::vector<Step>& steps) {
    CellSet open = c_.OpenCells();
    while (!open.Empty()) {
      const int cell = open.PopFirst();
      const int count = DigitCount(c_.Of(cell));
      if ((count > 2 || (count > 1 && level_.dynamic)) && MayOffer(cell, count)) Cell(cell, count);
    }
    out_.Emit(steps);
  }

 private:
  Outcome& OnOutcome(int cell, int digit) {
    int& slot = onIndex_[U(cell * 9 + digit - 1)];
    if (slot < 0) {
      work_.Clear();
      work_.Insert(arena_, arena_.Add(cell, digit, true, {}));
      const auto absurd = chain::Propagate(arena_, c_, links_, mode_, work_, buffers_);
      slot = static_cast<int>(on_.size());
      on_.push_back(Outcome{chain::NodeList(work_), absurd});
    }
    return on_[U(slot)];
  }

  const chain::Reach& QuickReach(int cell, int digit, bool on) {
    int& slot = reachIndex_[U((cell * 9 + digit - 1) * 2 + (on ? 1 : 0))];
    if (!mode_.dynamic) {
      // A static search reaches what the grid's graph does.
      return cache_.ClosureOf(chain::Rules{mode_.y, true}).ReachFrom(KeyOf(cell, digit, on));
    }
    if (slot < 0) {
      slot = static_cast<int>(reaches_.size());
      reaches_.push_back(chain::ReachOf(c_, links_, cell, digit, on, mode_));
    }
    return reaches_[U(slot)];
  }

  // Whether the candidates that every reach of `reaches` holds could give a step (an absurd reach
  // bounds nothing).
  static bool MayShare(std::span<const chain::Reach* const> reaches) {
    chain::Reach common = *reaches.front();
    for (const chain::Reach* r : reaches) {
      if (r->absurd) return true;
      for (std::size_t d = 0; d < 9; ++d) {
        common.on[d] &= r->on[d];
        common.off[d] &= r->off[d];
      }
    }
    return chain::AnyCell(common.on) || chain::AnyCell(common.off);
  }

  // Whether Cell(cell, count) could offer a step, by the reaches of its searches: when not, those
  // searches are spared. The reaches bound the searches of level 0 only, and are not asked for
  // the dynamic ones with both rules: most of their candidates meet a contradiction, where a
  // reach bounds nothing, so that the walks would cost more than they spare.
  bool MayOffer(int cell, int count) {
    if (mode_.level > 0 || (mode_.dynamic && mode_.y)) return true;
    const bool doContradiction = level_.dynamic || level_.nishio;
    const bool doDouble = count >= 3 && !level_.nishio && level_.dynamic;
    const bool doCell = !level_.nishio && (count == 2 || (level_.multiple && count > 2));
    std::array<const chain::Reach*, 9> cellReaches{};
    std::size_t cellCount = 0;
    for (DigitSet s = c_.Of(cell); s != 0; s = static_cast<DigitSet>(s & (s - 1))) {
      const int digit = FirstDigit(s);
      const chain::Reach& on = QuickReach(cell, digit, true);
      if (on.absurd) return true;
      if (doContradiction || doDouble) {
        const chain::Reach& off = QuickReach(cell, digit, false);
        if (off.absurd) return true;
        if (doDouble && (chain::Meet(on.on, off.on) || chain::Meet(on.off, off.off))) return true;
      }
      cellReaches[cellCount++] = &on;
      if (level_.nishio) continue;
      for (const int unit : kCellUnits[static_cast<std::size_t>(cell)]) {
        CellSet places = c_.CellsOf(digit) & detail::UnitSet(unit);
        const int n = places.Count();
        if (!(n == 2 || (level_.multiple && n > 2)) || places.First() != cell) continue;
        std::array<const chain::Reach*, 9> regionReaches{};
        std::size_t regionCount = 0;
        while (!places.Empty()) {
          regionReaches[regionCount++] = &QuickReach(places.PopFirst(), digit, true);
        }
        if (MayShare(std::span(regionReaches).first(regionCount))) return true;
      }
    }
    return doCell && MayShare(std::span(cellReaches).first(cellCount));
  }

  Meta MakeMeta(Technique technique, int complexity, int sortKey) const {
    Meta meta = MetaOf(technique, BaseTenths(level_), complexity, sortKey);
    meta.variant = level_.level;
    return meta;
  }

  Technique Kind(Technique dynamicKind, Technique staticKind) const {
    if (level_.nishio) return Technique::NishioForcingChain;
    return level_.dynamic ? dynamicKind : staticKind;
  }

  // A step from two chains, to `on` and `off`, from the assumption `assumed`.
  // The complexity of the chains to `targets`, or some number above `cap` when it is above.
  int ComplexityOf(std::span<const int> targets, int cap) {
    int complexity = 0;
    for (const int t : targets) {
      complexity += arena_.AncestorCount(t, cap - complexity);
      if (complexity > cap) return complexity;
    }
    return complexity + arena_.NestedComplexity(targets);
  }

  // A step from two chains, to `on` and `off`, from the assumption `assumed`.
  void OfferBinary(int on, int off, int assumed, int conclusion, bool absurd) {
    const int sortKey = absurd ? 7 : 1;
    // A step of more than the limit's complexity could not come first: its chains are not
    // followed to the end.
    const int limit = out_.KeptLimit(BaseTenths(level_), sortKey);
    const int both[2] = {on, off};
    const int complexity = ComplexityOf(both, limit);
    if (complexity > limit) return;
    Step step;
    if (!Conclude(c_, arena_.At(conclusion), step)) return;
    step.cells.push_back(arena_.At(assumed).cell);
    step.cells.push_back(arena_.At(on).cell);
    step.digits = static_cast<DigitSet>(step.digits | DigitBit(arena_.At(assumed).digit));
    const Technique kind = absurd ? Technique::DynamicContradictionForcingChains
                                  : Technique::DynamicDoubleForcingChains;
    out_.Offer(MakeMeta(level_.nishio ? Technique::NishioForcingChain : kind, complexity, sortKey),
               std::move(step), {on, off});
  }

  void OfferMany(Technique kind, int sortKey, const std::vector<int>& targets, int cell, int unit) {
    const int limit = out_.KeptLimit(BaseTenths(level_), sortKey);
    const int complexity = ComplexityOf(targets, limit);
    if (complexity > limit) return;
    Step step;
    if (!Conclude(c_, arena_.At(targets.front()), step)) return;
    if (cell >= 0) step.cells.push_back(static_cast<std::uint8_t>(cell));
    step.cells.push_back(arena_.At(targets.front()).cell);
    if (unit >= 0) step.units.push_back(static_cast<std::uint8_t>(unit));
    out_.Offer(MakeMeta(kind, complexity, sortKey), std::move(step), targets);
  }

  void Cell(int cell, int count) {
    std::array<int, 9> digitList{};
    std::size_t digitCount = 0;
    for (DigitSet s = c_.Of(cell); s != 0; s = static_cast<DigitSet>(s & (s - 1))) {
      digitList[digitCount++] = FirstDigit(s);
    }
    const std::span<const int> digits = std::span(digitList).first(digitCount);
    const bool doContradiction = level_.dynamic || level_.nishio;
    const bool doDouble = count >= 3 && !level_.nishio && level_.dynamic;
    for (const int digit : digits) {
      Outcome& on = OnOutcome(cell, digit);
      const int source = on.set.Find(KeyOf(cell, digit, true));
      if (doContradiction || doDouble) {
        NodeSet& off = work_;
        off.Clear();
        const int offSource = arena_.Add(cell, digit, false, {});
        off.Insert(arena_, offSource);
        const auto offAbsurd = chain::Propagate(arena_, c_, links_, mode_, off, buffers_);
        if (doContradiction && on.absurd) {
          OfferBinary(on.absurd->first, on.absurd->second, source, offSource, true);
        }
        if (doContradiction && offAbsurd) {
          const int placed = source;  // the assumption "off" fails: the digit is placed
          OfferBinary(offAbsurd->first, offAbsurd->second, offSource, placed, true);
        }
        if (doDouble) {
          for (const int p : on.set.Ons()) {
            const int q = off.Find(arena_.At(p).Key());
            if (q >= 0) OfferBinary(p, q, source, p, false);
          }
          for (const int p : on.set.Offs()) {
            const int q = off.Find(arena_.At(p).Key());
            if (q >= 0) OfferBinary(p, q, offSource, q, false);
          }
        }
        // The "off" search is done with (its steps hold their links): its nodes go, so that the
        // arena keeps to the outcomes still wanted.
        arena_.Truncate(offSource);
      }
      if (!level_.nishio) Regions(cell, digit);
    }
    if (level_.nishio || !(count == 2 || (level_.multiple && count > 2))) return;
    std::array<const Outcome*, 9> outcomes{};
    for (std::size_t i = 0; i < digits.size(); ++i) outcomes[i] = &OnOutcome(cell, digits[i]);
    OfferCommon(std::span(outcomes).first(digits.size()),
                Kind(Technique::DynamicCellForcingChains, Technique::CellForcingChains), 5, cell,
                -1);
  }

  // A step for each node that every outcome holds, the ons of the first outcome, then its offs.
  void OfferCommon(std::span<const Outcome* const> outcomes, Technique kind, int sortKey, int cell,
                   int unit) {
    // Most often no node is common: the key sets tell at once.
    std::array<std::uint64_t, chain::NodeList::kWords> shared = outcomes.front()->set.Bits();
    std::uint64_t any = 0;
    for (std::size_t w = 0; w < shared.size(); ++w) {
      for (const Outcome* o : outcomes) shared[w] &= o->set.Bits()[w];
      any |= shared[w];
    }
    if (any == 0) return;
    // The common keys in the first outcome's order: its ons, then its offs, each in the order
    // found (a node made later has a higher index).
    common_.clear();
    for (std::size_t w = 0; w < shared.size(); ++w) {
      for (std::uint64_t bits = shared[w]; bits != 0; bits &= bits - 1) {
        const int key = static_cast<int>(w * 64) + std::countr_zero(bits);
        common_.push_back({(key & 1) == 0, outcomes.front()->set.Find(key)});
      }
    }
    std::sort(common_.begin(), common_.end(), [](const Common& a, const Common& b) {
      return a.off != b.off ? b.off : a.node < b.node;
    });
    for (const Common& k : common_) {
      const int key = arena_.At(k.node).Key();
      targets_.clear();
      for (const Outcome* o : outcomes) targets_.push_back(o->set.Find(key));
      OfferMany(kind, sortKey, targets_, cell, unit);
    }
  }

  void Regions(int cell, int digit) {
    const Technique kind =
        Kind(Technique::DynamicRegionForcingChains, Technique::RegionForcingChains);
    for (const int unit : kCellUnits[static_cast<std::size_t>(cell)]) {
      CellSet places = c_.CellsOf(digit) & detail::UnitSet(unit);
      const int count = places.Count();
      if (!(count == 2 || (level_.multiple && count > 2)) || places.First() != cell) continue;
      std::array<const Outcome*, 9> outcomes{};
      std::size_t n = 0;
      while (!places.Empty()) outcomes[n++] = &OnOutcome(places.PopFirst(), digit);
      OfferCommon(std::span(outcomes).first(n), kind, 6, -1, unit);
    }
  }

  chain::PositionCache& cache_;
  const Candidates& c_;
  const chain::Implications& links_;
  Level level_;
  chain::ChainMode mode_;
  Arena arena_;
  Collector out_;
  // The outcomes of the "on" searches, by (cell, digit) an index in on_ or -1 (a deque, whose
  // elements stay where they are as it grows).
  std::vector<int> onIndex_ = std::vector<int>(U(kCells * 9), -1);
  std::deque<Outcome> on_;
  NodeSet work_;  // the set of the search under way
  std::vector<int> targets_;
  struct Common {
    bool off;
    int node;  // in the first outcome
  };
  std::vector<Common> common_;  // OfferCommon's keys
  chain::Buffers buffers_;
  std::vector<int> reachIndex_ = std::vector<int>(U(kCells * 9 * 2), -1);
  std::vector<chain::Reach> reaches_;  // QuickReach's, in the order first asked for
};

void FindMultiple(chain::PositionCache& cache, FindMode mode, std::vector<Step>& steps,
                  Level level) {
  MultipleSearch search(cache, level, mode);
  search.Run(steps);
}

// A finder asked on its own, with a cache for the one position.
template <CachedFinder find>
void Alone(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  chain::PositionCache cache(c);
  find(cache, mode, steps);
}

std::string NodeText(const Link& link) {
  return CellName(link.cell) + (link.on ? " is " : " is not ") + std::to_string(link.digit);
}

}  // namespace

// Sudoku Explainer looks for X-cycles and forcing X-chains, then Y-cycles, then cycles and
// forcing chains of both kinds, by cell and digit, cycles before the chains. The forcing chains
// are searched first here, as they are quick to find, so that the best of them bounds the length
// of the cycles looked for; the rank keeps the original order for ties.
void FindCycleAndForcingChainsAt(chain::PositionCache& cache, FindMode mode,
                                 std::vector<Step>& steps) {
  static constexpr UnaryPass kPasses[3] = {
      {{false, true}, Technique::BidirectionalXCycle, Technique::ForcingXChain, 65, 66, 2},
      {{true, false}, Technique::BidirectionalYCycle, Technique::ForcingChain, 65, 70, 3},
      {{true, true}, Technique::BidirectionalCycle, Technique::ForcingChain, 70, 70, 4},
  };
  const Candidates& c = cache.Grid();
  Arena arena;
  Collector out(arena, mode);
  const chain::Implications& links = cache.Links();
  NodeSet set;
  chain::Buffers buffers;
  std::vector<int> found;
  for (const bool cycles : {false, true}) {
    for (std::size_t pass = 0; pass < std::size(kPasses); ++pass) {
      const UnaryPass& p = kPasses[pass];
      if (!cycles && !p.rules.x) continue;
      // The graph with both kinds of link bounds the searches of every pass (a pass with fewer
      // links reaches less): one graph serves the three, at less cost than a graph for each.
      const chain::Closure& closure = cache.ClosureOf(chain::Rules{true, true});
      CellSet open = c.OpenCells();
      while (!open.Empty()) {
        const int cell = open.PopFirst();
        const int count = DigitCount(c.Of(cell));
        if (count < 2 || (count > 2 && !p.rules.x)) continue;
        for (DigitSet s = c.Of(cell); s != 0; s = static_cast<DigitSet>(s & (s - 1))) {
          const int digit = FirstDigit(s);
          found.clear();
          arena.Clear();
          // The graph tells where a search would find nothing: a cycle needs the start "on" and
          // a candidate whose "off" forces it in one component, a forcing chain a way from the
          // start to its opposite.
          if (cycles) {
            const int limit = out.KeptLimit(p.cycleBase, p.sortKey);
            const int start = KeyOf(cell, digit, true);
            const std::span<const chain::OnCause> closing = links.OffToOn(cell, digit, p.rules);
            const bool may = std::any_of(closing.begin(), closing.end(), [&](const auto& x) {
              return closure.SameComponent(start, KeyOf(x.cell, x.digit, false));
            });
            if (may) {
              chain::FindCycles(arena, links, closure, set, buffers, cell, digit, p.rules, limit,
                                found);
            }
          } else {
            const int limit = out.KeptLimit(p.forcingBase, p.sortKey);
            for (const bool on : {true, false}) {
              const int start = KeyOf(cell, digit, on);
              if (closure.Reaches(start, chain::Conjugate(start))) {
                chain::FindForcingChains(arena, links, closure, set, buffers, cell, digit, on,
                                         p.rules.y, limit, found);
              }
            }
          }
          // Rank: pass, cell, digit, cycles before chains, then the order found.
          const std::uint64_t base =
              (static_cast<std::uint64_t>(pass) << 40) | (static_cast<std::uint64_t>(cell) << 32) |
              (static_cast<std::uint64_t>(digit) << 28) | (cycles ? 0 : std::uint64_t{1} << 24);
          for (std::size_t i = 0; i < found.size(); ++i) {
            if (cycles) {
              OfferCycle(c, out, p, found[i], base + i + 1);
            } else {
              OfferForcing(c, out, p, found[i], base + i + 1);
            }
          }
        }
      }
    }
  }
  out.Emit(steps);
}

void FindNishioChainsAt(chain::PositionCache& cache, FindMode mode, std::vector<Step>& steps) {
  FindMultiple(cache, mode, steps, {false, true, true, 0});
}
void FindMultipleChainsAt(chain::PositionCache& cache, FindMode mode, std::vector<Step>& steps) {
  FindMultiple(cache, mode, steps, {true, false, false, 0});
}
void FindDynamicChainsAt(chain::PositionCache& cache, FindMode mode, std::vector<Step>& steps) {
  FindMultiple(cache, mode, steps, {true, true, false, 0});
}
void FindDynamicPlusChainsAt(chain::PositionCache& cache, FindMode mode, std::vector<Step>& steps) {
  FindMultiple(cache, mode, steps, {true, true, false, 1});
}

// The nested levels: the dynamic search whose rules include a whole chaining finder of a lower
// level (chain::BasicDeductions).
void FindNestedChains1At(chain::PositionCache& cache, FindMode mode, std::vector<Step>& steps) {
  FindMultiple(cache, mode, steps, {true, true, false, 2});
}
void FindNestedChains2At(chain::PositionCache& cache, FindMode mode, std::vector<Step>& steps) {
  FindMultiple(cache, mode, steps, {true, true, false, 3});
}
void FindNestedChains3At(chain::PositionCache& cache, FindMode mode, std::vector<Step>& steps) {
  FindMultiple(cache, mode, steps, {true, true, false, 4});
}
void FindNestedChains4At(chain::PositionCache& cache, FindMode mode, std::vector<Step>& steps) {
  FindMultiple(cache, mode, steps, {true, true, false, 5});
}

void FindCycleAndForcingChains(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  Alone<FindCycleAndForcingChainsAt>(c, mode, steps);
}
void FindNishioChains(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  Alone<FindNishioChainsAt>(c, mode, steps);
}
void FindMultipleChains(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  Alone<FindMultipleChainsAt>(c, mode, steps);
}
void FindDynamicChains(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  Alone<FindDynamicChainsAt>(c, mode, steps);
}
void FindDynamicPlusChains(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  Alone<FindDynamicPlusChainsAt>(c, mode, steps);
}
void FindNestedChains1(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  Alone<FindNestedChains1At>(c, mode, steps);
}
void FindNestedChains2(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  Alone<FindNestedChains2At>(c, mode, steps);
}
void FindNestedChains3(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  Alone<FindNestedChains3At>(c, mode, steps);
}
void FindNestedChains4(const Candidates& c, FindMode mode, std::vector<Step>& steps) {
  Alone<FindNestedChains4At>(c, mode, steps);
}

std::string ChainSentence(const Step& step) {
  std::string out = StepName(step) + ":";
  const std::vector<Link>& links = step.links;
  std::size_t begin = 0;
  while (begin < links.size()) {
    std::size_t end = begin;
    while (end < links.size() && links[end].branch == links[begin].branch) ++end;
    // The branch's last link is its conclusion; follow the parents back to the assumption.
    std::vector<std::size_t> path;
    for (std::size_t i = end - 1;;) {
      path.push_back(i);
      const int parent = links[i].parent;
      if (parent < 0 || U(parent) < begin || U(parent) >= end || path.size() > end - begin) break;
      i = U(parent);
    }
    std::reverse(path.begin(), path.end());
    out += " If " + NodeText(links[path.front()]);
    for (std::size_t k = 1; k < path.size(); ++k) {
      out += (k == 1 ? ", then " : ", so ") + NodeText(links[path[k]]);
    }
    out += ".";
    begin = end;
  }
  return out + " Hence " + Moves(step) + ".";
}

}  // namespace quorvel::logic
