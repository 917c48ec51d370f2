// SPDX-License-Identifier: MIT
#include "completion.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "digits.h"

namespace quorvel {
namespace {

// The check works on bit-boards. Cells are numbered in grid-row order, g = 9 * row + column, and
// belong to three of the 27 units: rows 0..8, columns 9..17, boxes 18..26.
//
//             column  0  1  2   3  4  5   6  7  8          units of the boxes
//     row 0         [ 0  1  2 | 3  4  5 | 6  7  8]
//     row 1         [ 9 10 11 |12 13 14 |15 16 17]          18 | 19 | 20
//     row 2         [18 19 20 |21 22 23 |24 25 26]
//                    ---------+---------+---------          ---+----+---
//     row 3         [27 28 29 |30 31 32 |33 34 35]
//       ...                                                 21 | 22 | 23
//     row 8         [72 73 74 |75 76 77 |78 79 80]          24 | 25 | 26
//
//   candidates[g]  16 bits, a digit set (digits.h): digit d at bit d, bits 1..9
//                    bit  15 ... 10  9  8  7  6  5  4  3  2  1  0
//                         unused     9  8  7  6  5  4  3  2  1  unused
//                  the digits open cell g can still take; a placed cell keeps its digit's bit.
//   placed[u]      the same 16 bits: the digits placed in unit u.
//   open           two 64-bit words, one bit per cell not placed yet:
//                    word 0 bit g       cells 0..63
//                    word 1 bit g - 64  cells 64..80 (bits 17..63 always 0)
//
// A naked single is an open cell whose candidates are one bit (c & (c - 1) == 0); a hidden single
// is a digit that one cell of a unit holds among its candidates: over the unit's nine cells
// `once` gathers every candidate and `twice` those met a second time, so once & ~twice & ~placed
// are the hidden singles, and once != all digits means a digit has no place left.
using Candidates = std::uint16_t;
using OpenCells = std::array<std::uint64_t, 2>;

constexpr int kUnits = 27;
constexpr int kPeers = 20;  // cells sharing a row, column or box with a cell

constexpr int RowUnit(int g) {
  return g / 9;
}
constexpr int ColumnUnit(int g) {
  return 9 + g % 9;
}
constexpr int BoxUnit(int g) {
  return 18 + 3 * (g / 27) + g % 9 / 3;
}

// The nine cells of each unit, in grid-row order.
constexpr std::array<std::array<std::uint8_t, 9>, kUnits> kUnitCells = [] {
  std::array<std::array<std::uint8_t, 9>, kUnits> units{};
  std::array<std::size_t, kUnits> filled{};
  for (int g = 0; g < kCells; ++g) {
    for (const int u : {RowUnit(g), ColumnUnit(g), BoxUnit(g)}) {
      const auto at = static_cast<std::size_t>(u);
      units[at][filled[at]++] = static_cast<std::uint8_t>(g);
    }
  }
  return units;
}();

constexpr std::array<std::array<std::uint8_t, kPeers>, kCells> kPeerCells = [] {
  std::array<std::array<std::uint8_t, kPeers>, kCells> peers{};
  for (int g = 0; g < kCells; ++g) {
    std::size_t n = 0;
    for (int h = 0; h < kCells; ++h) {
      const bool shares =
          RowUnit(g) == RowUnit(h) || ColumnUnit(g) == ColumnUnit(h) || BoxUnit(g) == BoxUnit(h);
      if (h != g && shares && n < kPeers)
        peers[static_cast<std::size_t>(g)][n++] = static_cast<std::uint8_t>(h);
    }
  }
  return peers;
}();

static_assert(kUnitCells[9][8] == 72 && kUnitCells[20][3] == 15 && kUnitCells[26][8] == 80);
static_assert(kPeerCells[0][0] == 1 && kPeerCells[0][19] == 72 && kPeerCells[40][19] == 76);

// The segments: the three cells a line shares with a box it crosses. kSegmentCells[0][r][j] are
// row r's cells in the j-th box from the left, kSegmentCells[1][c][j] column c's cells in the
// j-th box from the top.
using Segment = std::array<std::uint8_t, 3>;
using SegmentsOfLines = std::array<std::array<Segment, 3>, 9>;
constexpr std::array<SegmentsOfLines, 2> kSegmentCells = [] {
  std::array<SegmentsOfLines, 2> segments{};
  for (int line = 0; line < 9; ++line) {
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 3; ++k) {
        const auto l = static_cast<std::size_t>(line);
        const auto at = static_cast<std::size_t>(j);
        segments[0][l][at][static_cast<std::size_t>(k)] =
            static_cast<std::uint8_t>(9 * line + 3 * j + k);
        segments[1][l][at][static_cast<std::size_t>(k)] =
            static_cast<std::uint8_t>(9 * (3 * j + k) + line);
      }
    }
  }
  return segments;
}();
// The unit number of a line (direction 0 for rows, 1 for columns).
constexpr int LineUnit(int direction, int line) {
  return 9 * direction + line;
}

