// SPDX-License-Identifier: MIT
// The chaining finders: a cycle made by hand, a grid where no chaining finder may fire, exact
// ratings of rated puzzles whose hardest steps are chains, and soundness on a sample of the rated
// files (every placement the solution's digit, every elimination not; each finder's steps sound
// at every chaining position of the paths).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "logic/chain_search.h"
#include "logic/chaining.h"
#include "logic/finder.h"
#include "logic/logic.h"

namespace {

using namespace quorvel::logic;
using quorvel::Grid;

Grid Parse(const std::string& text) {
  Grid g{};
  for (std::size_t i = 0; i < g.size() && i < text.size(); ++i) {
    const char ch = text[i];
    g[i] = static_cast<std::uint8_t>(ch >= '1' && ch <= '9' ? ch - '0' : 0);
  }
  return g;
}

int Cell(int row, int column) {
  return 9 * (row - 1) + column - 1;
}

TEST(ChainingFinders, XCycleOnTwoConjugateColumns) {
  // 1 only in rows 1 and 5 of columns 1 and 5: the cycle r1c1-r1c5-r5c5-r5c1 takes 1 from the
  // rest of rows 1 and 5.
  Candidates c;
  for (int row = 1; row <= 9; ++row) {
    if (row == 1 || row == 5) continue;
    c.Eliminate(Cell(row, 1), 1);
    c.Eliminate(Cell(row, 5), 1);
  }
  std::vector<Step> steps;
  FindCycleAndForcingChains(c, FindMode::First, steps);
  ASSERT_EQ(steps.size(), 1u);
  const Step& s = steps.front();
  EXPECT_EQ(s.technique, Technique::BidirectionalXCycle);
  EXPECT_EQ(s.difficulty, 65);
  std::vector<Move> expected;
  for (const int row : {1, 5}) {
    for (int column = 1; column <= 9; ++column) {
      if (column != 1 && column != 5) {
        expected.push_back({static_cast<std::uint8_t>(Cell(row, column)), 1});
      }
    }
  }
  std::sort(expected.begin(), expected.end(),
            [](const Move& a, const Move& b) { return a.cell < b.cell; });
  EXPECT_EQ(s.eliminations, expected);
  EXPECT_TRUE(s.placements.empty());
  ASSERT_EQ(s.links.size(), 4u);
  EXPECT_NE(ChainSentence(s).find("If r1c1 is 1"), std::string::npos) << ChainSentence(s);
}

TEST(ChainingFinders, NoneFireWithoutLinks) {
  // An empty grid: no unit has a digit in two places only, no cell two candidates.
  const Candidates c;
  const Finder finders[] = {FindCycleAndForcingChains, FindNishioChains, FindMultipleChains,
                            FindDynamicChains, FindDynamicPlusChains};
  for (const Finder find : finders) {
    std::vector<Step> steps;
    find(c, FindMode::All, steps);
    EXPECT_TRUE(steps.empty());
  }
}

// Its path comes to a position where no chaining finder below the "(+)" level has a step.
constexpr const char* kNeedsPlus =
    "7.8...3.....6.1...5.........4.....263...8.......1...9..9.2....4....7.5...........";

struct Rated {
  const char* puzzle;
  Rating rating;  // Sudoku Explainer's
};

// Puzzles of the public top1465 collection whose hardest steps are a forcing X-chain (6.6), a
// forcing chain (7.1), a Nishio or cell chain (7.6), region chains (8.3), dynamic chains (8.9),
// dynamic chains of 9.0, and dynamic chains of 9.6 whose path later needs the "(+)" level.
constexpr Rated kRated[] = {
    {".397.4....71............6.....3.5.4.8...2.........69...165...9.....4..6.2....8...",
     {66, 34, 26}},
    {"........5.4.....7..761.43...85.6...........51.6.2.......2.....9...4.8.....37...1.",
     {71, 12, 12}},
    {"....75....1..2.....4...3...5.....3.2...8...1.......6.....1..48.2........7........",
     {76, 12, 12}},
    {"......41.9..3.....3...2.....48..7..........62.1.......5..2....6.7....8......9....",
     {83, 12, 12}},
    {".6.5.1.9.1...9..539....7....4.8...7.......5.8.817.5.3.....5.2............76..8...",
     {89, 12, 12}},
    {"4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........",
     {90, 12, 12}},
    {kNeedsPlus, {96, 12, 12}},
};

// Every placement of the steps is the solution's digit, every elimination is not.
void ExpectSound(const std::vector<Step>& steps, const Grid& solution, const std::string& what) {
  for (const Step& s : steps) {
    for (const Move& m : s.placements) {
      EXPECT_EQ(solution[m.cell], m.digit) << what << ": " << Sentence(s);
    }
    for (const Move& m : s.eliminations) {
      EXPECT_NE(solution[m.cell], m.digit) << what << ": " << Sentence(s);
    }
  }
}

// Rates the puzzle and checks each chaining step of its path, and every step each chaining finder
// reports at that position, against the solution; the path's step must be the finder's first.
void CheckPath(const std::string& puzzle) {
  const RateOutcome out = Rate(Parse(puzzle));
  ASSERT_EQ(out.status, RateStatus::Rated) << puzzle << ": " << out.reason;
  Candidates c(Parse(puzzle));
  for (const Step& step : out.path) {
    ExpectSound({step}, out.solution, puzzle);
    if (IsChaining(step.technique)) {
      for (const FinderEntry& entry : Finders()) {
        if (!IsChaining(entry.technique)) continue;
        std::vector<Step> all;
        entry.find(c, FindMode::All, all);
        ExpectSound(all, out.solution, puzzle);
        if (!all.empty() && all.front().technique == step.technique &&
            all.front().difficulty == step.difficulty) {
          EXPECT_EQ(all.front().placements, step.placements) << puzzle;
          EXPECT_EQ(all.front().eliminations, step.eliminations) << puzzle;
          break;
        }
      }
    }
    Apply(c, step);
  }
}

TEST(ChainingFinders, RatesAsSudokuExplainer) {
  for (const Rated& r : kRated) {
    const RateOutcome out = Rate(Parse(r.puzzle));
    ASSERT_EQ(out.status, RateStatus::Rated) << r.puzzle;
    EXPECT_EQ(out.rating, r.rating) << r.puzzle << " rated " << FormatRating(out.rating);
    for (const Step& s : out.path) {
      if (!IsChaining(s.technique)) continue;
      EXPECT_FALSE(s.links.empty()) << r.puzzle;
      for (const Link& l : s.links) {
        EXPECT_LT(l.parent, static_cast<int>(s.links.size()));
      }
    }
  }
}

TEST(ChainingFinders, SoundOnTheRatedPaths) {
  for (const Rated& r : kRated) CheckPath(r.puzzle);
}

// At the first chaining position of each rated path, the finders run one after another on one
// cache of the position's implications and graphs (as the path driver runs them) report exactly
// the steps each reports on its own, in both modes.
TEST(ChainingFinders, ASharedPositionCacheChangesNoStep) {
  const Finder finders[] = {FindCycleAndForcingChains, FindNishioChains, FindMultipleChains,
                            FindDynamicChains, FindDynamicPlusChains};
  for (const Rated& r : kRated) {
    SCOPED_TRACE(r.puzzle);
    const RateOutcome out = Rate(Parse(r.puzzle));
    Candidates c(Parse(r.puzzle));
    std::size_t i = 0;
    while (i < out.path.size() && !IsChaining(out.path[i].technique)) Apply(c, out.path[i++]);
    ASSERT_LT(i, out.path.size());
    chain::PositionCache cache(c);
    for (const FindMode mode : {FindMode::First, FindMode::All}) {
      for (const Finder find : finders) {
        const CachedFinder cached = CachedFinderOf(find);
        ASSERT_NE(cached, nullptr);
        std::vector<Step> alone;
        find(c, mode, alone);
        std::vector<Step> shared;
        cached(cache, mode, shared);
        EXPECT_EQ(shared, alone);
      }
    }
  }
  EXPECT_EQ(CachedFinderOf(FindXWings), nullptr);
}

// The position of kNeedsPlus's path before its first "(+)" step, and that step.
struct PlusPosition {
  Candidates candidates;
  Step step;
  Grid solution;
};

PlusPosition FirstPlusPosition() {
  const RateOutcome out = Rate(Parse(kNeedsPlus));
  PlusPosition p{Candidates(Parse(kNeedsPlus)), {}, out.solution};
  for (const Step& s : out.path) {
    if (s.variant == 1) {
      p.step = s;
      break;
    }
    Apply(p.candidates, s);
  }
  return p;
}

TEST(ChainingFinders, PlusLevelAppliesTheBasicTechniquesInsideTheChain) {
  const PlusPosition p = FirstPlusPosition();
  ASSERT_EQ(p.step.variant, 1) << "the path has no (+) step";
  std::vector<Step> plain;
  FindDynamicChains(p.candidates, FindMode::All, plain);
  EXPECT_TRUE(plain.empty()) << Sentence(plain.front());
  std::vector<Step> plus;
  FindDynamicPlusChains(p.candidates, FindMode::All, plus);
  ASSERT_FALSE(plus.empty());
  ExpectSound(plus, p.solution, "(+)");
  EXPECT_EQ(plus.front(), p.step);
  EXPECT_EQ(p.step.difficulty, 93);
  EXPECT_EQ(StepName(p.step), "Dynamic Region Forcing Chains (+)");
  // A search without the nested levels keeps the (+) level.
  const RateOutcome shallow = Rate(Parse(kNeedsPlus), SearchDepth{0});
  EXPECT_EQ(shallow.status, RateStatus::Rated);
  EXPECT_EQ(shallow.rating, (Rating{96, 12, 12}));
}

// The nested levels at the same position, with Sudoku Explainer's rating of each one's easiest
// step there (the (+) step's, 0.5 harder a level); the fourth level, which runs the first inside
// every step of its search, takes too long for the sanitizers.
struct NestedCase {
  Finder find;
  int variant;
};
constexpr NestedCase kNested[] = {
    {FindNestedChains1, 2},
    {FindNestedChains2, 3},
    {FindNestedChains3, 4},
};

TEST(ChainingFinders, NestedLevelsRunAChainingFinderInsideTheChain) {
  const PlusPosition p = FirstPlusPosition();
  std::vector<Step> plus;
  FindDynamicPlusChains(p.candidates, FindMode::All, plus);
  for (const NestedCase& t : kNested) {
    SCOPED_TRACE(t.variant);
    std::vector<Step> nested;
    t.find(p.candidates, FindMode::All, nested);
    ExpectSound(nested, p.solution, "nested");
    ASSERT_FALSE(nested.empty());
    EXPECT_EQ(nested.front().eliminations, p.step.eliminations);
    EXPECT_EQ(nested.front().difficulty, p.step.difficulty + 5 * (t.variant - 1));
    // The chaining finder inside finds steps the (+) level has not.
    int added = 0;
    for (const Step& s : nested) {
      EXPECT_EQ(s.variant, t.variant);
      const bool inPlus = std::any_of(plus.begin(), plus.end(), [&](const Step& q) {
        return q.placements == s.placements && q.eliminations == s.eliminations;
      });
      if (!inPlus) ++added;
    }
    EXPECT_GT(added, 0);
  }
}

TEST(ChainingFinders, SoundOnRatedFiles) {
  const std::string dir = std::string(QUORVEL_SHARED_RATINGS_DIR) + "/";
  std::ifstream in(dir + "top1465-half.txt");
  if (!in) GTEST_SKIP() << "no rated files at " << dir;
  std::string line;
  int n = 0;
  // Every 60th puzzle: a sample across the file's range of ratings.
  while (std::getline(in, line)) {
    if (line.size() < 81 || n++ % 60 != 0) continue;
    CheckPath(line.substr(0, 81));
  }
}

}  // namespace
