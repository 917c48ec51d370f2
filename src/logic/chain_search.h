// SPDX-License-Identifier: MIT
// The chain search of the chaining finders (internal to the logic library).
//
// A node is one candidate assumed on or off, with the nodes it follows from (its parents, the
// first the one that made it; the others the candidates a dynamic search had taken away before).
// Nodes live in an Arena for one finder call and are named by index; a parent is always older
// than its child. A NodeSet holds at most one node per (cell, digit, on) key, the first inserted,
// and lists its on and off nodes in insertion order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "logic/candidates.h"

namespace quorvel::logic::chain {

inline constexpr int kKeys = kCells * 9 * 2;

constexpr int KeyOf(int cell, int digit, bool on) {
  return (cell * 9 + digit - 1) * 2 + (on ? 1 : 0);
}
constexpr int Conjugate(int key) {
  return key ^ 1;
}

struct Node {
  std::uint8_t cell = 0;
  std::uint8_t digit = 0;
  bool on = false;
  std::uint16_t parentCount = 0;
  std::int32_t parentBegin = 0;
  int Key() const { return KeyOf(cell, digit, on); }
};

class Arena {
 public:
  int Add(int cell, int digit, bool on, std::span<const int> parents) {
    const int id = AddChild(cell, digit, on, -1);
    nodes_.back().parentCount = static_cast<std::uint16_t>(parents.size());
    // Few parents (a single has nine at most): pushed one by one, quicker than a range insert.
    for (const int parent : parents) parents_.push_back(parent);
    return id;
  }
  // A node of one parent (none when `parent` is -1): the common case, quicker than a range insert.
  int AddChild(int cell, int digit, bool on, int parent) {
    Node node;
    node.cell = static_cast<std::uint8_t>(cell);
    node.digit = static_cast<std::uint8_t>(digit);
    node.on = on;
    node.parentBegin = static_cast<std::int32_t>(parents_.size());
    if (parent >= 0) {
      node.parentCount = 1;
      parents_.push_back(parent);
    }
    nodes_.push_back(node);
    return static_cast<int>(nodes_.size()) - 1;
  }
  const Node& At(int id) const { return nodes_[static_cast<std::size_t>(id)]; }
  std::span<const std::int32_t> ParentsOf(int id) const;
  int FirstParent(int id) const;
  int Size() const { return static_cast<int>(nodes_.size()); }
  // Takes room for `nodes` nodes of one parent each at once.
  void Reserve(std::size_t nodes) {
    nodes_.reserve(nodes);
    parents_.reserve(nodes);
  }
  void Clear() {
    nodes_.clear();
    parents_.clear();
    nested_.clear();
    chains_.clear();
  }
  // Marks the node as the deduction of a nested chain (`id` names the chain).
  void SetNested(int id, int complexity, std::uint64_t chain);
  // The complexities of the distinct nested chains the targets' ancestors rely on, each once.
  int NestedComplexity(std::span<const int> targets);
  // Drops the nodes from `size` on, with their nested chains' marks (no node kept may refer to
  // them).
  void Truncate(int size) {
    if (size >= Size()) return;
    const auto n = static_cast<std::size_t>(size);
    parents_.resize(static_cast<std::size_t>(At(size).parentBegin));
    nodes_.resize(n);
    if (nested_.size() <= n) return;
    // The chains were listed as their nodes were made: the first marked node dropped is the
    // first chain dropped.
    for (std::size_t i = n; i < nested_.size(); ++i) {
      if (nested_[i] < 0) continue;
      chains_.resize(static_cast<std::size_t>(nested_[i]));
      break;
    }
    nested_.resize(n);
  }
  // How many distinct keys the node and its ancestors hold, visited level by level (a key met
  // again is not followed again); once more than `cap` are counted, some number above it.
  int AncestorCount(int id, int cap = std::numeric_limits<int>::max());
  // The same walk: the nodes in visiting order.
  std::vector<int> Ancestors(int id);

