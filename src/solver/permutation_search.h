// SPDX-License-Identifier: MIT
// The search engine: enumerates the arrangements of one box after another, placing each into
// the box's record, and judges it on packed digit sets of the boxes' rows and columns
// (the whole-grid test and the neighbour test of solver.h, a few bit operations per arrangement).
// Why skipping what the completion check rules out leaves every cell, label and record as the
// exhaustive search would: docs/search.md.
//
// Conventions: box numbers 1..9, cell indices 0..8 (board/box_record.h). The engine runs only on
// a board as box preparation leaves it (prepared.h), with the boxes from the starting one on at
// their ascending fill; it writes only the records' Current fields, digits 1..9.
#pragma once

#include <array>
#include <cstdint>

#include "board/box_record.h"
#include "completion_policy.h"
#include "solve.h"

namespace quorvel {

// The digit sets of one box's three rows and three columns packed into one word: ten bits a line,
// digit d at bit d of its line's field (rows first, then columns), so that both tests of an
// arrangement are a single and/compare.
using LineSets = std::uint64_t;

class PermutationSearch {
 public:
  // The observer, when there is one, sees every arrangement tried.
  PermutationSearch(Board& board, SearchObserver* observer) : board_(board), observer_(observer) {}

  CompletionPolicy& policy() { return policy_; }
  const CompletionPolicy& policy() const { return policy_; }

  // Enumerates box n and, below each arrangement that fits, the boxes after it, until the grid
  // is solved (Solved) or every arrangement is tried; each box whose
  // enumeration ends is left at its ascending fill. Nothing happens when Solved is already true,
  // n is outside 1..9, or the board is not prepared with boxes n..9 at their ascending fill.
  void Run(std::int16_t n);
  // Run on a board known to be prepared with boxes n..9 at their ascending fill, as the Solve
  // command's preparation has just left it: the same search without looking at every record
  // first.
  void RunPrepared(std::int16_t n);

  // Arrangements tried since construction.
  std::uint64_t arrangements() const { return arrangements_; }

 private:
  // WorkList(1..MissingCount) of one box level, kept on the stack; element 0 is unused.
  using WorkList = std::array<std::int16_t, 10>;
  // What the search needs while it enumerates box n; none of it changes during the enumeration,
  // since the other boxes stand still meanwhile.
  struct Level {
    std::int16_t n = 0;
    std::int16_t blanks = 0;              // number of blank cells
    std::array<std::int16_t, 9> blank{};  // their indices, ascending
    std::array<LineSets, 9> lineBits{};   // per blank cell: its row and column bit of digit 0
    std::uint16_t allBlanks = 0;          // bits 1..blanks: every WorkList position
    LineSets pairLines = 0;               // lineBits of the first two blank cells, exclusive or
    LineSets given = 0;                   // digits of the box's given cells
    LineSets others = 0;                  // digits of the two other boxes of each row / column
    LineSets settled = 0;                 // neighbour digits the box must not repeat
    bool restComplete = false;            // every row and column away from the box is complete
  };
  static Level MakeLevel(const BoxRecord& record, std::int16_t n,
                         const std::array<LineSets, 9>& current,
                         const std::array<LineSets, 9>& givens);

  void SearchBox(std::int16_t n);
  void PermuteBox(BoxRecord& record, std::int16_t n);
  // `dirty` marks the WorkList positions exchanged since the last arrangement was placed.
  template <bool kPrune>
  void Permute(WorkList& list, std::int16_t k, const Level& level, BoxRecord& record,
               std::uint16_t& dirty);
  // Inlined into Permute: they run once per arrangement, hundreds of millions of times.
  // While the check is consulted, once it has ruled out kPartAfter arrangements of a box in this
  // search, the box's enumeration also asks it about the entries fixed so far, at every permutation
  // level with kPartFrom or more positions (PartRuledOut). Below that the subtrees are small, and
  // on a box whose arrangements mostly lead on, each extra call would only answer "go on"
  // (bench/README.md has the measurements).
  static constexpr std::int16_t kPartFrom = 6;
  static constexpr std::uint32_t kPartAfter = 4;
  bool PartRuledOut(const WorkList& list, std::int16_t k, const Level& level);
  [[gnu::always_inline]] inline void TryArrangement(const WorkList& list, const Level& level,
                                                    BoxRecord& record, std::uint16_t& dirty);
  void PermuteThree(WorkList& list, const Level& level, BoxRecord& record, std::uint16_t& dirty);
  [[gnu::always_inline]] inline void TryExchangedPair(const WorkList& list, const Level& level,
                                                      BoxRecord& record);
  [[gnu::always_inline]] inline void Judge(LineSets sets, const Level& level);

  // Asks the policy at its mark, with boxes 1..n open.
  void PassMark(std::int16_t n);
  // Every search step returns at once; the levels from `level` on unwind to their ascending fill
  // and the enumeration goes on at the level above (level 0: the whole search ends).
  void Unwind(std::int16_t level);
  void RestoreAscendingFill(BoxRecord& record, std::int16_t n);
  // Boxes 1..from-1 stand and admit exactly one valid grid, the policy's completion: boxes
  // from..9 take it, and the grid is solved as the search would have solved it.
  void Complete(std::int16_t from);
  // The grid is solved: "Solution Found", Solved set, and the whole search ends.
  void EndSolved();

  // Shows the observer the arrangement just placed in box n's record.
  void Observe(std::int16_t n, const BoxRecord& record) const;

  Board& board_;
  SearchObserver* observer_;
  CompletionPolicy policy_;
  std::uint64_t arrangements_ = 0;
  // Every search step returns at once: the grid is solved, or levels are unwinding.
  bool stopping_ = false;
  // While unwinding: the shallowest level that unwinds; once it has, the level above goes on
  // (0: none goes on).
  std::int16_t unwindFrom_ = 0;
  // While the search runs: the line sets of every box's Current and Given, kept up to date with
  // each arrangement.
  std::array<LineSets, 9> current_{};
  std::array<LineSets, 9> givenSets_{};
  // Per box: how often the check has ruled out arrangements of it during this search.
  std::array<std::uint32_t, 9> ruledOut_{};
};

}  // namespace quorvel
