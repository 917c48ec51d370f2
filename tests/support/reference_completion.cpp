// SPDX-License-Identifier: MIT
#include "support/reference_completion.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "solver/digits.h"

namespace quorvel::reference {
namespace {

using Candidates = std::uint16_t;  // a DigitSet (digits.h) of at most nine digits

constexpr int kUnits = 27;  // nine rows, nine columns, nine boxes
constexpr int kPeers = 20;  // cells sharing a row, column or box with a cell

// The nine slots of each unit: rows first, then columns, then boxes.
constexpr std::array<std::array<std::uint8_t, 9>, kUnits> kUnitSlots = [] {
  std::array<std::array<std::uint8_t, 9>, kUnits> units{};
  for (std::size_t u = 0; u < 9; ++u) {
    for (std::size_t k = 0; k < 9; ++k) {
      units[u][k] = kGridToSlot[9 * u + k];
      units[9 + u][k] = kGridToSlot[9 * k + u];
      units[18 + u][k] = static_cast<std::uint8_t>(9 * u + k);  // box u + 1, index k
    }
  }
  return units;
}();

constexpr bool SharesUnit(int a, int b) {
  const int boxA = BoxOfSlot(a);
  const int boxB = BoxOfSlot(b);
  const int indexA = IndexOfSlot(a);
  const int indexB = IndexOfSlot(b);
  return boxA == boxB || RowOf(boxA, indexA) == RowOf(boxB, indexB) ||
         ColumnOf(boxA, indexA) == ColumnOf(boxB, indexB);
}

constexpr std::array<std::array<std::uint8_t, kPeers>, kCells> kPeerSlots = [] {
  std::array<std::array<std::uint8_t, kPeers>, kCells> peers{};
  for (int s = 0; s < kCells; ++s) {
    std::size_t n = 0;
    for (int t = 0; t < kCells; ++t) {
      if (t != s && SharesUnit(s, t) && n < kPeers) {
        peers[static_cast<std::size_t>(s)][n++] = static_cast<std::uint8_t>(t);
      }
    }
  }
  return peers;
}();

static_assert(kUnitSlots[0][8] == CellSlot(3, 2) && kUnitSlots[9][8] == CellSlot(7, 6));
static_assert(kUnitSlots[26][0] == CellSlot(9, 0));
static_assert(kPeerSlots[0][0] == 1 && kPeerSlots[0][19] == CellSlot(7, 6));
static_assert(kPeerSlots[CellSlot(5, 4)][kPeers - 1] == CellSlot(8, 7));

// One node of the search: the candidates of every cell and which cells are placed. A placed cell
// keeps its digit as its only candidate and is never placed again.
struct State {
  std::array<Candidates, kCells> candidates;
  std::array<bool, kCells> placed;
  int open;  // cells not placed yet
};

// Cells whose candidates have shrunk to one and that wait to be placed.
struct Pending {
  std::array<std::uint8_t, kCells> slots{};
  int count = 0;
};

// Places `digit` (a single bit among the cell's candidates) and takes it from the peers. False
// when a peer is left without candidates.
bool Place(State& s, int slot, Candidates digit, Pending& pending) {
  const auto at = static_cast<std::size_t>(slot);
  s.candidates[at] = digit;
  s.placed[at] = true;
  --s.open;
  for (const std::uint8_t peer : kPeerSlots[at]) {
    Candidates& c = s.candidates[peer];
    if ((c & digit) == 0) continue;
    c = static_cast<Candidates>(c & ~digit);
    if (c == 0) return false;
    // A cell reaches a single candidate only once, so it is queued at most once.
    if (std::has_single_bit(c)) pending.slots[static_cast<std::size_t>(pending.count++)] = peer;
  }
  return true;
}

// Places every queued single. False on a contradiction.
bool PlaceSingles(State& s, Pending& pending) {
  while (pending.count > 0) {
    const std::uint8_t slot = pending.slots[static_cast<std::size_t>(--pending.count)];
    if (s.placed[slot]) continue;
    if (!Place(s, slot, s.candidates[slot], pending)) return false;
  }
  return true;
}

// Naked singles, then hidden singles (a digit with one possible cell in a unit), until neither
// places anything. False when a cell or a unit runs out of room for a digit.
bool Propagate(State& s, Pending& pending) {
  for (;;) {
    if (!PlaceSingles(s, pending)) return false;
    bool progress = false;
    for (const auto& unit : kUnitSlots) {
      Candidates once = 0;
      Candidates twice = 0;
      for (const std::uint8_t slot : unit) {
        twice = static_cast<Candidates>(twice | (once & s.candidates[slot]));
        once = static_cast<Candidates>(once | s.candidates[slot]);
      }
      if (once != kAllDigits) return false;
      for (auto hidden = static_cast<Candidates>(once & ~twice); hidden != 0;
           hidden = static_cast<Candidates>(hidden & (hidden - 1))) {
        const auto digit = static_cast<Candidates>(LowestBit(hidden));
        for (const std::uint8_t slot : unit) {
          if ((s.candidates[slot] & digit) == 0) continue;
          if (!s.placed[slot]) {
            if (!Place(s, slot, digit, pending) || !PlaceSingles(s, pending)) return false;
            progress = true;
          }
          break;
        }
      }
    }
    if (!progress) return true;
  }
}

// How many more search nodes a check may visit; `exhausted` once it ran out (the search then
// answers false, which means nothing).
struct Budget {
  std::uint64_t nodes;
  bool exhausted = false;
};
constexpr std::uint64_t kUnlimited = ~std::uint64_t{0};

// Whether every cell of `s` is placed with the digit `grid` holds there.
bool Holds(const State& s, const SlotGrid& grid) {
  for (std::size_t at = 0; at < s.candidates.size(); ++at) {
    if (s.candidates[at] != DigitBit(grid[at])) return false;
  }
  return true;
}

// Depth-first search: propagate, then try each candidate of the open cell with the fewest. A
// completion equal to `avoid` (when not null) does not count: the search goes on past it.
bool Search(State& s, Budget& budget, const SlotGrid* avoid) {
  if (budget.nodes == 0) {
    budget.exhausted = true;
    return false;
  }
  --budget.nodes;
  Pending pending;
  if (!Propagate(s, pending)) return false;
  if (s.open == 0) return avoid == nullptr || !Holds(s, *avoid);
  int best = -1;
  int fewest = 10;
  for (int slot = 0; slot < kCells && fewest > 2; ++slot) {
    const auto at = static_cast<std::size_t>(slot);
    if (s.placed[at]) continue;
    const int count = std::popcount(s.candidates[at]);
    if (count < fewest) {
      fewest = count;
      best = slot;
    }
  }
  const auto at = static_cast<std::size_t>(best);
  for (Candidates rest = s.candidates[at]; rest != 0;
       rest = static_cast<Candidates>(rest & (rest - 1))) {
    State next = s;
    Pending queued;
    if (Place(next, best, static_cast<Candidates>(LowestBit(rest)), queued) &&
        PlaceSingles(next, queued) && Search(next, budget, avoid)) {
      s = next;
      return true;
    }
  }
  return false;
}

// The check within `budget`, for a completion other than `avoid` when that is not null.
bool Completable(const SlotGrid& grid, SlotGrid* completion, Budget& budget,
                 const SlotGrid* avoid = nullptr) {
  State s{};
  s.candidates.fill(static_cast<Candidates>(kAllDigits));
  s.open = kCells;
  Pending pending;
  for (int slot = 0; slot < kCells; ++slot) {
    const auto at = static_cast<std::size_t>(slot);
    const unsigned value = grid[at];
    if (value == 0) continue;
    if (value > 9) return false;
    const auto digit = static_cast<Candidates>(DigitBit(static_cast<int>(value)));
    // A filled peer holds the digit already.
    if ((s.candidates[at] & digit) == 0) return false;
    if (!Place(s, slot, digit, pending)) return false;
  }
  if (!Search(s, budget, avoid)) return false;
  if (completion != nullptr) {
    for (std::size_t at = 0; at < s.candidates.size(); ++at) {
      (*completion)[at] = static_cast<std::uint8_t>(std::countr_zero(s.candidates[at]));
    }
  }
  return true;
}

}  // namespace

bool ReferenceCompletable(const SlotGrid& grid, SlotGrid* completion) {
  Budget budget{kUnlimited};
  return Completable(grid, completion, budget);
}

std::optional<bool> ReferenceCompletableWithin(const SlotGrid& grid, std::uint64_t nodes) {
  Budget budget{nodes};
  const bool completable = Completable(grid, nullptr, budget);
  if (budget.exhausted) return std::nullopt;
  return completable;
}

bool CompletesGrid(const SlotGrid& found, const SlotGrid& grid) {
  for (const auto& unit : kUnitSlots) {
    unsigned digits = 0;
    for (const std::uint8_t slot : unit) digits |= DigitBit(found[slot]);
    if (digits != kAllDigits) return false;
  }
  for (std::size_t slot = 0; slot < grid.size(); ++slot) {
    if (grid[slot] != 0 && grid[slot] != found[slot]) return false;
  }
  return true;
}

std::optional<bool> AnotherCompletion(const SlotGrid& grid, const SlotGrid& found,
                                      std::uint64_t nodes) {
  Budget budget{nodes};
  const bool another = Completable(grid, nullptr, budget, &found);
  if (budget.exhausted) return std::nullopt;
  return another;
}

}  // namespace quorvel::reference