 private:
  std::vector<Node> nodes_;
  std::vector<std::int32_t> parents_;
  struct NestedChain {
    int complexity;
    std::uint64_t id;
  };
  std::vector<std::int32_t> nested_;  // by node, the index in chains_ or -1 (only up to the last)
  std::vector<NestedChain> chains_;
  std::vector<std::uint32_t> mark_ = std::vector<std::uint32_t>(kKeys, 0);
  std::vector<int> level_;
  std::vector<int> next_;
  std::uint32_t stamp_ = 0;

  void NewStamp();
};

class NodeSet {
 public:
  NodeSet() : index_(kKeys, -1), lists_(kOns * 2) {}
  int Find(int key) const { return index_[static_cast<std::size_t>(key)]; }
  bool Has(int key) const { return Find(key) >= 0; }
  // Inserts the node unless its key is there; whether it did.
  bool Insert(const Arena& arena, int id) {
    const Node& n = arena.At(id);
    const int key = n.Key();
    auto& slot = index_[static_cast<std::size_t>(key)];
    if (slot >= 0) return false;
    slot = id;
    lists_[keys_++] = key;
    if (n.on) {
      lists_[kOns + ons_++] = id;
    } else {
      lists_[kOffs + offs_++] = id;
    }
    return true;
  }
  // The on and off nodes in insertion order; a search reads them as queues as they grow.
  std::span<const int> Ons() const { return std::span(lists_).subspan(kOns, ons_); }
  std::span<const int> Offs() const { return std::span(lists_).subspan(kOffs, offs_); }
  std::size_t OnCount() const { return ons_; }
  std::size_t OffCount() const { return offs_; }
  int On(std::size_t i) const { return lists_[kOns + i]; }
  int Off(std::size_t i) const { return lists_[kOffs + i]; }
  // Empties the set, keeping its storage (only the keys it holds are reset).
  void Clear();
  // The keys it holds, in insertion order.
  std::span<const int> Keys() const { return std::span(lists_).first(keys_); }

 private:
  // In `lists_`, room for every key, then for every candidate on, then off: no growth to check.
  static constexpr std::size_t kOns = static_cast<std::size_t>(kKeys);
  static constexpr std::size_t kOffs = kOns + kOns / 2;
  std::vector<std::int32_t> index_;
  std::vector<int> lists_;
  std::size_t keys_ = 0;
  std::size_t ons_ = 0;
  std::size_t offs_ = 0;
};

// A NodeSet's nodes kept once its search is over, found by key through a bit set of the keys and
// the nodes in key order, a key's place being the count of keys below it (much smaller than a
// set's index, so that many can be kept at once).
class NodeList {
 public:
  NodeList() = default;
  explicit NodeList(const NodeSet& set);
  bool Has(int key) const {
    const auto k = static_cast<std::size_t>(key);
    return ((bits_[k / 64] >> (k % 64)) & 1u) != 0;
  }
  int Find(int key) const;
  std::span<const int> Ons() const { return std::span(nodes_).subspan(keys_, ons_); }
  std::span<const int> Offs() const { return std::span(nodes_).subspan(keys_ + ons_); }
  static constexpr std::size_t kWords = (kKeys + 63) / 64;
  // The keys it holds, bit k for key k.
  const std::array<std::uint64_t, kWords>& Bits() const { return bits_; }

