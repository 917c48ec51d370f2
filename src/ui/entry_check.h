// SPDX-License-Identifier: MIT
// The check that runs on every change of a cell's text: the text must be empty or a number from
// 1 to 9 (fractions included, compared as reals, in the user's locale). Anything else is reported
// in a message box titled "Error" and the cell is blanked once the box is dismissed.
#pragma once

#include <string_view>

#include "window/window_system.h"

namespace quorvel {

inline constexpr std::string_view kOutOfRangeMessage = "Number must be between 1 and 9";
inline constexpr std::string_view kNotValidMessage = "Not Valid!";
inline constexpr std::string_view kErrorTitle = "Error";

// The general check, for any text but the empty one and a single digit 1..9.
void CheckEntryText(WindowSystem& ws, int box, int index);

// Checks cell (box 1..9, index 0..8). Inline because it runs on every cell write of the search:
// the empty text and a single digit 1..9 (numeric and in range in every locale) pass at once.
inline void CheckEntry(WindowSystem& ws, int box, int index) {
  const std::string_view text = ws.ReadCellText(box, index);
  if (text.empty()) return;
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '9') return;
  CheckEntryText(ws, box, index);
}

}  // namespace quorvel
