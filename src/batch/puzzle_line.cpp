// SPDX-License-Identifier: MIT
#include "puzzle_line.h"

#include <array>
#include <cstddef>

#include "board/geometry.h"

namespace quorvel {
namespace {

constexpr std::size_t kPuzzleLength = kCells;

constexpr bool IsCell(char c) {
  return c == '.' || (c >= '0' && c <= '9');
}
static_assert(IsCell('.') && IsCell('0') && IsCell('9') && !IsCell('-') && !IsCell(' '));

// The character as a reason shows it: quoted when printable ASCII, else its byte value.
std::string Shown(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
  constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                      '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

}  // namespace

PuzzleLine ReadPuzzleLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.find_first_not_of(" \t") == std::string_view::npos) return {};
  if (line.front() == '#') return {};
  // Spaces at the end of the cells are blanks after the puzzle, as a tab and its note are.
  std::string_view cells = line.substr(0, line.find('\t'));
  cells = cells.substr(0, cells.find_last_not_of(' ') + 1);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!IsCell(cells[i])) {
      return {LineKind::kNotPuzzle,
              {},
              "bad character " + Shown(cells[i]) + " in column " + std::to_string(i + 1) +
                  ": a cell is 1-9, '.' or '0'"};
    }
  }
  if (cells.size() < kPuzzleLength) {
    return {LineKind::kNotPuzzle,
            {},
            "too short: " + std::to_string(cells.size()) + " characters, a puzzle has 81"};
  }
  if (cells.size() > kPuzzleLength) {
    return {LineKind::kNotPuzzle, {}, "too long: more than 81 characters"};
  }
  return {LineKind::kPuzzle, cells, {}};
}

}  // namespace quorvel
