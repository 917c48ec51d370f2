// SPDX-License-Identifier: MIT
// What one input line of the command line is: nothing to do (blank, or a comment), a puzzle, or
// a line that is not a puzzle and why.
//
// A puzzle line holds 81 cells row by row, each a digit 1..9 or a blank written '.' or '0'; a tab
// ends the puzzle and starts a note that is ignored, so that the command's own output reads back
// as input; spaces after the 81 cells are ignored too. The line comes without its line end; a CR
// before it is dropped here. A line that is empty, or only spaces and tabs, is blank; a line whose
// first character is '#' is a comment. Columns in reasons count bytes from 1.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

enum class LineKind : unsigned char { kSkip, kPuzzle, kNotPuzzle };

struct PuzzleLine {
  LineKind kind = LineKind::kSkip;
  std::string_view grid;  // kPuzzle: the 81 cells, a view into the line
  std::string reason;     // kNotPuzzle: why not, e.g. "too short: 80 characters, a puzzle has 81"
};

PuzzleLine ReadPuzzleLine(std::string_view line);

}  // namespace quorvel
