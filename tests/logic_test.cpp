// SPDX-License-Identifier: MIT
// The logic engine: each finder on a position written for it (and one where it must not fire),
// broken puzzles, ratings of puzzles Sudoku Explainer rated, and every step's soundness over the
// puzzle files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/finder.h"
#include "logic/logic.h"

namespace quorvel::logic {
namespace {

// Only the characters 1 to 9 write a digit. A dot, a 0 or any other character leaves its cell 0,
// so the tables and puzzle files may mark an empty cell either way. Text shorter than the grid
// leaves the remaining cells empty, and characters past the last cell are ignored, so a caller
// that needs exactly 81 cells has to check the length itself.
Grid ParseGrid(std::string_view text) {
  Grid grid{};
  for (std::size_t i = 0; i < grid.size() && i < text.size(); ++i) {
    if (text[i] >= '1' && text[i] <= '9') grid[i] = static_cast<std::uint8_t>(text[i] - '0');
  }
  return grid;
}

// The digits are read at fixed places: "r4c6" gives 9 * 3 + 5 = 32. The text needs at least four
// characters with 1 to 9 at those two places. Whatever follows is ignored, which lets Position
// pass a whole token or the rest of a cell list.
int ParseCell(std::string_view text) {  // "r4c6"
  return 9 * (text[1] - '1') + (text[3] - '1');
}

// A position: the candidates the givens leave, then the marks of `marks` taken away. Tokens:
// "r1c2=12" leaves r1c2 only 1 and 2; "5@b1:r2c2,r3c3" leaves 5 in box 1 only in those cells
// (scopes b1..b9, r1..r9, c1..c9 and * for the whole grid).
Candidates Position(std::string_view givens, std::string_view marks) {
  // The tokens below only take candidates away, so their effects add up and their order does not
  // matter. No token can bring back a candidate that the givens or another token removed.
  Candidates c(ParseGrid(givens));
  std::size_t pos = 0;
  while (pos < marks.size()) {
    // The last token has no space after it, so it ends with the text; pos then becomes one more
    // than the size, which ends the loop. Two spaces in a row give an empty token, skipped below
    // before its first character is read.
    std::size_t end = marks.find(' ', pos);
    if (end == std::string_view::npos) end = marks.size();
    const std::string_view token = marks.substr(pos, end - pos);
    pos = end + 1;
    if (token.empty()) continue;
    // The first character decides the kind: a cell token starts with r, a digit token with its
    // digit. The r of a row scope, as in "1@r1:r1c1,r1c5", comes after the @ and so cannot be
    // mistaken for a cell token.
    if (token[0] == 'r') {
      const int cell = ParseCell(token);
      DigitSet keep = 0;
      // The kept digits start after the five characters of "r1c2=". For "r1c2=12" the set holds 1
      // and 2, and the loop below eliminates 3 to 9 from r1c2.
      for (const char ch : token.substr(5)) keep = static_cast<DigitSet>(keep | DigitBit(ch - '0'));
      for (int d = 1; d <= 9; ++d) {
        if ((keep & DigitBit(d)) == 0) c.Eliminate(cell, d);
      }
      continue;
    }
    const int digit = token[0] - '0';
    // In "5@b1:r2c2,r3c3" the colon is at 4, so the scope is the two characters from 2, "b1". In
    // "1@*:r1c1" it is at 3, which leaves "*" alone.
    const std::size_t colon = token.find(':');
    const std::string_view scope = token.substr(2, colon - 2);
    CellSet area;
    if (scope == "*") {
      for (int cell = 0; cell < kCells; ++cell) area.Add(cell);
    } else {
      // Units are numbered from 0 within their kind, so b1 gives index 0. Any scope letter other
      // than b and r is taken as a column.
      const int index = scope[1] - '1';
      const int unit = scope[0] == 'b'   ? BoxUnit(index)
                       : scope[0] == 'r' ? RowUnit(index)
                                         : ColumnUnit(index);
      // This is a copy of the unit's set, which the loops below may empty without touching the
      // table.
      area = kUnitSets[static_cast<std::size_t>(unit)];
    }
    std::string_view cells = token.substr(colon + 1);
    // The listed cells leave the area first; the digit is then eliminated from what is left.
    // "5@b1:r2c2,r3c3" shrinks the nine cells of box 1 to seven, and those lose 5. Each cell takes
    // four characters and a comma, but the last has no comma, so the step is capped at what
    // remains: remove_prefix must not go past the end of the view.
    while (!cells.empty()) {
      area.Remove(ParseCell(cells));
      cells.remove_prefix(std::min<std::size_t>(5, cells.size()));
    }
    while (!area.Empty()) c.Eliminate(area.PopFirst(), digit);
  }
  return c;
}

// With no givens, a case's marks alone shape its position.
constexpr std::string_view kEmpty =
    ".................................................................................";

// One row of the finder table. Where moves is empty the test looks only at whether the finder
// stayed silent, so technique, difficulty and variant are not compared in such a row.
struct FinderCase {
  // It becomes part of the test's name once each character other than a letter or digit is turned
  // into an underscore, so two names must still differ after that.
  const char* name;
  Finder finder;
  std::string_view givens;
  const char* marks;
  // The text is compared whole with what Moves writes, so it must list all moves of the step, in
  // the same order and spacing.
  const char* moves;  // of the first step; "" where the finder must find nothing
  Technique technique;
  // In tenths, as FormatRating shows them: 45 stands for 4.5.
  int difficulty;
  // The type of a unique rectangle (1, 2 or 4 in the table), and 0 for the other techniques here.
  int variant;
};

// Row 1 of the full-house grids.
constexpr std::string_view kRowLeft =
    "12345678.........................................................................";
// Two cells of the row are open, r1c8 and r1c9, so neither is the last one left.
constexpr std::string_view kRowLeftTwo =
    "1234567..........................................................................";
// The 3 stands at r9c3. In the direct claiming case the marks take 3 from columns 1 and 2 of box
// 7; without this given, the box would have only column 3 left for it, and that would be a
// pointing pattern of its own, leaving r5c2 as the place in box 4.
constexpr std::string_view kThreeInBox7 =
    "..........................................................................3......";

// The marks build the smallest pattern that shows the technique. In the xy-wing case r1c1 is 1 or
// 2: with 1, r1c5 must be 3; with 2, r5c1 must be 3; r5c5 sees both and loses 3. Making r5c1 hold
// 2 and 4 breaks it, as the case after it checks. In the aligned pair case, 1 in r1c1 leaves r1c2
// either 2, which empties r1c5, or 3, which empties r2c2, so 1 goes; the same holds with r1c1 and
// r1c2 exchanged.
const FinderCase kFinderCases[] = {
    {"full house", FindFullHouses, kRowLeft, "", "r1c9=9", Technique::FullHouse, 10, 0},
    {"no full house", FindFullHouses, kRowLeftTwo, "", "", Technique::FullHouse, 0, 0},
    {"hidden single in a box", FindHiddenSingles, kEmpty, "5@b1:r2c2", "r2c2=5",
     Technique::HiddenSingle, 12, 0},
    {"hidden single in a row", FindHiddenSingles, kEmpty, "5@r1:r1c5", "r1c5=5",
     Technique::HiddenSingle, 15, 0},
    {"no hidden single", FindHiddenSingles, kEmpty, "5@b1:r2c2,r3c3", "", Technique::HiddenSingle,
     0, 0},
    {"naked single", FindNakedSingles, kEmpty, "r5c5=7", "r5c5=7", Technique::NakedSingle, 23, 0},
    {"no naked single", FindNakedSingles, kEmpty, "r5c5=78", "", Technique::NakedSingle, 0, 0},
    {"direct pointing", FindDirectLocking, kEmpty, "3@b1:r1c1,r2c1 3@b7:r7c1,r8c2", "r8c2=3",
     Technique::DirectPointing, 17, 0},
    {"no direct pointing", FindDirectLocking, kEmpty, "3@b1:r1c1,r2c1 3@b7:r7c1,r8c2,r9c3", "",
     Technique::DirectPointing, 0, 0},
    {"direct claiming", FindDirectLocking, kThreeInBox7, "3@c1:r1c1,r2c1 3@c2:r3c2,r5c2", "r5c2=3",
     Technique::DirectClaiming, 19, 0},
    {"direct hidden pair", FindDirectHiddenPairs, kEmpty,
     "1@r1:r1c1,r1c5 2@r1:r1c1,r1c5 9@r1:r1c1,r1c5,r1c9", "r1c9=9", Technique::DirectHiddenPair, 20,
     0},
    {"no direct hidden pair", FindDirectHiddenPairs, kEmpty,
     "1@r1:r1c1,r1c5 2@r1:r1c1,r1c5 9@r1:r1c1,r1c5,r1c7,r1c9", "", Technique::DirectHiddenPair, 0,
     0},
    {"direct hidden triple", FindDirectHiddenTriples, kEmpty,
     "1@r1:r1c1,r1c5 2@r1:r1c5,r1c7 3@r1:r1c1,r1c7 9@r1:r1c1,r1c5,r1c7,r1c9", "r1c9=9",
     Technique::DirectHiddenTriple, 25, 0},
    {"pointing", FindLocking, kEmpty, "3@b1:r1c1,r1c2",
     "r1c4<>3 r1c5<>3 r1c6<>3 r1c7<>3 r1c8<>3 r1c9<>3", Technique::Pointing, 26, 0},
    {"no pointing", FindLocking, kEmpty, "3@b1:r1c1,r2c2", "", Technique::Pointing, 0, 0},
    {"claiming", FindLocking, kEmpty, "3@r1:r1c1,r1c2",
     "r2c1<>3 r2c2<>3 r2c3<>3 r3c1<>3 r3c2<>3 r3c3<>3", Technique::Claiming, 28, 0},
    {"naked pair", FindNakedPairs, kEmpty, "r1c1=12 r1c5=12",
     "r1c2<>1 r1c2<>2 r1c3<>1 r1c3<>2 r1c4<>1 r1c4<>2 r1c6<>1 r1c6<>2 r1c7<>1 r1c7<>2 r1c8<>1 "
     "r1c8<>2 r1c9<>1 r1c9<>2",
     Technique::NakedPair, 30, 0},
    {"no naked pair", FindNakedPairs, kEmpty, "r1c1=12 r1c5=13", "", Technique::NakedPair, 0, 0},
    {"x-wing", FindXWings, kEmpty, "4@c1:r2c1,r7c1 4@c5:r2c5,r7c5",
     "r2c2<>4 r2c3<>4 r2c4<>4 r2c6<>4 r2c7<>4 r2c8<>4 r2c9<>4 r7c2<>4 r7c3<>4 r7c4<>4 r7c6<>4 "
     "r7c7<>4 r7c8<>4 r7c9<>4",
     Technique::XWing, 32, 0},
    {"no x-wing", FindXWings, kEmpty, "4@c1:r2c1,r7c1 4@c5:r2c5,r8c5", "", Technique::XWing, 0, 0},
    {"hidden pair", FindHiddenPairs, kEmpty, "1@r1:r1c1,r1c5 2@r1:r1c1,r1c5",
     "r1c1<>3 r1c1<>4 r1c1<>5 r1c1<>6 r1c1<>7 r1c1<>8 r1c1<>9 r1c5<>3 r1c5<>4 r1c5<>5 r1c5<>6 "
     "r1c5<>7 r1c5<>8 r1c5<>9",
     Technique::HiddenPair, 34, 0},
    {"no hidden pair", FindHiddenPairs, kEmpty, "1@r1:r1c1,r1c5 2@r1:r1c1,r1c6", "",
     Technique::HiddenPair, 0, 0},
    {"naked triple", FindNakedTriples, kEmpty, "r1c1=12 r1c4=23 r1c7=13",
     "r1c2<>1 r1c2<>2 r1c2<>3 r1c3<>1 r1c3<>2 r1c3<>3 r1c5<>1 r1c5<>2 r1c5<>3 r1c6<>1 r1c6<>2 "
     "r1c6<>3 r1c8<>1 r1c8<>2 r1c8<>3 r1c9<>1 r1c9<>2 r1c9<>3",
     Technique::NakedTriple, 36, 0},
    {"swordfish", FindSwordfish, kEmpty, "6@c1:r1c1,r4c1 6@c4:r4c4,r8c4 6@c7:r1c7,r8c7",
     "r1c2<>6 r1c3<>6 r1c5<>6 r1c6<>6 r1c8<>6 r1c9<>6 r4c2<>6 r4c3<>6 r4c5<>6 r4c6<>6 r4c8<>6 "
     "r4c9<>6 r8c2<>6 r8c3<>6 r8c5<>6 r8c6<>6 r8c8<>6 r8c9<>6",
     Technique::Swordfish, 38, 0},
    {"hidden triple", FindHiddenTriples, kEmpty, "1@r1:r1c1,r1c4 2@r1:r1c4,r1c7 3@r1:r1c1,r1c7",
     "r1c1<>4 r1c1<>5 r1c1<>6 r1c1<>7 r1c1<>8 r1c1<>9 r1c4<>4 r1c4<>5 r1c4<>6 r1c4<>7 r1c4<>8 "
     "r1c4<>9 r1c7<>4 r1c7<>5 r1c7<>6 r1c7<>7 r1c7<>8 r1c7<>9",
     Technique::HiddenTriple, 40, 0},
    {"xy-wing", FindXYWings, kEmpty, "r1c1=12 r1c5=13 r5c1=23", "r5c5<>3", Technique::XYWing, 42,
     0},
    {"no xy-wing", FindXYWings, kEmpty, "r1c1=12 r1c5=13 r5c1=24", "", Technique::XYWing, 0, 0},
    {"xyz-wing", FindXYZWings, kEmpty, "r1c1=123 r1c5=13 r2c2=23", "r1c2<>3 r1c3<>3",
     Technique::XYZWing, 44, 0},
    {"unique rectangle type 1", FindUniqueLoops, kEmpty,
     "r1c1=12 r1c2=12 r4c1=12 1@*:r1c1,r1c2,r4c1,r4c2", "r4c2<>1 r4c2<>2",
     Technique::UniqueRectangle, 45, 1},
    {"no rectangle over four boxes", FindUniqueLoops, kEmpty,
     "r1c1=12 r1c4=12 r4c1=12 1@*:r1c1,r1c4,r4c1,r4c4", "", Technique::UniqueRectangle, 0, 0},
    {"unique rectangle type 2", FindUniqueLoops, kEmpty,
     "r1c1=12 r1c2=12 r4c1=125 r4c2=125 1@*:r1c1,r1c2,r4c1,r4c2",
     "r4c3<>5 r4c4<>5 r4c5<>5 r4c6<>5 r4c7<>5 r4c8<>5 r4c9<>5 r5c1<>5 r5c2<>5 r5c3<>5 r6c1<>5 "
     "r6c2<>5 r6c3<>5",
     Technique::UniqueRectangle, 45, 2},
    {"unique rectangle type 4", FindUniqueLoops, kEmpty,
     "r1c1=12 r1c2=12 r4c1=125 r4c2=126 1@*:r1c1,r1c2,r4c1,r4c2", "r4c1<>2 r4c2<>2",
     Technique::UniqueRectangle, 45, 4},
    {"naked quad", FindNakedQuads, kEmpty, "r1c1=12 r1c3=23 r1c5=34 r1c7=14",
     "r1c2<>1 r1c2<>2 r1c2<>3 r1c2<>4 r1c4<>1 r1c4<>2 r1c4<>3 r1c4<>4 r1c6<>1 r1c6<>2 r1c6<>3 "
     "r1c6<>4 r1c8<>1 r1c8<>2 r1c8<>3 r1c8<>4 r1c9<>1 r1c9<>2 r1c9<>3 r1c9<>4",
     Technique::NakedQuad, 50, 0},
    {"jellyfish", FindJellyfish, kEmpty,
     "7@c1:r1c1,r2c1 7@c3:r2c3,r3c3 7@c5:r3c5,r4c5 7@c7:r4c7,r1c7",
     "r1c2<>7 r1c4<>7 r1c6<>7 r1c8<>7 r1c9<>7 r2c2<>7 r2c4<>7 r2c6<>7 r2c8<>7 r2c9<>7 r3c2<>7 "
     "r3c4<>7 r3c6<>7 r3c8<>7 r3c9<>7 r4c2<>7 r4c4<>7 r4c6<>7 r4c8<>7 r4c9<>7",
     Technique::Jellyfish, 52, 0},
    {"hidden quad", FindHiddenQuads, kEmpty,
     "1@r1:r1c1,r1c3 2@r1:r1c3,r1c5 3@r1:r1c5,r1c7 4@r1:r1c7,r1c1",
     "r1c1<>5 r1c1<>6 r1c1<>7 r1c1<>8 r1c1<>9 r1c3<>5 r1c3<>6 r1c3<>7 r1c3<>8 r1c3<>9 r1c5<>5 "
     "r1c5<>6 r1c5<>7 r1c5<>8 r1c5<>9 r1c7<>5 r1c7<>6 r1c7<>7 r1c7<>8 r1c7<>9",
     Technique::HiddenQuad, 54, 0},
    {"aligned pair exclusion", FindAlignedPairExclusion, kEmpty,
     "r1c1=123 r1c2=123 r1c5=12 r2c2=13", "r1c1<>1 r1c2<>1", Technique::AlignedPairExclusion, 62,
     0},
    {"aligned triple exclusion", FindAlignedTripleExclusion, kEmpty,
     "r1c1=1234 r1c2=1234 r1c3=234 r1c5=12 r2c2=13", "r1c1<>1 r1c2<>1",
     Technique::AlignedTripleExclusion, 75, 0},
    // r2c2 sees r1c1 but not r1c4, and neither of those two is an excluder of the other (four
    // candidates and nine): the triple comes only as r1c1, r1c4 with r2c2 for its third cell.
    {"aligned triple exclusion over cells not all peers", FindAlignedTripleExclusion, kEmpty,
     "r1c1=1234 r1c2=12 r1c3=13 r2c2=23", "r1c1<>1 r1c4<>1", Technique::AlignedTripleExclusion, 75,
     0},
    // r5c2 sees none of r1c1 and r9c1, and r9c1 holds four candidates: only r1c1, of two, is an
    // excluder of another of the three (r9c1).
    {"aligned triple exclusion linked by its first cell alone", FindAlignedTripleExclusion, kEmpty,
     "r1c1=12 r5c2=345 r9c1=1346 r4c1=13 r5c1=14 r6c1=156", "r1c1<>1",
     Technique::AlignedTripleExclusion, 75, 0},
    {"no aligned triple exclusion", FindAlignedTripleExclusion, kEmpty,
     "r1c1=1234 r1c2=1234 r1c3=234 r1c5=12", "", Technique::AlignedTripleExclusion, 0, 0},
};

class FinderTest : public testing::TestWithParam<FinderCase> {};

// Runs the finder twice on one unchanged position: in First mode for the exact step, then in All
// mode, whose list must begin with that same step. A change to a finder's search order can
// therefore fail here even when its steps are all valid.
TEST_P(FinderTest, FindsTheStepOrNone) {
  const FinderCase& t = GetParam();
  const Candidates c = Position(t.givens, t.marks);
  std::vector<Step> steps;
  t.finder(c, FindMode::First, steps);
  if (std::string_view(t.moves).empty()) {
    // The message after << is evaluated only when the expectation fails, so front() is reached
    // only when there is a step to show.
    EXPECT_TRUE(steps.empty()) << Moves(steps.front());
    return;
  }
  // This must be an ASSERT: front() on an empty vector is undefined, so the test has to stop here.
  ASSERT_FALSE(steps.empty());
  const Step& s = steps.front();
  EXPECT_EQ(Moves(s), t.moves);
  EXPECT_EQ(s.technique, t.technique);
  EXPECT_EQ(s.difficulty, t.difficulty);
  EXPECT_EQ(s.variant, t.variant);
  // Only the presence of a sentence is checked for each technique; the exact wording is compared
  // in LogicText.
  EXPECT_FALSE(Sentence(s).empty());
  // Every step the finder lists takes away only marks that are there.
  std::vector<Step> all;
  // The marks are compared with c as it stood before any step, so the steps in this list are
  // alternatives at one position, not a sequence in which one relies on another.
  t.finder(c, FindMode::All, all);
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front(), s);
  for (const Step& step : all) {
    for (const Move& m : step.eliminations) EXPECT_TRUE(c.Has(m.cell, m.digit)) << Moves(step);
  }
}

INSTANTIATE_TEST_SUITE_P(Logic, FinderTest, testing::ValuesIn(kFinderCases),
                         [](const testing::TestParamInfo<FinderCase>& param) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names: "hidden single in a box" becomes "hidden_single_in_a_box".
                           std::string name = param.param.name;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char ch) {
                                 // The cast is needed because std::isalnum is undefined for
                                 // negative values, which a plain char may hold.
                                 return !std::isalnum(static_cast<unsigned char>(ch));
                               },
                               '_');
                           return name;
                         });