static_assert(kSegmentCells[0][4][2] == Segment{42, 43, 44});
static_assert(kSegmentCells[1][7][1] == Segment{34, 43, 52});
static_assert(LineUnit(0, 4) == RowUnit(42) && LineUnit(1, 7) == ColumnUnit(43));

// DigitCount(set): how many digits a set holds, read from a table of the 512 sets of bits 1..9,
// so that no popcount instruction (missing on baseline x86-64) and no library call is needed.
constexpr std::size_t kDigitSets = 512;
constexpr std::array<std::uint8_t, kDigitSets> kDigitCounts = [] {
  std::array<std::uint8_t, kDigitSets> counts{};
  for (std::size_t bits = 1; bits < kDigitSets; ++bits) {
    counts[bits] = static_cast<std::uint8_t>(counts[bits / 2] + bits % 2);
  }
  return counts;
}();
constexpr int DigitCount(Candidates set) {
  return kDigitCounts[static_cast<std::size_t>(set >> 1) & 0x1FF];
}
// SingleDigit(set): a non-empty set holds one digit.
constexpr bool SingleDigit(Candidates set) {
  return (set & (set - 1)) == 0;
}
// DigitOf(bit): the digit of a single bit (bit-scan forward, an instruction of every x86-64).
constexpr int DigitOf(Candidates bit) {
  return std::countr_zero(bit);
}
// IsOpen / Close: cell g's bit in the open-cell board.
constexpr bool IsOpen(const OpenCells& open, int g) {
  return (open[static_cast<std::size_t>(g >> 6)] >> (g & 63) & 1u) != 0;
}
constexpr void Close(OpenCells& open, int g) {
  open[static_cast<std::size_t>(g >> 6)] &= ~(std::uint64_t{1} << (g & 63));
}
constexpr OpenCells kAllOpen{~std::uint64_t{0}, (std::uint64_t{1} << (kCells - 64)) - 1};

static_assert(DigitCount(kAllDigits) == 9 && DigitCount(0b1010100) == 3 && DigitCount(0) == 0);
static_assert(SingleDigit(DigitBit(7)) && !SingleDigit(0b110) && DigitOf(DigitBit(9)) == 9);
static_assert(IsOpen(kAllOpen, 80) && !IsOpen(kAllOpen, 81) && IsOpen(kAllOpen, 63));

// One node of the search.
struct Boards {
  std::array<Candidates, kCells> candidates;
  std::array<Candidates, kUnits> placed;
  OpenCells open;
};

// Hosts: how many cells of a segment are open and can take one of `digits`.
constexpr int Hosts(const Boards& b, const Segment& cells, Candidates digits) {
  int n = 0;
  for (const std::uint8_t g : cells) {
    n += static_cast<int>(IsOpen(b.open, g) && (b.candidates[g] & digits) != 0);
  }
  return n;
}

// Cells whose candidates have shrunk to one and that wait to be placed.
struct Pending {
  std::array<std::uint8_t, kCells> cells{};
  int count = 0;
};

