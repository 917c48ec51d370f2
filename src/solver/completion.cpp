// SPDX-License-Identifier: MIT
#include "completion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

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
// instruction (missing on baseline x86-64) and no library call is needed; WebAssembly has one.
constexpr int BitCount(Band set) {
#if defined(__wasm__)
  return std::popcount(set);  // one of WebAssembly's own instructions
#else
  set = set - (set >> 1 & 0x55555555u);
  set = (set & 0x33333333u) + (set >> 2 & 0x33333333u);
  set = (set + (set >> 4)) & 0x0F0F0F0Fu;
  return static_cast<int>((set * 0x01010101u) >> 24);
#endif
}
static_assert(BitCount(0) == 0 && BitCount(kBandCells) == 27 && BitCount(0x80000001u) == 2);
static_assert(Single(0) && Single(1u << 26) && !Single(0b101) && LowestCell(0b1100) == 0b100);

// A digit's three band words side by side, band b in lane b, so that a placement, the naked-single
// scan and the look for changed words work on every band of a digit at once. With SSE2 (which
// every x86-64 has) or WebAssembly's SIMD extension (-msimd128) they are one 128-bit value whose
// lane 3 stays 0, and every write goes through the whole vector: a 32-bit store into a lane, read
// back soon after as 128 bits, would wait for the store to finish. Without such a unit
// (WebAssembly without its SIMD extension) they are three 32-bit words with the same operators: a
// 128-bit vector there becomes four 32-bit operations for each, one of them on the idle lane, and
// a lane read goes through memory.
#if defined(__SSE2__) || defined(__wasm_simd128__)
using Lanes = Band __attribute__((vector_size(16)));