TEST(LogicText, SaysTheStep) {
  // Box 4 keeps 3 only in r5c1 and r5c2, both in row 5, so the six cells of that row outside the
  // box lose it. One step thus checks the name, the move list and the sentence, including its "or"
  // before the last cell.
  const Candidates c = Position(kEmpty, "3@b4:r5c1,r5c2");
  std::vector<Step> steps;
  FindLocking(c, FindMode::First, steps);
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(StepName(steps[0]), "Pointing");
  EXPECT_EQ(Moves(steps[0]), "r5c4<>3 r5c5<>3 r5c6<>3 r5c7<>3 r5c8<>3 r5c9<>3");
  EXPECT_EQ(Sentence(steps[0]),
            "In box 4, 3 can only go in row 5, so 3 is not in r5c4, r5c5, r5c6, r5c7, r5c8 or "
            "r5c9.");
  // A step filled in by hand, with no moves: the name is made from the technique and the variant,
  // here with the type added.
  Step loop;
  loop.technique = Technique::UniqueLoop;
  loop.variant = 3;
  EXPECT_EQ(StepName(loop), "Unique Loop type 3");
  EXPECT_EQ(FormatRating({83, 12, 12}), "8.3/1.2/1.2");
}

// ---- Broken puzzles ---------------------------------------------------------------------------

