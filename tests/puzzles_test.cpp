// SPDX-License-Identifier: MIT
// The built-in puzzle table, loading a puzzle into the cells and the Load command.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "board/geometry.h"
#include "puzzles/puzzles.h"
#include "support/memory_window_system.h"
#include "ui/frm_main.h"

namespace quorvel {
namespace {

using Grid = std::array<std::string_view, 9>;  // grid rows "abc def ghi", '.' for a blank

// The puzzles laid out as grids, written out independently of the box texts.
constexpr std::array<Grid, kPuzzles> kGivens{{
    {".6. 1.4 .5.", "..8 3.5 6..", "2.. ... ..1", "8.. 4.7 ..6", "..6 ... 3..", "7.. 9.1 ..4",
     "5.. ... ..2", "..7 2.6 9..", ".4. 5.8 .7."},
    {"..6 .14 ...", "8.5 .6. ...", "... ... 96.", ".2. 7.9 ..3", "35. ... .84", "6.. 3.8 .5.",
     ".17 ... ...", "... .7. 4.2", "... 63. 1.."},
    {"... 627 ...", ".5. ... .28", ".3. ... ..4", "..6 2.1 4..", "9.2 ... 7.3", "..8 9.6 1..",
     "4.. ... .9.", "72. ... .1.", "... 385 ..."},
    {"... 4.. 18.", "7.2 9.. 5..", "4.1 3.. ...", "... .6. .45", "81. .2. .79", "59. .8. ...",
     "... ..7 3.6", "..8 ..1 4.2", ".63 ..5 ..."},
    {"..5 .1. .8.", "7.. 36. .2.", "9.. 4.. .6.", "..2 .8. 1..", "..3 ... 7..", "..4 .5. 8..",
     ".8. ..6 ..9", ".2. .71 ..3", ".5. .3. 4.."},
}};

// The filled grids use the same row layout as the givens, so At reads both. They check the puzzle
// table and also supply the solved grid that LoadTest starts from.
constexpr std::array<Grid, kPuzzles> kSolutions{{
    {"963 174 258", "178 325 649", "254 689 731", "821 437 596", "496 852 317", "735 961 824",
     "589 713 462", "317 246 985", "642 598 173"},
    {"736 914 528", "895 267 341", "142 583 967", "428 759 613", "359 126 784", "671 348 259",
     "217 495 836", "563 871 492", "984 632 175"},
    {"894 627 531", "657 143 928", "231 598 674", "576 231 489", "912 854 763", "348 976 152",
     "485 712 396", "723 469 815", "169 385 247"},
    {"659 472 183", "732 918 564", "481 356 927", "327 169 845", "814 523 679", "596 784 231",
     "245 897 316", "978 631 452", "163 245 798"},
    {"265 917 384", "748 365 921", "931 428 567", "592 784 136", "813 692 745", "674 153 892",
     "387 546 219", "429 871 653", "156 239 478"},
}};

constexpr std::array<int, kPuzzles> kGivenCounts{30, 28, 28, 31, 28};

// Turns a row and a column, both from 0 to 8, into a character of the row text: column 4 becomes 4
// + 1 = 5, which in "963 174 258" is the 7. The arguments must stay in that range, as neither
// subscript is checked.
char At(const Grid& grid, int row, int col) {
  // Each group of three columns is followed by a blank in the row text.
  const int at = col + col / 3;
  return grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(at)];
}

// The text cell (box, index) should hold for the grid: the digit, or empty for a blank.
std::string Expected(const Grid& grid, int box, int index) {
  // Boxes count from 1 and indexes from 0, row by row inside the box: box 1, index 5 is row 1,
  // column 2 counted from 0, which is the 8 in "..8 3.5 6.." of puzzle 1.
  const char c = At(grid, RowOf(box, index), ColumnOf(box, index));
  return c == '.' ? std::string() : std::string(1, c);
}

// Puzzles count from 1 and the array from 0. The reference points into a table that lives as long
// as the program.
const Grid& Givens(int puzzle) {
  return kGivens[static_cast<std::size_t>(puzzle - 1)];
}
const Grid& Solution(int puzzle) {
  return kSolutions[static_cast<std::size_t>(puzzle - 1)];
}

class PuzzleTableTest : public ::testing::TestWithParam<int> {};

// Walks the grid in row order and fetches each character through BoxAt and IndexAt, so the table,
// stored by box, is rebuilt as grid rows. A wrong digit or a digit in the wrong box or position
// then shows as a differing row.
TEST_P(PuzzleTableTest, BoxTextsMatchTheGridAndItsSolution) {
  const int puzzle = GetParam();
  PuzzleTable table;
  // A new table holds empty texts, so without this call the size check below would fail at the
  // first cell.
  LoadPuzzleInfo(table);
  int givens = 0;
  for (int row = 0; row < 9; ++row) {
    std::string derived;
    for (int col = 0; col < 9; ++col) {
      if (col > 0 && col % 3 == 0) derived += ' ';
      const std::string& text = table(puzzle, BoxAt(row, col));
      ASSERT_EQ(text.size(), 9u);
      const char c = text[static_cast<std::size_t>(IndexAt(row, col))];
      derived += c == ' ' ? '.' : c;
      if (c != ' ') {
        ++givens;
        EXPECT_EQ(c, At(Solution(puzzle), row, col)) << "row " << row << " col " << col;
      }
    }
    EXPECT_EQ(derived, Givens(puzzle)[static_cast<std::size_t>(row)]) << "grid row " << row + 1;
  }
  EXPECT_EQ(givens, kGivenCounts[static_cast<std::size_t>(puzzle - 1)]);

  // The solution is a valid grid: every row, column and box holds each digit once.
  for (int unit = 0; unit < 9; ++unit) {
    // One counter serves three kinds of unit: rows and columns count from 0, boxes from 1, hence
    // unit + 1.
    std::string row;
    std::string col;
    std::string box;
    for (int j = 0; j < 9; ++j) {
      row += At(Solution(puzzle), unit, j);
      col += At(Solution(puzzle), j, unit);
      box += At(Solution(puzzle), RowOf(unit + 1, j), ColumnOf(unit + 1, j));
    }
    // Pointers let the sort work on the three strings themselves, as the elements of an
    // initializer list are const. Nine characters that sort to 123456789 leave no room for a
    // repeat.
    for (std::string* s : {&row, &col, &box}) {
      std::sort(s->begin(), s->end());
      EXPECT_EQ(*s, "123456789") << "unit " << unit;
    }
  }
}

std::string PuzzleName(const ::testing::TestParamInfo<int>& param) {
  return "Puzzle" + std::to_string(param.param);
}

INSTANTIATE_TEST_SUITE_P(Puzzles, PuzzleTableTest, ::testing::Range(1, kPuzzles + 1), PuzzleName);

TEST(PuzzleTable, EmptyUntilFilledAndFilledByFormLoad) {
  MemoryWindowSystem ws;
  frmMain form(ws);
  for (int p = 1; p <= kPuzzles; ++p) {
    for (int b = 1; b <= 9; ++b) EXPECT_EQ(form.puzzleInfo()(p, b), "");
  }
  form.Form_Load();
  // Read in threes, the text gives the rows of box 1 in puzzle 1: " 6 ", "  8" and "2  ".
  EXPECT_EQ(form.puzzleInfo()(1, 1), " 6   82  ");
  EXPECT_EQ(form.puzzleInfo()(5, 9), "  9  34  ");
  EXPECT_EQ(PuzzleTable::UpperBound(), 5);
}

// Window state that the Load command may or may not change.
struct Snapshot {
  std::array<std::string, kCells> cells;
  std::array<Colour, kCells> colours;
  std::string answer, message;

