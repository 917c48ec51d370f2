// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/geometry.h"
#include "solver/solve.h"
#include "solver/solver.h"
#include "support/grids.h"
#include "support/memory_window_system.h"
#include "support/neighbour_test.h"
#include "ui/frm_main.h"
#include "ui/grid_paste.h"
#include "window/numeric.h"

namespace quorvel {
namespace {

using grids::kBuiltinPuzzles;
using grids::kBuiltinSolutions;
constexpr std::string_view kSolution1 = kBuiltinSolutions[0];

constexpr std::string_view kSearching = "Searching...";
constexpr std::string_view kNotice =
    "Depending on the difficuly of the puzzle, this program may take a few minutes to solve.  It "
    "may look like the program is frozen, but it is just thinking.";

constexpr std::uint64_t kExhaustive = SolveOptions::kExhaustive;

// A window object on the in-memory window system, so that every cell write runs the entry check,
// and a solver on its cells as the Solve button reads them.
class SolverTest : public ::testing::Test {
 protected:
  SolverTest() { form.Form_Load(); }

  void Enter(std::string_view grid) {
    grids::Enter(ws, grid);
    ws.labelWrites.clear();
  }
  // The cell texts in grid-row order, '.' for an empty cell.
  std::string Cells() const { return grids::Read(ws); }
  // Puts a grid straight into the records' Current fields, all Given 0; no cell is touched.
  void SetCurrent(std::string_view grid) {
    for (int g = 0; g < kCells; ++g) {
      const int slot = kGridToSlot[static_cast<std::size_t>(g)];
      board.Box(BoxOfSlot(slot)).Current(IndexOfSlot(slot)) =
          static_cast<std::int16_t>(grid[static_cast<std::size_t>(g)] - '0');
    }
  }
  std::string Answer() const { return ws.LabelText(Label::lblAnswer); }
  std::string Message() const { return ws.LabelText(Label::lblMessage); }

  // The Solve button, with the check or without it (kExhaustive); the outcome it showed.
  const SolveOutcome& Press(std::uint64_t budget = SolveOptions{}.checkBudget) {
    form.solveOptions().checkBudget = budget;
    form.cmdSolve_Click();
    return form.lastSolve();
  }

  MemoryWindowSystem ws;
  frmMain form{ws};
  Solver solver{Grid{}, {}};
  Board& board = solver.board();
  std::vector<CellWrite> writes;
};

// Names each instance of a table-driven test after its case.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& p) const {
    return p.param.name;
  }
};

std::string Duplicate(int box) {
  return "Duplicate Numbers in Box #" + std::to_string(box);
}

template <int First>
Nine<First> N(std::array<std::int16_t, 9> v) {
  return Nine<First>{v};
}

// --- Box preparation --------------------------------------------------------------------------

TEST_F(SolverTest, ReadBoxFillsBlankCellsAscendingInIndexOrder) {
  Enter(kBuiltinPuzzles[0]);
  Solver onCells(ReadGrid(ws), {});
  const std::int16_t box = 1;
  EXPECT_EQ(onCells.ReadBox(onCells.board().Box(1), box), kTrue);

  BoxRecord want;
  want.Given = N<0>({0, 6, 0, 0, 0, 8, 2, 0, 0});
  want.Used = N<1>({0, 1, 0, 0, 0, 1, 0, 1, 0});
  want.MissingCount = 6;
  want.MissingDigits = N<1>({1, 3, 4, 5, 7, 9, 0, 0, 0});
  want.Current = N<0>({1, 6, 3, 4, 5, 8, 2, 7, 9});
  EXPECT_EQ(onCells.board().Box(1), want);
}

struct ReadBoxCase {
  const char* name;
  std::array<const char*, 9> cells;  // texts of box 4 before
  Truth result;
  BoxRecord record;
  std::array<const char*, 9> after;  // texts of box 4 after
  const char* answer;
  NumberFormat format = {};
};