struct BrokenCase {
  const char* name;
  std::string_view grid;
  RateStatus status;
  // Compared in full, so a change to the wording of a reason has to be made here too.
  const char* reason;
};

// In the first grid row 1 holds 1 to 8 and the 9 at r2c9 takes the last digit from r1c9. In the
// second, the 8s at r4c8 and r7c9 close columns 8 and 9, the only open cells of row 1. The two 1s
// of the third share both row 1 and box 1, and the reason must name the box; those of the fourth
// share only column 1.
const BrokenCase kBrokenCases[] = {
    {"cell without candidate",
     "12345678.........9...............................................................",
     RateStatus::NoSolution, "No Solution: r1c9 has no candidate left"},
    {"digit without place",
     "1234567...........................8...........................8..................",
     RateStatus::NoSolution, "No Solution: 8 has no place in row 1"},
    {"repeated given",
     "11...............................................................................",
     RateStatus::NoSolution, "No Solution: 1 is given twice in box 1"},
    {"repeated given in a column",
     "1..........................1.....................................................",
     RateStatus::NoSolution, "No Solution: 1 is given twice in column 1"},
};

TEST(LogicBroken, SaysWhy) {
  for (const BrokenCase& t : kBrokenCases) {
    SCOPED_TRACE(t.name);
    // ParseGrid accepts any length, so a dot lost from a table entry would silently shift the
    // digits after it to other cells.
    ASSERT_EQ(t.grid.size(), 81u);
    const RateOutcome r = Rate(ParseGrid(t.grid));
    EXPECT_EQ(r.status, t.status);
    EXPECT_EQ(r.reason, t.reason);
  }
}

