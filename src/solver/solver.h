// The solver: box preparation, the whole-grid test, the neighbour test, the box-by-box
// permutation search and the Solve command, working on the board and on the cells through the
// window system.
//
// Conventions as in board/box_record.h: box numbers 1..9, cell indices 0..8, truth values -1/0.
// The procedures keep the names of the design; each works on Box(k) of the board in place.
// Cells hold only texts the entry check accepted (numbers from 1 to 9, possibly fractions, which
// round half to even to a digit). A cell text that does not read as a digit 1..9 is taken as a
// blank cell; a record value outside 1..9 never counts as a digit in the tests (the whole-grid
// test rejects such a grid), so no input leaves the arrays' ranges.
// After a repeated digit the Solve command blanks exactly the cells that box preparation filled
// in that run: every typed or loaded digit stays.
//
// The search tries its first arrangements (the check budget, 2^24 by default) exactly as the
// design describes. Past that budget it descends from box n to box n + 1 only when, besides the
// neighbour test, the completion check (completion.h) finds a valid grid with boxes 1..n as they
// stand and the later boxes holding only their givens; on crossing the budget it checks the box
// levels already open in the same way, from box 1 down, and abandons the first whose fixed boxes
// admit no valid grid. A skipped subtree holds no solution, so the described search would have
// walked it to its end, which leaves every box in it at its ascending fill: the skip leaves the
// same cells, labels and records, and only the number of arrangements tried changes. The check
// only joins when the board is as box preparation leaves it (every box prepared, the boxes from
// the starting one on at their ascending fill); otherwise the search stays exhaustive.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "board/box_record.h"
#include "board/window_system.h"

namespace quorvel {

class Solver {
 public:
  Solver(Board& board, WindowSystem& ws) : board_(board), ws_(ws) {}

  // The Solve command, as the Solve button runs it.
  void SolveCommand();

  // Box preparation: reads the givens of box `box` into `record`, fills its blank cells with the
  // missing digits in ascending order. kFalse (and "Duplicate Numbers in Box #<n>" in the answer
  // label) when a digit repeats in the box.
  Truth ReadBox(BoxRecord& record, const std::int16_t& box);

  // Whole-grid test: on a complete valid grid sets the answer label and Solved.
  void CheckSolution();
  Truth RowsValid(const BoxRecord& left, const BoxRecord& middle, const BoxRecord& right) const;
  Truth ColumnsValid(const BoxRecord& top, const BoxRecord& middle, const BoxRecord& bottom) const;

  // Neighbour test of box n against the settled digits of its band and stack.
  Truth BoxFits(const std::int16_t& n) const;
  Truth BoxFitsRows(const BoxRecord& box, const BoxRecord& first, const BoxRecord& second,
                    const std::int16_t& position) const;
  Truth BoxFitsColumns(const BoxRecord& box, const BoxRecord& first, const BoxRecord& second,
                       const std::int16_t& position) const;

  // The permutation search, starting at box n.
  void SolveBox(const std::int16_t& n);

  // Blanks every non-empty cell whose record has Given 0 there.
  void ClearNonGivens();

  // Blanks every cell that ReadBox filled since the last Solve command started (the clean-up
  // after a repeated digit).
  void ClearFilledCells();

  // Calls of TryArrangement since the last Solve command started (or since construction).
  std::uint64_t arrangements() const { return arrangements_; }

  // Arrangements tried exactly as described before the completion check joins the neighbour
  // test. kNoCheck keeps the search exhaustive (solve-bench --exhaustive).
  static constexpr std::uint64_t kDefaultCheckBudget = std::uint64_t{1} << 24;
  static constexpr std::uint64_t kNoCheck = std::numeric_limits<std::uint64_t>::max();
  void SetCheckBudget(std::uint64_t arrangements) { checkBudget_ = arrangements; }

  // For tests only: the search gives up once it has tried at least this many arrangements (it
  // looks at most every six), leaving every box at its ascending fill as an exhausted search
  // does; capped() then tells. Lets a test run the exhaustive search where it ends in time.
  void SetArrangementCap(std::uint64_t arrangements) { cap_ = arrangements; }
  bool capped() const { return capped_; }