 private:
  std::array<std::uint64_t, kWords> bits_{};
  std::array<std::uint16_t, kWords> below_{};  // the keys in the words before
  // In one block: the nodes in key order, then the on nodes and the off nodes in insertion order.
  std::vector<int> nodes_;
  std::size_t keys_ = 0;
  std::size_t ons_ = 0;
};

// Buffers a search reuses from one call to the next.
struct Buffers {
  std::vector<int> on;
  std::vector<int> off;
  std::vector<int> parents;
};

// Which implications a search uses: y, a cell's candidates (naked singles); x, a digit's places
// in a unit (hidden singles). A candidate that is on always takes the digit from its peers.
struct Rules {
  bool y = true;
  bool x = true;
};

// A candidate an "on" candidate turns off, with the key of its "off" node (the searches look it
// up for every link they follow).
struct Target {
  std::uint8_t cell;
  std::uint8_t digit;
  std::int16_t offKey;
};

// An "on" candidate an "off" one forces: unit -1 for the cell's last digit, else the unit of the
// digit's last place.
struct OnCause {
  std::uint8_t cell;
  std::uint8_t digit;
  std::int8_t unit;
};

// The implications between the candidates of one grid, worked out once for all the searches of a
// finder call. The "on" to "off" list of a candidate holds, with y, the cell's other digits, then
// the digit in the cell's box, row and column, each cell once; the "off" to "on" list, with y, the
// cell's other digit when it has two, then the digit's other place in each unit (box, row,
// column) where it has two, each cell once.
class Implications {
 public:
  explicit Implications(const Candidates& grid);
  std::span<const Target> OnToOff(int cell, int digit, bool y) const {
    const Entry& e = entries_[Index(cell, digit)];
    return std::span<const Target>(on_).subspan(e.offBegin + (y ? 0 : e.yOffs),
                                                y ? e.offs : e.offs - e.yOffs);
  }
  std::span<const OnCause> OffToOn(int cell, int digit, Rules rules) const {
    const Entry& e = entries_[Index(cell, digit)];
    const std::size_t from = rules.y ? 0 : e.yOns;
    const std::size_t to = rules.x ? e.ons : e.yOns;
    return std::span<const OnCause>(ons_).subspan(e.onBegin + from, to - from);
  }
  // The cells where `digit` turned off forces some candidate on (OffToOn is not empty).
  CellSet Forcing(int digit, Rules rules) const {
    const auto d = static_cast<std::size_t>(digit - 1);
    return (rules.y ? yForcing_[d] : CellSet()) | (rules.x ? xForcing_[d] : CellSet());
  }

 private:
  static std::size_t Index(int cell, int digit) {
    return static_cast<std::size_t>(cell * 9 + digit - 1);
  }
  // A candidate's lists: on_ from offBegin, ons_ from onBegin.
  struct Entry {
    std::uint32_t offBegin = 0;
    std::uint32_t onBegin = 0;
    std::uint8_t offs = 0;
    std::uint8_t yOffs = 0;
    std::uint8_t ons = 0;
    std::uint8_t yOns = 0;
  };
  std::vector<Entry> entries_;
  std::vector<Target> on_;
  std::vector<OnCause> ons_;
  std::array<CellSet, 9> yForcing_{};
  std::array<CellSet, 9> xForcing_{};
};

class Closure;

// From the candidate (cell, digit) on, the nodes that reach it again through a loop (cycles),
// and from it on or off, the first node that reaches its conjugate (forcing chains). The
// candidates never change in these searches. Chains of more than `limit` distinct candidates
// are not looked for. `set` is scratch space, emptied first. `graph` is the graph of `links`
// under the search's rules or more (with its reach sets for the forcing chains). Each search
// follows only the candidates that may lead to its end: for a cycle those of its start's component,
// for a forcing chain those whose opposite the start reaches (a implies b just when not b implies
// not a). The nodes that can are made as a search of every candidate makes them, in the same
// order, since their first parents can too; a graph of more rules only leaves more to follow.
void FindCycles(Arena& arena, const Implications& links, const Closure& graph, NodeSet& set,
                Buffers& buffers, int cell, int digit, Rules rules, int limit,
                std::vector<int>& cycles);
void FindForcingChains(Arena& arena, const Implications& links, const Closure& graph, NodeSet& set,
                       Buffers& buffers, int cell, int digit, bool startOn, bool y, int limit,
                       std::vector<int>& chains);

// Candidates by digit, digit d in entry d - 1.
using DigitCells = std::array<CellSet, 9>;

bool AnyCell(const DigitCells& sets);
// Whether two such sets share a candidate.
bool Meet(const DigitCells& a, const DigitCells& b);

// What a search from one candidate can reach at most (see ReachOf and Closure).
struct Reach {
  DigitCells on{};
  DigitCells off{};
  bool absurd = false;
};

// The implications of one grid under `rules` as a graph of the (cell, digit, on) keys: its
// strongly connected components and which keys each key reaches, worked out once for all the
// candidates of a pass (a walk from each would take far longer).
class Closure {
 public:
  Closure(const Candidates& grid, const Implications& links, Rules rules);
  bool SameComponent(int a, int b) const {
    const std::int16_t ca = component_[static_cast<std::size_t>(a)];
    return ca >= 0 && ca == component_[static_cast<std::size_t>(b)];
  }
  // The candidates the candidate of key `from` (one of the grid's) reaches, itself included:
  // every node a static Propagate from it holds.
  const Reach& ReachFrom(int from) const {
    return reach_[static_cast<std::size_t>(component_[static_cast<std::size_t>(from)])];
  }
  // Whether a chain of one link or more leads from key `from` to another key `to`.
  bool Reaches(int from, int to) const {
    if (component_[static_cast<std::size_t>(from)] < 0) return false;
    const Reach& r = ReachFrom(from);
    return ((to & 1) != 0 ? r.on : r.off)[static_cast<std::size_t>(to / 2 % 9)].Has(to / 18);
  }