BoxRecord Record(std::array<std::int16_t, 9> given, std::array<std::int16_t, 9> used,
                 std::int16_t missing, std::array<std::int16_t, 9> digits,
                 std::array<std::int16_t, 9> current) {
  return {N<0>(given), N<1>(used), missing, N<1>(digits), N<0>(current)};
}

const ReadBoxCase kReadBoxCases[] = {
    {"NoGivens",
     {"", "", "", "", "", "", "", "", ""},
     kTrue,
     Record({}, {}, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}),
     {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
     ""},
    {"NineGivens",
     {"5", "3", "4", "6", "7", "8", "9", "1", "2"},
     kTrue,
     Record({5, 3, 4, 6, 7, 8, 9, 1, 2}, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, {},
            {5, 3, 4, 6, 7, 8, 9, 1, 2}),
     {"5", "3", "4", "6", "7", "8", "9", "1", "2"},
     ""},
    {"RepeatStopsReadingAtSecondOccurrence",
     {"", "", "5", "", "3", "", "5", "7", ""},
     kFalse,
     Record({0, 0, 5, 0, 3, 0, 5, 0, 0}, {0, 0, 1, 0, 1, 0, 0, 0, 0}, 2, {}, {}),
     {"", "", "5", "", "3", "", "5", "7", ""},
     "Duplicate Numbers in Box #4"},
    {"OnePointFiveRepeatsTwo",
     {"1.5", "2", "", "", "", "", "", "", ""},
     kFalse,
     Record({2, 2, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 0, 0}, 1, {}, {}),
     {"1.5", "2", "", "", "", "", "", "", ""},
     "Duplicate Numbers in Box #4"},
    {"FractionsRoundHalfToEvenAndKeepTheirText",
     {"2.5", "3.5", "", "", "", "", "", "", ""},
     kTrue,
     Record({2, 4, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 0, 0, 0}, 7,
            {1, 3, 5, 6, 7, 8, 9, 0, 0}, {2, 4, 1, 3, 5, 6, 7, 8, 9}),
     {"2.5", "3.5", "1", "3", "5", "6", "7", "8", "9"},
     ""},
    // A locale whose signs are digits: "5" and "7" are then a sign without a number, no givens.
    {"LoneDigitThatIsTheLocalesSignIsNoGiven",
     {"5", "7", "3", "", "", "", "", "", ""},
     kTrue,
     Record({0, 0, 3, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0, 0}, 8,
            {1, 2, 4, 5, 6, 7, 8, 9, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9}),
     {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
     "",
     {".", "5", "7"}},
};

void PrintTo(const ReadBoxCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadBoxTest : public SolverTest, public ::testing::WithParamInterface<ReadBoxCase> {};

// The record as ReadBox leaves it, and the cells and answer as the Solve button leaves them (the
// other boxes blank: a grid with many solutions, or the repeated digit).
TEST_P(ReadBoxTest, RecordCellsAndLabel) {
  const ReadBoxCase& c = GetParam();
  ws.SetNumberFormat(c.format);
  for (int i = 0; i <= 8; ++i) ws.WriteCellText(4, i, c.cells[static_cast<std::size_t>(i)]);
  Solver onCells(ReadGrid(ws), {});
  const std::int16_t box = 4;
  EXPECT_EQ(onCells.ReadBox(onCells.board().Box(4), box), c.result);
  EXPECT_EQ(onCells.board().Box(4), c.record);
  if (c.result == kFalse) {
    Press();
    for (int i = 0; i <= 8; ++i)
      EXPECT_EQ(ws.ReadCellText(4, i), c.after[static_cast<std::size_t>(i)]) << "index " << i;
    EXPECT_EQ(Answer(), c.answer);
  }
  EXPECT_TRUE(ws.messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Solver, ReadBoxTest, ::testing::ValuesIn(kReadBoxCases), CaseName());

// --- Whole-grid test --------------------------------------------------------------------------

struct GridCheckCase {
  const char* name;
  std::string_view grid;
  bool valid;
};

const GridCheckCase kGridCheckCases[] = {
    {"ValidGrid", kSolution1, true},
    // Box 7 cells 0 and 3 exchanged: two rows of band 3 repeat a digit, every column is fine.
    {"RepeatInBand3RowsOnly",
     "963174258178325649254689731821437596496852317735961824389713462517246985642598173", false},
    // Box 1 cells 0 and 1 exchanged: two columns repeat a digit, every row is fine.
    {"RepeatInColumnsOnly",
     "693174258178325649254689731821437596496852317735961824589713462317246985642598173", false},
};

void PrintTo(const GridCheckCase& c, std::ostream* os) {
  *os << c.name;
}

class CheckSolutionTest : public SolverTest, public ::testing::WithParamInterface<GridCheckCase> {};

TEST_P(CheckSolutionTest, SetsSolvedOnlyForValidGrid) {
  SetCurrent(GetParam().grid);
  solver.CheckSolution();
  EXPECT_EQ(board.Solved, GetParam().valid ? kTrue : kFalse);
  solver.CheckSolution();  // a second call on a solved board keeps it solved
  EXPECT_EQ(board.Solved, GetParam().valid ? kTrue : kFalse);
}

INSTANTIATE_TEST_SUITE_P(Solver, CheckSolutionTest, ::testing::ValuesIn(kGridCheckCases),
                         CaseName());

struct LinesCase {
  const char* name;
  bool rows;  // RowsValid, else ColumnsValid
  std::array<std::array<std::int16_t, 9>, 3> current;
  Truth expected;
};

const LinesCase kLinesCases[] = {
    {"RowsOfSolvedBand",
     true,
     {{{9, 6, 3, 1, 7, 8, 2, 5, 4}, {1, 7, 4, 3, 2, 5, 6, 8, 9}, {2, 5, 8, 6, 4, 9, 7, 3, 1}}},
     kTrue},
    {"RowsFirstCellsEqual",
     true,
     {{{9, 6, 3, 1, 7, 8, 2, 5, 4}, {9, 7, 4, 3, 2, 5, 6, 8, 1}, {2, 5, 8, 6, 4, 9, 7, 3, 1}}},
     kFalse},
    {"RowsAllInIndexOrder",
     true,
     {{{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}}},
     kFalse},
    // The top box's digit at index 0 also stands at the middle box's index 1: another column.
    {"ColumnsSameDigitInOtherColumn",
     false,
     {{{1, 2, 3, 4, 5, 6, 7, 8, 9}, {3, 1, 2, 6, 4, 5, 9, 7, 8}, {2, 3, 1, 5, 6, 4, 8, 9, 7}}},
     kTrue},
    {"ColumnsTopFirstEqualsBottomLast",
     false,
     {{{1, 2, 3, 4, 5, 6, 7, 8, 9}, {3, 1, 2, 6, 4, 5, 9, 7, 8}, {2, 3, 8, 5, 6, 4, 1, 9, 7}}},
     kFalse},
    // A value that is no digit never makes a line valid.
    {"RowsWithZero",
     true,
     {{{9, 6, 3, 1, 7, 8, 2, 5, 0}, {1, 7, 4, 3, 2, 5, 6, 8, 9}, {2, 5, 8, 6, 4, 9, 7, 3, 1}}},
     kFalse},
};

void PrintTo(const LinesCase& c, std::ostream* os) {
  *os << c.name;
}

class LinesTest : public SolverTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(LinesTest, Result) {
  const LinesCase& c = GetParam();
  std::array<BoxRecord, 3> r{};
  for (std::size_t b = 0; b < 3; ++b) r[b].Current = N<0>(c.current[b]);
  EXPECT_EQ(c.rows ? solver.RowsValid(r[0], r[1], r[2]) : solver.ColumnsValid(r[0], r[1], r[2]),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(Solver, LinesTest, ::testing::ValuesIn(kLinesCases), CaseName());

// --- Neighbour test ---------------------------------------------------------------------------

struct CellChange {
  std::int16_t box, index, digit;
  bool given;
};

struct BoxFitsCase {
  const char* name;
  std::vector<CellChange> changes;  // applied to the solution of puzzle 1, no givens
  std::int16_t n;
  Truth expected;
};

const BoxFitsCase kBoxFitsCases[] = {
    {"OutOfRangeLow", {{7, 1, 4, false}}, 0, kTrue},
    {"OutOfRangeHigh", {{7, 1, 4, false}}, 10, kTrue},
    {"Box1IgnoresLaterBlankCell", {{2, 1, 9, false}}, 1, kTrue},
    {"Box1ClashesWithLaterGiven", {{2, 1, 9, true}}, 1, kFalse},
    {"Box2OtherRowIsNoClash", {{1, 3, 1, true}}, 2, kTrue},
    {"Box5ClashesWithEarlierRowNeighbour", {{4, 5, 8, false}}, 5, kFalse},
    {"Box5IgnoresLaterBlankRowNeighbour", {{6, 4, 8, false}}, 5, kTrue},
    {"Box5ClashesWithLaterGivenRowNeighbour", {{6, 4, 8, true}}, 5, kFalse},
    {"Box5ClashesWithEarlierColumnNeighbour", {{2, 7, 3, false}}, 5, kFalse},
    {"Box5IgnoresLaterBlankColumnNeighbour", {{8, 4, 3, false}}, 5, kTrue},
    {"Box9ClashesInRow", {{7, 1, 4, false}}, 9, kFalse},
    {"Box9ClashesInColumn", {{3, 3, 4, false}}, 9, kFalse},
    {"Box9OtherRowIsNoClash", {{8, 3, 4, false}}, 9, kTrue},
};

void PrintTo(const BoxFitsCase& c, std::ostream* os) {
  *os << c.name;
}

class BoxFitsTest : public SolverTest, public ::testing::WithParamInterface<BoxFitsCase> {};

// The neighbour test on the records, the reference that the search's arrangement counts below
// follow.
TEST_P(BoxFitsTest, Result) {
  const BoxFitsCase& c = GetParam();
  SetCurrent(kSolution1);
  for (const CellChange& ch : c.changes) {
    board.Box(ch.box).Current(ch.index) = ch.digit;
    if (ch.given) board.Box(ch.box).Given(ch.index) = ch.digit;
  }
  EXPECT_EQ(reference::BoxFits(board, c.n), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Solver, BoxFitsTest, ::testing::ValuesIn(kBoxFitsCases), CaseName());

// --- The Solve command ------------------------------------------------------------------------

struct SolveCase {
  const char* name;
  std::string_view grid;
  const char* answer;
  std::uint64_t arrangements;
  std::string_view after;  // empty: the cells as before
  bool noWrites;           // no cell is written at all
};

const SolveCase kSolveCases[] = {
    {"Builtin1", kBuiltinPuzzles[0], "Solution Found", 45'881, kBuiltinSolutions[0], false},
    {"Builtin2", kBuiltinPuzzles[1], "Solution Found", 236'641, kBuiltinSolutions[1], false},
    {"Builtin3", kBuiltinPuzzles[2], "Solution Found", 17'585, kBuiltinSolutions[2], false},
    {"Builtin4", kBuiltinPuzzles[3], "Solution Found", 5'601, kBuiltinSolutions[3], false},
    {"Builtin5", kBuiltinPuzzles[4], "Solution Found", 33'548, kBuiltinSolutions[4], false},
    {"FullValidGrid", kSolution1, "Solution Found", 0, {}, true},
    // Box 1 cells 0 and 3 exchanged: box 1 clashes with the given rows of boxes 2 and 3.
    {"FullGridRowClashAtBox1",
     "163174258978325649254689731821437596496852317735961824589713462317246985642598173",
     "No Solution",
     1,
     {},
     true},
    // Box 9 cells 0 and 3 exchanged: the clash is first met at box 7.
    {"FullGridRowClashAtBox7",
     "963174258178325649254689731821437596496852317735961824589713962317246485642598173",
     "No Solution",
     7,
     {},
     true},
    // In every box only cells whose digits ascend in index order are blank: preparation solves it.
    {"AscendingBlanks",
     ".63..4...17832564.2546..731.21.3...64.6.52317735.61824....13..2317246.856425.8173",
     "Solution Found", 0, kSolution1, false},
    // Puzzle 4 with a 9 typed at box 1 index 4, repeating the given 9 of box 2 in that row.
    {"Builtin4WithRowRepeat",
     "...4..18.7929..5..4.13.........6..4581..2..7959..8.........73.6..8..14.2.63..5...",
     "No Solution",
     24,
     {},
     false},
    // Two solutions (a rectangle of two digits over boxes 2 and 3): the first arrangement of
    // box 2 (its larger digit first) completes the grid with box 3 in its ascending fill.
    {"TwoSolutionsAcrossBand",
     "96317.2.817832.6.9254689731821437596496852317735961824589713462317246985642598173",
     "Solution Found", 2,
     "963175248178324659254689731821437596496852317735961824589713462317246985642598173", false},
    // The same over boxes 1 and 4 of one stack.
    {"TwoSolutionsAcrossStack",
     "963174258.7.325649254689731.2.437596496852317735961824589713462317246985642598173",
     "Solution Found", 1,
     "963174258871325649254689731128437596496852317735961824589713462317246985642598173", false},
};

void PrintTo(const SolveCase& c, std::ostream* os) {
  *os << c.name;
}

class SolveCommandTest : public SolverTest, public ::testing::WithParamInterface<SolveCase> {};

// The arrangement counts are those of the exhaustive search.
TEST_P(SolveCommandTest, OutcomeCellsAndArrangements) {
  const SolveCase& c = GetParam();
  Enter(c.grid);
  ws.RecordCellWrites(&writes);
  const SolveOutcome& outcome = Press(kExhaustive);
  EXPECT_EQ(Answer(), c.answer);
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(outcome.arrangements, c.arrangements);
  EXPECT_EQ(Cells(), c.after.empty() ? c.grid : c.after);
  if (c.noWrites) {
    EXPECT_TRUE(writes.empty());
  }
  EXPECT_EQ(grids::FromGrid(outcome.digits), c.after.empty() ? c.grid : c.after);
  EXPECT_TRUE(ws.messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Solver, SolveCommandTest, ::testing::ValuesIn(kSolveCases), CaseName());

struct DuplicateCase {
  const char* name;
  std::string_view grid;
  int box;  // the last box with a repeat
};

const DuplicateCase kDuplicateCases[] = {
    // Box 3: 5 at 0, 5 at 4, 7 at 6; box 8: 1 at 0, 1 at 3, then 6 and 2.
    {"Boxes3And8",
     "......5.........5.......7................................1........1.6........2...", 8},
    // Box 4: 5 at 2, 3 at 4, 5 at 6, 7 at 7.
    {"Box4", ".............................5.......3.......57..................................",
     4},
    // Puzzle 1 with a second 4 at box 5 index 1, before its other givens.
    {"Builtin1WithRepeatInBox5",
     ".6.1.4.5...83.56..2.......18..447..6..6...3..7..9.1..45.......2..72.69...4.5.8.7.", 5},
};

void PrintTo(const DuplicateCase& c, std::ostream* os) {
  *os << c.name;
}

class DuplicateTest : public SolverTest, public ::testing::WithParamInterface<DuplicateCase> {};

// The clean-up blanks exactly the cells preparation filled: every digit the person entered stays,
// also after the repeat in the box where reading stopped.
TEST_P(DuplicateTest, NamesLastBoxAndRestoresCells) {
  const DuplicateCase& c = GetParam();
  Enter(c.grid);
  const SolveOutcome& outcome = Press();
  EXPECT_EQ(Answer(), Duplicate(c.box));
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(Cells(), c.grid);
  EXPECT_EQ(outcome.answer, Answer::kDuplicateNumbers);
  EXPECT_EQ(outcome.duplicateBox, c.box);
  EXPECT_EQ(outcome.arrangements, 0u);
}

INSTANTIATE_TEST_SUITE_P(Solver, DuplicateTest, ::testing::ValuesIn(kDuplicateCases), CaseName());

// Records every arrangement the search tries, as the box's cells would show it.
struct ArrangementLog : SearchObserver {
  std::vector<std::string> tried;  // box number, ':', the nine Current digits
  void Tried(int box, const BoxRecord& record) override {
    std::string line = std::to_string(box) + ":";
    for (int i = 0; i <= 8; ++i) line += static_cast<char>('0' + record.Current(i));
    tried.push_back(line);
  }
};

// Box 1 with three blank cells for 1, 2 and 3 (indices 2, 3, 6) in a grid without a solution:
// the exhaustive search runs through all six orders, ending on the ascending one (the one that
// fits its neighbours leads on to boxes 2 to 7, which have no blank cell), and the clean-up writes
// the three cells blank, as they were. (With the completion check the search sees at once that
// no grid exists and tries none of them.)
TEST_F(SolverTest, ThreeBlankCellsAreTriedInPermutationOrder) {
  const std::string_view grid =
      "96.174258.78325649.54689731821437596496852317735961824589713962317246485642598173";
  Enter(grid);
  ArrangementLog log;
  form.solveOptions().observer = &log;
  ws.RecordCellWrites(&writes);
  EXPECT_EQ(Press(kExhaustive).arrangements, 12u);

  std::vector<std::string> expected;
  for (std::string_view order : {"231", "321", "312", "132", "213", "123"}) {
    // Box 1 holds 9, 6, _, _, 7, 8, _, 5, 4 around its blank cells.
    expected.push_back(std::string("1:96") + order[0] + order[1] + "78" + order[2] + "54");
  }
  std::vector<std::string> box1;
  for (const std::string& tried : log.tried) {
    if (tried.starts_with("1:")) box1.push_back(tried);
  }
  EXPECT_EQ(box1, expected);
  EXPECT_EQ(log.tried.size(), 12u);
  EXPECT_EQ(writes, (std::vector<CellWrite>{{1, 2, ""}, {1, 3, ""}, {1, 6, ""}}));
  EXPECT_EQ(Answer(), "No Solution");
  EXPECT_EQ(Cells(), grid);

  // The observer changes nothing of the outcome.
  form.solveOptions().observer = nullptr;
  EXPECT_EQ(Press(kExhaustive).arrangements, 12u);
  EXPECT_EQ(Cells(), grid);
}

// A limit ends the exhaustive search as if it were exhausted: "No Solution", the typed digits
// stay.
TEST_F(SolverTest, ObserverLimitStopsTheSearch) {
  Enter(kBuiltinPuzzles[1]);
  SearchObserver limit;
  limit.limit = 1000;
  form.solveOptions().observer = &limit;
  const SolveOutcome& outcome = Press(kExhaustive);
  EXPECT_TRUE(limit.stopped);
  EXPECT_GE(outcome.arrangements, 1000u);
  EXPECT_LE(outcome.arrangements, 1006u);
  EXPECT_EQ(Answer(), "No Solution");
  EXPECT_EQ(Cells(), kBuiltinPuzzles[1]);
}

// The search runs only on a board as box preparation leaves it: on records of a caller's own, or
// from a box number outside 1..9, it tries nothing.
TEST_F(SolverTest, SolveBoxNeedsAPreparedBoard) {
  SetCurrent(kSolution1);
  board.Box(5).Current(4) = 0;  // no digit; every Given 0, MissingCount 0
  for (const std::int16_t n : {std::int16_t{1}, std::int16_t{0}, std::int16_t{10}}) {
    solver.SolveBox(n);
  }
  EXPECT_EQ(solver.arrangements(), 0u);
  EXPECT_EQ(board.Solved, kFalse);
}

TEST_F(SolverTest, SecondPressAfterSolutionWritesNothing) {
  Enter(kBuiltinPuzzles[3]);
  Press();
  ASSERT_EQ(Answer(), "Solution Found");
  ws.RecordCellWrites(&writes);
  const SolveOutcome& again = Press();
  EXPECT_EQ(Answer(), "Solution Found");
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(again.arrangements, 0u);
  EXPECT_EQ(again.filled, (std::array<bool, kCells>{}));
  EXPECT_TRUE(writes.empty());
  EXPECT_EQ(Cells(), kBuiltinSolutions[3]);
}

struct LabelCase {
  const char* name;
  std::string_view grid;
  std::string answer;  // lblAnswer's text after "Searching..." and ""
};

const LabelCase kLabelCases[] = {
    {"SolvedBySearch", kBuiltinPuzzles[3], "Solution Found"},
    {"SolvedAtOnce", kSolution1, "Solution Found"},
    {"NoSolution",
     "163174258978325649254689731821437596496852317735961824589713462317246985642598173",
     "No Solution"},
    {"Duplicates", kDuplicateCases[0].grid, Duplicate(8)},
};

void PrintTo(const LabelCase& c, std::ostream* os) {
  *os << c.name;
}

class LabelSequenceTest : public SolverTest, public ::testing::WithParamInterface<LabelCase> {};

// The notice and the one repaint come before the cells change; the answer after them.
TEST_P(LabelSequenceTest, NoticeRepaintThenOutcome) {
  const LabelCase& c = GetParam();
  Enter(c.grid);
  std::vector<LabelWrite> atRepaint;
  std::string cellsAtRepaint;
  ws.onRepaint = [&] {
    atRepaint = ws.labelWrites;
    cellsAtRepaint = Cells();
  };
  Press();

  std::vector<LabelWrite> expected{{Label::lblAnswer, std::string(kSearching)},
                                   {Label::lblMessage, std::string(kNotice)}};
  EXPECT_EQ(atRepaint, expected);
  EXPECT_EQ(cellsAtRepaint, c.grid);
  EXPECT_EQ(ws.repaints, 1);
  expected.push_back({Label::lblAnswer, ""});
  expected.push_back({Label::lblAnswer, c.answer});
  expected.push_back({Label::lblMessage, ""});
  EXPECT_EQ(ws.labelWrites, expected);
}

INSTANTIATE_TEST_SUITE_P(Solver, LabelSequenceTest, ::testing::ValuesIn(kLabelCases), CaseName());

// The cells Solve fills are written once each, and only they: a given keeps its text, also one
// that only rounds to a digit, and each write runs the cell's Change handler (the entry check).
TEST_F(SolverTest, FilledCellsAreWrittenOnceAndGivensKeepTheirText) {
  std::string grid(kBuiltinPuzzles[0]);
  Enter(grid);
  ws.WriteCellText(1, 1, "6.4");  // the given 6 of box 1, index 1, as a fraction
  ws.RecordCellWrites(&writes);
  Press();
  ASSERT_EQ(Answer(), "Solution Found");
  EXPECT_EQ(ws.ReadCellText(1, 1), "6.4");
  std::size_t blanks = 0;
  for (const char c : grid) blanks += c == '.' ? 1 : 0;
  EXPECT_EQ(writes.size(), blanks);
  for (const CellWrite& w : writes) {
    const int g = kSlotToGrid[static_cast<std::size_t>(CellSlot(w.box, w.index))];
    EXPECT_EQ(grid[static_cast<std::size_t>(g)], '.');
    EXPECT_EQ(w.text, std::string(1, kSolution1[static_cast<std::size_t>(g)]));
    EXPECT_TRUE(ws.IsFound(w.box, w.index));
  }
}

}  // namespace
}  // namespace quorvel
