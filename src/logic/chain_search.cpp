// SPDX-License-Identifier: MIT
// The chain search: the implications between candidates and the breadth-first walks over them.
// The order of every walk (ons before offs, a cell's digits ascending, units as box, row, column,
// cells in unit order) is the order Sudoku Explainer follows, so that the first chain found to a
// conclusion, and so its length, is the one that program finds.
#include "logic/chain_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <limits>

#include "logic/finder_support.h"

namespace quorvel::logic::chain {

namespace {

std::size_t U(int i) {
  return static_cast<std::size_t>(i);
}

const std::array<std::uint8_t, 3>& UnitsOf(int cell) {
  return kCellUnits[static_cast<std::size_t>(cell)];
}

int ForcedOns(const Candidates& g, int cell, int digit, Rules rules, std::array<OnCause, 4>& out) {
  int n = 0;
  if (rules.y && DigitCount(g.Of(cell)) == 2) {
    const auto other = static_cast<DigitSet>(g.Of(cell) & ~DigitBit(digit));
    out[U(n++)] = {static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(FirstDigit(other)),
                   -1};
  }
  // The x-ons are of `digit` in other cells, never the y-on (of another digit of the cell); one
  // cell may be the digit's last place in two units, and is taken once.
  CellSet places = g.CellsOf(digit);
  if (rules.x && places.Has(cell)) {
    places.Remove(cell);
    CellSet forced;
    for (const int unit : UnitsOf(cell)) {
      const CellSet rest = places & detail::UnitSet(unit);
      if (!rest.Single()) continue;  // the digit has two places in the unit
      const int other = rest.First();
      if (forced.Has(other)) continue;
      forced.Add(other);
      out[U(n++)] = {static_cast<std::uint8_t>(other), static_cast<std::uint8_t>(digit),
                     static_cast<std::int8_t>(unit)};
    }
  }
  return n;
}

// The node of an "on" candidate forced by `parent`, with, in a dynamic search, the candidates gone
// since the start that made the single (found in `set`): 8 at most, the other digits of a cell or
// the other places of a digit in a unit.
int MakeOn(Arena& arena, const Candidates& g, const Candidates* initial, const NodeSet* set,
           int parent, const OnCause& cause) {
  if (initial == nullptr || set == nullptr)
    return arena.AddChild(cause.cell, cause.digit, true, parent);
  std::array<int, 9> parents{};
  std::size_t n = 0;
  parents[n++] = parent;
  if (cause.unit < 0) {
    const auto gone = static_cast<DigitSet>(initial->Of(cause.cell) & ~g.Of(cause.cell));
    for (DigitSet rest = gone; rest != 0; rest = static_cast<DigitSet>(rest & (rest - 1))) {
      const int found = set->Find(KeyOf(cause.cell, FirstDigit(rest), false));
      if (found >= 0) parents[n++] = found;
    }
  } else {
    // A unit's cells in ascending order are its cells in unit order.
    CellSet gone =
        (initial->CellsOf(cause.digit) & detail::UnitSet(cause.unit)).Minus(g.CellsOf(cause.digit));
    while (!gone.Empty()) {
      const int found = set->Find(KeyOf(gone.PopFirst(), cause.digit, false));
      if (found >= 0) parents[n++] = found;
    }
  }
  if (n == 1) return arena.AddChild(cause.cell, cause.digit, true, parent);  // none gone
  return arena.Add(cause.cell, cause.digit, true, std::span<const int>(parents).first(n));
}

Target TargetOf(int cell, int digit) {
  return {static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(digit),
          static_cast<std::int16_t>(KeyOf(cell, digit, false))};
}

// Whether a node of `key` is an ancestor of `id` through first parents.
bool IsFirstAncestor(const Arena& arena, int id, int key) {
  int p = arena.FirstParent(id);
  while (p >= 0) {
    if (arena.At(p).Key() == key) return true;
    p = arena.FirstParent(p);
  }
  return false;
}

}  // namespace

std::span<const std::int32_t> Arena::ParentsOf(int id) const {
  const Node& n = At(id);
  return std::span<const std::int32_t>(parents_).subspan(U(n.parentBegin), n.parentCount);
}

int Arena::FirstParent(int id) const {
  const Node& n = At(id);
  return n.parentCount == 0 ? -1 : parents_[U(n.parentBegin)];
}

// A stamp no mark holds yet: the marks are cleared once the stamps wrap round.
void Arena::NewStamp() {
  if (stamp_ == std::numeric_limits<std::uint32_t>::max()) {
    std::fill(mark_.begin(), mark_.end(), 0);
    stamp_ = 0;
  }
  ++stamp_;
}

std::vector<int> Arena::Ancestors(int id) {
  NewStamp();
  std::vector<int> order;
  std::vector<int>& level = level_;
  std::vector<int>& next = next_;
  level.assign(1, id);
  while (!level.empty()) {
    next.clear();
    for (const int p : level) {
      const auto key = U(At(p).Key());
      if (mark_[key] == stamp_) continue;
      mark_[key] = stamp_;
      order.push_back(p);
      for (const std::int32_t q : ParentsOf(p)) next.push_back(q);
    }
    level.swap(next);
  }
  return order;
}

int Arena::AncestorCount(int id, int cap) {
  NewStamp();
  int count = 0;
  level_.assign(1, id);
  while (!level_.empty() && count <= cap) {
    next_.clear();
    for (const int p : level_) {
      const auto key = U(At(p).Key());
      if (mark_[key] == stamp_) continue;
      mark_[key] = stamp_;
      ++count;
      for (const std::int32_t q : ParentsOf(p)) next_.push_back(q);
    }
    level_.swap(next_);
  }
  return count;
}

void Arena::SetNested(int id, int complexity, std::uint64_t chain) {
  if (nested_.size() <= U(id)) nested_.resize(U(id) + 1, -1);
  nested_[U(id)] = static_cast<std::int32_t>(chains_.size());
  chains_.push_back({complexity, chain});
}

int Arena::NestedComplexity(std::span<const int> targets) {
  if (chains_.empty()) return 0;
  std::vector<std::uint64_t> counted;
  int total = 0;
  for (const int target : targets) {
    for (const int p : Ancestors(target)) {
      if (U(p) >= nested_.size() || nested_[U(p)] < 0) continue;
      const NestedChain& chain = chains_[U(nested_[U(p)])];
      if (std::find(counted.begin(), counted.end(), chain.id) != counted.end()) continue;
      counted.push_back(chain.id);
      total += chain.complexity;
    }
  }
  return total;
}

Implications::Implications(const Candidates& grid) : entries_(U(kCells * 9)) {
  // Room for the longest lists (28 and 4) of every candidate, taken at once.
  std::size_t candidates = 0;
  for (int d = 1; d <= 9; ++d) candidates += U(grid.CellsOf(d).Count());
  on_.reserve(candidates * 28);
  ons_.reserve(candidates * 4);
  std::array<OnCause, 4> ons{};
  CellSet open = grid.OpenCells();
  while (!open.Empty()) {
    const int cell = open.PopFirst();
    const std::array<std::uint8_t, 3>& units = UnitsOf(cell);
    const CellSet box = detail::UnitSet(units[0]);
    for (DigitSet s = grid.Of(cell); s != 0; s = static_cast<DigitSet>(s & (s - 1))) {
      const int digit = FirstDigit(s);
      const std::size_t index = Index(cell, digit);
      Entry& e = entries_[index];
      e.offBegin = static_cast<std::uint32_t>(on_.size());
      auto others = static_cast<DigitSet>(grid.Of(cell) & ~DigitBit(digit));
      while (others != 0) {
        on_.push_back(TargetOf(cell, FirstDigit(others)));
        others = static_cast<DigitSet>(others & (others - 1));
      }
      e.yOffs = static_cast<std::uint8_t>(on_.size() - e.offBegin);
      // The digit's other places in the box, then in the row and the column outside the box: a
      // unit's cells in ascending order are its cells in unit order.
      CellSet places = grid.CellsOf(digit);
      places.Remove(cell);
      for (CellSet rest : {places & box, (places & detail::UnitSet(units[1])).Minus(box),
                           (places & detail::UnitSet(units[2])).Minus(box)}) {
        while (!rest.Empty()) {
          on_.push_back(TargetOf(rest.PopFirst(), digit));
        }
      }
      e.offs = static_cast<std::uint8_t>(on_.size() - e.offBegin);
      const int all = ForcedOns(grid, cell, digit, {true, true}, ons);
      e.yOns = static_cast<std::uint8_t>(all > 0 && ons[0].unit < 0 ? 1 : 0);
      e.ons = static_cast<std::uint8_t>(all);
      if (e.yOns > 0) yForcing_[U(digit - 1)].Add(cell);
      if (e.ons > e.yOns) xForcing_[U(digit - 1)].Add(cell);
      e.onBegin = static_cast<std::uint32_t>(ons_.size());
      ons_.insert(ons_.end(), ons.begin(), ons.begin() + all);
    }
  }
}

void NodeSet::Clear() {
  for (const int key : Keys()) index_[U(key)] = -1;
  keys_ = 0;
  ons_ = 0;
  offs_ = 0;
}

NodeList::NodeList(const NodeSet& set) : keys_(set.Keys().size()), ons_(set.Ons().size()) {
  for (const int key : set.Keys()) bits_[U(key) / 64] |= std::uint64_t{1} << (U(key) % 64);
  nodes_.reserve(keys_ * 2);
  for (std::size_t w = 0; w < kWords; ++w) {
    below_[w] = static_cast<std::uint16_t>(nodes_.size());
    for (std::uint64_t bits = bits_[w]; bits != 0; bits &= bits - 1) {
      nodes_.push_back(set.Find(static_cast<int>(w * 64) + std::countr_zero(bits)));
    }
  }
  nodes_.insert(nodes_.end(), set.Ons().begin(), set.Ons().end());
  nodes_.insert(nodes_.end(), set.Offs().begin(), set.Offs().end());
}

int NodeList::Find(int key) const {
  if (!Has(key)) return -1;
  const std::size_t w = U(key) / 64;
  const std::uint64_t lower = bits_[w] & ((std::uint64_t{1} << (U(key) % 64)) - 1);
  return nodes_[below_[w] + static_cast<std::size_t>(BitCount(lower))];
}

void FindCycles(Arena& arena, const Implications& links, const Closure& graph, NodeSet& set,
                Buffers& buffers, int cell, int digit, Rules rules, int limit,
                std::vector<int>& cycles) {
  set.Clear();
  const int start = KeyOf(cell, digit, true);
  const int source = arena.Add(cell, digit, true, {});
  set.Insert(arena, source);
  std::vector<int>& pendingOn = buffers.on;
  std::vector<int>& pendingOff = buffers.off;
  pendingOn.assign(1, source);
  pendingOff.clear();
  // Whether the off node (c, d) forces the start on again.
  const auto closes = [&](int c, int d) {
    if (c != cell && d != digit) return false;
    const std::span<const OnCause> ons = links.OffToOn(c, d, rules);
    return std::any_of(ons.begin(), ons.end(),
                       [&](const OnCause& on) { return on.cell == cell && on.digit == digit; });
  };
  // A cycle closed at `length` holds `length` distinct candidates. An off node met again (by
  // another path) leads to no new on node, so it is followed no further; it still closes a cycle
  // when it forces the start, which is looked for as it is met, in the order of the walk.
  int length = 0;
  while ((!pendingOn.empty() || !pendingOff.empty()) && length + 2 <= limit) {
    ++length;
    for (const int p : pendingOn) {
      const Node node = arena.At(p);
      for (const Target& t : links.OnToOff(node.cell, node.digit, rules.y)) {
        const int c = t.cell;
        const int d = t.digit;
        const int key = t.offKey;
        if (!graph.SameComponent(key, start)) continue;
        const bool again = set.Has(key);
        const bool cycle = length + 1 >= 4 && closes(c, d);
        if (again && (!cycle || IsFirstAncestor(arena, p, key))) continue;
        const int off = arena.AddChild(c, d, false, p);
        if (!again) {
          pendingOff.push_back(off);
          set.Insert(arena, off);
        }
        if (cycle) {
          cycles.push_back(arena.AddChild(cell, digit, true, off));
        }
      }
    }
    pendingOn.clear();
    ++length;
    for (const int p : pendingOff) {
      const Node node = arena.At(p);
      for (const OnCause& cause : links.OffToOn(node.cell, node.digit, rules)) {
        const int key = KeyOf(cause.cell, cause.digit, true);
        if (set.Has(key) || !graph.SameComponent(key, start)) continue;
        const int on = arena.AddChild(cause.cell, cause.digit, true, p);
        if (set.Insert(arena, on)) pendingOn.push_back(on);
      }
    }
    pendingOff.clear();
  }
}

void FindForcingChains(Arena& arena, const Implications& links, const Closure& graph, NodeSet& set,
                       Buffers& buffers, int cell, int digit, bool startOn, bool y, int limit,
                       std::vector<int>& chains) {
  set.Clear();
  const int source = arena.Add(cell, digit, startOn, {});
  const int sourceKey = arena.At(source).Key();
  // A candidate leads to the start's opposite when the start reaches its opposite (the links go
  // both ways between opposites: a implies b when not b implies not a).
  const Reach& reach = graph.ReachFrom(sourceKey);
  set.Insert(arena, source);
  std::vector<int>& pendingOn = buffers.on;
  std::vector<int>& pendingOff = buffers.off;
  pendingOn.clear();
  pendingOff.clear();
  (startOn ? pendingOn : pendingOff).push_back(source);
  bool found = false;
  const Rules rules{y, true};
  // Whether a node of `key` would be the first to reach the start's conjugate.
  const auto reaches = [&](int key) { return !found && Conjugate(key) == sourceKey; };
  const auto take = [&](int id, std::vector<int>& pending) {
    if (reaches(arena.At(id).Key())) {
      chains.push_back(id);
      found = true;
    }
    if (set.Insert(arena, id)) pending.push_back(id);
  };
  // The nodes made in the k-th half round end chains of k + 1 distinct candidates.
  int made = 1;
  while ((!pendingOn.empty() || !pendingOff.empty()) && !found && made + 1 <= limit) {
    ++made;
    for (const int p : pendingOn) {
      const Node node = arena.At(p);
      for (const Target& t : links.OnToOff(node.cell, node.digit, y)) {
        if (!reach.on[U(t.digit - 1)].Has(t.cell)) continue;
        const int key = t.offKey;
        if (!reaches(key) && set.Has(key)) continue;
        take(arena.AddChild(t.cell, t.digit, false, p), pendingOff);
      }
    }
    pendingOn.clear();
    if (found || made + 1 > limit) break;
    ++made;
    for (const int p : pendingOff) {
      const Node node = arena.At(p);
      for (const OnCause& cause : links.OffToOn(node.cell, node.digit, rules)) {
        if (!reach.off[U(cause.digit - 1)].Has(cause.cell)) continue;
        const int key = KeyOf(cause.cell, cause.digit, true);
        if (!reaches(key) && set.Has(key)) continue;
        take(arena.AddChild(cause.cell, cause.digit, true, p), pendingOn);
      }
    }
    pendingOff.clear();
  }
}

Closure::Closure(const Candidates& grid, const Implications& links, Rules rules)
    : component_(U(kKeys), -1) {
  // The keys' successors, an "on" turning off and an "off" forcing on, listed once: the walk and
  // the reach sets go through them again and again.
  // A key that is not a candidate has none (first[key + 1] == first[key]).
  std::vector<int> first(U(kKeys) + 1, 0);
  std::size_t keys = 0;
  for (int d = 1; d <= 9; ++d) keys += 2 * U(grid.CellsOf(d).Count());
  // Room for the longest lists, 4 "off" to "on" and 28 "on" to "off" links a candidate.
  std::vector<std::int16_t> edges(keys / 2 * 32);
  int size = 0;  // the edges listed
  int next = 0;  // the first key whose entry of `first` is not set yet
  for (CellSet listed = grid.OpenCells(); !listed.Empty();) {
    const int cell = listed.PopFirst();
    for (DigitSet s = grid.Of(cell); s != 0; s = static_cast<DigitSet>(s & (s - 1))) {
      const int digit = FirstDigit(s);
      const int off = KeyOf(cell, digit, false);
      for (; next <= off; ++next) first[U(next)] = size;
      for (const OnCause& c : links.OffToOn(cell, digit, rules))
        edges[U(size++)] = static_cast<std::int16_t>(KeyOf(c.cell, c.digit, true));
      first[U(next++)] = size;
      for (const Target& t : links.OnToOff(cell, digit, rules.y)) edges[U(size++)] = t.offKey;
    }
  }
  for (; next <= kKeys; ++next) first[U(next)] = size;
  reach_.reserve(keys);  // a component for each key at most
  // Tarjan's algorithm without recursion; it closes each component after every component it
  // reaches, so that reach sets can be built as the components close.
  std::vector<int> index(U(kKeys), -1);
  std::vector<int> low(U(kKeys), 0);
  std::vector<int> stack;
  struct Frame {
    int key;
    int next;  // the next successor to visit, an index in `edges`
    int end;
  };
  std::vector<Frame> frames;
  // By component: the last component whose reach took it in, so that each is taken in once, and
  // the digits its reach holds (a pass of x-links alone keeps to one digit).
  std::vector<std::int16_t> merged(U(kKeys), -1);
  std::vector<DigitSet> reachDigits;
  reachDigits.reserve(keys);
  frames.reserve(U(kKeys));
  stack.reserve(U(kKeys));
  int counter = 0;
  int components = 0;
  const auto open = [&](int key) {
    index[U(key)] = low[U(key)] = counter++;
    stack.push_back(key);
    frames.push_back({key, first[U(key)], first[U(key) + 1]});
  };
  CellSet cells = grid.OpenCells();
  while (!cells.Empty()) {
    const int cell = cells.PopFirst();
    for (DigitSet s = grid.Of(cell); s != 0; s = static_cast<DigitSet>(s & (s - 1))) {
      for (const bool on : {false, true}) {
        const int root = KeyOf(cell, FirstDigit(s), on);
        if (index[U(root)] >= 0) continue;
        open(root);
        while (!frames.empty()) {
          Frame& f = frames.back();
          if (f.next < f.end) {
            const int w = edges[U(f.next++)];
            if (index[U(w)] < 0) {
              open(w);
            } else if (component_[U(w)] < 0) {
              low[U(f.key)] = std::min(low[U(f.key)], index[U(w)]);
            }
            continue;
          }
          const int v = f.key;
          frames.pop_back();
          if (!frames.empty()) {
            const int parent = frames.back().key;
            low[U(parent)] = std::min(low[U(parent)], low[U(v)]);
          }
          if (low[U(v)] != index[U(v)]) continue;
          const auto id = static_cast<std::int16_t>(components++);
          const std::size_t top = stack.size();
          std::size_t bottom = top;
          do {
            --bottom;
            component_[U(stack[bottom])] = id;
          } while (stack[bottom] != v);
          // Built in place: the room reserved holds every component, so that `more` stays.
          Reach& reach = reach_.emplace_back();
          DigitSet digits = 0;
          for (std::size_t i = bottom; i < top; ++i) {
            const int k = stack[i];
            ((k & 1) != 0 ? reach.on : reach.off)[U(k / 2 % 9)].Add(k / 18);
            digits = static_cast<DigitSet>(digits | (1u << (k / 2 % 9)));
            for (int j = first[U(k)]; j < first[U(k) + 1]; ++j) {
              const std::int16_t other = component_[U(edges[U(j)])];
              if (other == id || merged[U(other)] == id) continue;
              merged[U(other)] = id;
              const Reach& more = reach_[U(other)];
              const DigitSet moreDigits = reachDigits[U(other)];
              digits = static_cast<DigitSet>(digits | moreDigits);
              for (DigitSet m = moreDigits; m != 0; m = static_cast<DigitSet>(m & (m - 1))) {
                const auto d = U(FirstDigit(m) - 1);
                reach.on[d] |= more.on[d];
                reach.off[d] |= more.off[d];
              }
            }
          }
          reachDigits.push_back(digits);
          stack.resize(bottom);
        }
      }
    }
  }
}

const Implications& PositionCache::Links() {
  if (!links_) links_.emplace(*grid_);
  return *links_;
}

const Closure& PositionCache::ClosureOf(Rules rules) {
  std::optional<Closure>& g = graphs_[U((rules.y ? 2 : 0) + (rules.x ? 1 : 0))];
  if (!g) g.emplace(*grid_, Links(), rules);
  return *g;
}

bool AnyCell(const DigitCells& sets) {
  return std::any_of(sets.begin(), sets.end(), [](CellSet s) { return !s.Empty(); });
}

bool Meet(const DigitCells& a, const DigitCells& b) {
  for (std::size_t d = 0; d < 9; ++d) {
    if (!(a[d] & b[d]).Empty()) return true;
  }
  return false;
}

namespace {

// The helpers below look only at the entries of `digits`: a walk without y keeps to its start's
// digit.

// The entries of a digit set, as indices of DigitCells, lowest first.
template <typename Visit>
void ForDigits(DigitSet digits, Visit&& visit) {
  for (; digits != 0; digits = static_cast<DigitSet>(digits & (digits - 1))) {
    visit(U(FirstDigit(digits) - 1));
  }
}

bool AnyIn(const DigitCells& sets, DigitSet digits) {
  bool any = false;
  ForDigits(digits, [&](std::size_t d) { any = any || !sets[d].Empty(); });
  return any;
}

bool MeetIn(const DigitCells& a, const DigitCells& b, DigitSet digits) {
  bool meet = false;
  ForDigits(digits, [&](std::size_t d) { meet = meet || !(a[d] & b[d]).Empty(); });
  return meet;
}

void AddIn(DigitCells& to, const DigitCells& from, DigitSet digits) {
  ForDigits(digits, [&](std::size_t d) { to[d] |= from[d]; });
}

// The candidates that the "on" candidates of `ons` turn off: the digit in the peers and, with y,
// the cell's other digits.
DigitCells OffsOf(const Candidates& grid, const DigitCells& ons, bool y, DigitSet digits) {
  DigitCells offs{};
  ForDigits(digits, [&](std::size_t d) {
    CellSet cells = ons[d];
    const CellSet places = grid.CellsOf(static_cast<int>(d) + 1);
    while (!cells.Empty()) {
      const int cell = cells.PopFirst();
      offs[d] |= detail::PeersOf(cell) & places;
      if (!y) continue;
      auto others = static_cast<DigitSet>(grid.Of(cell) & ~(1u << d));
      for (; others != 0; others = static_cast<DigitSet>(others & (others - 1))) {
        offs[U(FirstDigit(others) - 1)].Add(cell);
      }
    }
  });
  return offs;
}

// The candidates that the "off" candidates of `offs` force on.
DigitCells OnsOf(const Implications& links, const DigitCells& offs, Rules rules, DigitSet digits) {
  DigitCells ons{};
  ForDigits(digits, [&](std::size_t d) {
    const int digit = static_cast<int>(d) + 1;
    CellSet cells = offs[d] & links.Forcing(digit, rules);
    while (!cells.Empty()) {
      for (const OnCause& cause : links.OffToOn(cells.PopFirst(), digit, rules))
        ons[U(cause.digit - 1)].Add(cause.cell);
    }
  });
  return ons;
}

// Keeps in `met` only the candidates not in `seen`, and adds those to `seen`.
void KeepNew(DigitCells& met, DigitCells& seen, DigitSet digits) {
  ForDigits(digits, [&](std::size_t d) {
    met[d] = met[d].Minus(seen[d]);
    seen[d] |= met[d];
  });
}

}  // namespace

namespace {

// ReachOf's dynamic walk without y-links, which keeps to its start's digit: the digit's places
// are all of the grid it needs.
Reach DigitReachOf(const Candidates& grid, int cell, int digit, bool startOn) {
  const auto d = U(digit - 1);
  const CellSet places = grid.CellsOf(digit);
  CellSet left = places;  // the places the walk has not taken away
  Reach r;
  CellSet ons;
  CellSet offs;
  (startOn ? ons : offs).Add(cell);
  r.on[d] = ons;
  r.off[d] = offs;
  while (!ons.Empty() || !offs.Empty()) {
    CellSet next;
    for (CellSet rest = ons; !rest.Empty();) next |= detail::PeersOf(rest.PopFirst()) & places;
    if (!(next & r.on[d]).Empty()) {
      r.absurd = true;
      return r;
    }
    next = next.Minus(r.off[d]);
    r.off[d] |= next;
    offs |= next;
    left = left.Minus(offs);
    // The digit's last places in the units that lost one.
    next = CellSet();
    for (CellSet rest = offs; !rest.Empty();) {
      for (const int unit : UnitsOf(rest.PopFirst())) {
        const CellSet inUnit = left & detail::UnitSet(unit);
        if (inUnit.Empty()) {
          r.absurd = true;
          return r;
        }
        if (inUnit.Single()) next |= inUnit;
      }
    }
    if (!(next & r.off[d]).Empty()) {
      r.absurd = true;
      return r;
    }
    next = next.Minus(r.on[d]);
    r.on[d] |= next;
    ons = next;
    offs = CellSet();
  }
  return r;
}

}  // namespace

Reach ReachOf(const Candidates& grid, const Implications& links, int cell, int digit, bool startOn,
              ChainMode mode) {
  if (mode.dynamic && !mode.y) return DigitReachOf(grid, cell, digit, startOn);
  Reach r;
  const Rules rules{mode.y, true};
  const DigitSet digits = mode.y ? kAllDigits : DigitBit(digit);
  DigitCells ons{};
  DigitCells offs{};
  (startOn ? ons : offs)[U(digit - 1)].Add(cell);
  r.on = ons;
  r.off = offs;
  Candidates g = grid;  // a dynamic walk's grid, its offs taken away
  while (AnyIn(ons, digits) || AnyIn(offs, digits)) {
    DigitCells next = OffsOf(grid, ons, mode.y, digits);
    if (mode.dynamic && MeetIn(next, r.on, digits)) {
      r.absurd = true;
      return r;
    }
    KeepNew(next, r.off, digits);
    AddIn(offs, next, digits);
    if (!mode.dynamic) {
      next = OnsOf(links, offs, rules, digits);
    } else {
      next = DigitCells{};
      ForDigits(digits, [&](std::size_t k) {
        for (CellSet rest = offs[k]; !rest.Empty();)
          g.Eliminate(rest.PopFirst(), static_cast<int>(k) + 1);
      });
      // The singles the eliminations leave: a cell's last digit, a digit's last place in a unit.
      for (std::size_t k = 0; k < 9; ++k) {
        if ((digits & (1u << k)) == 0) continue;
        const int d = static_cast<int>(k) + 1;
        for (CellSet rest = offs[k]; !rest.Empty();) {
          const int c = rest.PopFirst();
          if (mode.y) {
            const DigitSet left = g.Of(c);
            if (left == 0) {
              r.absurd = true;
              return r;
            }
            if ((left & (left - 1)) == 0) next[U(FirstDigit(left) - 1)].Add(c);
          }
          for (const int unit : UnitsOf(c)) {
            const CellSet places = g.CellsOf(d) & detail::UnitSet(unit);
            if (places.Empty()) {
              r.absurd = true;
              return r;
            }
            if (places.Single()) next[k].Add(places.First());
          }
        }
      }
    }
    if (mode.dynamic && MeetIn(next, r.off, digits)) {
      r.absurd = true;
      return r;
    }
    KeepNew(next, r.on, digits);
    ons = next;
    offs = DigitCells{};
  }
  return r;
}

std::optional<std::pair<int, int>> Propagate(Arena& arena, const Candidates& grid,
                                             const Implications& links, ChainMode mode,
                                             NodeSet& set, Buffers& buffers) {
  Candidates g = grid;
  // The queues are the set's lists, each node inserted once: a node is taken at the head index.
  std::size_t onHead = 0;
  std::size_t offHead = 0;
  std::vector<int>& scratch = buffers.parents;
  std::vector<Deduction> deductions;
  std::array<OnCause, 4> ons{};
  const Rules rules{mode.y, true};
  while (onHead < set.OnCount() || offHead < set.OffCount()) {
    if (onHead < set.OnCount()) {
      const int p = set.On(onHead++);
      const Node node = arena.At(p);
      // The grid does not change here: the list is read as it goes.
      for (const Target& t : links.OnToOff(node.cell, node.digit, mode.y)) {
        if (!g.Has(t.cell, t.digit)) continue;
        const int key = t.offKey;
        const int conjugate = set.Find(Conjugate(key));
        if (conjugate >= 0) return std::pair{conjugate, arena.AddChild(t.cell, t.digit, false, p)};
        if (set.Has(key)) continue;
        set.Insert(arena, arena.AddChild(t.cell, t.digit, false, p));
      }
    } else {
      const int p = set.Off(offHead++);
      const Node node = arena.At(p);
      int n = 0;
      if (mode.dynamic) {
        n = ForcedOns(g, node.cell, node.digit, rules, ons);
      } else {
        for (const OnCause& cause : links.OffToOn(node.cell, node.digit, rules))
          ons[U(n++)] = cause;
      }
      std::array<int, 4> made{};
      for (int i = 0; i < n; ++i) {
        const int key = KeyOf(ons[U(i)].cell, ons[U(i)].digit, true);
        made[U(i)] = (set.Has(key) && !set.Has(Conjugate(key)))
                         ? -1
                         : MakeOn(arena, g, mode.dynamic ? &grid : nullptr,
                                  mode.dynamic ? &set : nullptr, p, ons[U(i)]);
      }
      if (mode.dynamic) g.Eliminate(node.cell, node.digit);
      for (int i = 0; i < n; ++i) {
        if (made[U(i)] < 0) continue;
        const int key = KeyOf(ons[U(i)].cell, ons[U(i)].digit, true);
        if (set.Has(Conjugate(key))) return std::pair{made[U(i)], set.Find(Conjugate(key))};
        set.Insert(arena, made[U(i)]);
      }
    }
    if (mode.level > 0 && onHead == set.OnCount() && offHead == set.OffCount()) {
      deductions.clear();
      BasicDeductions(grid, g, mode.level, deductions);
      for (const Deduction& d : deductions) {
        const int key = KeyOf(d.cell, d.digit, false);
        if (set.Has(key)) continue;
        scratch.clear();
        for (const int pk : d.parentKeys) {
          const int found = set.Find(pk);
          if (found >= 0) scratch.push_back(found);
        }
        const int off = arena.Add(d.cell, d.digit, false, scratch);
        if (d.nestedComplexity > 0) arena.SetNested(off, d.nestedComplexity, d.nestedId);
        set.Insert(arena, off);
      }
    }
  }
  return std::nullopt;
}

}  // namespace quorvel::logic::chain
