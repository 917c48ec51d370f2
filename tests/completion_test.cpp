// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/geometry.h"
#include "solver/completion.h"
#include "support/grids.h"
#include "support/reference_completion.h"

namespace quorvel {
namespace {

// A grid in grid-row order ('.' blank, '1'..'9' a digit, any other character an invalid value)
// as the check takes it, by slot.
SlotGrid FromRows(std::string_view rows) {
  SlotGrid grid{};
  for (int g = 0; g < kCells; ++g) {
    const char c = rows[static_cast<std::size_t>(g)];
    grid[kGridToSlot[static_cast<std::size_t>(g)]] =
        static_cast<std::uint8_t>(c == '.' ? 0 : (c >= '1' && c <= '9' ? c - '0' : 10));
  }
  return grid;
}

std::string ToRows(const SlotGrid& grid) {
  std::string rows;
  for (int g = 0; g < kCells; ++g) {
    rows.push_back(static_cast<char>('0' + grid[kGridToSlot[static_cast<std::size_t>(g)]]));
  }
  return rows;
}

// Whether `rows` is a valid complete grid (every row, column and box all nine digits) that keeps
// every digit of `puzzle`.
::testing::AssertionResult CompletesPuzzle(const std::string& rows, std::string_view puzzle) {
  for (int line = 0; line < 9; ++line) {
    unsigned row = 0;
    unsigned column = 0;
    unsigned box = 0;
    for (int k = 0; k < 9; ++k) {
      const auto at = [&rows](int r, int c) {
        return rows[static_cast<std::size_t>(r) * 9 + static_cast<std::size_t>(c)];
      };
      row |= 1u << (at(line, k) - '0');
      column |= 1u << (at(k, line) - '0');
      box |= 1u << (at(3 * (line / 3) + k / 3, 3 * (line % 3) + k % 3) - '0');
    }
    if (row != 0x3FEu || column != 0x3FEu || box != 0x3FEu) {
      return ::testing::AssertionFailure() << rows << " is not a valid grid (line " << line << ")";
    }
  }
  for (std::size_t g = 0; g < puzzle.size(); ++g) {
    if (puzzle[g] != '.' && puzzle[g] != rows[g]) {
      return ::testing::AssertionFailure() << rows << " changes the digit at " << g;
    }
  }
  return ::testing::AssertionSuccess();
}

constexpr std::string_view kEmpty =
    ".................................................................................";

struct CompletionCase {
  const char* name;
  std::string_view grid;
  bool completable;
  // For a puzzle with one solution: that solution, which the completion must be.
  std::string_view only = {};
};

const CompletionCase kCompletionCases[] = {
    {"Empty", kEmpty, true},
    {"Builtin1", grids::kBuiltinPuzzles[0], true, grids::kBuiltinSolutions[0]},
    {"Builtin5", grids::kBuiltinPuzzles[4], true, grids::kBuiltinSolutions[4]},
    {"Solved", grids::kBuiltinSolutions[1], true, grids::kBuiltinSolutions[1]},
    // 17 givens, one solution (checked with qqwing).
    {"SeventeenGivens",
     ".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6...", true,
     "693784512487512936125963874932651487568247391741398625319475268856129743274836159"},
    // A repeated digit among the filled cells: in a row across boxes 4 and 5, in a column, in a
    // box.
    {"RowRepeat",
     "...........................1..1..................................................", false},
    {"ColumnRepeat",
     "....7.......................................................................7....", false},
    {"BoxRepeat",
     "3.........3......................................................................", false},
    // One given of a one-solution puzzle changed to a digit that none of its row, column or box
    // holds: no repeat anywhere, yet no grid (checked with qqwing).
    {"HiddenContradiction",
     "..8.96.4.9..8..........4..1..9......61...3.5.7.56...3....1.8......35...74....9..5", false},
    // The first cell sees 1..8 in its row and 9 in its column: no candidate left.
    {"CellWithoutCandidate",
     ".12345678..................9.....................................................", false},
    // Row 1 misses 1 and 2, and both open cells see a 1 in their columns: no place for the 1.
    {"DigitWithoutPlace",
     "..3456789..................1...........................1.........................", false},
    // Boxes 8 and 9 hold 2, 3 and 8, so row 9 must take all three in box 7, where its 5 leaves two
    // cells: no grid. Only the row shows it; a search that branched on cells alone ran for
    // seconds before it got there.
    {"ThreeDigitsTwoCells",
     "9..4....7...........7.....................................23.8.....8.3.2..5......", false},
    // The same, with givens that leave cells of two candidates elsewhere to branch on first.
    {"ThreeDigitsTwoCellsBehindPairs",
     "9..4....7...........7..........5...1...23.......8.........23.8.....8.3.2..5......", false},
    // Box 7 must take 2, 3 and 8 in row 9, whose middle cell sees all three in its column: three
    // digits for two cells, though the segment has three open ones. The check that counted open
    // cells took 0.15 s to refute this grid.
    {"ThreeDigitsTwoHostsOfThreeOpenCells",
     "935......4267.5...781..........4...........5..............23.8.5...8.3.2.........", false},
    // 15 givens and many grids, which a search without locked candidates reached only after
    // refuting large subtrees.
    {"SparseLockedCandidates",
     "9..........2...7..............4..............1..............572.7....3.8.........", true},
    // A value that is no digit.
    {"NotADigit",
     "x................................................................................", false},
};

void PrintTo(const CompletionCase& c, std::ostream* os) {
  *os << c.name;
}

class CompletionTest : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(CompletionTest, AnswerAndCompletion) {
  const CompletionCase& c = GetParam();
  const SlotGrid grid = FromRows(c.grid);
  SlotGrid untouched{};
  untouched.fill(7);
  SlotGrid completion = untouched;
  EXPECT_EQ(Completable(grid, &completion), c.completable);
  EXPECT_EQ(Completable(grid), c.completable);
  if (!c.completable) {
    EXPECT_EQ(completion, untouched);
    return;
  }
  const std::string rows = ToRows(completion);
  EXPECT_TRUE(CompletesPuzzle(rows, c.grid));
  if (!c.only.empty()) {
    EXPECT_EQ(rows, c.only);
  }
}

INSTANTIATE_TEST_SUITE_P(Completion, CompletionTest, ::testing::ValuesIn(kCompletionCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A false "no" would make the search skip a solution: any cells kept from a valid grid must be
// completable, whatever their number, and the completion must keep them.
TEST(Completion, CellsKeptFromAValidGridAreAlwaysCompletable) {
  std::mt19937 random(20261213);
  for (const std::string_view solution : grids::kBuiltinSolutions) {
    for (int kept = 8; kept <= 40; ++kept) {
      std::string puzzle(81, '.');
      for (int n = 0; n < kept; ++n) {
        const auto g = static_cast<std::size_t>(random() % 81);
        puzzle[g] = solution[g];
      }
      SlotGrid completion{};
      ASSERT_TRUE(Completable(FromRows(puzzle), &completion)) << puzzle;
      EXPECT_TRUE(CompletesPuzzle(ToRows(completion), puzzle));
    }
  }
}

// The grid with its box 1 blanks at the ascending fill, as box preparation leaves them; false when
// box 1 repeats a digit.
bool FillBoxOne(SlotGrid& grid) {
  unsigned used = 0;
  for (int i = 0; i <= 8; ++i) {
    const unsigned bit = 1u << grid[static_cast<std::size_t>(i)];
    if (grid[static_cast<std::size_t>(i)] != 0 && (used & bit) != 0) return false;
    used |= bit;
  }
  std::uint8_t next = 1;
  for (int i = 0; i <= 8; ++i) {
    if (grid[static_cast<std::size_t>(i)] != 0) continue;
    while ((used & (1u << next)) != 0) ++next;
    grid[static_cast<std::size_t>(i)] = next++;
  }
  return true;
}

// Counted up to two against the reference check, on the grids of bench/puzzles/adversarial.txt
// as the search hands them over: the grid itself, box 1 at its ascending fill, and boxes 1..k
// (k = 1, 4, 8) taken from the cells Solve ends with. Every third grid as it stands is also
// checked for a second grid when one is counted.
TEST(CompletionAgainstReference, AdversarialGrids) {
  std::ifstream file(QUORVEL_PUZZLE_DIR "/adversarial.txt");
  std::string line;
  int grids = 0;
  for (int number = 1; std::getline(file, line); ++number) {
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    const std::size_t second = line.find('\t', tab + 1);
    ASSERT_NE(second, std::string::npos) << "line " << number;
    SCOPED_TRACE("line " + std::to_string(number));
    const SlotGrid grid = FromRows(line.substr(0, tab));
    std::vector<std::pair<const char*, SlotGrid>> variants{{"as it stands", grid}};
    if (SlotGrid filled = grid; FillBoxOne(filled)) variants.emplace_back("box 1 filled", filled);
    if (line.substr(tab + 1, second - tab - 1) == "Solution Found") {
      const SlotGrid solved = FromRows(line.substr(second + 1));
      for (const int boxes : {1, 4, 8}) {
        SlotGrid fixed = grid;
        std::copy_n(solved.begin(), 9 * boxes, fixed.begin());
        variants.emplace_back("boxes from the solution", fixed);
      }
    }
    for (const auto& [name, v] : variants) {
      SlotGrid found{};
      const int count = CountCompletions(v, 2, &found);
      ASSERT_EQ(count != 0, reference::ReferenceCompletable(v)) << name;
      if (count == 0) continue;
      EXPECT_TRUE(reference::CompletesGrid(found, v)) << name;
      if (count == 2) {
        EXPECT_EQ(reference::AnotherCompletion(v, found), true) << name;
      } else if (grids % 3 == 0 && &v == &variants.front().second) {
        EXPECT_EQ(reference::AnotherCompletion(v, found), false) << name;
      }
    }
    ++grids;
  }
  EXPECT_GE(grids, 1000);
}

// The grid read with its rows as columns.
std::string Transposed(std::string_view rows) {
  std::string columns(81, '.');
  for (std::size_t g = 0; g < columns.size(); ++g) columns[g % 9 * 9 + g / 9] = rows[g];
  return columns;
}

// A grid and its transpose have the same completions, but the check meets the transpose's in
// another order and branches on other units (a digit's two places in a row become two in a
// column). Counted up to 1000 on the adversarial grids with their first given taken out (so that
// most have several completions, and a branch that loses or repeats part of the grids shows), the
// two counts agree, and a single completion is the transpose of the other's.
TEST(CompletionCounts, AgreeOnTheTransposedGrid) {
  std::ifstream file(QUORVEL_PUZZLE_DIR "/adversarial.txt");
  std::string line;
  int several = 0;
  for (int number = 1; std::getline(file, line); ++number) {
    if (line.empty() || line.front() == '#') continue;
    SCOPED_TRACE("line " + std::to_string(number));
    std::string puzzle = line.substr(0, 81);
    const std::size_t given = puzzle.find_first_not_of('.');
    ASSERT_NE(given, std::string::npos);
    puzzle[given] = '.';
    SlotGrid completion{};
    SlotGrid transposedCompletion{};
    const int count = CountCompletions(FromRows(puzzle), 1000, &completion);
    ASSERT_EQ(CountCompletions(FromRows(Transposed(puzzle)), 1000, &transposedCompletion), count);
    if (count == 1) {
      EXPECT_EQ(ToRows(transposedCompletion), Transposed(ToRows(completion)));
    } else if (count > 1) {
      ++several;
    }
  }
  EXPECT_GE(several, 500);
}

}  // namespace
}  // namespace quorvel
