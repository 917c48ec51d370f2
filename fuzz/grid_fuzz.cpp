// SPDX-License-Identifier: MIT
// Box preparation, the two grid tests and the whole Solve command on any grid the entry check
// accepts.
//
// Input: bytes 0..80 are the cells in slot order (box by box, index order inside a box); byte 81,
// when present, picks the format (bit 0: 0 C, 1 German) and the check budget of the Solve command
// (bits 1-2: the button's, which consults the completion check from the first descent, or 1, 64
// or 4096 arrangements before it joins) and the boxes the completion check is compared with
// (bits 3-7, modulo 10: boxes 1..that many fixed, the rest givens). A cell
// byte below 0xF0 stands for a blank (value mod 16 below 7) or the digit (value mod 16) - 6; from
// 0xF0 up it picks one of the other texts the entry check accepts, such as "2.5", which rounds
// half to even.
//
// Checked: every text is accepted; on the digits the texts round to, each box is prepared exactly
// when no two of its cells round to the same digit; a prepared box holds each digit once in
// Current, with Current equal to Given at every given cell; then the whole-grid test agrees with a
// direct check of rows and columns, and the neighbour test (support/neighbour_test.h) with a
// direct check of band and stack; the completion check, on the grid the search hands it at each
// depth, agrees with the reference check (support/reference_completion.h), and the grids it finds
// are valid completions.
// Then Solve, pressed on a new window holding the same texts: "Solution Found" with a valid grid
// that keeps every typed text and fills every blank cell, or "No Solution" or the repeated-digit
// answer with the cells exactly as typed; never a message box; the message label empty. Whenever
// the exhaustive search (no completion check) ends within kExhaustiveCap arrangements, the
// checked Solve leaves exactly the same cells, labels and grid.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/geometry.h"
#include "fuzz_check.h"
#include "solver/completion.h"
#include "solver/solve.h"
#include "solver/solver.h"
#include "support/memory_window_system.h"
#include "support/neighbour_test.h"
#include "support/reference_completion.h"
#include "ui/frm_main.h"

