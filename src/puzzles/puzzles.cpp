// SPDX-License-Identifier: MIT
#include "puzzles.h"

#include <string_view>

#include "window/cells.h"
#include "window/numeric.h"

namespace quorvel {
namespace {

// Box texts of the five puzzles, box 1..9 per puzzle; a space is a blank cell.
constexpr std::array<std::array<std::string_view, 9>, kPuzzles> kPuzzleTexts{{
    {" 6   82  ", "1 43 5   ", " 5 6    1", "8    67  ", "4 7   9 1", "  63    4", "5    7 4 ",
     "   2 65 8", "  29   7 "},
    {"  68 5   ", " 14 6    ", "      96 ", " 2 35 6  ", "7 9   3 8", "  3 84 5 ", " 17      ",
     "    7 63 ", "   4 21  "},
    {"    5  3 ", "627      ", "    28  4", "  69 2  8", "2 1   9 6", "4  7 31  ", "4  72    ",
     "      385", " 9  1    "},
    {"   7 24 1", "4  9  3  ", "18 5     ", "   81 59 ", " 6  2  8 ", " 45 79   ", "     8 63",
     "  7  1  5", "3 64 2   "},
    {"  57  9  ", " 1 36 4  ", " 8  2  6 ", "  2  3  4", " 8     5 ", "1  7  8  ", " 8  2  5 ",
     "  6 71 3 ", "  9  34  "},
}};

constexpr bool TextsWellFormed() {
  for (const auto& puzzle : kPuzzleTexts) {
    for (std::string_view box : puzzle) {
      if (box.size() != 9) return false;
      for (char c : box) {
        if (c != ' ' && (c < '1' || c > '9')) return false;
      }
    }
  }
  return true;
}
static_assert(TextsWellFormed(), "every box text is nine characters of digits 1..9 and spaces");

// True when the answer is numeric and its value, compared as a real, lies in 1..upperBound.
bool IsPuzzleNumber(const WindowSystem& ws, std::string_view answer, std::int16_t upperBound) {
  if (!ws.NumericTest(answer)) return false;
  const double value = ws.TextToReal(answer);
  return !(value > static_cast<double>(upperBound) || value < 1.0);
}

}  // namespace

void LoadPuzzleInfo(PuzzleTable& PuzzleInfo) {
  for (int p = 1; p <= kPuzzles; ++p) {
    for (int b = 1; b <= 9; ++b) {
      PuzzleInfo(p, b) =
          kPuzzleTexts[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(b - 1)];
    }
  }
}

void LoadPuzzle(const PuzzleTable& PuzzleInfo, WindowSystem& ws, std::int16_t intNum) {
  if (intNum < 1 || intNum > PuzzleTable::UpperBound()) return;
  for (std::int16_t b = 1; b <= 9; ++b) {
    const std::string& text = PuzzleInfo(intNum, b);
    for (std::int16_t p = 1; p <= 9; ++p) {
      const std::string_view character = CharacterAt(text, p);
      if (ws.NumericTest(character)) {
        SetCell(ws, b, static_cast<std::int16_t>(p - 1), ws.TextToInt16(character));
      }
    }
  }
}

void LoadCommand(const PuzzleTable& PuzzleInfo, WindowSystem& ws,
                 const std::function<void()>& clear) {
  const std::int16_t upperBound = PuzzleTable::UpperBound();
  std::string prompt(kLoadOffer);
  prompt += "\r\n";
  prompt += "\r\n";
  prompt += "Choose a number between 1 and ";
  prompt += IntegerToText(upperBound);
  prompt += " to load that Sudoku puzzle.";

  const std::string answer = ws.InputBox(prompt, kLoadTitle);
  if (!IsPuzzleNumber(ws, answer, upperBound)) {
    ws.ShowMessage(kInvalidPuzzleMessage, std::nullopt);
    return;
  }
  if (clear) clear();
  LoadPuzzle(PuzzleInfo, ws, ws.TextToInt16(answer));
}

}  // namespace quorvel