// ParseGrid cannot write a value above 9, so the grid is filled directly. The values run from the
// first one past the digits to the largest a std::uint8_t holds; index 5 is r1c6, the cell the
// reason must name.
TEST(LogicBroken, ValueAboveNine) {
  for (const int v : {10, 12, 255}) {
    Grid g{};
    g[5] = static_cast<std::uint8_t>(v);
    const RateOutcome r = Rate(g);
    EXPECT_EQ(r.status, RateStatus::NotAGrid);
    EXPECT_EQ(r.reason, "r1c6 holds " + std::to_string(v) + ", not a digit");
  }
}

TEST(LogicBroken, SeveralSolutionsShowsTwo) {
  // The first puzzle of the built-in set with its last two rows' givens gone.
  const Grid g = ParseGrid(
      ".6.1.4.5...83.56..2.......18..4.7..6..6...3..7..9.1..45.......2..................");
  const RateOutcome r = Rate(g);
  // The checks below read both solutions and the differing cells, which mean something only with
  // this status.
  ASSERT_EQ(r.status, RateStatus::SeveralSolutions);
  // Both grids must be full solutions that keep the givens; the loop below then shows that they
  // are two different ones.
  EXPECT_TRUE(IsSolution(r.solution, g));
  EXPECT_TRUE(IsSolution(r.otherSolution, g));
  // An empty list would make front() below undefined, so the test stops here instead.
  ASSERT_FALSE(r.differing.empty());
  // Going over all cells checks the list both ways: a differing cell that is not listed fails, and
  // so does a listed cell where the two solutions agree.
  for (int cell = 0; cell < kCells; ++cell) {
    const auto c = static_cast<std::size_t>(cell);
    const bool listed =
        std::find(r.differing.begin(), r.differing.end(), cell) != r.differing.end();
    EXPECT_EQ(listed, r.solution[c] != r.otherSolution[c]) << CellName(cell);
  }
  // Only the start is compared, up to the first differing cell, so the rest of the sentence may
  // change without breaking this test.
  EXPECT_TRUE(
      r.reason.starts_with("several solutions: they differ in " + CellName(r.differing.front())));
  EXPECT_TRUE(r.path.empty());
}

