// SPDX-License-Identifier: MIT
#include "ui/grid_paste.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/geometry.h"
#include "support/grids.h"
#include "support/memory_window_system.h"
#include "ui/frm_main.h"

namespace quorvel {
namespace {

using grids::kBuiltinPuzzles;
using grids::kBuiltinSolutions;

// Checks the way from text to grid and back. The first two tables hold texts that ReadGridText
// must accept, with the 81 cells expected in row order, and texts it must refuse. The window tests
// then show that a refused paste leaves everything as it was, that an accepted one clears and
// fills the cells with the same writes as the load command, and that a copy turns the cells into
// 81 characters. They mostly start from WindowInUse, whose leftover digits, colour and labels make
// visible what a paste clears or keeps.
constexpr std::string_view kFramedPuzzle1 =
    "+-------+-------+-------+\n"
    "| . 6 . | 1 . 4 | . 5 . |\n"
    "| . . 8 | 3 . 5 | 6 . . |\n"
    "| 2 . . | . . . | . . 1 |\n"
    "+-------+-------+-------+\n"
    "| 8 . . | 4 . 7 | . . 6 |\n"
    "| . . 6 | . . . | 3 . . |\n"
    "| 7 . . | 9 . 1 | . . 4 |\n"
    "+-------+-------+-------+\n"
    "| 5 . . | . . . | . . 2 |\n"
    "| . . 7 | 2 . 6 | 9 . . |\n"
    "| . 4 . | 5 . 8 | . 7 . |\n"
    "+-------+-------+-------+\n";

// The framed grid above without its fifth grid row (its seventh line).
std::string FramedRowMissing() {
  std::string out(kFramedPuzzle1);
  // The lines are equally long, 25 characters and the line end, so line is 26 and the seventh line
  // starts at 6 * 26 = 156. Without it 72 cells remain.
  const std::size_t line = out.find('\n') + 1;
  return out.erase(6 * line, line);
}

constexpr std::string_view kPipeRows =
    "53..7....|6..195...|.98....6.|8...6...3|4..8.3..1|7...2...6|.6....28.|...419..5|....8..79";
constexpr std::string_view kPipeRowsGrid =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

// Puzzle 2 as nine lines of nine, '0' for a blank cell, CR LF line ends.
constexpr std::string_view kZeroLinesPuzzle2 =
    "006014000\r\n805060000\r\n000000960\r\n020709003\r\n350000084\r\n"
    "600308050\r\n017000000\r\n000070402\r\n000630100\r\n";

// The grid as 81 characters, '.' for a blank cell.
std::string Dots(const Grid& grid) {
  std::string out;
  for (const std::uint8_t d : grid) out.push_back(d == 0 ? '.' : static_cast<char>('0' + d));
  return out;
}

// Puzzle 3 with one white-space character of every kind after each cell, in turn.
std::string SpacedPuzzle3() {
  constexpr std::string_view kSpaces = " \t\r\n\v\f";
  std::string out;
  for (std::size_t i = 0; i < kBuiltinPuzzles[2].size(); ++i) {
    out.push_back(kBuiltinPuzzles[2][i]);
    // The six kinds take turns: cell 0 is followed by a blank, cell 5 by a form feed, cell 6 by a
    // blank again.
    out.push_back(kSpaces[i % kSpaces.size()]);
  }
  return out;
}

// Inserts before position `at`. Nothing is replaced, so a grid given here keeps its 81 cells and a
// refusal comes from the inserted character, not from the count.
std::string With(std::string_view grid, std::size_t at, std::string_view inserted) {
  std::string out(grid);
  out.insert(at, inserted);
  return out;
}

struct TextCase {
  std::string name;
  std::string text;
  std::string grid;  // what the text reads as, '.' for a blank; empty for a text that is no grid
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& p) const {
    return p.param.name;
  }
};

// --- Reading texts as grids -------------------------------------------------------------------

std::vector<TextCase> GridTexts() {
  const std::string puzzle1(kBuiltinPuzzles[0]);
  std::string zeros = puzzle1;
  for (char& c : zeros) c = c == '.' ? '0' : c;
  std::string nineLines;
  for (std::size_t row = 0; row < 9; ++row) nineLines += puzzle1.substr(9 * row, 9) + "\n";
  // Each text comes down to 81 cells once white space and the frame characters '|', '-' and '+'
  // are left out; '0' and '.' both read as blank.
  return {
      {"LineWithDots", puzzle1, puzzle1},
      {"LineWithZeros", zeros, puzzle1},
      {"NineLinesOfNine", nineLines, puzzle1},
      {"NineLinesWithZerosAndCrLf", std::string(kZeroLinesPuzzle2),
       std::string(kBuiltinPuzzles[1])},
      {"Framed", std::string(kFramedPuzzle1), puzzle1},
      {"PipeBetweenRows", std::string(kPipeRows), std::string(kPipeRowsGrid)},
      {"EveryWhiteSpace", SpacedPuzzle3(), std::string(kBuiltinPuzzles[2])},
      {"Solution", std::string(kBuiltinSolutions[4]), std::string(kBuiltinSolutions[4])},
      {"MinusAndPlusAreFrame", "-+" + puzzle1 + "+-", puzzle1},
  };
}

class ReadGridTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReadGridTextTest, Reads) {
  const std::optional<Grid> grid = ReadGridText(GetParam().text);
  ASSERT_TRUE(grid.has_value());
  EXPECT_EQ(Dots(*grid), GetParam().grid);
}

