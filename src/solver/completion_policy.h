// SPDX-License-Identifier: MIT
// When the search consults the completion check (completion.h), and the limit on arrangements
// that a search observer sets (solve.h). The search asks at three points: when its arrangement
// count reaches nextMark() (the budget or the cap), before it descends from box n to box n + 1, and
// within a box's enumeration about the entries fixed so far (AtPart).
//
// Conventions: box numbers 1..9; "boxes 1..fixed" are the boxes whose Current stands, the later
// boxes count with their givens only. The board must be as box preparation leaves it.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "board/box_record.h"
#include "completion.h"

namespace quorvel {

enum class Verdict : std::uint8_t {
  kGoOn,             // nothing changes
  kSkip,             // (descent) no valid grid has these boxes: the subtree holds no solution
  kComplete,         // (descent) exactly one valid grid has these boxes: the search ends on it
  kCheckOpenLevels,  // (mark) the budget is spent: ask AtDescent for the levels already open
  kEndSearch,        // (mark) the cap is reached: end the search as if it were exhausted
};

class CompletionPolicy {
 public:
  static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
  // Arrangements tried without the check before it joins the neighbour test: none, so that the
  // Solve command consults it from its first descent.
  static constexpr std::uint64_t kDefaultBudget = 0;

  // kNever: the check never joins (the exhaustive search).
  void SetBudget(std::uint64_t arrangements) { budget_ = arrangements; }
  // A search observer's limit: the search ends once it has tried at least this many arrangements
  // (it looks at most every six), leaving every box at its ascending fill as an exhausted search
  // does.
  void SetCap(std::uint64_t arrangements) { cap_ = arrangements; }
  bool capped() const { return capped_; }

  // At the start of a search.
  void Start() {
    capped_ = false;
    checking_ = false;
    nextMark_ = budget_ < cap_ ? budget_ : cap_;
  }
  // Whether the check is consulted (the budget is spent).
  bool checking() const { return checking_; }
  // The arrangement count at which AtMark is due.
  std::uint64_t nextMark() const { return nextMark_; }
  Verdict AtMark(std::uint64_t arrangements);
  // Before the search descends to box fixed + 1 with boxes 1..fixed standing: when the check is
  // consulted, kSkip if it finds no valid grid and kComplete if it finds exactly one (then
  // completion() holds it); else kGoOn.
  Verdict AtDescent(const Board& board, std::int16_t fixed) {
    return checking_ ? CheckGrids(board, fixed) : Verdict::kGoOn;
  }
  // Within box fixed + 1's enumeration, before the arrangements that share the entries of some of
  // its cells (`part`, by cell index: 0 where the entry is still open): kSkip if no valid grid has
  // boxes 1..fixed, those entries and the later boxes' givens, kComplete if exactly one has; else
  // kGoOn. Only while the check is consulted.
  Verdict AtPart(const Board& board, std::int16_t fixed, const std::array<std::int16_t, 9>& part) {
    return checking_ ? CheckGrids(board, fixed, &part) : Verdict::kGoOn;
  }
  // The one valid grid of the last kComplete, by slot (completion.h).
  const SlotGrid& completion() const { return completion_; }

 private:
  // `part`, when not null, holds the entries of box fixed + 1 beside its givens.
  Verdict CheckGrids(const Board& board, std::int16_t fixed,
                     const std::array<std::int16_t, 9>* part = nullptr);

  SlotGrid completion_{};

  std::uint64_t budget_ = kDefaultBudget;
  std::uint64_t cap_ = kNever;
  std::uint64_t nextMark_ = kNever;
  bool checking_ = false;
  bool capped_ = false;
};

}  // namespace quorvel