// A grid with nothing left to place is rated, not refused: no step is taken, so the three numbers
// stay 0, the path is empty and NextStep returns no value.
TEST(LogicBroken, FullGridRatesZero) {
  const std::string_view solved =
      "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
  const RateOutcome r = Rate(ParseGrid(solved));
  EXPECT_EQ(r.status, RateStatus::Rated);
  EXPECT_EQ(r.rating, (Rating{0, 0, 0}));
  EXPECT_TRUE(r.path.empty());
  EXPECT_FALSE(NextStep(Candidates(ParseGrid(solved))).has_value());
}

// ---- Ratings -----------------------------------------------------------------------------------

struct RatedCase {
  std::string_view grid;
  // Three numbers in tenths, in the order FormatRating prints them: {45, 20, 20} is 4.5/2.0/2.0.
  Rating rating;  // as Sudoku Explainer 1.2.1.3 rates it
};

// Puzzles whose ratings rest on different techniques, with the ratings Sudoku Explainer
// 1.2.1.3's serate gives them (--format="%r/%p/%d").
const RatedCase kRatedCases[] = {
    {"073002000000006037000000420800001000020600900900000870209410000007000000010000068",
     {15, 12, 12}},
    {"..36......4.....8.9.....7..86.4...........1.5.2.......5...17...1...9...........2.",
     {34, 12, 12}},
    {"000060300104000000890000000000801000030000700050000000000200008900000010000730000",
     {42, 12, 12}},
    {"..3.......6.7.9..1...6......16...8.9.......24.98......5....2.6....5.4.3...9..32..",
     {44, 12, 12}},
    {"000010080003000600020000000810000400000302000000700000006400007500000010000000002",
     {45, 12, 12}},
    {".5....8......4..2.6...8...1...........6.....7.1.4325.....3...9..421.93....58...7.",
     {45, 20, 20}},
    {".......34.....5.87....2.1....9......7..3..89686........1.6.......24..3...4.9....1",
     {45, 23, 23}},
    {".2.5.9.4...5.....19.4.6.3.....695.....6..8...4.......2.3.7...1.....3...67.8......",
     {45, 25, 25}},
    {"000000071080400000000500000100072000050000630000000000000380400207000000600000000",
     {56, 12, 12}},
    {"080100020030000400000000000005030000100000050000240000000670300500000007200000000",
     {57, 12, 12}},
};