namespace quorvel::fuzz {
namespace {

// Numbers from 1 to 9 that are not a single digit; '.' is the decimal point of the format.
constexpr std::array<std::string_view, 16> kOtherTexts{"1.5", "2.5", "3.5", "4.5",   "5.5", "6.5",
                                                       "7.5", "8.5", "1.2", "8.9",   "9.0", "1.0",
                                                       " 4 ", "+3",  "9e0", "0.75e1"};

std::string CellText(std::uint8_t byte, const NumberFormat& format) {
  if (byte >= 0xF0) {
    std::string text(kOtherTexts[byte - 0xF0]);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, format.decimalPoint);
    return text;
  }
  const int v = byte % 16;
  if (v < 7) return {};
  return std::string(1, static_cast<char>('0' + v - 6));
}

// A cell's place in its band or stack, 1..3, as the search order sees it.
int BandPosition(int box) {
  return (box - 1) % 3 + 1;
}
int StackPosition(int box) {
  return (box - 1) / 3 + 1;
}

// Whether box n fits: no digit of it equals a digit in the same grid row or column of an earlier
// box of its band or stack, or a given digit of a later one.
bool ExpectedFits(const Board& board, int n) {
  for (int i = 0; i <= 8; ++i) {
    const int d = board.Box(n).Current(i);
    for (int m = 1; m <= 9; ++m) {
      if (m == n) continue;
      const bool sameBand = (m - 1) / 3 == (n - 1) / 3;
      const bool sameStack = (m - 1) % 3 == (n - 1) % 3;
      if (!sameBand && !sameStack) continue;
      const bool earlier =
          sameBand ? BandPosition(m) < BandPosition(n) : StackPosition(m) < StackPosition(n);
      for (int j = 0; j <= 8; ++j) {
        const bool line = sameBand ? RowOf(m, j) == RowOf(n, i) : ColumnOf(m, j) == ColumnOf(n, i);
        if (!line) continue;
        const int other = earlier ? board.Box(m).Current(j) : board.Box(m).Given(j);
        if (other == d) return false;
      }
    }
  }
  return true;
}

bool ExpectedSolved(const Board& board) {
  for (int line = 0; line < 9; ++line) {
    unsigned rowSeen = 0;
    unsigned columnSeen = 0;
    for (int x = 0; x < 9; ++x) {
      rowSeen |= 1u << board.Box(BoxAt(line, x)).Current(IndexAt(line, x));
      columnSeen |= 1u << board.Box(BoxAt(x, line)).Current(IndexAt(x, line));
    }
    if (rowSeen != 0x3FEu || columnSeen != 0x3FEu) return false;
  }
  return true;
}

// The reference check slows down steeply on some grids that the fuzzer makes (seconds for one
// question); it is asked within this many search nodes, and a question it gives up on is not
// compared.
constexpr std::uint64_t kReferenceNodes = 5000;

// The completion check on the grid the search hands it before descending past box `fixed`:
// boxes 1..fixed as they stand, the later boxes' givens. A grid it finds must be a valid
// completion, which proves the grid completable; when it finds none, the reference check must
// find none either; and the reference must find a grid other than the one found exactly when it
// counts two.
void CheckCompletion(const Board& board, std::int16_t fixed) {
  SlotGrid grid{};
  for (int k = 1; k <= 9; ++k) {
    for (int i = 0; i <= 8; ++i) {
      const std::int16_t value = k <= fixed ? board.Box(k).Current(i) : board.Box(k).Given(i);
      grid[static_cast<std::size_t>(CellSlot(k, i))] = static_cast<std::uint8_t>(value);
    }
  }
  SlotGrid found{};
  const int count = CountCompletions(grid, 2, &found);
  FuzzCheck(Completable(grid) == (count != 0), "Completable agrees with the count");
  if (count == 0) {
    FuzzCheck(reference::ReferenceCompletableWithin(grid, kReferenceNodes) != true,
              "the reference check finds no completion either");
    return;
  }
  FuzzCheck(reference::CompletesGrid(found, grid),
            "the completion is a valid grid keeping the filled cells");
  const std::optional<bool> another = reference::AnotherCompletion(grid, found, kReferenceNodes);
  FuzzCheck(!another || *another == (count == 2),
            "a second grid exists exactly when two are counted");
}

// The digits the texts round to, in grid order (0 for a blank cell), as the Solve button reads
// them.
Grid DigitsOf(const std::array<std::string, kCells>& typed, const MemoryWindowSystem& ws) {
  Grid grid{};
  for (int s = 0; s < kCells; ++s) {
    const std::string& text = typed[static_cast<std::size_t>(s)];
    if (text.empty()) continue;
    const std::int16_t d = ws.TextToInt16(text);
    FuzzCheck(d >= 1 && d <= 9, "an accepted text rounds to a digit");
    grid[kSlotToGrid[static_cast<std::size_t>(s)]] = static_cast<std::uint8_t>(d);
  }
  return grid;
}

// Types the texts into a new window: every text is accepted.
std::array<std::string, kCells> Type(const std::array<std::uint8_t, kCells>& bytes,
                                     MemoryWindowSystem& ws, const NumberFormat& format) {
  ws.SetNumberFormat(format);
  std::array<std::string, kCells> typed;
  for (int s = 0; s < kCells; ++s) {
    const auto i = static_cast<std::size_t>(s);
    typed[i] = CellText(bytes[i], format);
    ws.WriteCellText(BoxOfSlot(s), IndexOfSlot(s), typed[i]);
    FuzzCheck(ws.ReadCellText(BoxOfSlot(s), IndexOfSlot(s)) == typed[i], "the text is accepted");
  }
  FuzzCheck(ws.messageBoxes.empty(), "no text was refused");
  return typed;
}

void CheckGrid(const std::array<std::uint8_t, kCells>& bytes, const NumberFormat& format,
               std::int16_t fixed) {
  MemoryWindowSystem ws;
  const frmMain form(ws);
  const Grid grid = DigitsOf(Type(bytes, ws, format), ws);

  Solver solver(grid, {});
  Board& board = solver.board();
  ResetBoard(board);
  bool allPrepared = true;
  int lastFailing = 0;
  for (std::int16_t k = 1; k <= 9; ++k) {
    unsigned seen = 0;
    bool repeated = false;
    for (int i = 0; i <= 8; ++i) {
      const int d = grid[kSlotToGrid[static_cast<std::size_t>(CellSlot(k, i))]];
      if (d == 0) continue;
      repeated = repeated || (seen & (1u << d)) != 0;
      seen |= 1u << d;
    }
    const Truth prepared = solver.ReadBox(board.Box(k), k);
    FuzzCheck(prepared == (repeated ? kFalse : kTrue), "a box is prepared unless a digit repeats");
    if (repeated) {
      allPrepared = false;
      lastFailing = k;
      continue;
    }
    const BoxRecord& r = board.Box(k);
    unsigned current = 0;
    for (int i = 0; i <= 8; ++i) {
      FuzzCheck(r.Current(i) >= 1 && r.Current(i) <= 9, "Current holds digits");
      current |= 1u << r.Current(i);
      FuzzCheck(r.Given(i) == grid[kSlotToGrid[static_cast<std::size_t>(CellSlot(k, i))]],
                "Given holds the typed digits");
      if (r.Given(i) != 0) FuzzCheck(r.Current(i) == r.Given(i), "Current equals Given there");
    }
    FuzzCheck(current == 0x3FEu, "Current holds each digit once");
    int missing = 0;
    for (int d = 1; d <= 9; ++d) {
      const bool used = (seen & (1u << d)) != 0;
      FuzzCheck(r.Used(d) == (used ? 1 : 0), "Used marks the given digits");
      if (!used) FuzzCheck(r.MissingDigits(++missing) == d, "MissingDigits ascend");
    }
    FuzzCheck(r.MissingCount == missing, "MissingCount counts the missing digits");
  }
  if (!allPrepared) {
    const SolveOutcome outcome = Solve(grid);
    FuzzCheck(outcome.answer == Answer::kDuplicateNumbers && outcome.duplicateBox == lastFailing,
              "Solve names the last box with a repeated digit");
    FuzzCheck(outcome.digits == grid, "a repeated digit leaves the grid as given");
    return;
  }

  const Board prepared = board;
  solver.CheckSolution();
  const bool solved = ExpectedSolved(prepared);
  FuzzCheck(board.Solved == (solved ? kTrue : kFalse), "the whole-grid test finds valid grids");
  for (std::int16_t n = 0; n <= 10; ++n) {
    const bool fits = n < 1 || n > 9 || ExpectedFits(prepared, n);
    FuzzCheck(reference::BoxFits(prepared, n) == (fits ? kTrue : kFalse),
              "the neighbour test agrees with band and stack");
  }
  for (int k = 1; k <= 9; ++k) {
    FuzzCheck(board.Box(k) == prepared.Box(k), "the tests leave the boxes");
  }
  CheckCompletion(prepared, fixed);
}

// The exhaustive search gets this many arrangements before the comparison is given up: small
// enough that the target runs above a thousand inputs a second, large enough that grids with a
// few blank boxes, typos and contradictions near the root are compared.
constexpr std::uint64_t kExhaustiveCap = 5000;

struct Solved {
  std::array<std::string, kCells> cells;
  std::string answer;
  std::string message;
  SolveOutcome outcome;
  std::size_t messageBoxes = 0;
  bool capped = false;
};

// Types the texts into a new window and presses Solve.
Solved SolveTexts(const std::array<std::uint8_t, kCells>& bytes, const NumberFormat& format,
                  std::uint64_t budget, std::uint64_t cap) {
  MemoryWindowSystem ws;
  frmMain form(ws);
  form.Form_Load();
  SearchObserver observer;
  observer.limit = cap;
  form.solveOptions() = {budget, &observer};
  Type(bytes, ws, format);
  form.cmdSolve_Click();
  Solved out;
  for (int s = 0; s < kCells; ++s) {
    out.cells[static_cast<std::size_t>(s)] = ws.ReadCellText(BoxOfSlot(s), IndexOfSlot(s));
  }
  out.answer = ws.LabelText(Label::lblAnswer);
  out.message = ws.LabelText(Label::lblMessage);
  out.outcome = form.lastSolve();
  out.messageBoxes = ws.messageBoxes.size();
  out.capped = observer.stopped;
  return out;
}

// Whether the grid holds all nine digits in every row, column and box.
bool ValidGrid(const Grid& grid) {
  for (std::size_t unit = 0; unit < 9; ++unit) {
    unsigned row = 0;
    unsigned column = 0;
    unsigned box = 0;
    for (std::size_t j = 0; j < 9; ++j) {
      row |= 1u << grid[9 * unit + j];
      column |= 1u << grid[9 * j + unit];
      box |= 1u << grid[9 * (3 * (unit / 3) + j / 3) + 3 * (unit % 3) + j % 3];
    }
    if (row != 0x3FEu || column != 0x3FEu || box != 0x3FEu) return false;
  }
  return true;
}

void CheckSolve(const std::array<std::uint8_t, kCells>& bytes, const NumberFormat& format,
                std::uint64_t budget) {
  std::array<std::string, kCells> typed;
  for (std::size_t s = 0; s < typed.size(); ++s) typed[s] = CellText(bytes[s], format);
  const Solved checked = SolveTexts(bytes, format, budget, SearchObserver::kNoLimit);
  FuzzCheck(!checked.capped, "the Solve command runs uncapped");
  FuzzCheck(checked.messageBoxes == 0, "Solve shows no message box");
  FuzzCheck(checked.message.empty(), "the message label ends empty");
  FuzzCheck(checked.answer == AnswerText(checked.outcome), "the answer label shows the outcome");
  if (checked.answer == "Solution Found") {
    FuzzCheck(ValidGrid(checked.outcome.digits), "a solution is a valid grid");
    for (int s = 0; s < kCells; ++s) {
      const auto g = kSlotToGrid[static_cast<std::size_t>(s)];
      const std::string& text = typed[static_cast<std::size_t>(s)];
      const std::string& cell = checked.cells[static_cast<std::size_t>(s)];
      if (!text.empty()) {
        FuzzCheck(cell == text, "a typed cell keeps its text");
        FuzzCheck(!checked.outcome.filled[g], "a typed cell is not filled");
      } else {
        FuzzCheck(checked.outcome.filled[g], "a blank cell is filled");
        FuzzCheck(cell == std::string(1, static_cast<char>('0' + checked.outcome.digits[g])),
                  "a filled cell shows the solution");
      }
    }
  } else if (checked.answer == "No Solution") {
    FuzzCheck(checked.cells == typed, "No Solution leaves the cells as typed");
  } else {
    FuzzCheck(checked.answer.starts_with("Duplicate Numbers in Box #"), "a known answer");
    FuzzCheck(checked.cells == typed, "a repeated digit leaves the cells as typed");
  }

  const Solved exhaustive = SolveTexts(bytes, format, SolveOptions::kExhaustive, kExhaustiveCap);
  if (exhaustive.capped) return;
  FuzzCheck(checked.cells == exhaustive.cells,
            "the check leaves the cells of the exhaustive search");
  FuzzCheck(checked.answer == exhaustive.answer, "the check gives the exhaustive search's answer");
  FuzzCheck(checked.outcome.digits == exhaustive.outcome.digits &&
                checked.outcome.filled == exhaustive.outcome.filled,
            "the check finds the exhaustive search's grid");
}

}  // namespace
}  // namespace quorvel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel::fuzz;
  if (size < quorvel::kCells) return 0;
  std::array<std::uint8_t, quorvel::kCells> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = data[i];
  const std::uint8_t options = size > quorvel::kCells ? data[quorvel::kCells] : 0;
  const quorvel::NumberFormat format = (options & 1) != 0 ? GermanFormat() : CFormat();
  constexpr std::array<std::uint64_t, 4> kBudgets{quorvel::SolveOptions{}.checkBudget, 1, 64, 4096};
  CheckGrid(bytes, format, static_cast<std::int16_t>((options >> 3) % 10));
  CheckSolve(bytes, format, kBudgets[(options >> 1) & 3u]);
  return 0;
}