#if defined(__wasm_simd128__)
// The lanes as wasm_simd128.h's type (emscripten's library has no std::bit_cast).
inline v128_t AsV128(Lanes lanes) {
  return __builtin_bit_cast(v128_t, lanes);
}
// Whether any lane holds a bit: one instruction of WebAssembly's.
inline bool Any(Lanes lanes) {
  return wasm_v128_any_true(AsV128(lanes));
}
#else
// Whether any lane holds a bit, read as two 64-bit halves.
inline bool Any(Lanes lanes) {
  std::array<std::uint64_t, 2> halves{};
  std::memcpy(halves.data(), &lanes, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}
#endif
#else
struct Lanes {
  std::array<Band, kBands> lane;

  constexpr Band operator[](std::size_t b) const { return lane[b]; }
  constexpr Band operator[](int b) const { return lane[static_cast<std::size_t>(b)]; }
};

template <typename Op>
constexpr Lanes EachLane(Lanes x, Lanes y, Op op) {
  return {{op(x.lane[0], y.lane[0]), op(x.lane[1], y.lane[1]), op(x.lane[2], y.lane[2])}};
}
constexpr Lanes operator&(Lanes x, Lanes y) {
  return EachLane(x, y, [](Band a, Band b) { return a & b; });
}
constexpr Lanes operator|(Lanes x, Lanes y) {
  return EachLane(x, y, [](Band a, Band b) { return a | b; });
}
constexpr Lanes operator+(Lanes x, Lanes y) {
  return EachLane(x, y, [](Band a, Band b) { return a + b; });
}
// Every bit of a lane where the two differ, as a vector comparison gives.
constexpr Lanes operator!=(Lanes x, Lanes y) {
  return EachLane(x, y, [](Band a, Band b) { return a != b ? ~Band{0} : Band{0}; });
}
constexpr Lanes operator^(Lanes x, Lanes y) {
  return EachLane(x, y, [](Band a, Band b) { return a ^ b; });
}
constexpr Lanes operator~(Lanes x) {
  return {{~x.lane[0], ~x.lane[1], ~x.lane[2]}};
}
// A word on the other side stands for itself in every lane.
constexpr Lanes operator&(Lanes x, Band y) {
  return x & Lanes{{y, y, y}};
}
constexpr Lanes operator+(Lanes x, Band y) {
  return x + Lanes{{y, y, y}};
}
constexpr Lanes operator>>(Lanes x, unsigned n) {
  return {{x.lane[0] >> n, x.lane[1] >> n, x.lane[2] >> n}};
}
constexpr Lanes operator<<(Lanes x, unsigned n) {
  return {{x.lane[0] << n, x.lane[1] << n, x.lane[2] << n}};
}
constexpr Lanes& operator&=(Lanes& x, Lanes y) {
  return x = x & y;
}
constexpr Lanes& operator|=(Lanes& x, Lanes y) {
  return x = x | y;
}
static_assert((Lanes{{1, 2, 3}} >> 1u | Lanes{{0, 0, 4}})[2] == 5 &&
              (Lanes{{1, 2, 3}} != Lanes{{1, 0, 3}})[1] == ~Band{0} && (~Lanes{})[0] == ~Band{0});

inline bool Any(Lanes lanes) {
  return (lanes.lane[0] | lanes.lane[1] | lanes.lane[2]) != 0;
}
#endif
using DigitLanes = std::array<Lanes, kDigits>;

// kLane[b]: every bit of lane b.
constexpr std::array<Lanes, kBands> kLane{{{~Band{0}, 0, 0}, {0, ~Band{0}, 0}, {0, 0, ~Band{0}}}};

// Lane b of `v` less `bits`: with a vector unit through the whole vector (see above), elsewhere on
// the one word. SetLane writes the one word: for words read as a whole only a pass later, once the
// store is done.
#if defined(__SSE2__) || defined(__wasm_simd128__)
inline void CutLane(Lanes& v, int b, Band bits) {
  v &= ~(kLane[static_cast<std::size_t>(b)] & bits);
}
inline void SetLane(Lanes& v, int b, Band word) {
  v[b] = word;
}
#else
inline void CutLane(Lanes& v, int b, Band bits) {
  v.lane[static_cast<std::size_t>(b)] &= ~bits;
}
inline void SetLane(Lanes& v, int b, Band word) {
  v.lane[static_cast<std::size_t>(b)] = word;
}
#endif

// x in every lane (with a vector unit lane 3 too): for masks that only cut or pick from words whose
// lane 3 is 0.
inline Lanes Splat(Band x) {
  return Lanes{} + x;
}

// kPeerLanes[27 * b + i]: the peers of band bit i of band b, band by band (lane 3 empty).
using Quad = std::array<Band, 4>;
constexpr std::array<Quad, 81> kPeerLanes = [] {
  std::array<Quad, 81> peers{};
  for (std::size_t cell = 0; cell != peers.size(); ++cell) {
    for (std::size_t b = 0; b != kBands; ++b) peers[cell][b] = kColumnOfBit[cell % 27];
    peers[cell][cell / 27] = kBandPeers[cell % 27];
  }
  return peers;
}();
// kColumnBit[i]: the column of band bit i as bit 0..8.
constexpr std::array<std::uint16_t, 27> kColumnBit = [] {
  std::array<std::uint16_t, 27> bits{};
  for (int i = 0; i < 27; ++i) {
    bits[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(1u << BandColumn(i));
  }
  return bits;
}();
static_assert(kColumnBit[17] == 1u << 8);
static_assert(kPeerLanes[28][1] == kBandPeers[1] && kPeerLanes[28][0] == kColumnCells[1] &&
              kPeerLanes[28][3] == 0);
// kCellLanes[27 * b + i]: band bit i of band b in lane b; kCellColumn[27 * b + i]: its column as
// bit 0..8. With kPeerLanes, a given is placed from its grid position alone (27 * b + i is the
// position 9 * row + column).
constexpr std::array<Quad, 81> kCellLanes = [] {
  std::array<Quad, 81> cells{};
  for (std::size_t cell = 0; cell != cells.size(); ++cell) {
    cells[cell][cell / 27] = Band{1} << (cell % 27);
  }
  return cells;
}();
constexpr std::array<std::uint16_t, 81> kCellColumn = [] {
  std::array<std::uint16_t, 81> columns{};
  for (std::size_t cell = 0; cell != columns.size(); ++cell) columns[cell] = kColumnBit[cell % 27];
  return columns;
}();
static_assert(kCellLanes[28][1] == 0b10 && kCellLanes[28][0] == 0 && kCellColumn[80] == 1u << 8);
inline Lanes LanesAt(const std::array<Quad, 81>& table, std::size_t cell) {
  Lanes lanes;
  std::memcpy(&lanes, table[cell].data(), sizeof lanes);
  return lanes;
}
inline Lanes PeersOf(int b, int i) {
  return LanesAt(kPeerLanes, 27 * static_cast<std::size_t>(b) + static_cast<std::size_t>(i));
}
#if defined(__SSE2__)
// The bits of each 4-bit field, counted as BitCount counts them (each count up to 4).
inline Lanes NibbleCounts(Lanes v) {
  v = v - (v >> 1 & 0x55555555u);
  return (v & 0x33333333u) + (v >> 2 & 0x33333333u);
}
// Each byte's two 4-bit fields added (fields up to 8, so that a byte holds up to 16).
inline Lanes ByteCounts(Lanes nibbles) {
  return (nibbles & 0x0F0F0F0Fu) + (nibbles >> 4 & 0x0F0F0F0Fu);
}
// The bits of `high` and of `highToo` times 32 plus those of `low`, over every lane (each of the
// three below 32 bits a lane): the fields counted side by side, then a sum of absolute
// differences against 0 for each 64-bit half.
inline int WeighedBitCounts(Lanes high, Lanes highToo, Lanes low) {
  const __m128i zero = _mm_setzero_si128();
  const Lanes highBytes = ByteCounts(NibbleCounts(high) + NibbleCounts(highToo));
  const Lanes lowBytes = ByteCounts(NibbleCounts(low));
  const __m128i sums =
      _mm_add_epi64(_mm_slli_epi64(_mm_sad_epu8(std::bit_cast<__m128i>(highBytes), zero), 5),
                    _mm_sad_epu8(std::bit_cast<__m128i>(lowBytes), zero));
  return _mm_cvtsi128_si32(_mm_add_epi64(sums, _mm_unpackhi_epi64(sums, sums)));
}
#elif defined(__wasm_simd128__)
// The bits of `high` and of `highToo` times 32 plus those of `low`, over every lane (each of the
// three below 32 bits a lane): WebAssembly counts the bits of each byte, then neighbouring counts
// are added, two bytes to 16 bits (where `high`'s count, at most 32, is weighed) and two of those
// to 32 bits, whose lanes are summed.
inline int WeighedBitCounts(Lanes high, Lanes highToo, Lanes low) {
  const v128_t highBytes =
      wasm_i8x16_add(wasm_i8x16_popcnt(AsV128(high)), wasm_i8x16_popcnt(AsV128(highToo)));
  const v128_t lowBytes = wasm_i8x16_popcnt(AsV128(low));
  const v128_t pairs =
      wasm_i16x8_add(wasm_i16x8_shl(wasm_u16x8_extadd_pairwise_u8x16(highBytes), 5),
                     wasm_u16x8_extadd_pairwise_u8x16(lowBytes));
  const v128_t words = wasm_u32x4_extadd_pairwise_u16x8(pairs);
  const v128_t halves = wasm_i32x4_add(words, wasm_i64x2_shuffle(words, words, 1, 0));
  return wasm_i32x4_extract_lane(halves, 0) + wasm_i32x4_extract_lane(halves, 1);
}
#else
// The bits of every lane.
inline int LaneBitCount(Lanes v) {
  return BitCount(v[0]) + BitCount(v[1]) + BitCount(v[2]);
}
// The bits of `high` and of `highToo` times 32 plus those of `low`, over every lane.
inline int WeighedBitCounts(Lanes high, Lanes highToo, Lanes low) {
  return ((LaneBitCount(high) + LaneBitCount(highToo)) << 5) + LaneBitCount(low);
}
#endif

// Band b of four bit planes, each a vector of band words.
inline std::array<Band, 4> PlanesOfBand(const std::array<Lanes, 4>& planes, int b) {
  return {planes[0][b], planes[1][b], planes[2][b], planes[3][b]};
}

// The index (0..15) whose bit k is bit i of plane[k]: the digit index of a cell read from bit
// planes.
inline unsigned PlaneIndexAt(const std::array<Band, 4>& plane, int i) {
  return (plane[0] >> i & 1u) | (plane[1] >> i & 1u) << 1 | (plane[2] >> i & 1u) << 2 |
         (plane[3] >> i & 1u) << 3;
}

// One node of the search. A child node starts from its parent's `seen`, so that it looks again
// only at what its branch changed.
struct Boards {
  DigitLanes digits;  // digits[d]: the cells of each band that can take digit d + 1, or hold it
  Lanes open;         // the cells of each band not placed yet
  DigitLanes seen;    // the band words as the band rule last left them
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

// Places digit d + 1 on cell `bit` (band bit i) of band b, an open cell that can take it: the
// cell loses every other digit and the peers lose this one.
// `others` is false when the caller knows that no other digit is left on the cell.
inline void Place(Boards& s, int d, int b, int i, bool others = true) {
  const Band bit = Band{1} << i;
  Lanes& mine = s.digits[static_cast<std::size_t>(d)];
  if (others) {
    for (auto& lanes : s.digits) CutLane(lanes, b, bit);
    mine = (mine & ~PeersOf(b, i)) | (kLane[static_cast<std::size_t>(b)] & bit);
  } else {
    mine &= ~PeersOf(b, i);  // the cell keeps the digit: it is no peer of itself
  }
  CutLane(s.open, b, bit);
  s.placed[static_cast<std::size_t>(d)] |= kColumnBit[static_cast<std::size_t>(i)];
}

// Places digit d + 1 on `bit` of band b when the cell is still open and can take it; a cell that
// lost the digit meanwhile leaves a unit without a place for it, which the next pass finds.
inline bool PlaceIfAble(Boards& s, int d, int b, Band bit) {
  if ((s.open[b] & s.digits[static_cast<std::size_t>(d)][b] & bit) == 0) return false;
  Place(s, d, b, std::countr_zero(bit));
  return true;
}

// Naked singles: an open cell with one digit left takes it. False when an open cell has none.
bool NakedSingles(Boards& s, bool& progress) {
  // The cells met once and twice over the nine digits, all bands at once. A single placed on one
  // band takes candidates from the later bands' columns, which the next pass sees.
  Lanes once{};
  Lanes twice{};
  for (const Lanes& lanes : s.digits) {
    twice |= once & lanes;
    once |= lanes;
  }
  if (Any(s.open & ~once)) return false;
  const Lanes singlesIn = s.open & ~twice;
  if (!Any(singlesIn)) return true;
  // planes[k]: the cells that can take a digit whose index has bit k set; a cell with one digit
  // left reads its index from them.
  const DigitLanes& w = s.digits;
  const std::array<Lanes, 4> planes{w[1] | w[3] | w[5] | w[7], w[2] | w[3] | w[6] | w[7],
                                    w[4] | w[5] | w[6] | w[7], w[8]};
  // Band by band with the band a constant, so that its lanes are read from registers.
  const auto singlesOf = [&](auto band) {
    constexpr int b = decltype(band)::value;
    Band singles = singlesIn[b];
    if (singles == 0) return true;
    const std::array<Band, 4> plane = PlanesOfBand(planes, b);
    for (; singles != 0; singles &= singles - 1) {
      const int i = std::countr_zero(singles);
      const Band bit = Band{1} << i;
      const int d = static_cast<int>(PlaneIndexAt(plane, i));
      // A single placed just before took this cell's last digit.
      if ((s.digits[static_cast<std::size_t>(d)][b] & bit) == 0) return false;
      Place(s, d, b, i, false);
      progress = true;
    }
    return true;
  };
  return singlesOf(std::integral_constant<int, 0>{}) &&
         singlesOf(std::integral_constant<int, 1>{}) && singlesOf(std::integral_constant<int, 2>{});
}

// A band word's triads held at the triads' lowest bits (bit 9 * row + 3 * box), so that the triad
// room test works on every band at once with shifts and masks rather than looking each band's
// word up in tables. Rot<R, K>(x) moves triad (row + R, box + K), rows and boxes taken modulo 3,
// to the place of triad (row, box).
constexpr Band kTriadBits = 0x1249249;
static_assert(kTriadBits * 7 == kBandCells);
constexpr Band kFirstBox = kTriadBits & kColumnCells[0];  // the triads of box 0
static_assert(kFirstBox == 0x40201);

// With Step 1, the same on a digit's columns band by band, nine bits a band (bit 9 * band +
// column): Rot<R, J, 1>(x) moves column (band + R, 3 * stack + (j + J)) to the place of (band,
// 3 * stack + j). On such a word a stack's columns over its three bands form the same
// three-by-three pattern as a band's triads over its rows and boxes.
template <int R, int K, int Step = 3, typename Word>
constexpr Word Rot(Word x) {
  constexpr Band kFirst = Step == 3 ? kFirstBox : kTriadBits;  // box 0, or column j = 0
  constexpr Band kAll = Step == 3 ? kTriadBits : kBandCells;
  constexpr Band kLast = kFirst << (2 * Step);
  Word y = x;
  if constexpr (K == 1) y = ((x >> Step) & (kAll & ~kLast)) | ((x << (2 * Step)) & kLast);
  if constexpr (K == 2) y = ((x << Step) & (kAll & ~kFirst)) | ((x >> (2 * Step)) & kFirst);
  if constexpr (R == 1) y = ((y >> 9) | (y << 18)) & kBandCells;
  if constexpr (R == 2) y = ((y >> 18) | (y << 9)) & kBandCells;
  return y;
}
// Triad 3 * row + box of a band at bit 9 * row + 3 * box and back, for the checks below.
constexpr Band SpreadTriads(unsigned triads) {
  Band spread = 0;
  for (unsigned t = 0; t < 9; ++t)
    spread |= Band{(triads >> t) & 1u} << (9 * (t / 3) + 3 * (t % 3));
  return spread;
}
static_assert(Rot<1, 0>(SpreadTriads(0b000000001)) == SpreadTriads(0b001000000) &&
              Rot<0, 1>(SpreadTriads(0b000000001)) == SpreadTriads(0b000000100) &&
              Rot<2, 2>(SpreadTriads(0b000010000)) == SpreadTriads(0b100000000) &&
              Rot<0, 2>(SpreadTriads(0b000000100)) == SpreadTriads(0b000000001));

// The triads of a set (spread) that lie in a permutation of rows over boxes inside it: a triad
// together with one of the two ways to match the other two rows to the other two boxes.
template <typename Word>
constexpr Word AllowedTriads(Word triads) {
  const Word next = Rot<0, 1>(triads);
  const Word after = Rot<0, 2>(triads);
  return triads & ((Rot<1, 0>(next) & Rot<2, 0>(after)) | (Rot<1, 0>(after) & Rot<2, 0>(next)));
}
// The triads of a set (spread) alone in their row. Of a set that holds permutations only (as the
// band rule leaves a word), those are the triads that every permutation uses.
template <typename Word>
constexpr Word RowAlone(Word triads) {
  return triads & ~Rot<0, 1>(triads) & ~Rot<0, 2>(triads);
}
constexpr bool SpreadTablesAgree() {
  for (unsigned triads = 0; triads < 512; ++triads) {
    const Band allowed = AllowedTriads(SpreadTriads(triads));
    if (allowed != SpreadTriads(kAllowedTriads[triads]) ||
        RowAlone(allowed) != SpreadTriads(kRequiredTriads[triads])) {
      return false;
    }
  }
  return true;
}
static_assert(SpreadTablesAgree());
// Of a band's columns (bit j for column j), those alone among their stack's three.
template <typename Word>
constexpr Word ColumnAlone(Word columns) {
  return columns & ~Rot<0, 1, 1>(columns) & ~Rot<0, 2, 1>(columns);
}
// The columns of each band (bit 9 * band + column) that lie in a permutation of the stack's bands
// over its columns inside `columns`, for the three stacks at once.
constexpr Band AllowedColumns(Band columns) {
  const Band next = Rot<0, 1, 1>(columns);
  const Band after = Rot<0, 2, 1>(columns);
  return columns &
         ((Rot<1, 0, 1>(next) & Rot<2, 0, 1>(after)) | (Rot<1, 0, 1>(after) & Rot<2, 0, 1>(next)));
}
// Stack by stack, the permutation table read with bands in place of rows and columns in place of
// boxes: triad 3 * band + j stands for column 3 * stack + j of the band.
constexpr bool StackTablesAgree() {
  for (unsigned stack = 0; stack < 3; ++stack) {
    for (unsigned triads = 0; triads < 512; ++triads) {
      Band columns = 0;
      Band expected = 0;
      for (unsigned t = 0; t < 9; ++t) {
        const Band at = Band{1} << (9 * (t / 3) + 3 * stack + t % 3);
        if ((triads >> t & 1u) != 0) columns |= at;
        if ((unsigned{kAllowedTriads[triads]} >> t & 1u) != 0) expected |= at;
      }
      if (AllowedColumns(columns) != expected) return false;
    }
  }
  return true;
}
static_assert(StackTablesAgree());
static_assert(ColumnAlone(Band{0b001110011}) == 0b001000000);

// The triads of a digit's band word cut to the permutations (locked candidates), then hidden
// singles in the band's rows and boxes. False when the band has no room left for the digit.
bool BandPlaces(Boards& s, int d, int b, bool& progress) {
  Lanes& lanes = s.digits[static_cast<std::size_t>(d)];
  const Band original = lanes[b];
  const unsigned triads = TriadsOf(original);
  const unsigned held = triads & kRowCells;
  const unsigned allowed = kAllowedTriads[held];
  // A digit left with no permutation keeps no cell (allowed is 0), which the return value
  // reports. Most words keep every triad and are not written at all.
  const Band word = original & kTriadCells[allowed];
  if (allowed != held) {
    progress = true;
    CutLane(lanes, b, ~kTriadCells[allowed]);
  }
  // The word as cut gives nothing more: its triads are those allowed, which allow themselves, and
  // its lone triads are the same. A placement below changes it again.
  SetLane(s.seen[static_cast<std::size_t>(d)], b, word);
  // A row's or a box's one place for the digit is a triad alone there that holds one cell; where
  // that cell is still open, it is a hidden single.
  const unsigned lone = kLoneTriads[allowed] & triads >> 9;
  for (Band singles = kTriadCells[lone] & word & s.open[b]; singles != 0; singles &= singles - 1) {
    if (PlaceIfAble(s, d, b, LowestCell(singles))) progress = true;
  }
  return allowed != 0;
}

// The columns and stacks of digit d. False when a column or a stack has no room left for it.
bool ColumnPlaces(Boards& s, int d, bool& progress) {
  Lanes& mine = s.digits[static_cast<std::size_t>(d)];
  // Placed in every column: the stacks hold one permutation already.
  const unsigned placed = s.placed[static_cast<std::size_t>(d)];
  if (placed == kRowCells) return true;
  // Per band, on nine-bit lanes (one bit a column): `held` the columns with a place; `twice`
  // those with two places in the grid.
  const Lanes r0 = mine & kRowCells;
  const Lanes r1 = mine >> 9 & kRowCells;
  const Lanes r2 = mine >> 18;
  const Lanes heldIn = r0 | r1 | r2;
  const Lanes twiceIn = (r0 & r1) | (r2 & (r0 | r1));
  const std::array<unsigned, kBands> held{heldIn[0], heldIn[1], heldIn[2]};
  const unsigned once = held[0] | held[1] | held[2];
  const unsigned twice =
      twiceIn[0] | twiceIn[1] | twiceIn[2] | (held[0] & held[1]) | (held[2] & (held[0] | held[1]));
  if (once != kRowCells) return false;
  // The stacks: a band's three cells of a column form a triad of the stack, and the digit's
  // triads there must form a permutation of the three bands over the stack's three columns, as
  // in a band (the same rule, bands in place of rows). A column of a band outside every such
  // permutation loses the digit. The columns of each band side by side, nine bits a band, take
  // the rule for all three stacks at once; a stack where the digit is placed in all three columns
  // holds one permutation and loses none.
  const Band bands = held[0] | held[1] << 9 | held[2] << 18;
  const Band allowed = AllowedColumns(bands);
  constexpr Band kFirstStack = 0x1C0E07;  // columns 0..2 of every band
  if ((allowed & kFirstStack) == 0 || (allowed & kFirstStack << 3) == 0 ||
      (allowed & kFirstStack << 6) == 0) {
    return false;
  }
  const Band out = bands & ~allowed;
  if (out != 0) {
    const Lanes lostIn{out & kRowCells, out >> 9 & kRowCells, out >> 18};
    mine &= ~(lostIn | lostIn << 9 | lostIn << 18);  // a lane's bit copied to the band's three rows
    progress = true;
  }
  // Hidden singles: a column with one place, an open cell (the digit's only place in a column
  // where it is placed is its cell). The band of that place is read without a branch; a placement
  // just before may have taken it, which PlaceIfAble leaves to the next pass.
  for (unsigned hidden = once & ~twice & ~placed; hidden != 0; hidden &= hidden - 1) {
    const Lanes cells = mine & kColumnCells[static_cast<std::size_t>(std::countr_zero(hidden))];
    const int b = static_cast<int>(cells[1] != 0) | static_cast<int>(cells[2] != 0) << 1;
    if (PlaceIfAble(s, d, b, cells[0] | cells[1] | cells[2])) progress = true;
  }
  return true;
}

// The band rule on every band word that changed since `seen` (which then holds the word as the rule
// leaves it); its digit's columns become due. The changed words are gathered first, without a
// branch, as bits 16 * b + d of one mask (a test per word mispredicts often); words that the rule's
// placements change meanwhile wait for the next pass. A contradiction is read once all are done,
// for the same reason. Band by band rather than digit by digit: consecutive words then belong to
// different digits, so that one word's rule does not wait for the write of the one before.
bool BandsPlaces(Boards& s, bool& progress) {
  Lanes changedIn{};
  for (unsigned d = 0; d < kDigits; ++d) {
    changedIn |= ((s.digits[d] != s.seen[d]) & 1u) << d;
  }
  const unsigned fromFirstTwo = changedIn[0] | changedIn[1] << 16;
  const unsigned fromThird = changedIn[2];
  s.columnsDue |= (fromFirstTwo | fromFirstTwo >> 16 | fromThird) & kRowCells;
  bool failed = false;
  for (std::uint64_t changed = fromFirstTwo | std::uint64_t{fromThird} << 32; changed != 0;
       changed &= changed - 1) {
    const int word = std::countr_zero(changed);
    failed |= !BandPlaces(s, word & 15, word >> 4, progress);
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

// How many digits each triad must take, counted side by side on bit planes: `one` and `two` the
// count's bits, `many` set once it reaches four (more than a triad's three cells).
struct Tally {
  Lanes one{};
  Lanes two{};
  Lanes many{};

  void Add(Lanes x) {
    const Lanes carry = one & x;
    one = one ^ x;
    many |= two & carry;
    two = two ^ carry;
  }
  // Where the count exceeds that of `hosts` (three bit planes of one bit each, added).
  Lanes Exceeds(Lanes a, Lanes b, Lanes c) const {
    const Lanes hostOne = a ^ b ^ c;
    const Lanes hostTwo = (a & b) | (c & (a ^ b));
    return many | (two & ~hostTwo) | (~(two ^ hostTwo) & one & ~hostOne);
  }
};

// Whether the digits each triad must take, and holds none of yet, find enough cells of it that
// can take one of them: no triad may have fewer such cells than digits (three digits left for two
// cells of a row's segment, say, when the third cell sees them all in its column). False on a
// contradiction. A digit must take a triad of a band that every permutation of its triads uses
// (alone in its row, as propagation leaves the words), and a band's triad of a stack in the same
// way (alone among the stack's columns in that band); a required triad without an open place
// holds the digit already and needs no room. Those digits' places in the triad are open cells (a
// digit placed in a triad leaves its other cells), counted for every triad of every band and
// stack at once.
bool EveryTriadHasRoom(const Boards& s) {
  Tally rowNeeds;
  Tally columnNeeds;
  Lanes rowHosts{};
  Lanes columnHosts{};
  const auto triadsOf = [](Lanes cells) { return (cells | cells >> 1 | cells >> 2) & kTriadBits; };
  for (const Lanes& w : s.digits) {
    const Lanes open = w & s.open;
    const Lanes needs = RowAlone(triadsOf(w)) & triadsOf(open);
    rowNeeds.Add(needs);
    rowHosts |= w & (needs | needs << 1 | needs << 2);
    const Lanes columns = (w | w >> 9 | w >> 18) & kRowCells;
    const Lanes openColumns = (open | open >> 9 | open >> 18) & kRowCells;
    const Lanes columnNeed = ColumnAlone(columns) & openColumns;
    columnNeeds.Add(columnNeed);
    columnHosts |= w & (columnNeed | columnNeed << 9 | columnNeed << 18);
  }
  const Lanes overRows = rowNeeds.Exceeds(rowHosts & kTriadBits, rowHosts >> 1 & kTriadBits,
                                          rowHosts >> 2 & kTriadBits);
  const Lanes overColumns = columnNeeds.Exceeds(
      columnHosts & kRowCells, columnHosts >> 9 & kRowCells, columnHosts >> 18 & kRowCells);
  return !Any(overRows | overColumns);
}

// The completions found so far: how many (up to the limit) and the first.
struct Count {
  int limit = 1;
  int found = 0;
  int nodes = 0;  // the branching choices made so far, up to kPairsAfter + 1
  DigitLanes first{};
};

// Where CountNode counts the digits each triad must take against its cells (EveryTriadHasRoom):
// at the root, and before a branch of three or more ways. At the other nodes it would cost more
// than it saves; at the root it refutes at once grids whose givens leave a triad without room,
// which the search would otherwise fan out over the rest of the grid to find.
enum class Room { kCheck, kBeforeWideBranch };

// The branching choices after which the search looks for naked pairs too: most grids' trees stay
// small, and there the look costs about what it saves. On the 293 adversarial grids with one
// solution, naked pairs from the first choice take 29 % of the nodes and from the 17th 24 %, in
// the same time within 1 %.
constexpr int kPairsAfter = 16;

void CountNode(Boards& s, Count& count, Room room);

// Tries each of `digits` (bits 0..8) on band bit i of band b: each on a copy of the node but the
// last, which takes the node itself (its caller no longer needs it).
void BranchOnCell(Boards& s, int b, int i, unsigned digits, Count& count) {
  if (digits == 0) return;
  for (; !Single(digits); digits &= digits - 1) {
    Boards next = s;
    Place(next, std::countr_zero(digits), b, i);
    CountNode(next, count, Room::kBeforeWideBranch);
    if (count.found >= count.limit) return;
  }
  Place(s, std::countr_zero(digits), b, i);
  CountNode(s, count, Room::kBeforeWideBranch);
}

// The digits open cell `bit` of band b can take, as bits 0..8.
unsigned DigitsOf(const Boards& s, int b, Band bit) {
  unsigned digits = 0;
  for (int d = 0; d < kDigits; ++d) {
    if ((s.digits[static_cast<std::size_t>(d)][b] & bit) != 0) digits |= 1u << d;
  }
  return digits;
}

// Bit planes of the digits of the cells with two digits left (`pairs`): bit k of the lower digit's
// index in lower[k], of the higher digit's in higher[k]. Built once for a node, so that each
// such cell reads its two digits from eight words instead of testing nine.
struct PairPlanes {
  std::array<Lanes, 4> lower{};
  std::array<Lanes, 4> higher{};
};

PairPlanes PairDigitPlanes(const Boards& s, Lanes pairs) {
  PairPlanes planes;
  Lanes before{};  // the cells that met one of the digits so far
  for (unsigned d = 0; d < kDigits; ++d) {
    const Lanes cells = s.digits[d] & pairs;
    const Lanes lower = cells & ~before;
    const Lanes higher = cells & before;
    before |= cells;
    for (unsigned k = 0; k < 4; ++k) {
      if ((d >> k & 1u) != 0) {
        planes.lower[k] |= lower;
        planes.higher[k] |= higher;
      }
    }
  }
  return planes;
}

// How much placing either digit of the two-digit cell at band bit i of band b would take from
// the grid, weighed by ranks: first the open peers that can take one of its digits (`first`,
// `second`: their words), with twice the weight for those left with two digits (`pairs`; the
// placement leaves them a single); then, among equals, all open peers. The peers are counted all
// three bands at once (a cell has 20 peers, so the open ones number below 32 and the two ranks do
// not mix).
int PairScore(const Boards& s, Lanes pairs, int b, int i, Lanes first, Lanes second) {
  const Lanes peers = PeersOf(b, i);
  const Lanes near = (first | second) & s.open & peers;
  return WeighedBitCounts(near, near & pairs, s.open & peers);
}

// Naked pairs: two cells of a row, box or column left with the same two digits take those digits
// between them, so the unit's other cells lose both. Here for the two-digit cell at band bit i
// of band b, whose digits' words are `first` and `second`, and `same`, the other open cells left
// with just these two digits. True when some cell lost a digit.
bool CutNakedPairs(int b, int i, Lanes& first, Lanes& second, Lanes same) {
  const Band bit = Band{1} << i;
  const Band row = kRowCells << (9 * BandRow(i));
  const Band box = kTriadCells[0b1001001u << BandBox(i)];
  Band inBand = 0;
  for (const Band unit : {row, box}) {
    if ((same[b] & unit) != 0) inBand |= unit & ~bit & ~same[b];
  }
  Lanes others = kLane[static_cast<std::size_t>(b)] & inBand;
  const Band column = kColumnOfBit[static_cast<std::size_t>(i)];
  if (Any(same & column))
    others |= Splat(column) & ~same & ~(kLane[static_cast<std::size_t>(b)] & bit);
  if (!Any((first | second) & others)) return false;
  first &= ~others;
  second &= ~others;
  return true;
}

// Propagates the node and finds its cells with two digits left (`pairs`). False when the node
// needs no branch: it holds a contradiction, or it is a completion (then counted).
bool Settle(Boards& s, Count& count, Room room, Lanes& pairs) {
  if (!Propagate(s)) return false;
  if (!Any(s.open)) {
    if (count.found++ == 0) count.first = s.digits;
    return false;
  }
  if (room == Room::kCheck && !EveryTriadHasRoom(s)) return false;
  Lanes once{};
  Lanes twice{};
  Lanes thrice{};
  for (const Lanes& lanes : s.digits) {
    thrice |= twice & lanes;
    twice |= once & lanes;
    once |= lanes;
  }
  pairs = twice & ~thrice & s.open;
  return true;
}

// Of the cells with two digits left, the one whose digits the most open peers can take (those
// with two digits themselves counting twice), then the one with the most open peers: either
// digit placed there takes a candidate from more cells and leaves more singles, which cuts both
// subtrees down sooner (on the 293 adversarial grids with one solution, 24 % fewer nodes than
// the most open peers alone, and 58 % fewer than the first such cell). `pairBand` is -1 when
// there is none. With `nakedPairs`, each such cell is also looked at for a naked pair; false as
// soon as one cuts a digit (the node is then to be propagated again).
bool ChoosePair(Boards& s, Lanes pairs, bool nakedPairs, int& pairBand, int& pairBit) {
  pairBand = -1;
  int best = -1;
  const PairPlanes planes = PairDigitPlanes(s, pairs);
  for (int b = 0; b < kBands; ++b) {
    const std::array<Band, 4> lower = PlanesOfBand(planes.lower, b);
    const std::array<Band, 4> higher = PlanesOfBand(planes.higher, b);
    for (Band cells = pairs[b]; cells != 0; cells &= cells - 1) {
      const int i = std::countr_zero(cells);
      Lanes& first = s.digits[PlaneIndexAt(lower, i)];
      Lanes& second = s.digits[PlaneIndexAt(higher, i)];
      if (nakedPairs) {
        const Lanes same = pairs & first & second & PeersOf(b, i);
        if (Any(same) && CutNakedPairs(b, i, first, second, same)) return false;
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

// A digit's two open places in a row, box or column: band and band bit of each.
struct TwoPlaces {
  int digit = -1;
  int firstBand = 0;
  int firstBit = 0;
  int secondBand = 0;
  int secondBit = 0;
};

// How much placing the digit on either place would take from the grid: the open peers of each
// place that can take the digit, counted for both places.
int TwoPlacesScore(const Boards& s, const TwoPlaces& places) {
  const Lanes open = s.digits[static_cast<std::size_t>(places.digit)] & s.open;
  const Lanes near = open & PeersOf(places.firstBand, places.firstBit);
  const Lanes other = open & PeersOf(places.secondBand, places.secondBit);
  int score = 0;
  for (int b = 0; b < kBands; ++b) score += BitCount(near[b]) + BitCount(other[b]);
  return score;
}

// Of the digits with exactly two open places in a row, box or column, the one whose placements
// take it from the most open peers (the first such among equals, digit by digit: rows and boxes
// band by band, then columns). False when no digit has two places in a unit. Most of the slowest
// grids have no two-digit cell at their root, and this choice there decides the size of their
// trees: against the first digit with two places in a row, the twelve slowest of the 293
// adversarial grids with one solution take 1,510 nodes instead of 2,596, and all 293 take 4,293
// instead of 5,135.
bool ChooseTwoPlaces(const Boards& s, TwoPlaces& best) {
  int bestScore = -1;
  // `cells`: a unit's open cells that can take digit d, band by band; scored when they are two.
  const auto consider = [&](int d, Lanes cells) {
    if (BitCount(cells[0]) + BitCount(cells[1]) + BitCount(cells[2]) != 2) return;
    TwoPlaces places{d, -1, 0, -1, 0};
    for (int b = 0; b < kBands; ++b) {
      for (Band rest = cells[b]; rest != 0; rest &= rest - 1) {
        const int i = std::countr_zero(rest);
        if (places.firstBand < 0) {
          places.firstBand = b;
          places.firstBit = i;
        } else {
          places.secondBand = b;
          places.secondBit = i;
        }
      }
    }
    const int score = TwoPlacesScore(s, places);
    if (score > bestScore) {
      bestScore = score;
      best = places;
    }
  };
  for (int d = 0; d < kDigits; ++d) {
    const Lanes open = s.digits[static_cast<std::size_t>(d)] & s.open;
    for (std::size_t b = 0; b < kBands; ++b) {
      for (int r = 0; r < 3; ++r) consider(d, open & kLane[b] & (kRowCells << (9 * r)));
      for (int box = 0; box < 3; ++box) {
        consider(d, open & kLane[b] & kTriadCells[0b1001001u << box]);
      }
    }
    for (const Band column : kColumnCells) consider(d, open & column);
  }
  return bestScore >= 0;
}

// Depth-first search: propagate, then branch on an open cell with two digits left, or, when
// there is none, on a digit's two places in a row, box or column, or on a cell with the fewest
// digits. Every branching splits the completions into disjoint parts, so the count stays exact.
void CountNode(Boards& s, Count& count, Room room) {
  Lanes pairs{};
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
  TwoPlaces places;
  if (ChooseTwoPlaces(s, places)) {
    // The unit holds the digit on one of the two places and nowhere else (it is not placed there,
    // or no open cell would hold it), and placed on either it leaves the other: the two branches
    // split the completions.
    Boards next = s;
    Place(next, places.digit, places.firstBand, places.firstBit);
    CountNode(next, count, Room::kBeforeWideBranch);
    if (count.found >= count.limit) return;
    Place(s, places.digit, places.secondBand, places.secondBit);
    CountNode(s, count, Room::kBeforeWideBranch);
    return;
  }
  int bestBand = -1;
  Band bestBit = 0;
  int fewest = kDigits + 1;
  for (int b = 0; b < kBands; ++b) {
    for (Band open = s.open[b]; open != 0; open &= open - 1) {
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

// The filled slots of a grid, bit k of word k / 64 for slot k, read eight cells at a time rather
// than with a test per cell (which of them are filled is what a branch predicts worst).
using GivenSlots = std::array<std::uint64_t, 2>;
static_assert(std::endian::native == std::endian::little);  // byte j of a word is cell at + j
GivenSlots FilledSlots(const SlotGrid& grid) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  GivenSlots filled{};
  for (std::size_t at = 0; at + 8 <= grid.size(); at += 8) {
    std::uint64_t cells = 0;
    std::memcpy(&cells, grid.data() + at, sizeof cells);
    // The top bit of each byte that is not 0, then the eight top bits gathered into one byte.
    const std::uint64_t nonzero = ((cells & kLow7) + kLow7) | cells;
    const std::uint64_t flags = (nonzero >> 7) & 0x0101010101010101ull;
    const std::uint64_t bits = (flags * 0x0102040810204080ull) >> 56;
    filled[at / 64] |= bits << (at % 64);
  }
  for (std::size_t at = grid.size() / 8 * 8; at < grid.size(); ++at) {
    if (grid[at] != 0) filled[at / 64] |= std::uint64_t{1} << (at % 64);
  }
  return filled;
}

}  // namespace

int CountCompletions(const SlotGrid& grid, int limit, SlotGrid* completion) {
  // The givens of each digit and their peers, gathered first and placed together: every cell
  // keeps the digits that no given of a peer holds, and a given whose peer holds its digit too
  // leaves no valid grid.
  DigitLanes givens{};
  DigitLanes givenPeers{};
  Boards s{};
  const GivenSlots filled = FilledSlots(grid);
  for (std::size_t half = 0; half < filled.size(); ++half) {
    for (std::uint64_t rest = filled[half]; rest != 0; rest &= rest - 1) {
      const std::size_t slot = 64 * half + static_cast<std::size_t>(std::countr_zero(rest));
      const unsigned value = grid[slot];
      if (value > 9) return 0;
      const std::size_t g = kSlotToGrid[slot];
      const std::size_t d = value - 1;
      givens[d] |= LanesAt(kCellLanes, g);
      givenPeers[d] |= LanesAt(kPeerLanes, g);
      s.placed[d] |= kCellColumn[g];
    }
  }
  const Lanes everyCell{kBandCells, kBandCells, kBandCells};
  Lanes given{};
  for (const Lanes& cells : givens) given |= cells;
  for (std::size_t d = 0; d < givens.size(); ++d) {
    if (Any(givens[d] & givenPeers[d])) return 0;
    s.digits[d] = (everyCell & ~given & ~givenPeers[d]) | givens[d];
  }
  s.open = everyCell & ~given;
  s.seen.fill(Lanes{~Band{0}, ~Band{0}, ~Band{0}});  // no band word: every digit is looked at
  s.columnsDue = (1u << kDigits) - 1;
  Count count;
  count.limit = std::max(limit, 1);
  CountNode(s, count, Room::kCheck);
  if (count.found != 0 && completion != nullptr) {
    for (int d = 0; d < kDigits; ++d) {
      for (int b = 0; b < kBands; ++b) {
        for (Band cells = count.first[static_cast<std::size_t>(d)][b]; cells != 0;
             cells &= cells - 1) {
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