// The ratings are compared as text so that a failure shows them in the form serate prints. The
// status is checked with EXPECT, so a puzzle that is not rated still has its rating shown and the
// later puzzles still run.
TEST(LogicRating, AgreesWithSudokuExplainer) {
  for (const RatedCase& t : kRatedCases) {
    SCOPED_TRACE(std::string(t.grid));
    const RateOutcome r = Rate(ParseGrid(t.grid));
    EXPECT_EQ(r.status, RateStatus::Rated) << r.reason;
    EXPECT_EQ(FormatRating(r.rating), FormatRating(t.rating));
  }
}

// ---- Soundness over the puzzle files ----------------------------------------------------------

// Every step of the path keeps the solution: a placement writes the solution's digit, an
// elimination takes away another; a rated path's placements complete the grid. The path stops at
// the dynamic forcing chains (+): the files' hardest grids (the famous puzzles of
// adversarial.txt) would take minutes each under the sanitizers at the nested levels, whose
// steps logic_chaining_test checks.
void CheckSound(const Grid& givens, int& checked) {
  const RateOutcome r = Rate(givens, SearchDepth{0});
  // Grids with another outcome are passed over and not counted. Unfinished ones stay in, because
  // the steps found before the search stopped must be sound as well.
  if (r.status != RateStatus::Rated && r.status != RateStatus::Unfinished) return;
  ++checked;
  // The comparisons below all rest on this solution, so it is checked against the givens first.
  ASSERT_TRUE(IsSolution(r.solution, givens));
  // Starts from the givens and takes in each placement of the path, to show at the end whether the
  // path alone fills the grid.
  Grid filled = givens;
  for (const Step& s : r.path) {
    for (const Move& m : s.placements) {
      ASSERT_EQ(r.solution[m.cell], m.digit) << StepName(s) << " " << Moves(s);
      filled[m.cell] = m.digit;
    }
    for (const Move& m : s.eliminations) {
      ASSERT_NE(r.solution[m.cell], m.digit) << StepName(s) << " " << Moves(s);
    }
  }
  // An unfinished path may leave cells empty, so only a rated one has to reach the whole solution.
  if (r.status == RateStatus::Rated) {
    EXPECT_EQ(filled, r.solution);
  }
}