// Takes `digits` from the candidates of `cells`, where none of them is placed, and queues a cell
// left with one. False when a cell is left without candidates.
template <std::size_t N>
bool TakeDigits(Boards& b, const std::array<std::uint8_t, N>& cells, Candidates digits,
                Pending& pending) {
  for (const std::uint8_t g : cells) {
    Candidates& c = b.candidates[g];
    if ((c & digits) == 0) continue;
    c = static_cast<Candidates>(c & ~digits);
    if (c == 0) return false;
    // A cell shrinks to one candidate only once, so it is queued at most once.
    if (SingleDigit(c)) pending.cells[static_cast<std::size_t>(pending.count++)] = g;
  }
  return true;
}

// Places `digit` (a single bit among the cell's candidates) and takes it from the peers. False
// when a peer is left without candidates.
bool Place(Boards& b, int g, Candidates digit, Pending& pending) {
  const auto at = static_cast<std::size_t>(g);
  b.candidates[at] = digit;
  Close(b.open, g);
  b.placed[static_cast<std::size_t>(RowUnit(g))] |= digit;
  b.placed[static_cast<std::size_t>(ColumnUnit(g))] |= digit;
  b.placed[static_cast<std::size_t>(BoxUnit(g))] |= digit;
  // A placed peer holds another digit (its own was taken from this cell), so only open ones lose
  // the digit here.
  return TakeDigits(b, kPeerCells[at], digit, pending);
}

// Places every queued naked single. False on a contradiction.
bool PlaceSingles(Boards& b, Pending& pending) {
  while (pending.count > 0) {
    const int g = pending.cells[static_cast<std::size_t>(--pending.count)];
    if (!IsOpen(b.open, g)) continue;
    if (!Place(b, g, b.candidates[static_cast<std::size_t>(g)], pending)) return false;
  }
  return true;
}

// Locked candidates along rows (direction 0) or columns (1). Where a digit's places in a box all
// lie in the segment one line shares with it, the rest of that line cannot take it (pointing);
// where a digit's places in a line all lie in one segment, the rest of that segment's box cannot
// take it (claiming). The digits that can only go to a segment need a cell each there that can
// take one of them: more such digits than such cells (three digits of a row confined to two cells
// of a box, say, or to a segment whose third cell takes none of them) is a contradiction. Sets
// `progress` when it takes a candidate; false on a contradiction.
//
// `held[line][j]` gathers the candidates of a segment's cells; digits placed in a line or box are
// masked off, which leaves what its open cells can take. A removal leaves `held` a superset of
// what the cells hold. That can hide a deduction until the next call; one it still allows is
// sound, or made on a board where the digit has no place left in a box or line, which has no
// completion anyway.
bool LockCandidates(Boards& b, int direction, Pending& pending, bool& progress) {
  const SegmentsOfLines& segments = kSegmentCells[static_cast<std::size_t>(direction)];
  std::array<std::array<Candidates, 3>, 9> held{};
  for (std::size_t line = 0; line < segments.size(); ++line) {
    for (std::size_t j = 0; j < 3; ++j) {
      const Segment& cells = segments[line][j];
      held[line][j] = static_cast<Candidates>(b.candidates[cells[0]] | b.candidates[cells[1]] |
                                              b.candidates[cells[2]]);
    }
  }
  for (int line = 0; line < 9; ++line) {
    const auto l = static_cast<std::size_t>(line);
    const Candidates linePlaced = b.placed[static_cast<std::size_t>(LineUnit(direction, line))];
    if (linePlaced == kAllDigits) continue;
    // The box's two other lines in this direction.
    const auto first = static_cast<std::size_t>(line - line % 3);
    const std::size_t other1 = first + static_cast<std::size_t>(line + 1) % 3;
    const std::size_t other2 = first + static_cast<std::size_t>(line + 2) % 3;
    for (std::size_t j = 0; j < 3; ++j) {
      const std::size_t next1 = (j + 1) % 3;
      const std::size_t next2 = (j + 2) % 3;
      const Candidates boxPlaced = b.placed[static_cast<std::size_t>(BoxUnit(segments[l][j][0]))];
      const auto here = static_cast<Candidates>(held[l][j] & ~(linePlaced | boxPlaced));
      const auto restOfLine =
          static_cast<Candidates>((held[l][next1] | held[l][next2]) & ~linePlaced);
      const auto restOfBox =
          static_cast<Candidates>((held[other1][j] | held[other2][j]) & ~boxPlaced);
      // The digits that can go nowhere else in the line, or nowhere else in the box, each need
      // an open cell of this segment that can take it.
      const auto confined = static_cast<Candidates>(here & ~(restOfLine & restOfBox));
      if (!SingleDigit(confined) && DigitCount(confined) > Hosts(b, segments[l][j], confined)) {
        return false;
      }
      // Takes `digits` from two segments; false on a contradiction.
      const auto takeFrom = [&](const Segment& one, const Segment& other, Candidates digits) {
        if (digits == 0) return true;
        progress = true;
        return TakeDigits(b, one, digits, pending) && TakeDigits(b, other, digits, pending);
      };
      const auto pointing = static_cast<Candidates>(here & ~restOfBox & restOfLine);
      const auto claiming = static_cast<Candidates>(here & ~restOfLine & restOfBox);
      if (!takeFrom(segments[l][next1], segments[l][next2], pointing) ||
          !takeFrom(segments[other1][j], segments[other2][j], claiming)) {
        return false;
      }
    }
  }
  return true;
}

