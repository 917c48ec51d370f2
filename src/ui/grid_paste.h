// SPDX-License-Identifier: MIT
// A whole grid in and out as text: pasting a grid into the window and copying the grid out.
//
// Grid order runs row by row from the top, each row left to right: position 9*y + x holds the cell
// in grid row y and column x (0..8), which is box BoxAt(y, x) (1..9) at index IndexAt(y, x) (0..8),
// see board/geometry.h.
// A text reads as a whole grid when, after dropping white space (space, tab, CR, LF, VT, FF) and
// the frame characters '|', '+' and '-', exactly 81 characters remain, each a digit 1..9 or a blank
// written '.' or '0'. Every other text is not a grid; reading stops at the first character that
// shows it. Nothing here shows a message: a text that is not a grid is left to the caller.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "board/geometry.h"
#include "board/grid.h"
#include "window/window_system.h"

namespace quorvel {

// If text reads as a whole grid: runs `clear` (the Clear command), then writes every digit of the
// grid into its cell of ws with SetCell, box by box and within a box in index order (as the Load
// command writes), so that each write runs the cell's entry check; blank cells stay empty.
// Returns true. Otherwise changes nothing and returns false.
bool PasteGrid(WindowSystem& ws, const std::function<void()>& clear, std::string_view text);

// One line of 81 characters in grid order: the digit each cell holds as the solver reads it (its
// text rounded half to even in the window's number format, so "2.5" gives 2 and "3.5" gives 4),
// '.' for an empty cell or a text that does not read as a digit 1..9.
std::string CopyGrid(const WindowSystem& ws);

// Every cell as Solve reads it, in grid order: the cell's text rounded half to even in the window's
// number format, 0 for an empty cell or a text that does not read as a digit 1..9.
Grid ReadGrid(const WindowSystem& ws);

// The grid that text spells out, or nothing when it is not a whole grid. Linear in the text's
// length; allocates nothing.
std::optional<Grid> ReadGridText(std::string_view text);

}  // namespace quorvel