  explicit Snapshot(frmMain& form) {
    const WindowSystem& ws = form.windowSystem();
    for (int s = 0; s < kCells; ++s) {
      cells[static_cast<std::size_t>(s)] = ws.ReadCellText(BoxOfSlot(s), IndexOfSlot(s));
      colours[static_cast<std::size_t>(s)] = ws.TextColour(BoxOfSlot(s), IndexOfSlot(s));
    }
    answer = ws.LabelText(Label::lblAnswer);
    message = ws.LabelText(Label::lblMessage);
  }
  // Message boxes and input boxes are left out, as a refused load adds to both and must still
  // compare equal.
  bool operator==(const Snapshot& o) const {
    return cells == o.cells && colours == o.colours && answer == o.answer && message == o.message;
  }
};

// A started window showing a solved grid, with a result, a notice, one red cell and a board that
// is not reset: what a load has to clear away.
class LoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fills the form's puzzle table, which the later loads read.
    form.Form_Load();
    for (int s = 0; s < kCells; ++s) {
      // The solved grid leaves no cell blank, so a load that fails to clear a cell shows up
      // wherever the new puzzle has a blank.
      ws.WriteCellText(BoxOfSlot(s), IndexOfSlot(s),
                       Expected(Solution(3), BoxOfSlot(s), IndexOfSlot(s)));
    }
    ws.SetTextColour(5, 5, 0xff0000);
    ws.WriteLabelText(Label::lblAnswer, "Solution Found");
    ws.WriteLabelText(Label::lblMessage, "notice");
  }

  void ExpectLoaded(int puzzle) {
    for (int s = 0; s < kCells; ++s) {
      const int box = BoxOfSlot(s);
      const int index = IndexOfSlot(s);
      EXPECT_EQ(ws.ReadCellText(box, index), Expected(Givens(puzzle), box, index))
          << "box " << box << " index " << index;
      EXPECT_EQ(ws.TextColour(box, index), kBlack);
    }
    EXPECT_EQ(ws.LabelText(Label::lblAnswer), "");
    // The answer label is emptied by a load, but the message label keeps the text set in SetUp.
    EXPECT_EQ(ws.LabelText(Label::lblMessage), "notice");
    EXPECT_TRUE(ws.messageBoxes.empty());
  }

  // Must come before form: members are initialised in declaration order and form is built from ws.
  MemoryWindowSystem ws;
  frmMain form{ws};
};

