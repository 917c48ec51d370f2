// SPDX-License-Identifier: MIT
// The search against a plain transcription of the procedures it implements: box preparation, the
// whole-grid test with its digit counts, the neighbour test with its six conditions and the
// permutation search, on bare records with no window. The exhaustive Solve command must end with
// the same answer, after the same number of arrangements, showing the same grid.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/box_record.h"
#include "board/geometry.h"
#include "solver/solve.h"
#include "support/grids.h"
#include "support/memory_window_system.h"
#include "ui/frm_main.h"

namespace quorvel {
namespace {

// Where cell (k, i) stands in a grid-row-order text.
std::size_t GridAt(int k, int i) {
  return static_cast<std::size_t>(kSlotToGrid[static_cast<std::size_t>(CellSlot(k, i))]);
}

class ReferenceSearch {
 public:
  // Prepares the boxes from a grid whose boxes hold no repeated digit.
  explicit ReferenceSearch(std::string_view grid) {
    for (int k = 1; k <= 9; ++k) {
      BoxRecord& r = Box(k);
      for (int i = 0; i <= 8; ++i) {
        const char c = grid[GridAt(k, i)];
        if (c == '.') continue;
        r.Given(i) = static_cast<std::int16_t>(c - '0');
        r.Used(c - '0') = 1;
        ++r.MissingCount;
      }
      r.MissingCount = static_cast<std::int16_t>(9 - r.MissingCount);
      int slot = 1;
      for (int d = 1; d <= 9; ++d) {
        if (r.Used(d) == 0) r.MissingDigits(slot++) = static_cast<std::int16_t>(d);
      }
      slot = 1;
      for (int i = 0; i <= 8; ++i)
        r.Current(i) = r.Given(i) != 0 ? r.Given(i) : r.MissingDigits(slot++);
    }
  }

  // The Solve command from the first whole-grid test on.
  void Run() {
    CheckSolution();
    if (!solved) SolveBox(1);
  }

  // The grid the cells show afterwards: the records after a solution, the givens otherwise.
  std::string Shown() const {
    std::string out(81, '.');
    for (int k = 1; k <= 9; ++k) {
      for (int i = 0; i <= 8; ++i) {
        const BoxRecord& r = boxes[static_cast<std::size_t>(k - 1)];
        const std::int16_t d = solved ? r.Current(i) : r.Given(i);
        if (d != 0) out[GridAt(k, i)] = static_cast<char>('0' + d);
      }
    }
    return out;
  }

  bool solved = false;
  std::uint64_t arrangements = 0;

 private:
  BoxRecord& Box(int k) { return boxes[static_cast<std::size_t>(k - 1)]; }

  // Counts digits along the three lines (rows: index step 1 from 3*line; columns: step 3 from
  // line), stopping at the first index after which a digit is counted twice.
  static bool LinesValid(const BoxRecord& a, const BoxRecord& b, const BoxRecord& c, bool rows) {
    bool valid = true;
    for (int line = 0; line < 3; ++line) {
      std::array<int, 10> count{};
      for (int n = 0; n < 3 && valid; ++n) {
        const int i = rows ? 3 * line + n : line + 3 * n;
        ++count[static_cast<std::size_t>(a.Current(i))];
        ++count[static_cast<std::size_t>(b.Current(i))];
        ++count[static_cast<std::size_t>(c.Current(i))];
        for (int d = 1; d <= 9; ++d) {
          if (count[static_cast<std::size_t>(d)] > 1) valid = false;
        }
      }
      if (!valid) return false;
    }
    return true;
  }

  void CheckSolution() {
    // All three bands are always counted, then all three stacks.
    const bool band1 = LinesValid(Box(1), Box(2), Box(3), true);
    const bool band2 = LinesValid(Box(4), Box(5), Box(6), true);
    const bool band3 = LinesValid(Box(7), Box(8), Box(9), true);
    if (!(band1 && band2 && band3)) return;
    const bool stack1 = LinesValid(Box(1), Box(4), Box(7), false);
    const bool stack2 = LinesValid(Box(2), Box(5), Box(8), false);
    const bool stack3 = LinesValid(Box(3), Box(6), Box(9), false);
    if (stack1 && stack2 && stack3) solved = true;
  }

  static bool Fits(const BoxRecord& box, const BoxRecord& first, const BoxRecord& second,
                   int position, bool rows) {
    for (int line = 0; line < 3; ++line) {
      const auto at = [&](int n) { return rows ? 3 * line + n : line + 3 * n; };
      std::array<int, 10> count{};
      for (int n = 0; n < 3; ++n) {
        ++count[static_cast<std::size_t>(box.Current(at(n)))];
        ++count[static_cast<std::size_t>(first.Current(at(n)))];
        ++count[static_cast<std::size_t>(second.Current(at(n)))];
      }
      for (int n = 0; n < 3; ++n) {
        const std::int16_t d = box.Current(at(n));
        if (count[static_cast<std::size_t>(d)] <= 1) continue;
        for (int m = 0; m < 3; ++m) {
          const int j = at(m);
          if ((position == 1 && first.Given(j) == d) || (position == 1 && second.Given(j) == d) ||
              (position == 2 && first.Current(j) == d) || (position == 2 && second.Given(j) == d) ||
              (position == 3 && first.Current(j) == d) ||
              (position == 3 && second.Current(j) == d)) {
            return false;
          }
        }
      }
    }
    return true;
  }