INSTANTIATE_TEST_SUITE_P(Grids, ReadGridTextTest, ::testing::ValuesIn(GridTexts()), CaseName());

std::vector<TextCase> NotGridTexts() {
  const std::string puzzle1(kBuiltinPuzzles[0]);
  std::string huge;
  for (int n = 0; n < 20000; ++n) huge += puzzle1;
  std::string letter = puzzle1;
  // Replaces a cell, so the length stays 81 while only 80 characters are cells.
  letter[40] = 'x';
  // Cells80 and Cells82 miss the count by one on either side, and TwoGrids shows that a first
  // complete grid is not taken from a longer text. The grid field stays empty, as NotGridTest does
  // not read it.
  return {
      {"Empty", "", ""},
      {"OnlyFrame", "+---+---+\n|   |   |\n+---+---+\n", ""},
      {"Cells80", puzzle1.substr(0, 80), ""},
      {"Cells82", puzzle1 + ".", ""},
      {"LetterAmong81", letter, ""},
      {"FramedRowMissing", FramedRowMissing(), ""},
      {"CommaSeparated", With(puzzle1, 9, ","), ""},
      {"NulAmong81", With(puzzle1, 9, std::string_view("\0", 1)), ""},
      {"NoBreakSpaceAmong81", With(puzzle1, 9, "\u00a0"), ""},
      {"TwoGrids", puzzle1 + "\n" + std::string(kBuiltinPuzzles[1]), ""},
      {"TwentyThousandGrids", huge, ""},
      {"SingleDigit", "5", ""},
  };
}

// A window in use: digits from an earlier puzzle, a fraction, a coloured cell, both labels set
// and a board left by a solve.
class WindowInUse {
 protected:
  WindowInUse() {
    form.Form_Load();
    grids::Enter(ws, kBuiltinPuzzles[1]);
    ws.WriteCellText(1, 0, "2.5");
    ws.SetTextColour(3, 4, 0xFF0000);
    ws.WriteLabelText(Label::lblAnswer, "No Solution");
    ws.WriteLabelText(Label::lblMessage, "message");
    // Comes last, so that labelWrites afterwards holds just what the test causes.
    ws.labelWrites.clear();
  }

  MemoryWindowSystem ws;
  frmMain form{ws};
};

// WindowInUse is no GoogleTest class itself, so it can be combined with TestWithParam here and
// with Test in GridPasteTest.
class NotGridTest : public WindowInUse, public ::testing::TestWithParam<TextCase> {};

TEST_P(NotGridTest, IsNoGridAndPastingChangesNothing) {
  EXPECT_FALSE(ReadGridText(GetParam().text).has_value());

  const std::string cells = grids::Read(ws);
  std::vector<CellWrite> writes;
  ws.RecordCellWrites(&writes);
  EXPECT_FALSE(ws.PasteGrid(GetParam().text));
  ws.RecordCellWrites(nullptr);
  // Stricter than comparing the cells: clearing and then restoring them would pass the next line
  // but not this one.
  EXPECT_TRUE(writes.empty());
  EXPECT_EQ(grids::Read(ws), cells);
  EXPECT_TRUE(ws.labelWrites.empty());
  EXPECT_EQ(ws.TextColour(3, 4), 0xFF0000U);
}

INSTANTIATE_TEST_SUITE_P(Texts, NotGridTest, ::testing::ValuesIn(NotGridTexts()), CaseName());

// --- Pasting --------------------------------------------------------------------------------

class GridPasteTest : public WindowInUse, public ::testing::Test {};

TEST_F(GridPasteTest, ClearsThenWritesTheGridAsTheLoadCommandDoes) {
  std::vector<CellWrite> writes;
  ws.RecordCellWrites(&writes);
  ASSERT_TRUE(ws.PasteGrid(kFramedPuzzle1));
  ws.RecordCellWrites(nullptr);

  EXPECT_EQ(grids::Read(ws), kBuiltinPuzzles[0]);
  EXPECT_TRUE(ws.messageBoxes.empty());
  EXPECT_EQ(ws.LabelText(Label::lblAnswer), "");
  EXPECT_EQ(ws.LabelText(Label::lblMessage), "message");
  for (int s = 0; s < kCells; ++s) EXPECT_EQ(ws.TextColour(BoxOfSlot(s), IndexOfSlot(s)), kBlack);

  // Loading puzzle 1 in a fresh window makes the same cell writes in the same order.
  MemoryWindowSystem fresh;
  frmMain loaded(fresh);
  loaded.Form_Load();
  std::vector<CellWrite> loadWrites;
  fresh.QueueInput("1");
  fresh.RecordCellWrites(&loadWrites);
  loaded.cmdLoad_Click();
  fresh.RecordCellWrites(nullptr);
  // One window was full and the other fresh, so the order and number of writes must not depend on
  // what the cells held.
  EXPECT_EQ(writes, loadWrites);
}