// The writes of a load: the givens box by box, in index order, as one-digit texts.
std::vector<CellWrite> GivenWrites(int puzzle) {
  std::vector<CellWrite> writes;
  for (std::int16_t box = 1; box <= 9; ++box) {
    for (std::int16_t index = 0; index <= 8; ++index) {
      const std::string text = Expected(Givens(puzzle), box, index);
      // A blank cell gives no write at all, not a write of an empty text, so puzzle 1 yields 30
      // entries.
      if (!text.empty()) writes.push_back({box, index, text});
    }
  }
  return writes;
}

class LoadPuzzleTest : public LoadTest, public ::testing::WithParamInterface<int> {};

TEST_P(LoadPuzzleTest, WritesExactlyTheGivensInBoxAndIndexOrder) {
  const int puzzle = GetParam();
  // LoadPuzzle writes the givens alone and leaves the other cells as they are, so the solved grid
  // has to go first. Done before recording starts, the clearing adds nothing to writes.
  form.cmdClear_Click();
  std::vector<CellWrite> writes;
  ws.RecordCellWrites(&writes);
  LoadPuzzle(form.puzzleInfo(), ws, static_cast<std::int16_t>(puzzle));
  // Detaches the recorder, since ws belongs to the fixture and outlives the local vector it points
  // to.
  ws.RecordCellWrites(nullptr);
  EXPECT_EQ(writes, GivenWrites(puzzle));
  ExpectLoaded(puzzle);
}

TEST_P(LoadPuzzleTest, LoadingTwiceEqualsLoadingOnce) {
  const std::string number = std::to_string(GetParam());
  ws.QueueInput(number);
  form.cmdLoad_Click();
  // Taken between the two loads. Equality alone would also hold if neither load did anything, so
  // ExpectLoaded checks the result too.
  const Snapshot once(form);
  ws.QueueInput(number);
  form.cmdLoad_Click();
  EXPECT_TRUE(Snapshot(form) == once);
  ExpectLoaded(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Puzzles, LoadPuzzleTest, ::testing::Range(1, kPuzzles + 1), PuzzleName);

TEST_F(LoadTest, PuzzleOneStartsWithSixEightTwoInBoxOne) {
  std::vector<CellWrite> writes;
  form.cmdClear_Click();
  ws.RecordCellWrites(&writes);
  LoadPuzzle(form.puzzleInfo(), ws, 1);
  ws.RecordCellWrites(nullptr);
  ASSERT_GE(writes.size(), 3u);
  // The parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ(writes[0], (CellWrite{1, 1, "6"}));
  EXPECT_EQ(writes[1], (CellWrite{1, 5, "8"}));
  EXPECT_EQ(writes[2], (CellWrite{1, 6, "2"}));
}

TEST_F(LoadTest, PuzzleNumberOutsideTheTableWritesNothing) {
  std::vector<CellWrite> writes;
  ws.RecordCellWrites(&writes);
  for (int n : {0, 6, -1, -32768, 32767}) {
    LoadPuzzle(form.puzzleInfo(), ws, static_cast<std::int16_t>(n));
  }
  ws.RecordCellWrites(nullptr);
  EXPECT_TRUE(writes.empty());
}

struct LoadCase {
  const char* name;
  std::optional<std::string> input;  // nullopt: Cancel
  bool german;
  int puzzle;  // 0: refused
};

void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << c.name;
}