// Naked singles, then hidden singles, until neither places anything. False when a cell or a
// unit runs out of room for a digit.
bool Propagate(Boards& b, Pending& pending) {
  for (;;) {
    if (!PlaceSingles(b, pending)) return false;
    bool progress = false;
    for (std::size_t u = 0; u < kUnitCells.size(); ++u) {
      const Candidates placed = b.placed[u];
      if (placed == kAllDigits) continue;
      Candidates once = 0;
      Candidates twice = 0;
      for (const std::uint8_t g : kUnitCells[u]) {
        twice = static_cast<Candidates>(twice | (once & b.candidates[g]));
        once = static_cast<Candidates>(once | b.candidates[g]);
      }
      if (once != kAllDigits) return false;
      for (auto hidden = static_cast<Candidates>(once & ~twice & ~placed); hidden != 0;
           hidden = static_cast<Candidates>(hidden & (hidden - 1))) {
        const auto digit = static_cast<Candidates>(LowestBit(hidden));
        // The digit had one place in the unit; if the singles placed since took it, it has none.
        const auto* cell =
            std::find_if(kUnitCells[u].begin(), kUnitCells[u].end(),
                         [&](std::uint8_t g) { return (b.candidates[g] & digit) != 0; });
        if (cell == kUnitCells[u].end()) return false;
        if (!IsOpen(b.open, *cell)) continue;
        if (!Place(b, *cell, digit, pending) || !PlaceSingles(b, pending)) return false;
        progress = true;
      }
    }
    if (!progress) return true;
  }
}

// The completions found so far: how many (up to the limit) and the first.
struct Count {
  int limit = 1;
  int found = 0;
  Boards first{};
};

// A digit of unit `unit` that has exactly two open cells left to go to, or 0 when there is none:
// `twice` gathers the candidates met a second time over the unit's cells, `thrice` a third.
Candidates DigitWithTwoPlaces(const Boards& b, std::size_t unit) {
  Candidates once = 0;
  Candidates twice = 0;
  Candidates thrice = 0;
  for (const std::uint8_t g : kUnitCells[unit]) {
    const Candidates c = IsOpen(b.open, g) ? b.candidates[g] : Candidates{0};
    thrice = static_cast<Candidates>(thrice | (twice & c));
    twice = static_cast<Candidates>(twice | (once & c));
    once = static_cast<Candidates>(once | c);
  }
  return static_cast<Candidates>(LowestBit(static_cast<Candidates>(twice & ~thrice)));
}

// The open cell to branch on: one with the fewest candidates (the first met with two or fewer).
struct CellChoice {
  int g = -1;
  int candidates = 10;
};
CellChoice FewestCandidates(const Boards& b) {
  CellChoice best;
  for (std::size_t word = 0; word < b.open.size(); ++word) {
    for (std::uint64_t cells = b.open[word]; cells != 0 && best.candidates > 2;
         cells &= cells - 1) {
      const int g = 64 * static_cast<int>(word) + std::countr_zero(cells);
      const int n = DigitCount(b.candidates[static_cast<std::size_t>(g)]);
      if (n < best.candidates) best = {g, n};
    }
  }
  return best;
}

