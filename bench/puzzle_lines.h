// SPDX-License-Identifier: MIT
// What the Solve benchmarks share: reading puzzle lines.
//
// Conventions: a puzzle line holds 81 characters in grid-row order, '1'..'9' a given and '.' or
// '0' a blank; a tab ends the puzzle and starts a note that is ignored. Grids come in grid-row
// order with '.' for a blank.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "board/geometry.h"

namespace quorvel::bench {

// The grid of one input line, or nothing when the line is malformed.
inline std::optional<std::string> ParsePuzzle(std::string_view line) {
  line = line.substr(0, line.find('\t'));
  if (line.size() != static_cast<std::size_t>(kCells)) return std::nullopt;
  std::string grid(line);
  for (char& c : grid) {
    if (c == '0') c = '.';
    if (c != '.' && (c < '1' || c > '9')) return std::nullopt;
  }
  return grid;
}

// Calls puzzle(number, grid) for each puzzle line of `in` and malformed(number) for each line
// that is neither a puzzle, blank nor a comment ('#'); `number` counts lines from 1.
template <typename Puzzle, typename Malformed>
void ForEachPuzzle(std::istream& in, Puzzle puzzle, Malformed malformed) {
  std::string line;
  for (long number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const std::optional<std::string> grid = ParsePuzzle(line);
    if (grid) {
      puzzle(number, *grid);
    } else {
      malformed(number);
    }
  }
}

}  // namespace quorvel::bench