  bool BoxFits(int n) {
    static constexpr std::array<std::array<int, 6>, 9> kTable{{{2, 3, 1, 4, 7, 1},
                                                               {1, 3, 2, 5, 8, 1},
                                                               {2, 1, 3, 6, 9, 1},
                                                               {5, 6, 1, 1, 7, 2},
                                                               {4, 6, 2, 2, 8, 2},
                                                               {4, 5, 3, 3, 9, 2},
                                                               {8, 9, 1, 1, 4, 3},
                                                               {7, 9, 2, 2, 5, 3},
                                                               {7, 8, 3, 3, 6, 3}}};
    const auto& t = kTable[static_cast<std::size_t>(n - 1)];
    const bool rows = Fits(Box(n), Box(t[0]), Box(t[1]), t[2], true);
    const bool columns = Fits(Box(n), Box(t[3]), Box(t[4]), t[5], false);
    return rows && columns;
  }

  void SolveBox(int n) {
    if (solved || n < 1 || n > 9) return;
    std::vector<std::int16_t> work(1);  // WorkList(1..MissingCount); element 0 unused
    for (int s = 1; s <= Box(n).MissingCount; ++s) work.push_back(Box(n).MissingDigits(s));
    Permute(work, Box(n).MissingCount, n);
  }

  void Permute(std::vector<std::int16_t>& work, int k, int n) {
    if (solved) return;
    if (k <= 1) {
      TryArrangement(work, n);
      return;
    }
    for (int i = 1; i <= k; ++i) {
      std::swap(work[static_cast<std::size_t>(i)], work[static_cast<std::size_t>(k)]);
      Permute(work, k - 1, n);
      std::swap(work[static_cast<std::size_t>(k)], work[static_cast<std::size_t>(i)]);
    }
  }

  void TryArrangement(const std::vector<std::int16_t>& work, int n) {
    ++arrangements;
    BoxRecord& r = Box(n);
    std::size_t p = 1;
    for (int i = 0; i <= 8; ++i) r.Current(i) = r.Given(i) == 0 ? work[p++] : r.Given(i);
    CheckSolution();
    if (solved) return;
    if (BoxFits(n) && n < 9) SolveBox(n + 1);
  }

  std::array<BoxRecord, 9> boxes{};
};

struct ReferenceCase {
  const char* name;
  std::string grid;
};
void PrintTo(const ReferenceCase& c, std::ostream* os) {
  *os << c.name;
}
class SearchReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(SearchReferenceTest, SameAnswerArrangementsAndGrid) {
  ReferenceSearch reference(GetParam().grid);
  reference.Run();

  MemoryWindowSystem ws;
  frmMain form(ws);
  form.Form_Load();
  // The reference has no completion check.
  form.solveOptions().checkBudget = SolveOptions::kExhaustive;
  grids::Enter(ws, GetParam().grid);
  form.cmdSolve_Click();

  EXPECT_EQ(ws.LabelText(Label::lblAnswer), reference.solved ? "Solution Found" : "No Solution");
  EXPECT_EQ(form.lastSolve().arrangements, reference.arrangements);
  EXPECT_EQ(grids::Read(ws), reference.Shown());
}

// Built-in puzzle 4 with a 9 in box 1 at index 4, in the grid row of box 2's given 9.
std::string Builtin4WithNine() {
  std::string grid(grids::kBuiltinPuzzles[3]);
  grid[9 * 1 + 1] = '9';
  return grid;
}

// Solution 1 with the first two rows of box 1 exchanged: every box is whole, two rows are not.
std::string SolutionWithRowClash() {
  std::string grid(grids::kBuiltinSolutions[0]);
  for (std::size_t col = 0; col < 3; ++col) std::swap(grid[col], grid[9 + col]);
  return grid;
}

// Built-in puzzles; qqwing puzzles with four more givens blanked, each of which then has several
// solutions, the first in this search's order differing from the puzzle's own; and grids without
// a solution.
const ReferenceCase kReferenceCases[] = {
    {"Builtin1", std::string(grids::kBuiltinPuzzles[0])},
    {"Builtin3", std::string(grids::kBuiltinPuzzles[2])},
    {"Builtin5", std::string(grids::kBuiltinPuzzles[4])},
    {"SeveralA",
     ".5.......3.1....7........94..7.....683.7.4....19....5....4..96814.........5......"},
    {"SeveralB",
     ".5.6...1.3.1....7.........4..7.....683...4....19....5....4..96814.........5......"},
    {"SeveralC",
     ".5..9..1...1....7........94........683.7.4....19....5....4..96814.........5......"},
    {"SeveralD",
     ".5..9....3.1....7........94..7.....683...4....19.8.......4..96814.........5......"},
    {"NoSolutionBuiltin4Nine", Builtin4WithNine()},
    {"NoSolutionFullGrid", SolutionWithRowClash()},
};
INSTANTIATE_TEST_SUITE_P(Search, SearchReferenceTest, ::testing::ValuesIn(kReferenceCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quorvel
