// SPDX-License-Identifier: MIT
// The completion check changes only how many arrangements the search tries: on every grid the
// Solve command (which consults it from its first descent) leaves the same cells, labels, grid
// and message boxes as the exhaustive search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "solver/solve.h"
#include "support/grids.h"
#include "support/memory_window_system.h"
#include "ui/frm_main.h"

namespace quorvel {
namespace {

constexpr std::uint64_t kExhaustive = SolveOptions::kExhaustive;
constexpr std::uint64_t kButton = SolveOptions{}.checkBudget;
constexpr std::uint64_t kNoLimit = SearchObserver::kNoLimit;
constexpr std::string_view kEmpty =
    ".................................................................................";
// Boxes 4 and 5 repeat a 1 in grid row 4.
constexpr std::string_view kTypo =
    "...........................1..1..................................................";

// What a Solve command leaves behind.
struct Outcome {
  std::string cells;
  std::string answer;
  std::string message;
  Grid digits{};
  std::array<bool, kCells> filled{};
  std::size_t messageBoxes = 0;
  std::uint64_t arrangements = 0;
  bool capped = false;
};

struct SolveSettings {
  std::uint64_t budget = kButton;
  std::uint64_t cap = kNoLimit;
  bool observed = false;  // an observer that sees every arrangement
};

// Counts the arrangements it is shown.
struct Counter : SearchObserver {
  std::uint64_t tried = 0;
  void Tried(int /*box*/, const BoxRecord& /*record*/) override { ++tried; }
};

// Types the grid into a new window and presses Solve.
Outcome Solve(std::string_view grid, const SolveSettings& run) {
  MemoryWindowSystem ws;
  frmMain form(ws);
  form.Form_Load();
  Counter observer;
  observer.limit = run.cap;
  SearchObserver limitOnly;
  limitOnly.limit = run.cap;
  form.solveOptions() = {run.budget, run.observed ? &observer : &limitOnly};
  grids::Enter(ws, grid);
  form.cmdSolve_Click();
  const SolveOutcome& solved = form.lastSolve();
  if (run.observed) {
    EXPECT_EQ(observer.tried, solved.arrangements);
  }
  return {grids::Read(ws),
          ws.LabelText(Label::lblAnswer),
          ws.LabelText(Label::lblMessage),
          solved.digits,
          solved.filled,
          ws.messageBoxes.size(),
          solved.arrangements,
          run.observed ? observer.stopped : limitOnly.stopped};
}

void ExpectSameEnd(const Outcome& got, const Outcome& want) {
  EXPECT_EQ(got.cells, want.cells);
  EXPECT_EQ(got.answer, want.answer);
  EXPECT_EQ(got.message, want.message);
  EXPECT_EQ(got.digits, want.digits);
  EXPECT_EQ(got.filled, want.filled);
  EXPECT_EQ(got.messageBoxes, want.messageBoxes);
  EXPECT_FALSE(got.capped);
}

struct GridCase {
  const char* name;
  std::string_view grid;
  std::uint64_t exhaustive;  // arrangements the exhaustive search tries
};

// Grids on which the exhaustive search ends: built-in puzzles; sparse grids with many solutions
// (givens removed from generated puzzles: the first solution in search order is not the
// puzzle's own); typos, a digit repeated in a row or column across two boxes; hidden
// contradictions, one given of a one-solution puzzle changed to a digit that none of its row,
// column and box holds; the empty grid; and a grid solved while box 9 still holds its ascending
// fill.
const GridCase kGridCases[] = {
    {"Builtin1", grids::kBuiltinPuzzles[0], 45881},
    {"Builtin2", grids::kBuiltinPuzzles[1], 236641},
    {"Builtin3", grids::kBuiltinPuzzles[2], 17585},
    {"Builtin4", grids::kBuiltinPuzzles[3], 5601},
    {"Builtin5", grids::kBuiltinPuzzles[4], 33548},
    {"Sparse12",
     "...........9.....7.........58....3......8......6..........9..4.....6...5.......6.", 374702},
    {"Sparse13",
     "..82...5...9....8............16.....7...9.........7........5..4..............1...", 1274908},
    {"Sparse17",
     "..............6........2.........4.38...4.7..4.7....9....7..2..7....438......8...", 280673},
    {"Sparse17b",
     ".5.....7...............1...5.3.....9...............4...75.398.2.4..1......9...1..", 701911},
    {"Sparse21",
     "478..3..5.5.........3...8.....4....3.....2.7..85...9.........1913.7....8.........", 56777},
    {"Sparse22",
     ".4...6...8.2....9......1...4......3..38.2...6.56..41...6.4..8..........1....8.3..", 79152},
    {"TypoBox1And2",
     "75.6.9..6.2.3......1.7...5..3..1..4.2............6.1.7.......39..9..427.....3....", 3000},
    {"TypoBox1And3",
     "...39...993..4.68.1..8.63..68.5...9.....69.15..1..2...8...3.46...............4...", 1152},
    {"TypoBox2And3",
     ".8.75.....29...4..7....2..2....8.29..3...1..8..5..7...3..42......1..8...578......", 4440},
    {"TypoBox4And6",
     "6.....38...7.83..9.3...9...12...5..289.........57.....2...1..6..6.9.8.....1..7...", 720},
    {"TypoBox7And8",
     "5..6........1..37..61...5..82........3..5.9.2.75..3.1.9......5......912...3.3.68.", 41040},
    {"TypoBox5",
     "...54...9.......2..1.3.87....5............8...8.78.2...981.7.524....917.15...4.8.", 439920},
    {"TypoBox9",
     "1..4.5.8...6.23.....7.8.35.5.3...74..2.....31.64..15.....8...1......2..3...5....5", 2023104},
    {"Hidden120",
     "7......36.96...1.7.4..3..5.3.1......45........6.195..3...8......7..5..9......3..1", 120},
    {"Hidden720",
     ".1.7..26...39.58....7.3..5.27.4..6..4...26.7..3.......6..3..........24.....84....", 720},
    {"Hidden9888",
     "9..4.5.8...6.23.....7.8.35.5.3...74..2.....31.64..15.....8...1......2..3........5", 9888},
    {"Hidden52032",
     "...2.........79.2.8...631..........6...51...9.619..538.......8.2.5..7...9..4....7", 52032},
    {"Hidden3658800",
     "6....2....4.9586....1........7.4...9....9.2.4.8.6...75.2....5......24.....5.1.7..", 3658800},
    {"Empty", kEmpty, 28038316},
    {"SolvedBeforeBox9",
     ".6.1.4.5...83.56..2.......18..4.7..6..6...3..7..9.1..45.......2..72.6.85.4.5.8173", 39481},
};

void PrintTo(const GridCase& c, std::ostream* os) {
  *os << c.name;
}

class CheckedSearchTest : public ::testing::TestWithParam<GridCase> {};

// The default (the Solve button) checks every descent, with and without an observer; small
// budgets cross into the check at different depths, so that open levels are checked and
// abandoned there.
TEST_P(CheckedSearchTest, SameEndAsTheExhaustiveSearch) {
  const GridCase& c = GetParam();
  const Outcome exhaustive = Solve(c.grid, {kExhaustive});
  ASSERT_EQ(exhaustive.arrangements, c.exhaustive);
  ASSERT_EQ(exhaustive.messageBoxes, 0u);
  for (const SolveSettings run :
       {SolveSettings{}, SolveSettings{kButton, kNoLimit, true}, SolveSettings{1},
        SolveSettings{100}, SolveSettings{5000}, SolveSettings{100000}}) {
    SCOPED_TRACE("budget " + std::to_string(run.budget) + (run.observed ? " observed" : ""));
    const Outcome checked = Solve(c.grid, run);
    ExpectSameEnd(checked, exhaustive);
    if (c.exhaustive < run.budget) {
      EXPECT_EQ(checked.arrangements, c.exhaustive);
    } else {
      EXPECT_LE(checked.arrangements, c.exhaustive);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Search, CheckedSearchTest, ::testing::ValuesIn(kGridCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Boxes 4 and 5 repeat a 1 in a row: box 4 never fits, and the exhaustive search would walk every
// filling of boxes 1 to 3, for years. The levels open when the budget runs out are checked from
// box 1 down, and the first, with no box fixed, already admits no grid: the search ends there.
TEST(CheckedSearch, TypoNearTheRootEndsOnceTheBudgetIsSpent) {
  for (const std::uint64_t budget :
       {std::uint64_t{0}, std::uint64_t{1000}, std::uint64_t{400000}}) {
    const Outcome o = Solve(kTypo, {budget, 100 * budget + 1000000});
    EXPECT_FALSE(o.capped) << budget;
    EXPECT_EQ(o.answer, "No Solution");
    EXPECT_EQ(o.cells, kTypo);
    EXPECT_EQ(o.message, "");
    EXPECT_GE(o.arrangements, budget);
  }
}

// The cap that lets tests run the exhaustive search where it ends in time: it stops the search
// within six arrangements and leaves the boxes at their ascending fill, so the typed digits stay.
TEST(CheckedSearch, CapStopsTheExhaustiveSearch) {
  const Outcome o = Solve(kTypo, {kExhaustive, 250000});
  EXPECT_TRUE(o.capped);
  EXPECT_GE(o.arrangements, 250000u);
  EXPECT_LE(o.arrangements, 250006u);
  EXPECT_EQ(o.cells, kTypo);
}

// A grid of a puzzle file of bench/puzzles and its line there.
struct FileGrid {
  int line = 0;
  std::string grid;
};

std::vector<FileGrid> LoadGrids(const std::string& name) {
  std::ifstream file(QUORVEL_PUZZLE_DIR "/" + name);
  std::vector<FileGrid> grids;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    if (!line.empty() && line.front() != '#') grids.push_back({number, line});
  }
  return grids;
}

void PrintTo(const FileGrid& g, std::ostream* os) {
  *os << "line " << g.line;
}

std::string LineName(const ::testing::TestParamInfo<FileGrid>& p) {
  return "Line" + std::to_string(p.param.line);
}

// The qqwing puzzles of the benchmarks, which the exhaustive search solves within 2^24
// arrangements: the check from the start, or after a few arrangements, finds the same solution.
class BenchGridTest : public ::testing::TestWithParam<FileGrid> {};

TEST_P(BenchGridTest, SameEndAsTheExhaustiveSearch) {
  const Outcome exhaustive = Solve(GetParam().grid, {kExhaustive});
  EXPECT_LT(exhaustive.arrangements, std::uint64_t{1} << 24);
  for (const std::uint64_t budget : {kButton, std::uint64_t{1000}}) {
    SCOPED_TRACE("budget " + std::to_string(budget));
    ExpectSameEnd(Solve(GetParam().grid, {budget}), exhaustive);
  }
}

INSTANTIATE_TEST_SUITE_P(Search, BenchGridTest, ::testing::ValuesIn(LoadGrids("qqwing.txt")),
                         LineName);

// bench/puzzles/hard.txt with the answers in hard.expected, which were computed when the files
// were made: by qqwing for the one-solution puzzles, by the exhaustive search for the rest where
// it ends, "No Solution" with only the typed digits for grids qqwing finds impossible. Solve as
// the button runs it; a cap far above what it needs turns a runaway search into a failure.
struct Expected {
  std::string answer;
  std::string cells;
};

std::vector<Expected> LoadExpected() {
  std::ifstream file(QUORVEL_PUZZLE_DIR "/hard.expected");
  std::vector<Expected> answers;
  std::string line;
  while (std::getline(file, line)) {
    const std::size_t tab = line.find('\t');
    answers.push_back({line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)});
  }
  return answers;
}

// Each grid of hard.txt with its line of hard.expected (an empty answer when that file is short).
struct HardCase {
  FileGrid at;
  Expected want;
};

std::vector<HardCase> LoadHardCases() {
  const std::vector<FileGrid> grids = LoadGrids("hard.txt");
  std::vector<Expected> answers = LoadExpected();
  answers.resize(std::max(answers.size(), grids.size()));
  std::vector<HardCase> cases;
  for (std::size_t i = 0; i < grids.size(); ++i) cases.push_back({grids[i], answers[i]});
  return cases;
}

void PrintTo(const HardCase& c, std::ostream* os) {
  *os << "line " << c.at.line;
}

class HardGridTest : public ::testing::TestWithParam<HardCase> {};

TEST_P(HardGridTest, EndsWithItsKnownAnswer) {
  const HardCase& c = GetParam();
  const Outcome o = Solve(c.at.grid, {kButton, 100'000'000});
  EXPECT_FALSE(o.capped);
  EXPECT_EQ(o.answer, c.want.answer);
  EXPECT_EQ(o.cells, c.want.cells);
  EXPECT_EQ(o.message, "");
  EXPECT_EQ(o.messageBoxes, 0u);
}

INSTANTIATE_TEST_SUITE_P(Search, HardGridTest, ::testing::ValuesIn(LoadHardCases()),
                         [](const auto& p) { return "Line" + std::to_string(p.param.at.line); });

// Puzzle files whose lines hold a grid, a tab, its answer, a tab, the cells as Solve leaves them:
// adversarial.txt (made by bench/make_adversarial.py), every third grid, and many_solutions.txt
// (bench/make_many_solutions.py), whose answers pin the first solution in the search's order, every
// grid. Each as the button solves it; the cap turns a runaway search into a failure.
struct AnsweredFile {
  const char* name;
  int every;    // every how many grids one is solved
  int atLeast;  // grids the file must hold
};

void PrintTo(const AnsweredFile& f, std::ostream* os) {
  *os << f.name;
}

class AnsweredFileTest : public ::testing::TestWithParam<AnsweredFile> {};

TEST_P(AnsweredFileTest, EndsWithItsKnownAnswer) {
  const AnsweredFile& f = GetParam();
  std::ifstream file(std::string(QUORVEL_PUZZLE_DIR "/") + f.name);
  ASSERT_TRUE(file) << f.name;
  std::string line;
  int grids = 0;
  for (int number = 1; std::getline(file, line); ++number) {
    if (line.empty() || line.front() == '#') continue;
    if (grids++ % f.every != 0) continue;
    const std::size_t tab = line.find('\t');
    const std::size_t second = line.find('\t', tab + 1);
    ASSERT_NE(second, std::string::npos) << "line " << number;
    SCOPED_TRACE("line " + std::to_string(number));
    const Outcome o = Solve(line.substr(0, tab), {kButton, 10'000'000});
    EXPECT_FALSE(o.capped);
    EXPECT_EQ(o.answer, line.substr(tab + 1, second - tab - 1));
    EXPECT_EQ(o.cells, line.substr(second + 1));
    EXPECT_EQ(o.message, "");
    EXPECT_EQ(o.messageBoxes, 0u);
  }
  EXPECT_GE(grids, f.atLeast);
}

INSTANTIATE_TEST_SUITE_P(Search, AnsweredFileTest,
                         ::testing::Values(AnsweredFile{"adversarial.txt", 3, 1000},
                                           AnsweredFile{"many_solutions.txt", 1, 100}),
                         [](const auto& p) {
                           const std::string name = p.param.name;
                           return name.substr(0, name.find('.'));
                         });

TEST(HardGrids, FileHoldsThirtyGridsWithAnAnswerEach) {
  EXPECT_GE(LoadGrids("hard.txt").size(), 30u);
  EXPECT_EQ(LoadExpected().size(), LoadGrids("hard.txt").size());
}

}  // namespace
}  // namespace quorvel
