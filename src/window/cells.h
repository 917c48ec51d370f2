// SPDX-License-Identifier: MIT
// Reading and writing single cells by box number and cell index.
//
// Box numbers 1..9 and cell indices 0..8 as in geometry.h. A box number outside 1..9 selects
// nothing: SetCell does nothing and GetCell returns the empty text. Indices are the caller's
// responsibility (always 0..8).
#pragma once

#include <cstdint>
#include <string_view>

#include "window_system.h"

namespace quorvel {

// Writes the decimal digits of value's magnitude into the cell: no sign, no leading zeros or
// blanks ("7" for 7, also for -7). Callers pass a digit 1..9. When the text changes, the cell's
// Change handler runs before SetCell returns.
inline void SetCell(WindowSystem& ws, std::int16_t box, std::int16_t index, std::int16_t value) {
  if (box < 1 || box > 9) return;
  if (value >= 1 && value <= 9) {
    ws.WriteCellDigit(box, index, value);
  } else {
    ws.WriteCellText(box, index, IntegerToText(value < 0 ? -value : value));
  }
}

// The cell's text exactly as it stands; valid until the cell is next written.
inline std::string_view GetCell(const WindowSystem& ws, std::int16_t box, std::int16_t index) {
  if (box < 1 || box > 9) return {};
  return ws.ReadCellText(box, index);
}

}  // namespace quorvel
