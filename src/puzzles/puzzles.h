// SPDX-License-Identifier: MIT
// The five built-in puzzles and the Load command.
//
// PuzzleInfo(p, b) is the nine-character text of box b (1..9) of puzzle p (1..5): the character
// at position q stands for cell index q-1, a digit 1..9 for a given, a space for a blank cell.
// The table is empty until LoadPuzzleInfo fills it and never changes afterwards.
// LoadPuzzle trusts its puzzle number only as far as ignoring one outside 1..UpperBound; the Load
// command validates what the user types (numeric, 1..UpperBound compared as reals) before loading.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "window/window_system.h"

namespace quorvel {

inline constexpr int kPuzzles = 5;

// Texts of the Load command. The prompt is kLoadOffer, two line breaks (CR LF each), then
// "Choose a number between 1 and <UpperBound> to load that Sudoku puzzle.".
inline constexpr std::string_view kLoadOffer =
    "A later version of Quorvel Sudoku Solver with 50 Sudoku puzzles is available for a small "
    "payment. To order it, or to ask about other ways of paying, write to "
    "puzzles@quorvel.example.com.";
inline constexpr std::string_view kLoadTitle = "Select Puzzle";
inline constexpr std::string_view kInvalidPuzzleMessage = "Must enter a valid Puzzle Number.";

struct PuzzleTable {
  // Every entry starts as the empty text. (No "{}" initializer: clang 14 crashes on a defaulted
  // nested std::array of std::string with one in C++20.)
  std::array<std::array<std::string, 9>, kPuzzles> entries;

  std::string& operator()(int puzzle, int box) {
    return entries[static_cast<std::size_t>(puzzle - 1)][static_cast<std::size_t>(box - 1)];
  }
  const std::string& operator()(int puzzle, int box) const {
    return entries[static_cast<std::size_t>(puzzle - 1)][static_cast<std::size_t>(box - 1)];
  }
  // The highest puzzle number.
  static constexpr std::int16_t UpperBound() { return kPuzzles; }
};

// Fills the table with the 45 texts of the built-in puzzles.
void LoadPuzzleInfo(PuzzleTable& PuzzleInfo);

// Writes the givens of puzzle intNum (1..UpperBound) into the cells, box by box; touches nothing
// else.
void LoadPuzzle(const PuzzleTable& PuzzleInfo, WindowSystem& ws, std::int16_t intNum);

// The Load command: asks for a puzzle number; on a valid one runs `clear` (the Clear command) and
// loads the puzzle, otherwise says so in a message box and changes nothing.
void LoadCommand(const PuzzleTable& PuzzleInfo, WindowSystem& ws,
                 const std::function<void()>& clear);

}  // namespace quorvel