 private:
  std::vector<std::int16_t> component_;  // by key; -1 for a key that is not a candidate
  std::vector<Reach> reach_;             // by component
};

// What the chaining finders asked at one position share: the grid's implications and their graph
// under the rules asked for (the finders ask for both kinds of link), each worked out when first
// asked for. The path driver keeps one for each position, so that the finders of cycles, forcing
// chains and multiple chains build these once between them. The grid must outlive the cache and
// stay as it is.
class PositionCache {
 public:
  explicit PositionCache(const Candidates& grid) : grid_(&grid) {}
  const Candidates& Grid() const { return *grid_; }
  const Implications& Links();
  // The graph under `rules`.
  const Closure& ClosureOf(Rules rules);

 private:
  const Candidates* grid_;
  std::optional<Implications> links_;
  std::array<std::optional<Closure>, 4> graphs_{};  // by rules, y in bit 1 and x in bit 0
};

// The full consequences of the nodes of `set` (a search step by step, ons first). Dynamic: each
// candidate turned off leaves the grid, so later singles see it gone. Level > 0: when nothing
// else follows, the basic techniques on the reduced grid turn more candidates off.
struct ChainMode {
  bool y = true;
  bool dynamic = false;
  int level = 0;
};
// The first node found both on and off (its on node, its off node), if any.
// `links` are the implications of `grid`.
std::optional<std::pair<int, int>> Propagate(Arena& arena, const Candidates& grid,
                                             const Implications& links, ChainMode mode,
                                             NodeSet& set, Buffers& buffers);

// All that Propagate could reach from one candidate on or off, found by sets of candidates level
// by level: every node Propagate's set would hold is among `on` and `off`. A dynamic walk that
// meets a contradiction (a candidate both on and off, a cell or a unit left without a place)
// stops there with `absurd`, and then bounds nothing; a static walk goes on to the end. Only for
// level 0: the basic techniques of higher levels reach further.
Reach ReachOf(const Candidates& grid, const Implications& links, int cell, int digit, bool startOn,
              ChainMode mode);

// The candidates the rules of a search's level take from `current` (level 1: intersections,
// hidden and naked pairs, X-wings; levels 2 and up add a whole chaining finder: 2 the forcing
// chains and cycles, 3 also the multiple forcing chains, 4 the dynamic ones instead, 5 also the
// dynamic forcing chains (+ forcing chains)), the first rule that has any, each with the
// candidates of `initial` gone from `current` that its pattern relies on (as off keys). A
// deduction of a chaining rule names its chain (`nestedId`) and that chain's complexity.
struct Deduction {
  std::uint8_t cell = 0;
  std::uint8_t digit = 0;
  std::vector<int> parentKeys;
  int nestedComplexity = 0;
  std::uint64_t nestedId = 0;
};
void BasicDeductions(const Candidates& initial, const Candidates& current, int level,
                     std::vector<Deduction>& out);

}  // namespace quorvel::logic::chain
