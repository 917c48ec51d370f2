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

// The check of a cell whose text is neither empty nor a single digit 1..9.
void CheckOtherEntry(WindowSystem& ws, int box, int index);

// Checks cell (box 1..9, index 0..8). The empty text and a single digit 1..9 pass at once, in
// every locale (a lone digit is the cell's own digit even where the locale's signs are digits):
// inline, as every digit Solve writes runs this check.
inline void CheckEntry(WindowSystem& ws, int box, int index) {
  const std::string_view text = ws.ReadCellText(box, index);
  if (text.empty() || (text.size() == 1 && text[0] >= '1' && text[0] <= '9')) return;
  CheckOtherEntry(ws, box, index);
}

}  // namespace quorvel