 private:
  // WorkList(1..MissingCount) of one box level, kept on the stack; element 0 is unused.
  using WorkList = std::array<std::int16_t, 10>;
  // The digit sets of one box's three rows and three columns packed into one word: ten bits a
  // line, digit d at bit d of its line's field (rows first, then columns), so that both tests of
  // an arrangement are a single and/compare.
  using LineSets = std::uint64_t;
  // What the search needs while it enumerates box n; none of it changes during the enumeration,
  // since the other boxes stand still meanwhile.
  struct Level {
    std::int16_t n = 0;
    std::int16_t blanks = 0;              // number of blank cells
    std::array<std::int16_t, 9> blank{};  // their indices, ascending
    std::array<LineSets, 9> lineBits{};   // per blank cell: its row and column bit of digit 0
    std::uint16_t allBlanks = 0;          // bits 1..blanks: every WorkList position
    LineSets pairLines = 0;               // lineBits of the first two blank cells, exclusive or
    LineSets given = 0;                   // digits of the box's given cells
    LineSets others = 0;                  // digits of the two other boxes of each row / column
    LineSets settled = 0;                 // neighbour digits the box must not repeat
    bool restComplete = false;            // every row and column away from the box is complete
    // The box's record is as box preparation leaves it: one missing digit 1..9 per blank cell.
    // Only then do the digit sets apply; otherwise each arrangement runs the tests on the records.
    bool prepared = false;
  };

  // The search proper; SolveBox sets up the digit sets and starts it.
  void SearchBox(std::int16_t n);
  void PermuteBox(BoxRecord& record, const std::int16_t& n);
  // How an arrangement is placed: only the cells that change (the search proper), every blank
  // cell (while a test records the writes), or by the procedures on the records (a record that
  // box preparation did not make).
  enum class Placing : std::uint8_t { kChanged, kEveryCell, kOnRecords };
  // `dirty` marks the WorkList positions exchanged since the last arrangement was placed.
  template <Placing kPlacing>
  void Permute(WorkList& list, std::int16_t k, const Level& level, BoxRecord& record,
               std::uint16_t& dirty);
  // Inlined into Permute: they run once per arrangement, hundreds of millions of times.
  template <Placing kPlacing>
  [[gnu::always_inline]] inline void TryArrangement(const WorkList& list, const Level& level,
                                                    BoxRecord& record, std::uint16_t& dirty);
  void PermuteThree(WorkList& list, const Level& level, BoxRecord& record, std::uint16_t& dirty);
  [[gnu::always_inline]] inline void TryExchangedPair(const WorkList& list, const Level& level,
                                                      BoxRecord& record);
  [[gnu::always_inline]] inline void Judge(LineSets sets, const Level& level);
  void TryArrangementOnRecords(const WorkList& list, const Level& level, BoxRecord& record);
  Level MakeLevel(BoxRecord& record, std::int16_t n) const;

  // Called when the arrangement count reaches nextMark_: the cap stops the search, the budget
  // starts the completion check (checking the open levels 1..n).
  void PassMark(std::int16_t n);
  // Whether some valid grid has boxes 1..fixed as they stand and the later boxes' givens.
  bool GridExistsWith(std::int16_t fixed) const;
  // Stops every search step; the levels from `level` on unwind to their ascending fill, and the
  // search goes on at the level above (level 0: the whole search ends).
  void Abandon(std::int16_t level);
  // Whether the board is as box preparation leaves it, boxes n..9 at their ascending fill: only
  // then is skipping a subtree the same as walking it to its end.
  bool CheckApplies(std::int16_t n) const;
  void RestoreAscendingFill(BoxRecord& record, const Level& level);

  Board& board_;
  WindowSystem& ws_;
  std::uint64_t arrangements_ = 0;
  std::uint64_t checkBudget_ = kDefaultCheckBudget;
  std::uint64_t cap_ = kNoCheck;
  bool capped_ = false;
  // While the search runs: the arrangement count at which PassMark runs next.
  std::uint64_t nextMark_ = kNoCheck;
  // Whether a descent needs the completion check (past the budget, on a prepared board).
  bool checkDescents_ = false;
  // Every search step returns at once: the grid is solved, or levels are being abandoned.
  bool halt_ = false;
  // While abandoning: the shallowest level abandoned; once it has unwound, the level above goes
  // on (0: no level goes on).
  std::int16_t abandonFrom_ = 0;
  // Cell slots (see geometry.h) that ReadBox wrote since the last Solve command started.
  std::array<bool, kCells> filled_{};
  // While the search runs: the digit sets of every box's Current and Given, kept up to date with
  // each arrangement, so that both tests of an arrangement are a few bit operations. They give
  // the same answers as CheckSolution and BoxFits on the records.
  std::array<LineSets, 9> current_{};
  std::array<LineSets, 9> givenSets_{};
};

}  // namespace quorvel
