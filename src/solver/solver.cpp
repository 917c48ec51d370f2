#include "solver.h"

#include <algorithm>
#include <bit>
#include <string>
#include <string_view>
#include <utility>

#include "board/cells.h"
#include "board/geometry.h"
#include "completion.h"

namespace quorvel {
namespace {

constexpr std::string_view kSearching = "Searching...";
constexpr std::string_view kWaitingNotice =
    "Depending on the difficuly of the puzzle, this program may take a few minutes to solve.  It "
    "may look like the program is frozen, but it is just thinking.";
constexpr std::string_view kDuplicatePrefix = "Duplicate Numbers in Box #";
constexpr std::string_view kSolutionFound = "Solution Found";
constexpr std::string_view kNoSolution = "No Solution";

// Digit sets as bit masks: digit d is bit d. Anything that is not a digit 1..9 maps to bit 0,
// which no complete set holds and which the neighbour test masks off.
using DigitSet = unsigned;
constexpr DigitSet kAllDigits = 0x3FEu;

constexpr DigitSet Bit(std::int16_t value) {
  const auto u = static_cast<unsigned>(static_cast<std::uint16_t>(value));
  return u <= 9u ? 1u << u : 1u;
}

// The cell indices of the three cells of line `line` (0..2) of a box: a grid row steps by 1 from
// 3*line, a grid column by 3 from line.
struct Line {
  int first;
  int step;
};
constexpr Line RowLine(int line) {
  return {3 * line, 1};
}
constexpr Line ColumnLine(int line) {
  return {line, 3};
}

DigitSet CurrentSet(const BoxRecord& r, Line l) {
  return Bit(r.Current(l.first)) | Bit(r.Current(l.first + l.step)) |
         Bit(r.Current(l.first + 2 * l.step));
}
DigitSet GivenSet(const BoxRecord& r, Line l) {
  return Bit(r.Given(l.first)) | Bit(r.Given(l.first + l.step)) |
         Bit(r.Given(l.first + 2 * l.step));
}

// True when the three grid lines through three boxes each hold nine different digits: the union
// of nine values is all nine digits only if no value repeats and none is out of range.
template <Line (*LineOf)(int)>
Truth LinesValid(const BoxRecord& a, const BoxRecord& b, const BoxRecord& c) {
  for (int line = 0; line < 3; ++line) {
    const Line l = LineOf(line);
    if ((CurrentSet(a, l) | CurrentSet(b, l) | CurrentSet(c, l)) != kAllDigits) return kFalse;
  }
  return kTrue;
}

// The neighbour test over the three lines of a band (rows) or stack (columns). A digit of `box`
// clashes when it is counted more than once among the nine cells of the line and a settled cell
// of a neighbour holds it: at position 1 the givens of both neighbours, at position 2 the whole
// arrangement of the earlier one and the givens of the later one, at position 3 the arrangements
// of both. A digit of `box` is counted more than once exactly when a neighbour's arrangement
// holds it in the line or `box` itself holds it twice there.
template <Line (*LineOf)(int)>
Truth LinesFit(const BoxRecord& box, const BoxRecord& first, const BoxRecord& second,
               std::int16_t position) {
  if (position < 1 || position > 3) return kTrue;
  for (int line = 0; line < 3; ++line) {
    const Line l = LineOf(line);
    const DigitSet a = Bit(box.Current(l.first));
    const DigitSet b = Bit(box.Current(l.first + l.step));
    const DigitSet c = Bit(box.Current(l.first + 2 * l.step));
    const DigitSet firstCurrent = CurrentSet(first, l);
    const DigitSet secondCurrent = CurrentSet(second, l);
    const DigitSet repeated = firstCurrent | secondCurrent | (a & b) | (a & c) | (b & c);
    DigitSet settled = 0;
    switch (position) {
      case 1:
        settled = GivenSet(first, l) | GivenSet(second, l);
        break;
      case 2:
        settled = firstCurrent | GivenSet(second, l);
        break;
      default:
        settled = firstCurrent | secondCurrent;
        break;
    }
    if (((a | b | c) & repeated & settled & kAllDigits) != 0) return kFalse;
  }
  return kTrue;
}

// Band and stack neighbours of each box and its position in both, in the order the neighbour
// test hands them over: at position 2 the earlier neighbour comes first.
struct Neighbours {
  std::int16_t rowFirst, rowSecond, rowPosition;
  std::int16_t columnFirst, columnSecond, columnPosition;
};
constexpr std::array<Neighbours, 9> kNeighbours{{
    {2, 3, 1, 4, 7, 1},
    {1, 3, 2, 5, 8, 1},
    {2, 1, 3, 6, 9, 1},
    {5, 6, 1, 1, 7, 2},
    {4, 6, 2, 2, 8, 2},
    {4, 5, 3, 3, 9, 2},
    {8, 9, 1, 1, 4, 3},
    {7, 9, 2, 2, 5, 3},
    {7, 8, 3, 3, 6, 3},
}};

}  // namespace

Truth Solver::ReadBox(BoxRecord& record, const std::int16_t& box) {
  const bool onGrid = box >= 1 && box <= 9;
  // Givens. MissingCount counts them for now.
  for (std::int16_t i = 0; i <= 8; ++i) {
    if (GetCell(ws_, box, i).empty()) continue;
    const std::int32_t d = ws_.TextToInt32(GetCell(ws_, box, i));
    // The entry check lets only numbers from 1 to 9 into a cell; anything else is taken as blank.
    if (d < 1 || d > 9) continue;
    record.Given(i) = ws_.TextToInt16(GetCell(ws_, box, i));
    if (record.Used(d) == 1) {
      ws_.WriteLabelText(Label::lblAnswer, std::string(kDuplicatePrefix) + IntegerToText(box));
      return kFalse;
    }
    record.Used(d) = 1;
    ++record.MissingCount;
  }
  record.MissingCount = static_cast<std::int16_t>(9 - record.MissingCount);

  // Missing digits, ascending.
  int k = 1;
  for (int d = 1; d <= 9 && k <= 9; ++d) {
    if (record.Used(d) == 0) record.MissingDigits(k++) = static_cast<std::int16_t>(d);
  }

  // The ascending fill: the blank cells in index order get the missing digits in order.
  k = 1;
  for (std::int16_t i = 0; i <= 8; ++i) {
    if (record.Given(i) == 0 && k <= 9) {
      record.Current(i) = record.MissingDigits(k++);
      SetCell(ws_, box, i, record.Current(i));
      if (onGrid) filled_[static_cast<std::size_t>(CellSlot(box, i))] = true;
    } else {
      record.Current(i) = record.Given(i);
    }
  }
  return kTrue;
}

// The row and column tests only compute a result, so a failing band ends the test at once: the
// remaining bands, and the columns, cannot change the outcome.
void Solver::CheckSolution() {
  const Board& b = board_;
  if (RowsValid(b.Box(1), b.Box(2), b.Box(3)) == kFalse ||
      RowsValid(b.Box(4), b.Box(5), b.Box(6)) == kFalse ||
      RowsValid(b.Box(7), b.Box(8), b.Box(9)) == kFalse) {
    return;
  }
  if (ColumnsValid(b.Box(1), b.Box(4), b.Box(7)) == kFalse ||
      ColumnsValid(b.Box(2), b.Box(5), b.Box(8)) == kFalse ||
      ColumnsValid(b.Box(3), b.Box(6), b.Box(9)) == kFalse) {
    return;
  }
  ws_.WriteLabelText(Label::lblAnswer, kSolutionFound);
  board_.Solved = kTrue;
}

Truth Solver::RowsValid(const BoxRecord& left, const BoxRecord& middle,
                        const BoxRecord& right) const {
  return LinesValid<RowLine>(left, middle, right);
}

Truth Solver::ColumnsValid(const BoxRecord& top, const BoxRecord& middle,
                           const BoxRecord& bottom) const {
  return LinesValid<ColumnLine>(top, middle, bottom);
}

// Like the whole-grid test, a failing row test already decides the result.
Truth Solver::BoxFits(const std::int16_t& n) const {
  if (n < 1 || n > 9) return kTrue;
  const Neighbours& nb = kNeighbours[static_cast<std::size_t>(n - 1)];
  const BoxRecord& box = board_.Box(n);
  if (BoxFitsRows(box, board_.Box(nb.rowFirst), board_.Box(nb.rowSecond), nb.rowPosition) ==
      kFalse) {
    return kFalse;
  }
  return BoxFitsColumns(box, board_.Box(nb.columnFirst), board_.Box(nb.columnSecond),
                        nb.columnPosition);
}

Truth Solver::BoxFitsRows(const BoxRecord& box, const BoxRecord& first, const BoxRecord& second,
                          const std::int16_t& position) const {
  return LinesFit<RowLine>(box, first, second, position);
}

Truth Solver::BoxFitsColumns(const BoxRecord& box, const BoxRecord& first, const BoxRecord& second,
                             const std::int16_t& position) const {
  return LinesFit<ColumnLine>(box, first, second, position);
}

namespace {

// Packed line sets (see Solver::LineSets): fields 0..2 are the rows, 3..5 the columns.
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

template <typename Field>
std::uint64_t LinesOf(Field value) {
  std::uint64_t lines = 0;
  for (int i = 0; i <= 8; ++i) lines |= std::uint64_t{Bit(value(i))} * CellLines(i);
  return lines;
}

}  // namespace

void Solver::SolveBox(const std::int16_t& n) {
  halt_ = board_.Solved != kFalse;
  abandonFrom_ = 0;
  capped_ = false;
  checkDescents_ = false;
  nextMark_ = CheckApplies(n) ? std::min(checkBudget_, cap_) : cap_;
  for (int k = 1; k <= 9; ++k) {
    const BoxRecord& r = board_.Box(k);
    current_[static_cast<std::size_t>(k - 1)] = LinesOf([&r](int i) { return r.Current(i); });
    // A blank cell's Given 0 is no digit.
    givenSets_[static_cast<std::size_t>(k - 1)] =
        LinesOf([&r](int i) { return r.Given(i); }) & kAllLines;
  }
  SearchBox(n);
}

void Solver::SearchBox(std::int16_t n) {
  if (halt_) return;
  if (n >= 1 && n <= 9) PermuteBox(board_.Box(n), n);
}

// Everything about the box's neighbours that its arrangements are tested against. The boxes
// before n hold the arrangements that led here and the boxes after n their ascending fill; none
// of them changes while box n is enumerated.
Solver::Level Solver::MakeLevel(BoxRecord& record, std::int16_t n) const {
  Level level;
  level.n = n;
  for (std::int16_t i = 0; i <= 8; ++i) {
    if (record.Given(i) == 0) {
      level.lineBits[static_cast<std::size_t>(level.blanks)] = CellLines(i);
      level.blank[static_cast<std::size_t>(level.blanks++)] = i;
      level.allBlanks = static_cast<std::uint16_t>(level.allBlanks | 1u << level.blanks);
    } else {
      record.Current(i) = record.Given(i);  // what every arrangement places there
    }
  }
  const auto sets = [this](std::int16_t k) { return current_[static_cast<std::size_t>(k - 1)]; };
  const auto givens = [this](std::int16_t k) {
    return givenSets_[static_cast<std::size_t>(k - 1)];
  };
  level.given = givens(n);
  level.pairLines = level.lineBits[0] ^ level.lineBits[1];
  level.prepared = record.MissingCount == level.blanks;
  for (int k = 1; k <= level.blanks && level.prepared; ++k) {
    level.prepared = record.MissingDigits(k) >= 1 && record.MissingDigits(k) <= 9;
  }

  const Neighbours& nb = kNeighbours[static_cast<std::size_t>(n - 1)];
  level.others = ((sets(nb.rowFirst) | sets(nb.rowSecond)) & kRowFields) |
                 ((sets(nb.columnFirst) | sets(nb.columnSecond)) & kColumnFields);
  // At position 1 both neighbours come later (their givens count), at 2 the first is earlier
  // (its arrangement counts) and the second later, at 3 both are earlier.
  const auto settled = [&](std::int16_t first, std::int16_t second, std::int16_t position) {
    return (position == 1 ? givens(first) : sets(first)) |
           (position == 3 ? sets(second) : givens(second));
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

void Solver::PermuteBox(BoxRecord& record, const std::int16_t& n) {
  if (halt_) return;
  const Level level = MakeLevel(record, n);
  WorkList list{};
  const auto count = static_cast<std::int16_t>(
      record.MissingCount < 0 ? 0 : (record.MissingCount > 9 ? 9 : record.MissingCount));
  for (int i = 1; i <= count; ++i) list[static_cast<std::size_t>(i)] = record.MissingDigits(i);
  std::uint16_t dirty = level.allBlanks;  // the first arrangement places every blank cell
  if (!level.prepared) {
    Permute<Placing::kOnRecords>(list, count, level, record, dirty);
  } else if (ws_.RecordingCellWrites()) {
    Permute<Placing::kEveryCell>(list, count, level, record, dirty);
  } else {
    Permute<Placing::kChanged>(list, count, level, record, dirty);
  }
  if (halt_ && board_.Solved == kFalse) {
    // Abandoned: the box ends where a full enumeration would have left it.
    if (level.prepared) RestoreAscendingFill(record, level);
    if (abandonFrom_ == n) halt_ = false;
  }
}

// Generates the k! orders of list(1..k) in place and always restores the list: entry i is
// exchanged into place k, the first k-1 entries are permuted, and the exchange is undone.
template <Solver::Placing kPlacing>
void Solver::Permute(WorkList& list, std::int16_t k, const Level& level, BoxRecord& record,
                     std::uint16_t& dirty) {
  if (halt_) return;
  // Once every few arrangements at most: whether the budget or a test's cap has been reached.
  if (arrangements_ >= nextMark_) {
    PassMark(level.n);
    if (halt_) return;
  }
  if (k <= 1) {
    TryArrangement<kPlacing>(list, level, record, dirty);
    return;
  }
  if constexpr (kPlacing == Placing::kChanged) {
    if (k == 3) {
      PermuteThree(list, level, record, dirty);
      return;
    }
  }
  if (k == 2) {
    // The loop below for k = 2 with its two inner calls written out, as the innermost level runs
    // for about half of all arrangements: exchange entries 1 and 2, try, exchange them back;
    // then entry 2 with itself (no exchange), try. The second arrangement differs from the
    // first in exactly the two cells of entries 1 and 2.
    std::swap(list[1], list[2]);
    dirty |= 0b110;
    if (!halt_) TryArrangement<kPlacing>(list, level, record, dirty);
    std::swap(list[1], list[2]);
    if (halt_) return;
    if constexpr (kPlacing == Placing::kChanged) {
      TryExchangedPair(list, level, record);
    } else {
      dirty |= 0b110;
      TryArrangement<kPlacing>(list, level, record, dirty);
    }
    return;
  }
  const auto last = static_cast<std::size_t>(k);
  const auto inner = static_cast<std::int16_t>(k - 1);
  for (std::size_t i = 1; i <= last; ++i) {
    const auto touched = static_cast<std::uint16_t>(1u << i | 1u << last);
    std::swap(list[i], list[last]);
    dirty |= touched;
    Permute<kPlacing>(list, inner, level, record, dirty);
    std::swap(list[last], list[i]);
    dirty |= touched;
  }
}

// Places the arrangement in the box and on screen, then tests it (Judge).
//
// kEveryCell writes every blank cell in index order, as the procedure describes. Writing a cell
// its unchanged text has no effect but a line in a test's write log, so without one (kChanged)
// only the cells whose WorkList position was exchanged since the last arrangement are visited,
// and each of those whose digit changed is written, in index order as before. The box's digit
// sets follow the changes: a box holds each digit once, so a digit leaves its row and column
// fields by the same exclusive or that brought it in. Every digit here is 1..9 (the level is
// prepared), so SetCell's checks fall away.
template <Solver::Placing kPlacing>
inline void Solver::TryArrangement(const WorkList& list, const Level& level, BoxRecord& record,
                                   std::uint16_t& dirty) {
  if constexpr (kPlacing == Placing::kOnRecords) {
    TryArrangementOnRecords(list, level, record);
  } else {
    ++arrangements_;
    const std::int16_t n = level.n;
    LineSets sets = level.given;
    if (kPlacing == Placing::kEveryCell || dirty == level.allBlanks) {
      for (std::int16_t p = 0; p < level.blanks; ++p) {
        const auto at = static_cast<std::size_t>(p);
        const std::int16_t i = level.blank[at];
        const std::int16_t d = list[at + 1];
        record.Current(i) = d;
        ws_.WriteCellDigit(n, i, d);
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
        ws_.WriteCellDigit(n, i, d);
        sets ^= ((std::uint64_t{1} << old) ^ (std::uint64_t{1} << d)) * level.lineBits[at];
      }
    }
    dirty = 0;
    Judge(sets, level);
  }
}

// The loop of Permute for k = 3 written out, with the two levels below it: from entries
// (a, b, c) it tries (b, c, a), (c, b, a), (c, a, b), (a, c, b), (b, a, c), (a, b, c), and leaves
// the list as it found it. Each arrangement after the first changes known cells to known digits,
// so only the first goes through the general placing.
void Solver::PermuteThree(WorkList& list, const Level& level, BoxRecord& record,
                          std::uint16_t& dirty) {
  const std::int16_t a = list[1];
  const std::int16_t b = list[2];
  const std::int16_t c = list[3];
  list[1] = b;
  list[2] = c;
  list[3] = a;
  TryArrangement<Placing::kChanged>(list, level, record, dirty |= 0b1110);
  list[1] = a;
  list[2] = b;
  list[3] = c;
  if (halt_) return;
  // What each exchange does to the box's digit sets: digits x and y trading cells p and q flip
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
  // Locals, so that the byte stores of the cell writes do not make the compiler reload them.
  WindowSystem& ws = ws_;
  const std::int16_t n = level.n;
  const std::int16_t i0 = level.blank[0];
  const std::int16_t i1 = level.blank[1];
  const std::int16_t i2 = level.blank[2];
  const auto place = [&ws, &record, n](std::int16_t i, std::int16_t d) {
    record.Current(i) = d;
    ws.WriteCellDigit(n, i, d);
  };

  // Counts and judges the arrangement just placed; false once the grid is solved.
  const auto tried = [this, &sets, &level](LineSets change) {
    ++arrangements_;
    Judge(sets ^= change, level);
    return !halt_;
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
  dirty = 0;  // the cells show the entries as they stand
}

// The arrangement that follows another by the exchange of WorkList entries 1 and 2: exactly the
// first two blank cells change, each to the other's digit.
inline void Solver::TryExchangedPair(const WorkList& list, const Level& level, BoxRecord& record) {
  ++arrangements_;
  const std::int16_t n = level.n;
  const std::int16_t d0 = list[1];
  const std::int16_t d1 = list[2];
  record.Current(level.blank[0]) = d0;
  ws_.WriteCellDigit(n, level.blank[0], d0);
  record.Current(level.blank[1]) = d1;
  ws_.WriteCellDigit(n, level.blank[1], d1);
  const std::uint64_t moved = (std::uint64_t{1} << d0) ^ (std::uint64_t{1} << d1);
  Judge(current_[static_cast<std::size_t>(n - 1)] ^ moved * level.pairLines, level);
}

// Both tests on the digit sets of the box just placed: the grid is complete when every row and
// column holds all nine digits; the box fits when none of its rows or columns shares a digit
// with the settled digits of its neighbours there. A fitting box below 9 leads on to the next.
inline void Solver::Judge(LineSets sets, const Level& level) {
  const std::int16_t n = level.n;
  current_[static_cast<std::size_t>(n - 1)] = sets;
  if (level.restComplete && (sets | level.others) == kAllLines) {
    ws_.WriteLabelText(Label::lblAnswer, kSolutionFound);
    board_.Solved = kTrue;
    halt_ = true;
    return;
  }
  if ((sets & level.settled) == 0 && n < 9 && (!checkDescents_ || GridExistsWith(n))) {
    SearchBox(static_cast<std::int16_t>(n + 1));
  }
}

// The arrangement step as the procedures describe it, on the records: for a box whose record
// box preparation did not make (only a caller handing SolveBox records of its own can do that).
void Solver::TryArrangementOnRecords(const WorkList& list, const Level& level, BoxRecord& record) {
  ++arrangements_;
  const std::int16_t n = level.n;
  std::size_t p = 1;
  for (std::int16_t i = 0; i <= 8; ++i) {
    if (record.Given(i) == 0) {
      record.Current(i) = p < list.size() ? list[p++] : std::int16_t{0};
      SetCell(ws_, n, i, record.Current(i));
    } else {
      record.Current(i) = record.Given(i);
    }
  }
  current_[static_cast<std::size_t>(n - 1)] =
      LinesOf([&record](int i) { return record.Current(i); });
  CheckSolution();
  if (board_.Solved != kFalse) {
    halt_ = true;
    return;
  }
  const Truth fits = BoxFits(n);
  const Truth deeper = n < 9 ? kTrue : kFalse;
  if ((fits & deeper) != kFalse) SearchBox(static_cast<std::int16_t>(n + 1));
}

void Solver::PassMark(std::int16_t n) {
  if (arrangements_ >= cap_) {
    capped_ = true;
    nextMark_ = kNoCheck;
    Abandon(0);
    return;
  }
  // The budget is spent: from now on every descent is checked, and the levels already open are
  // checked once, from the top, since nobody checked the boxes that led to them.
  nextMark_ = cap_;
  checkDescents_ = true;
  for (std::int16_t level = 1; level <= n; ++level) {
    if (!GridExistsWith(static_cast<std::int16_t>(level - 1))) {
      Abandon(level);
      return;
    }
  }
}

bool Solver::GridExistsWith(std::int16_t fixed) const {
  SlotGrid grid{};
  for (int k = 1; k <= 9; ++k) {
    const BoxRecord& r = board_.Box(k);
    for (int i = 0; i <= 8; ++i) {
      const std::int16_t value = k <= fixed ? r.Current(i) : r.Given(i);
      // A fixed box holds digits; anything else admits no valid grid.
      const bool digit = value >= 1 && value <= 9;
      constexpr std::uint8_t kNoDigit = 10;
      grid[static_cast<std::size_t>(CellSlot(k, i))] =
          digit ? static_cast<std::uint8_t>(value) : (k <= fixed || value != 0 ? kNoDigit : 0);
    }
  }
  return Completable(grid);
}

void Solver::Abandon(std::int16_t level) {
  halt_ = true;
  abandonFrom_ = level;
}

bool Solver::CheckApplies(std::int16_t n) const {
  for (int k = 1; k <= 9; ++k) {
    const BoxRecord& r = board_.Box(k);
    // Prepared: the missing digits are exactly the digits not given, ascending, one per blank
    // cell, and Current equals Given at every given cell.
    DigitSet given = 0;
    int blanks = 0;
    for (int i = 0; i <= 8; ++i) {
      const std::int16_t g = r.Given(i);
      if (g == 0) {
        ++blanks;
        continue;
      }
      if (g < 1 || g > 9 || (given & Bit(g)) != 0 || r.Current(i) != g) return false;
      given |= Bit(g);
    }
    if (r.MissingCount != blanks) return false;
    DigitSet missing = given;
    for (int p = 1; p <= blanks; ++p) {
      const std::int16_t d = r.MissingDigits(p);
      if (d < 1 || d > 9 || (missing & Bit(d)) != 0 || (p > 1 && d < r.MissingDigits(p - 1))) {
        return false;
      }
      missing |= Bit(d);
    }
    // The boxes the search has yet to enter hold their ascending fill.
    if (k >= n) {
      int p = 1;
      for (int i = 0; i <= 8; ++i) {
        if (r.Given(i) == 0 && r.Current(i) != r.MissingDigits(p++)) return false;
      }
    }
  }
  return true;
}

void Solver::RestoreAscendingFill(BoxRecord& record, const Level& level) {
  const std::int16_t n = level.n;
  for (std::int16_t p = 0; p < level.blanks; ++p) {
    const std::int16_t i = level.blank[static_cast<std::size_t>(p)];
    const std::int16_t d = record.MissingDigits(p + 1);
    if (record.Current(i) == d) continue;
    record.Current(i) = d;
    SetCell(ws_, n, i, d);
  }
  current_[static_cast<std::size_t>(n - 1)] =
      LinesOf([&record](int i) { return record.Current(i); });
}

void Solver::ClearNonGivens() {
  for (int i = 0; i <= 8; ++i) {
    for (int k = 1; k <= 9; ++k) {
      const bool hasText = !ws_.ReadCellText(k, i).empty();
      const bool notGiven = board_.Box(k).Given(i) == 0;
      if (hasText && notGiven) ws_.WriteCellText(k, i, "");
    }
  }
}

void Solver::ClearFilledCells() {
  for (int i = 0; i <= 8; ++i) {
    for (int k = 1; k <= 9; ++k) {
      const bool hasText = !ws_.ReadCellText(k, i).empty();
      if (hasText && filled_[static_cast<std::size_t>(CellSlot(k, i))]) ws_.WriteCellText(k, i, "");
    }
  }
}

void Solver::SolveCommand() {
  arrangements_ = 0;
  filled_.fill(false);
  ws_.WriteLabelText(Label::lblAnswer, kSearching);
  ws_.WriteLabelText(Label::lblMessage, kWaitingNotice);
  ws_.RepaintNow();
  ResetBoard(board_);
  ws_.WriteLabelText(Label::lblAnswer, "");

  Truth repeated = kFalse;
  for (std::int16_t k = 1; k <= 9; ++k) {
    if (ReadBox(board_.Box(k), k) == kFalse) repeated = kTrue;
  }
  if (repeated != kFalse) {
    // Only the cells that preparation filled are blanked again; the person's digits all stay,
    // including those after the repeat in a box where preparation stopped early.
    ws_.WriteLabelText(Label::lblMessage, "");
    ClearFilledCells();
    ResetBoard(board_);
    return;
  }

  CheckSolution();
  if (board_.Solved != kFalse) {
    ws_.WriteLabelText(Label::lblMessage, "");
    return;
  }

  SolveBox(1);
  if (board_.Solved == kFalse) {
    ws_.WriteLabelText(Label::lblAnswer, kNoSolution);
    ClearNonGivens();
  }
  ws_.WriteLabelText(Label::lblMessage, "");
}

}  // namespace quorvel