// The range is judged on the number before rounding: 0.9 would round to 1 and 5.01 to 5, yet both
// are refused, while 4.6 lies inside the range and loads puzzle 5. Ties inside it go to the even
// number, 2.5 to 2 and 3.5 to 4.
const LoadCase kLoadCases[] = {
    {"One", "1", false, 1},
    {"Two", "2", false, 2},
    {"Three", "3", false, 3},
    {"Four", "4", false, 4},
    {"Five", "5", false, 5},
    {"TwoPointFiveToEven", "2.5", false, 2},
    {"ThreePointFiveToEven", "3.5", false, 4},
    {"OnePointFive", "1.5", false, 2},
    {"FourPointSix", "4.6", false, 5},
    {"FivePointZero", "5.0", false, 5},
    {"BlanksAround", "  3\t", false, 3},
    {"Plus", "+5", false, 5},
    {"TrailingPoint", "5.", false, 5},
    {"Exponent", "1e0", false, 1},
    {"GermanTwoCommaFive", "2,5", true, 2},
    {"GermanOneCommaFive", "1,5", true, 2},
    {"Zero", "0", false, 0},
    {"ZeroPointNine", "0.9", false, 0},
    {"MinusThree", "-3", false, 0},
    {"FivePointZeroOne", "5.01", false, 0},
    {"Six", "6", false, 0},
    {"Letters", "abc", false, 0},
    {"Cancel", std::nullopt, false, 0},
    {"Empty", "", false, 0},
    {"LoneBlank", " ", false, 0},
    {"Nan", "nan", false, 0},
    {"Inf", "inf", false, 0},
    {"MinusInf", "-inf", false, 0},
    {"Overflow", "1e400", false, 0},
    {"Underflow", "1e-400", false, 0},
    {"Hex", "0x5", false, 0},
    {"MinusZero", "-0", false, 0},
    {"LeadingPoint", ".5", false, 0},
    {"CommaInCLocale", "1,5", false, 0},
    {"GermanPoint", "1.5", true, 0},
    {"ArabicIndicThree", "\u0663", false, 0},
    {"RightToLeftMark", "\u200f3", false, 0},
    {"Nul", std::string("3\0", 2), false, 0},
    {"OneMegabyteOfDigits", std::string(1 << 20, '1'), false, 0},
    {"FortyDigits", "1234567890123456789012345678901234567890", false, 0},
};

class LoadCommandTest : public LoadTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadCommandTest, LoadsTheRoundedNumberOrRefusesWithoutChangingAnything) {
  const LoadCase& c = GetParam();
  if (c.german) ws.SetNumberFormat({",", "-", "+"});
  // Holds the solved grid, the red cell and the labels, so a refusal that clears the window first
  // is noticed.
  const Snapshot before(form);
  ws.QueueInput(c.input);
  form.cmdLoad_Click();

  // One press asks once, even when the number is refused. The check also guards the subscripts
  // below.
  ASSERT_EQ(ws.inputBoxes.size(), 1u);
  EXPECT_EQ(ws.inputBoxes[0].prompt,
            std::string(kLoadOffer) +
                "\r\n\r\nChoose a number between 1 and 5 to load that Sudoku puzzle.");
  EXPECT_EQ(ws.inputBoxes[0].title, "Select Puzzle");
  if (c.puzzle == 0) {
    EXPECT_EQ(ws.messageBoxes,
              (std::vector<MessageBoxRecord>{{"Must enter a valid Puzzle Number.", std::nullopt}}));
    EXPECT_TRUE(Snapshot(form) == before);
  } else {
    ExpectLoaded(c.puzzle);
  }
}

std::string CaseName(const ::testing::TestParamInfo<LoadCase>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Inputs, LoadCommandTest, ::testing::ValuesIn(kLoadCases), CaseName);

TEST(LoadCommand, OfferIsOneParagraphWithAnAddress) {
  // The command puts its own line breaks after the offer, so the text itself must contain neither
  // a carriage return nor a line feed.
  EXPECT_EQ(kLoadOffer.find_first_of("\r\n"), std::string_view::npos);
  EXPECT_NE(kLoadOffer.find("50 Sudoku puzzles"), std::string_view::npos);
  EXPECT_NE(kLoadOffer.find("example.com"), std::string_view::npos);
}

TEST(LoadCommand, RunsTheClearCommandOnlyForAValidNumber) {
  MemoryWindowSystem ws;
  PuzzleTable table;
  LoadPuzzleInfo(table);
  int clears = 0;
  // LoadCommand takes the clearing as a callable, so a counter can stand in for the form's clear
  // command.
  const auto clear = [&] { ++clears; };
  ws.QueueInput("6");
  LoadCommand(table, ws, clear);
  EXPECT_EQ(clears, 0);
  ws.QueueInput("4");
  LoadCommand(table, ws, clear);
  EXPECT_EQ(clears, 1);
  // The second row of puzzle 4 starts with 7, and that cell is index 3 of box 1.
  EXPECT_EQ(ws.ReadCellText(1, 3), "7");
}

}  // namespace
}  // namespace quorvel