// Either directory may be absent; the result is then shorter, or empty, but not an error.
// Subdirectories are not searched.
std::vector<std::string> PuzzleFiles() {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  for (const char* dir : {QUORVEL_PUZZLE_DIR, QUORVEL_SHARED_RATINGS_DIR}) {
    std::error_code error;
    // The overload with an error code returns false on a failure where the other would throw. That
    // matters because the list is built while the tests are being registered, outside any test.
    if (!fs::is_directory(dir, error)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
    }
  }
  // A directory iterator gives its entries in no specified order; sorting keeps the order of the
  // tests the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

// Each file in kShards parts (every kShards-th puzzle), one test each: the rated files' hard
// puzzles take seconds under the sanitizers, and the parts run side by side.
constexpr int kShards = 8;

struct SoundnessPart {
  std::string file;
  // From 0 to kShards - 1; compared with a puzzle's number modulo kShards.
  int shard = 0;
};

// Each file gets all its parts without being opened. A file with fewer than kShards puzzles
// therefore has parts that find nothing to check, and those pass.
std::vector<SoundnessPart> SoundnessParts() {
  std::vector<SoundnessPart> parts;
  for (const std::string& file : PuzzleFiles()) {
    for (int shard = 0; shard < kShards; ++shard) parts.push_back({file, shard});
  }
  return parts;
}

class LogicSoundness : public testing::TestWithParam<SoundnessPart> {};

TEST_P(LogicSoundness, EveryStepKeepsTheSolution) {
  const SoundnessPart& part = GetParam();
  std::ifstream in(part.file);
  ASSERT_TRUE(in) << part.file;
  std::string line;
  int checked = 0;
  // The number counts only lines that hold a puzzle, so headings and notes do not unbalance the
  // parts. With eight parts, part 3 takes puzzles 3, 11, 19 and so on, counted from 0.
  for (int number = 0; std::getline(in, line);) {
    if (line.size() < 81) continue;
    // Only the first 81 characters are the grid; anything after them on the line, such as a
    // rating, is left out. The view points into line and is valid only until the next getline.
    const std::string_view cells(line.data(), 81);
    if (!std::all_of(cells.begin(), cells.end(),
                     [](char ch) { return ch == '.' || (ch >= '0' && ch <= '9'); })) {
      continue;
    }
    // The number has to go up for the puzzles of other parts too, so the increment belongs in this
    // test and must stay after the checks that reject a line.
    if (number++ % kShards != part.shard) continue;
    SCOPED_TRACE(line);
    CheckSound(ParseGrid(cells), checked);
    // An ASSERT inside CheckSound returns only from CheckSound. Without this check the loop would
    // go on to the next puzzle after a fatal failure.
    if (testing::Test::HasFatalFailure()) return;
  }
  // Written to the test report for information only; no lower limit is set on it.
  RecordProperty("checked", checked);
}

// SoundnessParts runs when the tests are registered, so the set of tests follows the files present
// at that moment.
INSTANTIATE_TEST_SUITE_P(Files, LogicSoundness, testing::ValuesIn(SoundnessParts()),
                         [](const testing::TestParamInfo<SoundnessPart>& p) {
                           // The name is the file's name without directory and extension, then the
                           // part: part 3 of top1465-half.txt is "top1465_half_3". Test names must
                           // be unique, so the files of both directories need names that still
                           // differ once their punctuation is replaced.
                           std::string name = std::filesystem::path(p.param.file).stem().string();
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name + "_" + std::to_string(p.param.shard);
                         });

// With no puzzle file SoundnessParts is empty and EveryStepKeepsTheSolution has no parameter to
// run with, which would go unnoticed; this test turns that into a failure. A single file in either
// directory is enough to pass it.
TEST(LogicSoundnessFiles, PuzzleFilesAreFound) {
  EXPECT_FALSE(PuzzleFiles().empty());
}

}  // namespace
}  // namespace quorvel::logic
