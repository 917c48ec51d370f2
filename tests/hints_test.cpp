// SPDX-License-Identifier: MIT
// The hint ladder and the Explain text, from the digits of a grid: every rung leads to the same
// placement, only the third names it as made, and a grid without exactly one solution gets its
// reason at every rung.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "board/geometry.h"
#include "board/grid.h"
#include "support/grids.h"
#include "support/memory_window_system.h"
#include "ui/frm_main.h"
#include "ui/grid_paste.h"
#include "ui/hints.h"

namespace quorvel {
namespace {

constexpr std::string_view kPuzzle1 = grids::kBuiltinPuzzles[0];
constexpr std::string_view kSolution1 = grids::kBuiltinSolutions[0];

// The solution with one cell blank: a full house there.
std::string OneBlank(int cell) {
  std::string grid(kSolution1);
  grid[static_cast<std::size_t>(cell)] = '.';
  return grid;
}

TEST(Hints, LadderLeadsToOnePlacementOfTheSolution) {
  const Grid grid = grids::ToGrid(kPuzzle1);
  const HintRung first = HintFor(grid, 1);
  const HintRung second = HintFor(grid, 2);
  const HintRung third = HintFor(grid, 3);
  EXPECT_TRUE(first.message.starts_with("Hint: a ")) << first.message;
  EXPECT_TRUE(first.message.ends_with(".")) << first.message;
  // Rungs 1 and 2 place nothing; the focus and the marks come with rung 2.
  EXPECT_EQ(first.placeCell, -1);
  EXPECT_EQ(first.focus, -1);
  EXPECT_TRUE(first.marked.empty());
  EXPECT_EQ(second.placeCell, -1);
  ASSERT_GE(second.focus, 0);
  EXPECT_NE(std::find(second.marked.begin(), second.marked.end(), second.focus),
            second.marked.end());
  EXPECT_TRUE(second.message.ends_with(third.message.substr(6))) << second.message;
  // Rung 3 places the solution's digit in the cell rung 2 pointed at, a blank one.
  ASSERT_EQ(third.placeCell, second.focus);
  const auto cell = static_cast<std::size_t>(third.placeCell);
  EXPECT_EQ(kPuzzle1[cell], '.');
  EXPECT_EQ(third.placeDigit, kSolution1[cell] - '0');
  EXPECT_EQ(third.message, "Hint: " + std::string("r") + std::to_string(cell / 9 + 1) + "c" +
                               std::to_string(cell % 9 + 1) + " is " +
                               std::to_string(third.placeDigit) + ".");
}

TEST(Hints, FullHouseNamesItsUnit) {
  // r5c5 is the last open cell of its row, column and box.
  const HintRung first = HintFor(grids::ToGrid(OneBlank(40)), 1);
  EXPECT_EQ(first.message, "Hint: a full house in box 5.");
  const HintRung third = HintFor(grids::ToGrid(OneBlank(40)), 3);
  EXPECT_EQ(third.placeCell, 40);
  EXPECT_EQ(third.placeDigit, kSolution1[40] - '0');
}

// A path of more than four steps is named by its first two, how many more, a harder one among
// them when there is one, and its last; rung 2 says its first step and its last.
TEST(Hints, LongPathIsNamedByItsEnds) {
  struct Case {
    std::string_view grid;
    std::string_view message;
    std::string_view between;  // rung 2's words between the first step's sentence and the last's
  };
  const Case cases[] = {
      {".....9.8.8..3....2.675.......27..6...3..45.1.....1...5..1....9...5..71..49.......",
       "Hint: a pointing pair in box 7, then a naked pair in column 8, then 3 more steps, the "
       "hardest a forcing chain, up to a hidden single in box 6.",
       " Then 4 more steps (Explain lists them) up to the last: "},
      {".397.4....71............6.....3.5.4.8...2.........69...165...9.....4..6.2....8...",
       // The hidden pair of row 7 is a direct one (2.0), easier than a hidden pair among the five.
       "Hint: a pointing pair in box 1, then a pointing pair in box 1, then 5 more steps, the "
       "hardest a hidden pair, up to a hidden pair in row 7.",
       " Then 6 more steps (Explain lists them) up to the last: "},
      {".2..8.1...9....7..5..7...32...2.....1..4..3..98...15.....5..9.......3..6.7.....4.",
       "Hint: a pointing pair in box 4, then a pointing pair in box 5, then 2 more steps, up to a "
       "hidden pair in column 4.",
       " Then 3 more steps (Explain lists them) up to the last: "},
  };
  for (const Case& c : cases) {
    const Grid grid = grids::ToGrid(c.grid);
    EXPECT_EQ(HintFor(grid, 1).message, c.message);
    // Rung 2 says the first step and the last in words, the count between them.
    const std::string second = HintFor(grid, 2).message;
    const std::size_t between = second.find(c.between);
    ASSERT_NE(between, std::string::npos) << second;
    EXPECT_EQ(second.find(" Then ", between + 1), std::string::npos) << second;
    EXPECT_TRUE(second.starts_with("In ")) << second;
  }
}

// Rung 2 of a single marks, besides its cell, the givens that make it plain: for a hidden
// single one digit that sees each other open cell of the unit, for a naked single one peer
// holding each other digit.
TEST(Hints, SingleMarksTheGivensThatMakeIt) {
  struct Case {
    std::string_view grid;
    std::string_view start;  // the start of rung 2's sentence
  };
  const Case cases[] = {
      {kPuzzle1, "In box "},
      {"2..3..1.4..6...5.2.7.2.....8....23......4.6..7..9........65...........1..394.7...",
       "r8c4 can only be 8."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    const Grid grid = grids::ToGrid(c.grid);
    const HintRung rung = HintFor(grid, 2);
    ASSERT_TRUE(rung.message.starts_with(c.start)) << rung.message;
    const int target = rung.focus;
    ASSERT_GE(target, 0);
    const int digit = HintFor(grid, 3).placeDigit;
    const auto sees = [](int a, int b) {
      return a / 9 == b / 9 || a % 9 == b % 9 || BoxAt(a / 9, a % 9) == BoxAt(b / 9, b % 9);
    };
    const auto markedHolds = [&](int cell, int wanted) {
      return std::any_of(rung.marked.begin(), rung.marked.end(), [&](std::uint8_t m) {
        return m != cell && sees(m, cell) && grid[m] == wanted;
      });
    };
    if (c.start == "In box ") {
      // Every other open cell of the target's box is seen by a marked `digit`.
      for (int cell = 0; cell < kCells; ++cell) {
        if (cell != target && grid[static_cast<std::size_t>(cell)] == 0 &&
            BoxAt(cell / 9, cell % 9) == BoxAt(target / 9, target % 9)) {
          EXPECT_TRUE(markedHolds(cell, digit)) << "cell " << cell;
        }
      }
    } else {
      for (int other = 1; other <= 9; ++other) {
        if (other != digit) {
          EXPECT_TRUE(markedHolds(target, other)) << "digit " << other;
        }
      }
      EXPECT_EQ(rung.marked.size(), 9U);
    }
  }
}

struct ReasonCase {
  const char* name;
  std::string grid;
  std::string message;
};

std::string WithCell(std::string grid, int cell, char digit) {
  grid[static_cast<std::size_t>(cell)] = digit;
  return grid;
}

const ReasonCase kReasonCases[] = {
    {"Solved", std::string(kSolution1), "The puzzle is solved."},
    {"RepeatedGiven", WithCell(OneBlank(0), 1, '9'), ""},
    {"Empty", std::string(81, '.'), ""},
};

class HintReasonTest : public ::testing::TestWithParam<ReasonCase> {};

// The same reason at every rung, and never a placement or a mark.
TEST_P(HintReasonTest, EveryRungGivesTheReason) {
  const ReasonCase& c = GetParam();
  const Grid grid = grids::ToGrid(c.grid);
  const HintRung first = HintFor(grid, 1);
  if (!c.message.empty()) {
    EXPECT_EQ(first.message, c.message);
  }
  for (int rung = 1; rung <= kHintRungs; ++rung) {
    const HintRung r = HintFor(grid, rung);
    EXPECT_EQ(r.message, first.message) << rung;
    EXPECT_EQ(r.placeCell, -1);
    EXPECT_EQ(r.focus, -1);
    EXPECT_TRUE(r.marked.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Hints, HintReasonTest, ::testing::ValuesIn(kReasonCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Hints, ReasonsSayWhatIsWrong) {
  EXPECT_TRUE(HintFor(grids::ToGrid(WithCell(OneBlank(0), 1, '9')), 1)
                  .message.starts_with("No Solution: "));
  const std::string several = HintFor(grids::ToGrid(std::string(81, '.')), 1).message;
  EXPECT_TRUE(several.starts_with("This puzzle has several solutions: r")) << several;
  EXPECT_TRUE(several.ends_with(".")) << several;
}

TEST(Hints, ExplainListsTheStepsAndTheRating) {
  const std::string text = ExplainText(grids::ToGrid(OneBlank(40)));
  EXPECT_EQ(text,
            "1. Full House (1.0): " +
                text.substr(text.find(": ") + 2, text.find('\n') - text.find(": ") - 2) +
                "\n\nDifficulty ER 1.0 / EP 1.0 / ED 1.0; the hardest step: full house\n"
                "In words: Easy (Sudoku Explainer's scale: Easy up to 1.2, Medium to 1.5, Hard to "
                "2.5, Fiendish to 6.0, Diabolical above).\n");
  EXPECT_EQ(ExplainText(grids::ToGrid(kSolution1)), "The puzzle is solved.\n");
  const std::string puzzle = ExplainText(grids::ToGrid(kPuzzle1));
  EXPECT_TRUE(puzzle.starts_with("1. ")) << puzzle;
  EXPECT_NE(puzzle.find("\nDifficulty ER "), std::string::npos) << puzzle;
}

TEST(Hints, DifficultyWordsFollowTheScale) {
  const std::pair<int, const char*> cases[] = {
      {0, "Easy"},  {12, "Easy"},     {13, "Medium"},   {15, "Medium"},     {16, "Hard"},
      {25, "Hard"}, {26, "Fiendish"}, {60, "Fiendish"}, {61, "Diabolical"}, {120, "Diabolical"}};
  for (const auto& [tenths, word] : cases) EXPECT_EQ(DifficultyWord(tenths), word) << tenths;
}

// The ladder on the window: each rung's text in the message label, the marks of the second rung
// and their clearing, the digit written only by the third, and any change starting again.
class HintLadder : public ::testing::Test {
 protected:
  HintLadder() {
    form.Form_Load();
    grids::Enter(ws, kPuzzle1);
  }
  std::string Message() const { return ws.LabelText(Label::lblMessage); }
  int Marks() const {
    int marks = 0;
    for (int slot = 0; slot < kCells; ++slot)
      marks += ws.IsHint(BoxOfSlot(slot), IndexOfSlot(slot));
    return marks;
  }

  MemoryWindowSystem ws;
  frmMain form{ws};
};

TEST_F(HintLadder, RungsFollowEachOtherAndOnlyTheThirdWrites) {
  const Grid grid = grids::ToGrid(kPuzzle1);
  const HintRung first = form.GiveHint();
  EXPECT_EQ(first.message, HintFor(grid, 1).message);
  EXPECT_EQ(Message(), first.message);
  EXPECT_EQ(first.focus, -1);
  EXPECT_EQ(Marks(), 0);
  EXPECT_EQ(grids::Read(ws), kPuzzle1);

  const HintRung second = form.GiveHint();
  EXPECT_EQ(Message(), HintFor(grid, 2).message);
  EXPECT_EQ(second.focus, HintFor(grid, 2).focus);
  EXPECT_EQ(Marks(), static_cast<int>(second.marked.size()));
  EXPECT_EQ(grids::Read(ws), kPuzzle1);

  const HintRung third = form.GiveHint();
  EXPECT_EQ(Message(), HintFor(grid, 3).message);
  std::string placed(kPuzzle1);
  placed[static_cast<std::size_t>(third.placeCell)] = static_cast<char>('0' + third.placeDigit);
  EXPECT_EQ(grids::Read(ws), placed);
  EXPECT_EQ(Marks(), 0);  // the placement is a change
  EXPECT_TRUE(ws.messageBoxes.empty());

  // The next hint is about the grid with that digit: the first rung again.
  form.GiveHint();
  EXPECT_EQ(Message(), HintFor(grids::ToGrid(placed), 1).message);
}

TEST_F(HintLadder, AnyChangeStartsAgainAndClearsTheMarks) {
  form.GiveHint();
  const HintRung second = form.GiveHint();
  ASSERT_GT(Marks(), 0);
  // A digit typed anywhere (here the cell the hint leads to) is a change.
  const int slot = kGridToSlot[static_cast<std::size_t>(second.focus)];
  ws.WriteCellText(BoxOfSlot(slot), IndexOfSlot(slot), "5");
  EXPECT_EQ(Marks(), 0);
  form.GiveHint();
  EXPECT_EQ(Message(), HintFor(ReadGrid(ws), 1).message);
  EXPECT_EQ(ws.ReadCellText(BoxOfSlot(slot), IndexOfSlot(slot)), "5");
}

TEST_F(HintLadder, BrokenGridGetsItsReasonAndNothingChanges) {
  form.cmdClear_Click();
  form.GiveHint();
  form.GiveHint();
  form.GiveHint();
  EXPECT_TRUE(Message().starts_with("This puzzle has several solutions: ")) << Message();
  EXPECT_EQ(grids::Read(ws), std::string(kCells, '.'));
  EXPECT_EQ(Marks(), 0);
  EXPECT_TRUE(form.ExplainGrid().starts_with("This puzzle has several solutions: "));
}

}  // namespace
}  // namespace quorvel
