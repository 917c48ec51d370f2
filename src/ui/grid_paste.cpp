// SPDX-License-Identifier: MIT
#include "grid_paste.h"

#include <cstddef>
#include <cstdint>

#include "window/cells.h"

namespace quorvel {
namespace {

// What a character of a pasted text is: a cell (its digit, 0 for a blank), skipped, or not part
// of any grid.
inline constexpr std::uint8_t kSkip = 10;
// Both markers lie above 9, so a kind that is neither of them is itself the digit to store.
inline constexpr std::uint8_t kNotGrid = 11;

// Every byte starts as kNotGrid, so a character is accepted only if it is listed here.
inline constexpr std::array<std::uint8_t, 256> kCharKind = [] {
  std::array<std::uint8_t, 256> t{};
  t.fill(kNotGrid);
  for (const char c : std::string_view(" \t\r\n\v\f|+-")) t[static_cast<unsigned char>(c)] = kSkip;
  t['.'] = 0;
  for (std::size_t d = 0; d <= 9; ++d) t['0' + d] = static_cast<std::uint8_t>(d);
  return t;
}();

static_assert(kCharKind['.'] == 0 && kCharKind['0'] == 0 && kCharKind['9'] == 9);
static_assert(kCharKind['|'] == kSkip && kCharKind['\v'] == kSkip && kCharKind['\f'] == kSkip);
static_assert(kCharKind['x'] == kNotGrid && kCharKind['\0'] == kNotGrid &&
              kCharKind[0xA0] == kNotGrid);

}  // namespace

bool PasteGrid(WindowSystem& ws, const std::function<void()>& clear, std::string_view text) {
  // Parsed in full before clear runs, so a text that is not a grid leaves the cells untouched.
  const std::optional<Grid> grid = ReadGridText(text);
  if (!grid) return false;
  // Must come before the writes: the loop skips blanks, so an old digit would otherwise remain
  // under them.
  clear();
  for (int slot = 0; slot < kCells; ++slot) {
    const std::uint8_t digit = (*grid)[kSlotToGrid[static_cast<std::size_t>(slot)]];
    if (digit == 0) continue;
    SetCell(ws, static_cast<std::int16_t>(BoxOfSlot(slot)),
            static_cast<std::int16_t>(IndexOfSlot(slot)), static_cast<std::int16_t>(digit));
  }
  return true;
}

Grid ReadGrid(const WindowSystem& ws) {
  Grid grid{};
  for (int g = 0; g < kCells; ++g) {
    const int slot = kGridToSlot[static_cast<std::size_t>(g)];
    const std::string_view text = ws.ReadCellText(BoxOfSlot(slot), IndexOfSlot(slot));
    if (text.empty()) continue;
    // Rounded half to even; 0 for a text that is not numeric.
    const std::int32_t d = ws.TextToInt32(text);
    // The range is checked before narrowing; a cell reading 258 would otherwise be stored as 2.
    if (d >= 1 && d <= 9) grid[static_cast<std::size_t>(g)] = static_cast<std::uint8_t>(d);
  }
  return grid;
}

// The result is always 81 digits or dots, which ReadGridText accepts, so a copied grid can be
// pasted back.
std::string CopyGrid(const WindowSystem& ws) {
  const Grid grid = ReadGrid(ws);
  std::string out(kCells, '.');
  for (int g = 0; g < kCells; ++g) {
    const std::uint8_t d = grid[static_cast<std::size_t>(g)];
    if (d != 0) out[static_cast<std::size_t>(g)] = static_cast<char>('0' + d);
  }
  return out;
}

std::optional<Grid> ReadGridText(std::string_view text) {
  Grid grid{};
  std::size_t cells = 0;
  for (const char c : text) {
    // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
    const std::uint8_t kind = kCharKind[static_cast<unsigned char>(c)];
    if (kind == kSkip) continue;
    // An 82nd cell character is refused before it could be written past the array; trailing spaces
    // or frame characters still pass, being skipped first.
    if (kind == kNotGrid || cells == grid.size()) return std::nullopt;
    grid[cells++] = kind;
  }
  // Too few cells, as in an empty text or one of 80 digits, is no grid either.
  if (cells != grid.size()) return std::nullopt;
  return grid;
}

}  // namespace quorvel