TEST_F(GridPasteTest, CopyThenPasteKeepsEveryCell) {
  form.cmdClear_Click();
  grids::Enter(ws, kBuiltinPuzzles[0]);
  // 3.5 lies halfway between 3 and 4 and is copied as the even 4. The paste then writes that 4
  // into the cell, so a second copy gives the same text.
  ws.WriteCellText(1, 0, "3.5");
  const std::string copied = ws.CopyGrid();
  ASSERT_TRUE(ws.PasteGrid(copied));
  EXPECT_EQ(grids::Read(ws), copied);
  EXPECT_EQ(ws.CopyGrid(), copied);
  EXPECT_EQ(copied.substr(0, 1), "4");
}

// --- Copying ----------------------------------------------------------------------------------

struct CopyCase {
  std::string name;
  std::string_view grid;                           // entered first, '.' for a blank cell
  std::vector<std::pair<int, std::string>> texts;  // then these, by grid position
  bool germanToEnter;                              // the window's number format while entering
  bool germanToCopy;                               // and while copying
  std::string expected;
};

void PrintTo(const CopyCase& c, std::ostream* os) {
  *os << c.name;
}

// Pads with '.' to 81 cells: ".7" becomes a blank, a 7 and 79 blanks. From here on in this
// namespace the bare name Grid means this function, no longer the type.
std::string Grid(std::string_view prefix) {
  std::string out(prefix);
  out.resize(kCells, '.');
  return out;
}

// CopyCase keeps only a view of this string, so it has to outlive the cases.
const std::string kBlankGrid(kCells, '.');

std::vector<CopyCase> CopyCases() {
  // Halves go to the even digit: 2.5 gives 2, 3.5 gives 4, 1.5 gives 2 and 6.5 gives 6, while 8.49
  // gives 8. Cutting the padded row to 80 leaves room for the 6 at position 80. A text that the
  // format in force at copying cannot read becomes '.'.
  return {
      {"Empty", kBlankGrid, {}, false, false, kBlankGrid},
      {"Puzzle1Givens", kBuiltinPuzzles[0], {}, false, false, std::string(kBuiltinPuzzles[0])},
      {"NumbersRoundHalfToEven",
       kBlankGrid,
       {{0, "2.5"}, {1, "3.5"}, {2, "1.5"}, {3, "9.0"}, {4, " 5"}, {5, "8.49"}, {80, "6.5"}},
       false,
       false,
       Grid("242958").substr(0, 80) + "6"},
      {"GermanCommaRoundsHalfToEven", kBlankGrid, {{0, "2,5"}, {1, "3,5"}}, true, true, Grid("24")},
      {"PointNotReadInGermanFormat", kBlankGrid, {{0, "2.5"}, {1, "7"}}, false, true, Grid(".7")},
  };
}

class CopyGridTest : public ::testing::TestWithParam<CopyCase> {
 protected:
  CopyGridTest() { form.Form_Load(); }
  MemoryWindowSystem ws;
  frmMain form{ws};
};

TEST_P(CopyGridTest, Cells) {
  const CopyCase& c = GetParam();
  // Set before the texts go in, since the entry check would refuse "2,5" under a format with a
  // decimal point.
  if (c.germanToEnter) ws.SetNumberFormat({",", "-", "+"});
  grids::Enter(ws, c.grid);
  for (const auto& [position, text] : c.texts) {
    const int slot = kGridToSlot[static_cast<std::size_t>(position)];
    ws.WriteCellText(BoxOfSlot(slot), IndexOfSlot(slot), text);
  }
  ASSERT_TRUE(ws.messageBoxes.empty());
  ws.SetNumberFormat(c.germanToCopy ? NumberFormat{",", "-", "+"} : NumberFormat{});
  EXPECT_EQ(ws.CopyGrid(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Windows, CopyGridTest, ::testing::ValuesIn(CopyCases()), CaseName());

TEST_F(GridPasteTest, CopyOfSolvedPuzzle1IsItsSolution) {
  // Removes the digits WindowInUse entered, so that puzzle 1 is solved alone.
  form.cmdClear_Click();
  grids::Enter(ws, kBuiltinPuzzles[0]);
  form.cmdSolve_Click();
  ASSERT_EQ(ws.LabelText(Label::lblAnswer), "Solution Found");
  EXPECT_EQ(ws.CopyGrid(), kBuiltinSolutions[0]);
}

}  // namespace
}  // namespace quorvel
