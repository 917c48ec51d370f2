// SPDX-License-Identifier: MIT
#include "permutation_search.h"

#include <bit>
#include <cstddef>
#include <utility>

#include "board/geometry.h"
#include "digits.h"
#include "neighbours.h"
#include "prepared.h"

namespace quorvel {
namespace {

// Fields 0..2 of a LineSets word are the rows, 3..5 the columns.
constexpr int kLineBits = 10;
constexpr std::uint64_t kRowFields = (std::uint64_t{1} << (3 * kLineBits)) - 1;
constexpr std::uint64_t kColumnFields = kRowFields << (3 * kLineBits);
constexpr std::uint64_t kAllLines = [] {
  std::uint64_t all = 0;
  for (int field = 0; field < 6; ++field) all |= std::uint64_t{kAllDigits} << (kLineBits * field);
  return all;
}();
// Cell i's row and column fields, each with bit 0 set: times a digit bit, the digit in both.
constexpr std::uint64_t CellLines(int i) {
  return (std::uint64_t{1} << (kLineBits * (i / 3))) |
         (std::uint64_t{1} << (kLineBits * (3 + i % 3)));
}
static_assert((std::uint64_t{kAllDigits} * CellLines(8) & kAllLines) ==
              (std::uint64_t{kAllDigits} << 20 | std::uint64_t{kAllDigits} << 50));

// The line sets of nine values, value(i) at cell i; a value that is no digit lands in bit 0.
template <typename Field>
LineSets LinesOf(Field value) {
  LineSets lines = 0;
  for (int i = 0; i <= 8; ++i) lines |= std::uint64_t{DigitBit(value(i))} * CellLines(i);
  return lines;
}

// The line sets of every box's Current and of its givens (a blank cell's Given 0 is no digit).
void BoardLines(const Board& board, std::array<LineSets, 9>& current,
                std::array<LineSets, 9>& givens) {
  for (int k = 1; k <= 9; ++k) {
    const BoxRecord& r = board.Box(k);
    current[static_cast<std::size_t>(k - 1)] = LinesOf([&r](int i) { return r.Current(i); });
    givens[static_cast<std::size_t>(k - 1)] =
        LinesOf([&r](int i) { return r.Given(i); }) & kAllLines;
  }
}

}  // namespace

void PermutationSearch::Run(std::int16_t n) {
  if (n < 1 || n > 9 || board_.Solved != kFalse) return;
  for (int k = 1; k <= 9; ++k) {
    const BoxRecord& r = board_.Box(k);
    if (!Prepared(r) || (k >= n && !HoldsAscendingFill(r))) return;
  }
  RunPrepared(n);
}

void PermutationSearch::RunPrepared(std::int16_t n) {
  if (n < 1 || n > 9 || board_.Solved != kFalse) return;
  stopping_ = false;
  unwindFrom_ = 0;
  policy_.Start();
  ruledOut_.fill(0);
  BoardLines(board_, current_, givenSets_);
  SearchBox(n);
}

void PermutationSearch::SearchBox(std::int16_t n) {
  if (stopping_) return;
  if (n >= 1 && n <= 9) PermuteBox(board_.Box(n), n);
}

// Everything about the box's neighbours that its arrangements are tested against. The boxes
// before n hold the arrangements that led here and the boxes after n their ascending fill; none
// of them changes while box n is enumerated.
PermutationSearch::Level PermutationSearch::MakeLevel(const BoxRecord& record, std::int16_t n,
                                                      const std::array<LineSets, 9>& current,
                                                      const std::array<LineSets, 9>& givens) {
  Level level;
  level.n = n;
  for (std::int16_t i = 0; i <= 8; ++i) {
    if (record.Given(i) == 0) {
      level.lineBits[static_cast<std::size_t>(level.blanks)] = CellLines(i);
      level.blank[static_cast<std::size_t>(level.blanks++)] = i;
      level.allBlanks = static_cast<std::uint16_t>(level.allBlanks | 1u << level.blanks);
    }
  }
  const auto sets = [&current](std::int16_t k) { return current[static_cast<std::size_t>(k - 1)]; };
  const auto given = [&givens](std::int16_t k) { return givens[static_cast<std::size_t>(k - 1)]; };
  level.given = given(n);
  level.pairLines = level.lineBits[0] ^ level.lineBits[1];

  const Neighbours& nb = kNeighbours[static_cast<std::size_t>(n - 1)];
  level.others = ((sets(nb.rowFirst) | sets(nb.rowSecond)) & kRowFields) |
                 ((sets(nb.columnFirst) | sets(nb.columnSecond)) & kColumnFields);
  // At position 1 both neighbours come later (their givens count), at 2 the first is earlier
  // (its arrangement counts) and the second later, at 3 both are earlier.
  const auto settled = [&](std::int16_t first, std::int16_t second, std::int16_t position) {
    return (position == 1 ? given(first) : sets(first)) |
           (position == 3 ? sets(second) : given(second));
  };
  level.settled = ((settled(nb.rowFirst, nb.rowSecond, nb.rowPosition) & kRowFields) |
                   (settled(nb.columnFirst, nb.columnSecond, nb.columnPosition) & kColumnFields)) &
                  kAllLines;

  // The rows of the other two bands and the columns of the other two stacks.
  bool complete = true;
  for (int other = 0; other < 3; ++other) {
    if (other != (n - 1) / 3) {
      const auto k = static_cast<std::int16_t>(3 * other + 1);
      const std::uint64_t rows = (sets(k) | sets(static_cast<std::int16_t>(k + 1)) |
                                  sets(static_cast<std::int16_t>(k + 2))) &
                                 kRowFields;
      complete = complete && rows == (kAllLines & kRowFields);
    }
    if (other != (n - 1) % 3) {
      const auto k = static_cast<std::int16_t>(other + 1);
      const std::uint64_t columns = (sets(k) | sets(static_cast<std::int16_t>(k + 3)) |
                                     sets(static_cast<std::int16_t>(k + 6))) &
                                    kColumnFields;
      complete = complete && columns == (kAllLines & kColumnFields);
    }
  }
  level.restComplete = complete;
  return level;
}

void PermutationSearch::PermuteBox(BoxRecord& record, std::int16_t n) {
  if (stopping_) return;
  const Level level = MakeLevel(record, n, current_, givenSets_);
  WorkList list{};
  for (int i = 1; i <= level.blanks; ++i)
    list[static_cast<std::size_t>(i)] = record.MissingDigits(i);
  std::uint16_t dirty = level.allBlanks;  // the first arrangement places every blank cell
  // A mark already due (a budget of none) is passed before the box's first arrangement, so that
  // the enumeration knows from its start whether the check is consulted. If the mark stops the
  // search, Permute returns at once and the box unwinds below.
  if (arrangements_ >= policy_.nextMark()) PassMark(n);
  // While the check is consulted the arrangement count is no longer the exhaustive one, and the
  // enumeration skips what cannot fit as well.
  if (policy_.checking()) {
    Permute<true>(list, level.blanks, level, record, dirty);
  } else {
    Permute<false>(list, level.blanks, level, record, dirty);
  }
  if (stopping_ && board_.Solved == kFalse) {
    // Unwinding: the box ends where a full enumeration would have left it.
    RestoreAscendingFill(record, n);
    if (unwindFrom_ == n) stopping_ = false;
  }
}

// Generates the k! orders of list(1..k) in place and always restores the list: entry i is
// exchanged into place k, the first k-1 entries are permuted, and the exchange is undone.
//
// kPrune: for k >= 4, an entry exchanged into place k whose digit a settled neighbour holds in
// that cell's row or column makes every one of the (k-1)! arrangements below fail the neighbour
// test, and none of them can complete the grid (the line would hold the digit twice), so they
// are not tried. The record stays right: the positions exchanged are marked dirty, and the cells
// of the other positions show the entries as they stand, which is where the skipped enumeration
// would have ended.
template <bool kPrune>
void PermutationSearch::Permute(WorkList& list, std::int16_t k, const Level& level,
                                BoxRecord& record, std::uint16_t& dirty) {
  if (stopping_) return;
  // Once every few arrangements at most: whether the policy's mark has been reached.
  if (arrangements_ >= policy_.nextMark()) {
    PassMark(level.n);
    if (stopping_) return;
  }
  if (k <= 1) {
    TryArrangement(list, level, record, dirty);
    return;
  }
  if (k == 3) {
    PermuteThree(list, level, record, dirty);
    return;
  }
  if (k == 2) {
    // The loop below for k = 2 with its two inner calls written out, as the innermost level runs
    // for about half of all arrangements: exchange entries 1 and 2, try, exchange them back;
    // then entry 2 with itself (no exchange), try. The second arrangement differs from the
    // first in exactly the two cells of entries 1 and 2.
    std::swap(list[1], list[2]);
    dirty |= 0b110;
    if (!stopping_) TryArrangement(list, level, record, dirty);
    std::swap(list[1], list[2]);
    if (stopping_) return;
    TryExchangedPair(list, level, record);
    return;
  }
  const auto last = static_cast<std::size_t>(k);
  const auto inner = static_cast<std::int16_t>(k - 1);
  for (std::size_t i = 1; i <= last; ++i) {
    const auto touched = static_cast<std::uint16_t>(1u << i | 1u << last);
    std::swap(list[i], list[last]);
    dirty |= touched;
    const bool clashes =
        kPrune && k >= 4 &&
        ((std::uint64_t{1} << list[last]) * level.lineBits[last - 1] & level.settled) != 0;
    if (!clashes && !(kPrune && k >= kPartFrom &&
                      ruledOut_[static_cast<std::size_t>(level.n - 1)] >= kPartAfter &&
                      PartRuledOut(list, k, level))) {
      Permute<kPrune>(list, inner, level, record, dirty);
    }
    std::swap(list[last], list[i]);
    dirty |= touched;
  }
}

// Whether the arrangements below the entries at WorkList positions k..blanks hold no solution:
// the check finds no valid grid with those entries (the subtree is skipped), or exactly one (the
// search ends on it, docs/search.md).
bool PermutationSearch::PartRuledOut(const WorkList& list, std::int16_t k, const Level& level) {
  if (stopping_) return true;
  std::array<std::int16_t, 9> part{};
  for (std::int16_t p = k; p <= level.blanks; ++p) {
    const auto at = static_cast<std::size_t>(p);
    part[static_cast<std::size_t>(level.blank[at - 1])] = list[at];
  }
  switch (policy_.AtPart(board_, static_cast<std::int16_t>(level.n - 1), part)) {
    case Verdict::kSkip:
      ++ruledOut_[static_cast<std::size_t>(level.n - 1)];
      return true;
    case Verdict::kComplete:
      Complete(level.n);
      return true;
    case Verdict::kGoOn:
    case Verdict::kCheckOpenLevels:
    case Verdict::kEndSearch:
      break;
  }
  return false;
}

// Places the arrangement in the box's record, then judges it.
//
// Only the blank cells whose WorkList position was exchanged since the last arrangement are
// visited (all of them for the box's first arrangement), and each whose digit changed is placed.
// The box's line sets follow the changes: a box holds each digit once, so a digit leaves its row
// and column fields by the same exclusive or that brought it in.
inline void PermutationSearch::TryArrangement(const WorkList& list, const Level& level,
                                              BoxRecord& record, std::uint16_t& dirty) {
  ++arrangements_;
  const std::int16_t n = level.n;
  LineSets sets = level.given;
  if (dirty == level.allBlanks) {
    for (std::int16_t p = 0; p < level.blanks; ++p) {
      const auto at = static_cast<std::size_t>(p);
      const std::int16_t d = list[at + 1];
      record.Current(level.blank[at]) = d;
      sets |= (std::uint64_t{1} << d) * level.lineBits[at];
    }
  } else {
    sets = current_[static_cast<std::size_t>(n - 1)];
    for (unsigned todo = dirty & level.allBlanks; todo != 0; todo &= todo - 1) {
      const auto at = static_cast<std::size_t>(std::countr_zero(todo) - 1);
      const std::int16_t i = level.blank[at];
      const std::int16_t d = list[at + 1];
      const std::int16_t old = record.Current(i);
      if (old == d) continue;
      record.Current(i) = d;
      sets ^= ((std::uint64_t{1} << old) ^ (std::uint64_t{1} << d)) * level.lineBits[at];
    }
  }
  dirty = 0;
  Observe(n, record);
  Judge(sets, level);
}

// The loop of Permute for k = 3 written out, with the two levels below it: from entries
// (a, b, c) it tries (b, c, a), (c, b, a), (c, a, b), (a, c, b), (b, a, c), (a, b, c), and leaves
// the list as it found it. Each arrangement after the first changes known cells to known digits,
// so only the first goes through the general placing.
void PermutationSearch::PermuteThree(WorkList& list, const Level& level, BoxRecord& record,
                                     std::uint16_t& dirty) {
  const std::int16_t a = list[1];
  const std::int16_t b = list[2];
  const std::int16_t c = list[3];
  list[1] = b;
  list[2] = c;
  list[3] = a;
  TryArrangement(list, level, record, dirty |= 0b1110);
  list[1] = a;
  list[2] = b;
  list[3] = c;
  if (stopping_) return;
  // What each exchange does to the box's line sets: digits x and y trading cells p and q flip
  // bit x and bit y in the fields of both cells.
  const auto bit = [](std::int16_t d) { return std::uint64_t{1} << d; };
  const std::uint64_t ab = bit(a) ^ bit(b);
  const std::uint64_t ac = bit(a) ^ bit(c);
  const std::uint64_t bc = bit(b) ^ bit(c);
  const LineSets l0 = level.lineBits[0];
  const LineSets l1 = level.lineBits[1];
  const LineSets l2 = level.lineBits[2];
  const LineSets toSecond = bc * (l0 ^ l1);
  const LineSets toThird = ab * (l1 ^ l2);
  const LineSets toFourth = ac * (l0 ^ l1);
  const LineSets toFifth = ab * l0 ^ ac * l1 ^ bc * l2;
  const LineSets toSixth = ab * (l0 ^ l1);
  LineSets sets = current_[static_cast<std::size_t>(level.n - 1)];
  const std::int16_t i0 = level.blank[0];
  const std::int16_t i1 = level.blank[1];
  const std::int16_t i2 = level.blank[2];
  const auto place = [&record](std::int16_t i, std::int16_t d) { record.Current(i) = d; };

  // Counts and judges the arrangement just placed; false once the search stops.
  const auto tried = [this, &sets, &level, &record](LineSets change) {
    ++arrangements_;
    Observe(level.n, record);
    Judge(sets ^= change, level);
    return !stopping_;
  };

  place(i0, c);
  place(i1, b);
  if (!tried(toSecond)) return;
  place(i1, a);
  place(i2, b);
  if (!tried(toThird)) return;
  place(i0, a);
  place(i1, c);
  if (!tried(toFourth)) return;
  place(i0, b);
  place(i1, a);
  place(i2, c);
  if (!tried(toFifth)) return;
  place(i0, a);
  place(i1, b);
  tried(toSixth);
  dirty = 0;  // the record holds the entries as they stand
}

// The arrangement that follows another by the exchange of WorkList entries 1 and 2: exactly the
// first two blank cells change, each to the other's digit.
inline void PermutationSearch::TryExchangedPair(const WorkList& list, const Level& level,
                                                BoxRecord& record) {
  ++arrangements_;
  const std::int16_t n = level.n;
  const std::int16_t d0 = list[1];
  const std::int16_t d1 = list[2];
  record.Current(level.blank[0]) = d0;
  record.Current(level.blank[1]) = d1;
  Observe(n, record);
  const std::uint64_t moved = (std::uint64_t{1} << d0) ^ (std::uint64_t{1} << d1);
  Judge(current_[static_cast<std::size_t>(n - 1)] ^ moved * level.pairLines, level);
}

// Both tests on the line sets of the box just placed: the grid is complete when every row and
// column holds all nine digits; the box fits when none of its rows or columns shares a digit
// with the settled digits of its neighbours there. A fitting box below 9 leads on to the next,
// unless the policy rules the subtree out or finds the one grid it holds.
inline void PermutationSearch::Judge(LineSets sets, const Level& level) {
  const std::int16_t n = level.n;
  current_[static_cast<std::size_t>(n - 1)] = sets;
  if (level.restComplete && (sets | level.others) == kAllLines) {
    EndSolved();
    return;
  }
  if ((sets & level.settled) == 0 && n < 9) {
    const Verdict verdict = policy_.AtDescent(board_, n);
    if (verdict == Verdict::kGoOn) {
      SearchBox(static_cast<std::int16_t>(n + 1));
    } else if (verdict == Verdict::kComplete) {
      Complete(static_cast<std::int16_t>(n + 1));
    } else if (verdict == Verdict::kSkip) {
      ++ruledOut_[static_cast<std::size_t>(n - 1)];
    }
  }
}

void PermutationSearch::PassMark(std::int16_t n) {
  switch (policy_.AtMark(arrangements_)) {
    case Verdict::kEndSearch:
      Unwind(0);
      return;
    case Verdict::kCheckOpenLevels:
      // From the top: the first open level whose fixed boxes admit no valid grid unwinds, with
      // every level below it.
      // A level whose fixed boxes admit exactly one grid ends the search on it.
      for (std::int16_t level = 1; level <= n; ++level) {
        switch (policy_.AtDescent(board_, static_cast<std::int16_t>(level - 1))) {
          case Verdict::kSkip:
            Unwind(level);
            return;
          case Verdict::kComplete:
            Complete(level);
            return;
          case Verdict::kGoOn:
          case Verdict::kCheckOpenLevels:
          case Verdict::kEndSearch:
            break;
        }
      }
      return;
    case Verdict::kGoOn:
    case Verdict::kSkip:
    case Verdict::kComplete:
      return;
  }
}

void PermutationSearch::Unwind(std::int16_t level) {
  stopping_ = true;
  unwindFrom_ = level;
}

void PermutationSearch::Complete(std::int16_t from) {
  const SlotGrid& grid = policy_.completion();
  for (std::int16_t k = from; k <= 9; ++k) {
    BoxRecord& record = board_.Box(k);
    for (std::int16_t i = 0; i <= 8; ++i) {
      const std::int16_t d = grid[static_cast<std::size_t>(CellSlot(k, i))];
      record.Current(i) = d;
    }
    current_[static_cast<std::size_t>(k - 1)] =
        LinesOf([&record](int i) { return record.Current(i); });
  }
  EndSolved();
}

void PermutationSearch::EndSolved() {
  board_.Solved = kTrue;
  Unwind(0);
}

inline void PermutationSearch::Observe(std::int16_t n, const BoxRecord& record) const {
  if (observer_ != nullptr) [[unlikely]]
    observer_->Tried(n, record);
}

void PermutationSearch::RestoreAscendingFill(BoxRecord& record, std::int16_t n) {
  AscendingFill(record, [&record](int i, std::int16_t d) { record.Current(i) = d; });
  current_[static_cast<std::size_t>(n - 1)] =
      LinesOf([&record](int i) { return record.Current(i); });
}

}  // namespace quorvel
