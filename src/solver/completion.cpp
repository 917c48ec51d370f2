// SPDX-License-Identifier: MIT
#include "completion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace quorvel {
namespace {

// The check works on band-oriented bit-boards: for each digit, one 27-bit word per band of three
// boxes, bit i of band b standing for the cell in grid row 3 * b + i / 9 and column i % 9.
//
//   band word    bit   26 ........ 18 | 17 ......... 9 | 8 .......... 0
//                      third row      | second row     | first row
//                      each row: columns 8..0, three to a box (boxes k = 0, 1, 2 at bits
//                      3k..3k+2 of the row)
//
//   digits[d][b]  the cells of band b that can take digit d + 1, or hold it;
//   open[b]       the cells of band b not placed yet.
//
// A placed cell keeps its digit's bit and no other; its peers lose that digit. The three cells a
// row shares with a box are a triad; a band's nine triads are numbered 3 * row + box. In every
// valid grid a digit takes one cell in each row and each box of a band, so the triads that hold
// it form one of the six permutations of three rows over three boxes. kAllowedTriads keeps of a
// digit's triads those that lie in such a permutation: this takes out locked candidates
// (pointing and claiming) inside the band in one table look-up, and finds a digit that cannot
// fill the band. Columns run across the bands and are checked digit by digit on nine-bit lanes
// (one bit a column); a band's three cells of a column are a triad of its stack, and the same
// permutation rule holds there, with bands in place of rows.
using Band = std::uint32_t;
constexpr int kBands = 3;
constexpr int kDigits = 9;
constexpr Band kBandCells = (Band{1} << 27) - 1;
constexpr Band kRowCells = 0x1FF;

constexpr int BandRow(int i) {
  return i / 9;
}
constexpr int BandColumn(int i) {
  return i % 9;
}
constexpr int BandBox(int i) {
  return i % 9 / 3;
}

// The cells of band bit i's row, column and box inside the band, the cell itself left out.
constexpr std::array<Band, 27> kBandPeers = [] {
  std::array<Band, 27> peers{};
  for (int i = 0; i < 27; ++i) {
    for (int j = 0; j < 27; ++j) {
      const bool shares =
          BandRow(i) == BandRow(j) || BandColumn(i) == BandColumn(j) || BandBox(i) == BandBox(j);
      if (i != j && shares) peers[static_cast<std::size_t>(i)] |= Band{1} << j;
    }
  }
  return peers;
}();
// A column's three cells in a band, and the same for the column of each band bit.
constexpr std::array<Band, 9> kColumnCells = [] {
  std::array<Band, 9> cells{};
  for (int column = 0; column < 9; ++column) {
    cells[static_cast<std::size_t>(column)] = Band{0x40201} << column;
  }
  return cells;
}();
constexpr std::array<Band, 27> kColumnOfBit = [] {
  std::array<Band, 27> cells{};
  for (int i = 0; i < 27; ++i) {
    cells[static_cast<std::size_t>(i)] = kColumnCells[static_cast<std::size_t>(BandColumn(i))];
  }
  return cells;
}();

// kRowTriads[row]: of a row's nine bits, the triads (bits 0..2) that hold a cell and, at bits
// 9..11, those that hold exactly one.
constexpr std::array<std::uint16_t, 512> kRowTriads = [] {
  std::array<std::uint16_t, 512> triads{};
  for (unsigned row = 0; row != triads.size(); ++row) {
    for (unsigned k = 0; k < 3; ++k) {
      const unsigned cells = row >> (3 * k) & 7u;
      if (cells != 0) triads[row] = static_cast<std::uint16_t>(triads[row] | 1u << k);
      if (cells == 1 || cells == 2 || cells == 4) {
        triads[row] = static_cast<std::uint16_t>(triads[row] | 1u << (9 + k));
      }
    }
  }
  return triads;
}();
// kAllowedTriads[triads]: the triads that lie in a permutation of rows over boxes inside
// `triads` (0 when none does).
constexpr std::array<std::uint16_t, 512> kAllowedTriads = [] {
  constexpr std::array<std::array<int, 3>, 6> kPermutations{
      {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
  std::array<std::uint16_t, 512> allowed{};
  for (unsigned triads = 0; triads != allowed.size(); ++triads) {
    for (const auto& boxOfRow : kPermutations) {
      unsigned used = 0;
      for (int r = 0; r < 3; ++r) used |= 1u << (3 * r + boxOfRow[static_cast<std::size_t>(r)]);
      if ((used & ~triads) == 0)
        allowed[triads] = static_cast<std::uint16_t>(allowed[triads] | used);
    }
  }
  return allowed;
}();
// kRequiredTriads[triads]: the triads that every permutation of rows over boxes inside `triads`
// uses (0 when there is no such permutation).
constexpr std::array<std::uint16_t, 512> kRequiredTriads = [] {
  std::array<std::uint16_t, 512> required{};
  for (unsigned triads = 0; triads != required.size(); ++triads) {
    unsigned common = kRowCells;
    bool any = false;
    for (unsigned first = 0; first < 3; ++first) {
      for (unsigned second = 0; second < 3; ++second) {
        if (first == second) continue;
        const unsigned third = 3 - first - second;
        const unsigned used = 1u << first | 1u << (3 + second) | 1u << (6 + third);
        if ((used & ~triads) == 0) {
          common &= used;
          any = true;
        }
      }
    }
    required[triads] = static_cast<std::uint16_t>(any ? common : 0);
  }
  return required;
}();
// kLoneTriads[triads]: the triads of a set that are the only one of it in their row or in their
// box.
constexpr std::array<std::uint16_t, 512> kLoneTriads = [] {
  std::array<std::uint16_t, 512> lone{};
  for (unsigned triads = 0; triads != lone.size(); ++triads) {
    for (unsigned t = 0; t < 9; ++t) {
      if ((triads >> t & 1u) == 0) continue;
      const unsigned row = 7u << (t / 3 * 3);
      const unsigned box = 0x49u << (t % 3);
      if ((triads & row) == 1u << t || (triads & box) == 1u << t) {
        lone[triads] = static_cast<std::uint16_t>(lone[triads] | 1u << t);
      }
    }
  }
  return lone;
}();
// kTriadCells[triads]: the band cells of a set of triads.
constexpr std::array<Band, 512> kTriadCells = [] {
  std::array<Band, 512> cells{};
  for (unsigned triads = 0; triads != cells.size(); ++triads) {
    for (unsigned t = 0; t < 9; ++t) {
      if ((triads >> t & 1u) != 0) cells[triads] |= Band{7} << (9 * (t / 3) + 3 * (t % 3));
    }
  }
  return cells;
}();

static_assert(kBandPeers[0] == (0x1FEu | 0xE00u | 0x1C0000u));
static_assert(kColumnCells[8] == (1u << 8 | 1u << 17 | 1u << 26) &&
              kColumnOfBit[17] == kColumnCells[8]);
static_assert(kRowTriads[0b100000001] == (0b101 | 0b101 << 9) && kRowTriads[0b011] == 0b1);
// Triads 0 and 4 each alone in row and box; of 0, 1 and 3 only 1 and 3 are alone, 1 in its box,
// 3 in its row.
static_assert(kLoneTriads[0b10001] == 0b10001 && kLoneTriads[0b1011] == 0b1010);
// The identity triads only, the identity and one exchange, a row confined to no box.
static_assert(kAllowedTriads[0b100010001] == 0b100010001);
static_assert(kAllowedTriads[0b100011011] == 0b100011011 && kAllowedTriads[0b000111111] == 0);
// Of the identity and one exchange, the triad they share; of no permutation, none.
static_assert(kRequiredTriads[0b100011011] == 0b100000000 && kRequiredTriads[0b000111111] == 0);
static_assert(kRequiredTriads[0b100010001] == 0b100010001);
static_assert(kTriadCells[0b100000001] == (0x7u | 0x7u << 24));

constexpr bool Single(Band set) {
  return (set & (set - 1)) == 0;
}
constexpr Band LowestCell(Band set) {
  return set & (0u - set);
}
// BitCount(set): the bits of a set, by adding neighbouring fields, so that no popcount
// instruction (missing on baseline x86-64) and no library call is needed.
constexpr int BitCount(Band set) {
  set = set - (set >> 1 & 0x55555555u);
  set = (set & 0x33333333u) + (set >> 2 & 0x33333333u);
  set = (set + (set >> 4)) & 0x0F0F0F0Fu;
  return static_cast<int>((set * 0x01010101u) >> 24);
}
// BitCount64(set): the same on 64 bits.
constexpr int BitCount64(std::uint64_t set) {
  set = set - (set >> 1 & 0x5555555555555555u);
  set = (set & 0x3333333333333333u) + (set >> 2 & 0x3333333333333333u);
  set = (set + (set >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int>((set * 0x0101010101010101u) >> 56);
}
static_assert(BitCount(0) == 0 && BitCount(kBandCells) == 27 && BitCount(0x80000001u) == 2);
static_assert(BitCount64(0) == 0 && BitCount64(~std::uint64_t{0}) == 64 &&
              BitCount64(std::uint64_t{1} << 63 | 1u) == 2);
static_assert(Single(0) && Single(1u << 26) && !Single(0b101) && LowestCell(0b1100) == 0b100);

// The band words of each digit as the propagation last looked at them: a band word that has not
// changed since gives nothing new, nor do a digit's columns when none of its words has.
using DigitBands = std::array<std::array<Band, kBands>, kDigits>;

// One node of the search. A child node starts from its parent's `seen`, so that it looks again
// only at what its branch changed.
struct Boards {
  DigitBands digits;
  std::array<Band, kBands> open;
  DigitBands seen;
  std::array<std::uint16_t, kDigits> placed;  // of each digit, the columns (bits 0..8) it holds
  unsigned columnsDue;  // the digits (bits 0..8) whose words changed since their columns were read
};

// The triads of a digit's band word that hold a cell (bits 0..8) and those that hold exactly one
// (bits 9..17).
inline unsigned TriadsOf(Band cells) {
  const unsigned first = kRowTriads[cells & kRowCells];
  const unsigned second = kRowTriads[cells >> 9 & kRowCells];
  const unsigned third = kRowTriads[cells >> 18];
  return first | second << 3 | third << 6;
}

// kOtherBands[b]: the two bands other than b.
constexpr std::array<std::array<std::size_t, 2>, kBands> kOtherBands{{{1, 2}, {0, 2}, {0, 1}}};
static_assert(kOtherBands[1][0] + kOtherBands[1][1] == 2 && kOtherBands[2][1] == 1);

// Places digit d + 1 on cell `bit` (band bit i) of band b, an open cell that can take it: the
// cell loses every other digit and the peers lose this one.
// `others` is false when the caller knows that no other digit is left on the cell.
inline void Place(Boards& s, int d, int b, int i, bool others = true) {
  const Band bit = Band{1} << i;
  if (others) {
    for (auto& bands : s.digits) bands[static_cast<std::size_t>(b)] &= ~bit;
  }
  // Each of the digit's words on its own: the compiler would otherwise join two neighbouring
  // words into one 64-bit load, which waits for the 32-bit stores into them just made.
  auto& mine = s.digits[static_cast<std::size_t>(d)];
  const Band column = kColumnOfBit[static_cast<std::size_t>(i)];
  const auto at = static_cast<std::size_t>(b);
  mine[at] = (mine[at] & ~(column | kBandPeers[static_cast<std::size_t>(i)])) | bit;
  mine[kOtherBands[at][0]] &= ~column;
  mine[kOtherBands[at][1]] &= ~column;
  s.open[static_cast<std::size_t>(b)] &= ~bit;
  s.placed[static_cast<std::size_t>(d)] |= static_cast<std::uint16_t>(1u << BandColumn(i));
}

// Places digit d + 1 on `bit` of band b when the cell is still open and can take it; a cell that
// lost the digit meanwhile leaves a unit without a place for it, which the next pass finds.
inline bool PlaceIfAble(Boards& s, int d, int b, Band bit) {
  if ((s.open[static_cast<std::size_t>(b)] &
       s.digits[static_cast<std::size_t>(d)][static_cast<std::size_t>(b)] & bit) == 0) {
    return false;
  }
  Place(s, d, b, std::countr_zero(bit));
  return true;
}

// Naked singles: an open cell with one digit left takes it. False when an open cell has none.
bool NakedSingles(Boards& s, bool& progress) {
  // The cells met once and twice over the nine digits, bands 0 and 1 side by side in one 64-bit
  // word. A single placed on one band takes candidates from the later bands' columns, which the
  // next pass sees.
  std::uint64_t onceLow = 0;
  std::uint64_t twiceLow = 0;
  Band onceHigh = 0;
  Band twiceHigh = 0;
  for (const auto& bands : s.digits) {
    const std::uint64_t low = bands[0] | std::uint64_t{bands[1]} << 32;
    twiceLow |= onceLow & low;
    onceLow |= low;
    twiceHigh |= onceHigh & bands[2];
    onceHigh |= bands[2];
  }
  const std::array<Band, kBands> onceIn{static_cast<Band>(onceLow),
                                        static_cast<Band>(onceLow >> 32), onceHigh};
  const std::array<Band, kBands> twiceIn{static_cast<Band>(twiceLow),
                                         static_cast<Band>(twiceLow >> 32), twiceHigh};
  for (int b = 0; b < kBands; ++b) {
    const auto at = static_cast<std::size_t>(b);
    const Band open = s.open[at];
    if ((open & ~onceIn[at]) != 0) return false;
    for (Band singles = open & ~twiceIn[at]; singles != 0; singles &= singles - 1) {
      const int i = std::countr_zero(singles);
      const Band bit = Band{1} << i;
      int d = 0;
      while (d < kDigits && (s.digits[static_cast<std::size_t>(d)][at] & bit) == 0) ++d;
      // A single placed just before took this cell's last digit.
      if (d == kDigits) return false;
      Place(s, d, b, i, false);
      progress = true;
    }
  }
  return true;
}

// The triads of a digit's band word cut to the permutations (locked candidates), then hidden
// singles in the band's rows and boxes. False when the band has no room left for the digit.
bool BandPlaces(Boards& s, int d, int b, bool& progress) {
  Band& word = s.digits[static_cast<std::size_t>(d)][static_cast<std::size_t>(b)];
  const unsigned triads = TriadsOf(word);
  const unsigned held = triads & kRowCells;
  const unsigned allowed = kAllowedTriads[held];
  // Without a branch: a digit left with no permutation keeps no cell (allowed is 0), which the
  // return value reports.
  progress |= allowed != held;
  word &= kTriadCells[allowed];
  // The word as cut gives nothing more: its triads are those allowed, which allow themselves, and
  // its lone triads are the same. A placement below changes it again.
  s.seen[static_cast<std::size_t>(d)][static_cast<std::size_t>(b)] = word;
  // A row's or a box's one place for the digit is a triad alone there that holds one cell; where
  // that cell is still open, it is a hidden single.
  const unsigned lone = kLoneTriads[allowed] & triads >> 9;
  for (Band singles = kTriadCells[lone] & word & s.open[static_cast<std::size_t>(b)]; singles != 0;
       singles &= singles - 1) {
    if (PlaceIfAble(s, d, b, LowestCell(singles))) progress = true;
  }
  return allowed != 0;
}

// The columns and stacks of digit d. False when a column or a stack has no room left for it.
bool ColumnPlaces(Boards& s, int d, bool& progress) {
  auto& mine = s.digits[static_cast<std::size_t>(d)];
  // Placed in every column: the stacks hold one permutation already.
  const unsigned placed = s.placed[static_cast<std::size_t>(d)];
  if (placed == kRowCells) return true;
  // Per band, on nine-bit lanes (one bit a column): `held` the columns with a place; `twice`
  // those with two places in the grid.
  std::array<unsigned, kBands> held{};
  unsigned twice = 0;
  for (std::size_t b = 0; b < held.size(); ++b) {
    const Band w = mine[b];
    const unsigned r0 = w & kRowCells;
    const unsigned r1 = w >> 9 & kRowCells;
    const unsigned r2 = w >> 18;
    held[b] = r0 | r1 | r2;
    twice |= (r0 & r1) | (r2 & (r0 | r1));
  }
  const unsigned once = held[0] | held[1] | held[2];
  twice |= (held[0] & held[1]) | (held[2] & (held[0] | held[1]));
  if (once != kRowCells) return false;
  // The stacks: a band's three cells of a column form a triad of the stack, and the digit's
  // triads there must form a permutation of the three bands over the stack's three columns, as
  // in a band (the same table, bands in place of rows). A column of a band outside every such
  // permutation loses the digit.
  // The columns of each band side by side, nine bits a band: a stack's triads are three bits of
  // each band's nine, gathered by two shifts. The columns each band loses are gathered without a
  // branch, on the lanes of `held` (a stack where the digit is placed in all three columns holds
  // one permutation and loses none).
  const Band bands = held[0] | held[1] << 9 | held[2] << 18;
  std::array<unsigned, kBands> lost{};
  bool stuck = false;
  for (int stack = 0; stack < 3; ++stack) {
    const int shift = 3 * stack;
    const Band gathered = bands >> shift & 0x1C0E07u;
    const unsigned triads = (gathered | gathered >> 6 | gathered >> 12) & kRowCells;
    const unsigned allowed = kAllowedTriads[triads];
    stuck |= allowed == 0;
    const unsigned out = triads & ~allowed;  // triad 3 * band + j: column 3 * stack + j
    for (std::size_t b = 0; b < lost.size(); ++b) lost[b] |= (out >> (3 * b) & 7u) << shift;
  }
  if (stuck) return false;
  for (std::size_t b = 0; b < lost.size(); ++b) {
    mine[b] &= ~(lost[b] * kColumnCells[0]);  // a lane's bit copied to the band's three rows
  }
  progress |= (lost[0] | lost[1] | lost[2]) != 0;
  // Hidden singles: a column with one place, an open cell (the digit's only place in a column
  // where it is placed is its cell).
  for (unsigned hidden = once & ~twice & ~placed; hidden != 0; hidden &= hidden - 1) {
    const Band column = kColumnCells[static_cast<std::size_t>(std::countr_zero(hidden))];
    for (int b = 0; b < kBands; ++b) {
      const Band cell = mine[static_cast<std::size_t>(b)] & column;
      if (cell != 0) {
        if (PlaceIfAble(s, d, b, cell)) progress = true;
        break;
      }
    }
  }
  return true;
}

// The band rule on every band word that changed since `seen` (which then holds the word as the rule
// leaves it); its digit's columns become due. The changed words are gathered first, without a
// branch, as bits 3 * d + b of one mask (a test per word mispredicts often); words that the rule's
// placements change meanwhile wait for the next pass. A contradiction is read once all are done,
// for the same reason.
bool BandsPlaces(Boards& s, bool& progress) {
  unsigned changed = 0;
  for (unsigned d = 0; d < kDigits; ++d) {
    for (unsigned b = 0; b < kBands; ++b) {
      changed |= static_cast<unsigned>(s.digits[d][b] != s.seen[d][b]) << (3 * d + b);
    }
  }
  bool failed = false;
  for (; changed != 0; changed &= changed - 1) {
    const int word = std::countr_zero(changed);
    const int d = word / kBands;
    s.columnsDue |= 1u << d;
    failed |= !BandPlaces(s, d, word % kBands, progress);
  }
  return !failed;
}

// Naked singles, locked candidates and hidden singles until none changes anything, the cheap
// rules first: the columns are read only once the cells and bands give nothing more, so that a
// digit's columns are not read again after every placement. False on a contradiction.
bool Propagate(Boards& s) {
  for (;;) {
    bool progress = false;
    if (!NakedSingles(s, progress)) return false;
    if (progress) continue;
    if (!BandsPlaces(s, progress)) return false;
    if (progress) continue;
    if (s.columnsDue == 0) return true;
    for (unsigned due = s.columnsDue; due != 0; due &= due - 1) {
      if (!ColumnPlaces(s, std::countr_zero(due), progress)) return false;
    }
    s.columnsDue = 0;
    if (!progress) return true;
  }
}

// Of each triad, the digits (bits 0..8) that every permutation left to them puts there.
using TriadDigits = std::array<unsigned, 9>;

// Whether the digits a triad must take each find a cell of it that can take one of them: no
// triad may have fewer such cells than digits (three digits left for two cells of a row's
// segment, say, when the third cell sees them all in its column). `cellsOf(t)` gives triad t's
// cells in `band`.
template <typename CellsOf>
bool TriadsHaveRoom(const Boards& s, int band, const TriadDigits& needs, CellsOf cellsOf) {
  const Band open = s.open[static_cast<std::size_t>(band)];
  for (unsigned t = 0; t < needs.size(); ++t) {
    if (Single(needs[t])) continue;  // none, or one with a place there
    const Band cells = cellsOf(t);
    // A digit placed in the triad has its cell; the others need open ones.
    unsigned waiting = 0;
    Band hosts = 0;
    for (unsigned rest = needs[t]; rest != 0; rest &= rest - 1) {
      const int d = std::countr_zero(rest);
      const Band places = s.digits[static_cast<std::size_t>(d)][static_cast<std::size_t>(band)];
      if ((places & cells & ~open) != 0) continue;
      waiting |= 1u << d;
      hosts |= places & cells;
    }
    if (!Single(waiting) && BitCount(hosts) < BitCount(waiting)) return false;
  }
  return true;
}

// TriadsHaveRoom over the triads of every band and every stack. False on a contradiction.
bool EveryTriadHasRoom(const Boards& s) {
  for (int b = 0; b < kBands; ++b) {
    TriadDigits needs{};
    for (int d = 0; d < kDigits; ++d) {
      const Band word = s.digits[static_cast<std::size_t>(d)][static_cast<std::size_t>(b)];
      for (unsigned t = kRequiredTriads[TriadsOf(word) & kRowCells]; t != 0; t &= t - 1) {
        needs[static_cast<std::size_t>(std::countr_zero(t))] |= 1u << d;
      }
    }
    if (!TriadsHaveRoom(s, b, needs, [](unsigned t) { return kTriadCells[1u << t]; })) {
      return false;
    }
  }
  for (int stack = 0; stack < 3; ++stack) {
    // Triad 3 * band + j: the band's cells of the stack's column j.
    std::array<TriadDigits, kBands> needs{};
    for (int d = 0; d < kDigits; ++d) {
      const auto& w = s.digits[static_cast<std::size_t>(d)];
      unsigned triads = 0;
      for (std::size_t b = 0; b < w.size(); ++b) {
        triads |= ((w[b] | w[b] >> 9 | w[b] >> 18) >> (3 * stack) & 7u) << (3 * b);
      }
      for (unsigned t = kRequiredTriads[triads]; t != 0; t &= t - 1) {
        const auto at = static_cast<std::size_t>(std::countr_zero(t));
        needs[at / 3][at] |= 1u << d;
      }
    }
    for (int b = 0; b < kBands; ++b) {
      const auto cellsOf = [stack](unsigned t) {
        return kColumnCells[static_cast<std::size_t>(3 * stack) + t % 3];
      };
      if (!TriadsHaveRoom(s, b, needs[static_cast<std::size_t>(b)], cellsOf)) return false;
    }
  }
  return true;
}

// The completions found so far: how many (up to the limit) and the first.
struct Count {
  int limit = 1;
  int found = 0;
  int nodes = 0;  // the branching choices made so far, up to kPairsAfter + 1
  DigitBands first{};
};

// Where Search counts the digits each triad must take against its cells (EveryTriadHasRoom):
// at the root, and before a branch of three or more ways. At the other nodes it would cost more
// than it saves; at the root it refutes at once grids whose givens leave a triad without room,
// which the search would otherwise fan out over the rest of the grid to find.
enum class Room { kCheck, kBeforeWideBranch };

// The branching choices after which the search looks for naked pairs too: most grids' trees stay
// smaller, and there the rule would cost more than it saves (from the first choice it takes 23 %
// of the nodes of the 293 adversarial grids with one solution, but costs 10 % more instructions
// over all 1,200 adversarial grids; after 16 choices it takes 20 % and costs 0.6 % there).
constexpr int kPairsAfter = 16;

void Search(Boards& s, Count& count, Room room);

// Tries each of `digits` (bits 0..8) on band bit i of band b: each on a copy of the node but the
// last, which takes the node itself (its caller no longer needs it).
void BranchOnCell(Boards& s, int b, int i, unsigned digits, Count& count) {
  if (digits == 0) return;
  for (; !Single(digits); digits &= digits - 1) {
    Boards next = s;
    Place(next, std::countr_zero(digits), b, i);
    Search(next, count, Room::kBeforeWideBranch);
    if (count.found >= count.limit) return;
  }
  Place(s, std::countr_zero(digits), b, i);
  Search(s, count, Room::kBeforeWideBranch);
}

// The digits open cell `bit` of band b can take, as bits 0..8.
unsigned DigitsOf(const Boards& s, int b, Band bit) {
  unsigned digits = 0;
  for (int d = 0; d < kDigits; ++d) {
    if ((s.digits[static_cast<std::size_t>(d)][static_cast<std::size_t>(b)] & bit) != 0) {
      digits |= 1u << d;
    }
  }
  return digits;
}

// The first and the last column, moved aside by one and two bits, keep their nine bits apart.
static_assert(BitCount(kColumnCells[0] | kColumnCells[0] << 1 | kColumnCells[0] << 2) == 9 &&
              BitCount(kColumnCells[8] | kColumnCells[8] << 1 | kColumnCells[8] << 2) == 9);

using BandCells = std::array<Band, kBands>;

// Of `cells`, those among band bit i of band b and its peers, counted: its row and box in the
// band in the low word, then its column over the three bands in the high word, each band's cells
// of the column moved aside by one bit (column c's cells lie nine bits apart, so the three copies
// never meet).
int CellAndPeersIn(const BandCells& cells, int b, int i) {
  const Band column = kColumnOfBit[static_cast<std::size_t>(i)];
  const Band inBand =
      cells[static_cast<std::size_t>(b)] & kBandPeers[static_cast<std::size_t>(i)] & ~column;
  const Band inColumn = (cells[0] & column) | (cells[1] & column) << 1 | (cells[2] & column) << 2;
  return BitCount64(inBand | std::uint64_t{inColumn} << 32);
}

// The digits open cell bit i of band b can take, as bits 0..8, gathered without a branch.
unsigned DigitsAt(const Boards& s, int b, int i) {
  unsigned digits = 0;
  for (unsigned d = 0; d < kDigits; ++d) {
    digits |= (s.digits[d][static_cast<std::size_t>(b)] >> i & 1u) << d;
  }
  return digits;
}

// How much placing either digit of the two-digit cell at band bit i of band b would take from
// the grid, weighed by ranks: first the open peers that can take one of its digits (`first`,
// `second`: their words), with twice the weight for those left with two digits (`pairs`; the
// placement leaves them a single); then, among equals, all open peers.
int PairScore(const Boards& s, const BandCells& pairs, int b, int i, const BandCells& first,
              const BandCells& second) {
  BandCells near{};
  BandCells twoDigits{};
  for (std::size_t o = 0; o < near.size(); ++o) {
    near[o] = (first[o] | second[o]) & s.open[o];
    twoDigits[o] = near[o] & pairs[o];
  }
  return 32 * (CellAndPeersIn(near, b, i) + CellAndPeersIn(twoDigits, b, i)) +
         CellAndPeersIn(s.open, b, i);
}

// Naked pairs: two cells of a row, box or column left with the same two digits take those digits
// between them, so the unit's other cells lose both. Here for the two-digit cell at band bit i
// of band b, whose digits' words are `first` and `second`, and `same`, the other open cells left
// with just these two digits. True when some cell lost a digit.
bool CutNakedPairs(int b, int i, BandCells& first, BandCells& second, const BandCells& same) {
  const auto at = static_cast<std::size_t>(b);
  const Band bit = Band{1} << i;
  bool cut = false;
  const auto cutIn = [&](std::size_t o, Band others) {
    if (((first[o] | second[o]) & others) == 0) return;
    first[o] &= ~others;
    second[o] &= ~others;
    cut = true;
  };
  const Band row = kRowCells << (9 * BandRow(i));
  const Band box = kTriadCells[0b1001001u << BandBox(i)];
  for (const Band unit : {row, box}) {
    if ((same[at] & unit) != 0) cutIn(at, unit & ~bit & ~same[at]);
  }
  const Band column = kColumnOfBit[static_cast<std::size_t>(i)];
  if (((same[0] | same[1] | same[2]) & column) != 0) {
    for (std::size_t o = 0; o < same.size(); ++o) {
      cutIn(o, column & ~same[o] & ~(o == at ? bit : 0));
    }
  }
  return cut;
}

// Propagates the node and finds its cells with two digits left (`pairs`). False when the node
// needs no branch: it holds a contradiction, or it is a completion (then counted).
bool Settle(Boards& s, Count& count, Room room, BandCells& pairs) {
  if (!Propagate(s)) return false;
  if ((s.open[0] | s.open[1] | s.open[2]) == 0) {
    if (count.found++ == 0) count.first = s.digits;
    return false;
  }
  if (room == Room::kCheck && !EveryTriadHasRoom(s)) return false;
  for (std::size_t at = 0; at < pairs.size(); ++at) {
    Band once = 0;
    Band twice = 0;
    Band thrice = 0;
    for (const auto& bands : s.digits) {
      thrice |= twice & bands[at];
      twice |= once & bands[at];
      once |= bands[at];
    }
    pairs[at] = twice & ~thrice & s.open[at];
  }
  return true;
}

// Of the cells with two digits left, the one whose digits the most open peers can take (those
// with two digits themselves counting twice), then the one with the most open peers: either
// digit placed there takes a candidate from more cells and leaves more singles, which cuts both
// subtrees down sooner (on the 293 adversarial grids with one solution, 24 % fewer nodes than
// the most open peers alone, and 58 % fewer than the first such cell). `pairBand` is -1 when
// there is none. With `nakedPairs`, each such cell is also looked at for a naked pair; false as
// soon as one cuts a digit (the node is then to be propagated again).
bool ChoosePair(Boards& s, const BandCells& pairs, bool nakedPairs, int& pairBand, int& pairBit) {
  pairBand = -1;
  int best = -1;
  for (int b = 0; b < kBands; ++b) {
    for (Band cells = pairs[static_cast<std::size_t>(b)]; cells != 0; cells &= cells - 1) {
      const int i = std::countr_zero(cells);
      const unsigned digits = DigitsAt(s, b, i);
      auto& first = s.digits[static_cast<std::size_t>(std::countr_zero(digits))];
      auto& second = s.digits[static_cast<std::size_t>(std::countr_zero(digits & (digits - 1)))];
      if (nakedPairs) {
        BandCells same{};
        for (std::size_t o = 0; o < same.size(); ++o) same[o] = pairs[o] & first[o] & second[o];
        same[static_cast<std::size_t>(b)] &= ~(Band{1} << i);
        if ((same[0] | same[1] | same[2]) != 0 && CutNakedPairs(b, i, first, second, same)) {
          return false;
        }
      }
      // The score and the cell in one key, the earlier cell first among equal scores: a maximum
      // taken without a branch.
      best = std::max(best, PairScore(s, pairs, b, i, first, second) << 7 | (127 - (27 * b + i)));
    }
  }
  if (best >= 0) {
    const int cell = 127 - (best & 127);
    pairBand = cell / 27;
    pairBit = cell % 27;
  }
  return true;
}

// Depth-first search: propagate, then branch on an open cell with two digits left, or, when
// there is none, on a digit's two places in a row, or on a cell with the fewest digits. Every
// branching splits the completions into disjoint parts, so the count stays exact.
void Search(Boards& s, Count& count, Room room) {
  BandCells pairs{};
  int pairBand = -1;
  int pairBit = 0;
  // In a large tree, naked pairs cut it further (the choices are counted only up to the point
  // where they start, so that no count of a long search can overflow).
  do {
    if (!Settle(s, count, room, pairs)) return;
    if (count.nodes <= kPairsAfter) ++count.nodes;
  } while (!ChoosePair(s, pairs, count.nodes > kPairsAfter, pairBand, pairBit));
  if (pairBand >= 0) {
    BranchOnCell(s, pairBand, pairBit, DigitsOf(s, pairBand, Band{1} << pairBit), count);
    return;
  }
  if (room == Room::kBeforeWideBranch && !EveryTriadHasRoom(s)) return;
  for (int d = 0; d < kDigits; ++d) {
    for (int b = 0; b < kBands; ++b) {
      const auto at = static_cast<std::size_t>(b);
      const Band cells = s.digits[static_cast<std::size_t>(d)][at] & s.open[at];
      for (int r = 0; r < 3; ++r) {
        const Band row = cells & kRowCells << (9 * r);
        const Band rest = row & (row - 1);
        if (row == 0 || rest == 0 || !Single(rest)) continue;
        // The digit has these two places in the row (were it placed there, the row's open cells
        // would not hold it).
        Boards next = s;
        Place(next, d, b, std::countr_zero(LowestCell(row)));
        Search(next, count, Room::kBeforeWideBranch);
        if (count.found >= count.limit) return;
        Place(s, d, b, std::countr_zero(rest));
        Search(s, count, Room::kBeforeWideBranch);
        return;
      }
    }
  }
  int bestBand = -1;
  Band bestBit = 0;
  int fewest = kDigits + 1;
  for (int b = 0; b < kBands; ++b) {
    for (Band open = s.open[static_cast<std::size_t>(b)]; open != 0; open &= open - 1) {
      const Band bit = LowestCell(open);
      const int n = BitCount(DigitsOf(s, b, bit));
      if (n < fewest) {
        fewest = n;
        bestBand = b;
        bestBit = bit;
      }
    }
  }
  BranchOnCell(s, bestBand, std::countr_zero(bestBit), DigitsOf(s, bestBand, bestBit), count);
}

}  // namespace

int CountCompletions(const SlotGrid& grid, int limit, SlotGrid* completion) {
  Boards s{};
  for (auto& bands : s.digits) bands.fill(kBandCells);
  s.open.fill(kBandCells);
  for (auto& bands : s.seen) bands.fill(~Band{0});  // no band word: every digit is looked at
  s.columnsDue = (1u << kDigits) - 1;
  for (std::size_t slot = 0; slot < grid.size(); ++slot) {
    const unsigned value = grid[slot];
    if (value == 0) continue;
    if (value > 9) return 0;
    const int g = kSlotToGrid[slot];
    // A filled peer holds the digit already.
    if (!PlaceIfAble(s, static_cast<int>(value) - 1, g / 27, Band{1} << (g % 27))) return 0;
  }
  Count count;
  count.limit = std::max(limit, 1);
  Search(s, count, Room::kCheck);
  if (count.found != 0 && completion != nullptr) {
    for (int d = 0; d < kDigits; ++d) {
      for (int b = 0; b < kBands; ++b) {
        for (Band cells = count.first[static_cast<std::size_t>(d)][static_cast<std::size_t>(b)];
             cells != 0; cells &= cells - 1) {
          const int g = 27 * b + std::countr_zero(cells);
          (*completion)[kGridToSlot[static_cast<std::size_t>(g)]] =
              static_cast<std::uint8_t>(d + 1);
        }
      }
    }
  }
  return count.found;
}

}  // namespace quorvel