// Depth-first search: propagate, then branch where the fewest choices are left: on the
// candidates of the open cell with the fewest, or, when every open cell has three or more, on
// the two places of a digit that has only two in some unit. (Branching on places finds the
// contradictions that only show along a unit, say three digits left for two cells of a row,
// which branching on cells reaches only after trying much of the rest of the grid.) Either
// branching splits the completions into disjoint parts, so the count stays exact.
//
// Locked candidates (with the count of digits a segment must hold) are taken out, and the node
// propagated again, at the root and before branching three or more ways. Without them the
// search walks into subtrees whose contradiction only shows along a box's lines, and fans out
// over the rest of the grid before meeting it: one 15-given grid took 80 ms to count two
// completions, and grids whose givens already confine three digits of a row to two cells took
// up to 0.1 s to refute while branching on two-candidate cells elsewhere. At the other nodes
// with a two-way choice they would cost more than they save.
enum class Locking { kAlways, kBeforeWideBranch };
void Search(Boards& b, Pending& pending, Count& count, Locking locking) {
  CellChoice cell{};
  for (;;) {
    if (!Propagate(b, pending)) return;
    if (b.open[0] == 0 && b.open[1] == 0) {
      if (count.found++ == 0) count.first = b;
      return;
    }
    cell = FewestCandidates(b);
    if (cell.candidates <= 2 && locking == Locking::kBeforeWideBranch) break;
    bool progress = false;
    if (!LockCandidates(b, 0, pending, progress) || !LockCandidates(b, 1, pending, progress)) {
      return;
    }
    if (!progress) break;
  }
  if (cell.candidates > 2) {
    for (std::size_t u = 0; u < kUnitCells.size(); ++u) {
      const Candidates digit = DigitWithTwoPlaces(b, u);
      if (digit == 0) continue;
      for (const std::uint8_t g : kUnitCells[u]) {
        if (!IsOpen(b.open, g) || (b.candidates[g] & digit) == 0) continue;
        Boards next = b;
        Pending queued;
        if (Place(next, g, digit, queued)) {
          Search(next, queued, count, Locking::kBeforeWideBranch);
          if (count.found >= count.limit) return;
        }
      }
      return;
    }
  }
  for (Candidates rest = b.candidates[static_cast<std::size_t>(cell.g)]; rest != 0;
       rest = static_cast<Candidates>(rest & (rest - 1))) {
    Boards next = b;
    Pending queued;
    if (Place(next, cell.g, static_cast<Candidates>(LowestBit(rest)), queued)) {
      Search(next, queued, count, Locking::kBeforeWideBranch);
      if (count.found >= count.limit) return;
    }
  }
}

}  // namespace

int CountCompletions(const SlotGrid& grid, int limit, SlotGrid* completion) {
  Boards b{};
  b.candidates.fill(static_cast<Candidates>(kAllDigits));
  b.open = kAllOpen;
  Pending pending;
  for (std::size_t slot = 0; slot < grid.size(); ++slot) {
    const unsigned value = grid[slot];
    if (value == 0) continue;
    if (value > 9) return 0;
    const int g = kSlotToGrid[slot];
    const auto digit = static_cast<Candidates>(DigitBit(static_cast<int>(value)));
    // A filled peer holds the digit already.
    if ((b.candidates[static_cast<std::size_t>(g)] & digit) == 0) return 0;
    if (!Place(b, g, digit, pending)) return 0;
  }
  Count count;
  count.limit = std::max(limit, 1);
  Search(b, pending, count, Locking::kAlways);
  if (count.found != 0 && completion != nullptr) {
    for (std::size_t slot = 0; slot < completion->size(); ++slot) {
      (*completion)[slot] =
          static_cast<std::uint8_t>(DigitOf(count.first.candidates[kSlotToGrid[slot]]));
    }
  }
  return count.found;
}

}  // namespace quorvel
