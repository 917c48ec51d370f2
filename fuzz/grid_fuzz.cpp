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
// Checked: every text is accepted; each box is prepared exactly when no two of its cells round
// to the same digit, and the answer label names the last box that is not; a prepared box holds
// each digit once in Current, with Current equal to Given at every given cell and the blank cells
// showing Current while the given cells keep their text; then the whole-grid test agrees with a
// direct check of rows and columns, and BoxFits(n) with a direct check of band and stack; the
// completion check, on the grid the search hands it at each depth, agrees with the reference
// check (support/reference_completion.h), and the grids it finds are valid completions.
// Then Solve, pressed on a new window holding the same texts: "Solution Found" with a valid grid
// in the records that keeps every typed digit, or "No Solution" with the cells exactly as typed,
// or the repeated-digit answer; never a message box; the message label empty. Whenever the
// exhaustive search (no completion check) ends within kExhaustiveCap arrangements, the checked
// Solve leaves exactly the same cells, labels and records.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/geometry.h"
#include "fuzz_check.h"
#include "solver/completion.h"
#include "solver/solver.h"
#include "support/memory_window_system.h"
#include "support/reference_completion.h"
#include "ui/frm_main.h"
#include "window/cells.h"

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

void CheckGrid(const std::array<std::uint8_t, kCells>& bytes, const NumberFormat& format,
               std::int16_t fixed) {
  // A new window starts with blank cells and a zero board, as Form_Load leaves them.
  MemoryWindowSystem ws;
  frmMain form(ws);
  ws.SetNumberFormat(format);

  std::array<std::string, kCells> typed;
  std::array<std::int16_t, kCells> digit{};  // what each typed cell rounds to, 0 for a blank
  for (int s = 0; s < kCells; ++s) {
    const auto i = static_cast<std::size_t>(s);
    typed[i] = CellText(bytes[i], format);
    ws.WriteCellText(BoxOfSlot(s), IndexOfSlot(s), typed[i]);
    FuzzCheck(ws.ReadCellText(BoxOfSlot(s), IndexOfSlot(s)) == typed[i], "the text is accepted");
    if (!typed[i].empty()) {
      digit[i] = ws.TextToInt16(typed[i]);
      FuzzCheck(digit[i] >= 1 && digit[i] <= 9, "an accepted text rounds to a digit");
    }
  }
  FuzzCheck(ws.messageBoxes.empty(), "no text was refused");

  Board& board = form.board();
  Solver& solver = form.solver();
  ResetBoard(board);
  bool allPrepared = true;
  int lastFailing = 0;
  for (std::int16_t k = 1; k <= 9; ++k) {
    unsigned seen = 0;
    bool repeated = false;
    for (int i = 0; i <= 8; ++i) {
      const std::int16_t d = digit[static_cast<std::size_t>(CellSlot(k, i))];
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
      const auto slot = static_cast<std::size_t>(CellSlot(k, i));
      FuzzCheck(r.Current(i) >= 1 && r.Current(i) <= 9, "Current holds digits");
      current |= 1u << r.Current(i);
      FuzzCheck(r.Given(i) == digit[slot], "Given holds the typed digits");
      if (r.Given(i) != 0) {
        FuzzCheck(r.Current(i) == r.Given(i), "Current equals Given at a given cell");
        FuzzCheck(ws.ReadCellText(k, i) == typed[slot], "a given cell keeps its text");
      } else {
        FuzzCheck(ws.ReadCellText(k, i) == std::string(1, static_cast<char>('0' + r.Current(i))),
                  "a blank cell shows Current");
      }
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
  FuzzCheck(ws.messageBoxes.empty(), "box preparation shows no message box");
  if (!allPrepared) {
    FuzzCheck(ws.LabelText(Label::lblAnswer) ==
                  "Duplicate Numbers in Box #" + std::to_string(lastFailing),
              "the answer names the last box with a repeated digit");
    return;
  }

  std::array<std::string, kCells> shown;
  for (int s = 0; s < kCells; ++s) {
    shown[static_cast<std::size_t>(s)] = ws.ReadCellText(BoxOfSlot(s), IndexOfSlot(s));
  }
  const Board prepared = board;
  solver.CheckSolution();
  const bool solved = ExpectedSolved(prepared);
  FuzzCheck(board.Solved == (solved ? kTrue : kFalse), "the whole-grid test finds valid grids");
  FuzzCheck((ws.LabelText(Label::lblAnswer) == "Solution Found") == solved,
            "Solution Found exactly for a valid grid");
  for (std::int16_t n = 0; n <= 10; ++n) {
    const bool fits = n < 1 || n > 9 || ExpectedFits(prepared, n);
    FuzzCheck(solver.BoxFits(n) == (fits ? kTrue : kFalse), "BoxFits agrees with band and stack");
  }
  for (int k = 1; k <= 9; ++k) {
    FuzzCheck(board.Box(k) == prepared.Box(k), "the tests leave the boxes");
  }
  CheckCompletion(prepared, fixed);
  for (int s = 0; s < kCells; ++s) {
    FuzzCheck(ws.ReadCellText(BoxOfSlot(s), IndexOfSlot(s)) == shown[static_cast<std::size_t>(s)],
              "the tests leave the cells");
  }
}

// The exhaustive search gets this many arrangements before the comparison is given up: small
// enough that the target runs above a thousand inputs a second, large enough that grids with a
// few blank boxes, typos and contradictions near the root are compared.
constexpr std::uint64_t kExhaustiveCap = 5000;

struct Solved {
  std::array<std::string, kCells> cells;
  std::string answer;
  std::string message;
  Board board;
  std::size_t messageBoxes = 0;
  bool capped = false;
};

// Types the texts into a new window and presses Solve.
Solved SolveTexts(const std::array<std::string, kCells>& typed, const NumberFormat& format,
                  std::uint64_t budget, std::uint64_t cap) {
  MemoryWindowSystem ws;
  frmMain form(ws);
  form.Form_Load();
  ws.SetNumberFormat(format);
  form.solver().SetCheckBudget(budget);
  form.solver().SetArrangementCap(cap);
  for (int s = 0; s < kCells; ++s) {
    ws.WriteCellText(BoxOfSlot(s), IndexOfSlot(s), typed[static_cast<std::size_t>(s)]);
  }
  form.cmdSolve_Click();
  Solved out;
  for (int s = 0; s < kCells; ++s) {
    out.cells[static_cast<std::size_t>(s)] = ws.ReadCellText(BoxOfSlot(s), IndexOfSlot(s));
  }
  out.answer = ws.LabelText(Label::lblAnswer);
  out.message = ws.LabelText(Label::lblMessage);
  out.board = form.board();
  out.messageBoxes = ws.messageBoxes.size();
  out.capped = form.solver().capped();
  return out;
}

void CheckSolve(const std::array<std::uint8_t, kCells>& bytes, const NumberFormat& format,
                std::uint64_t budget) {
  std::array<std::string, kCells> typed;
  for (std::size_t s = 0; s < typed.size(); ++s) typed[s] = CellText(bytes[s], format);
  const Solved checked = SolveTexts(typed, format, budget, Solver::kNoCheck);
  FuzzCheck(!checked.capped, "the Solve command runs uncapped");
  FuzzCheck(checked.messageBoxes == 0, "Solve shows no message box");
  FuzzCheck(checked.message.empty(), "the message label ends empty");
  if (checked.answer == "Solution Found") {
    FuzzCheck(checked.board.Solved == kTrue && ExpectedSolved(checked.board),
              "a solution is a valid grid");
    for (int s = 0; s < kCells; ++s) {
      const std::string& text = typed[static_cast<std::size_t>(s)];
      const BoxRecord& r = checked.board.Box(BoxOfSlot(s));
      if (!text.empty()) {
        FuzzCheck(checked.cells[static_cast<std::size_t>(s)] == text,
                  "a typed cell keeps its text");
        FuzzCheck(r.Given(IndexOfSlot(s)) == r.Current(IndexOfSlot(s)),
                  "a solution keeps every typed digit");
      }
    }
  } else if (checked.answer == "No Solution") {
    FuzzCheck(checked.cells == typed, "No Solution leaves the cells as typed");
  } else {
    FuzzCheck(checked.answer.starts_with("Duplicate Numbers in Box #"), "a known answer");
  }

  const Solved exhaustive = SolveTexts(typed, format, Solver::kNoCheck, kExhaustiveCap);
  if (exhaustive.capped) return;
  FuzzCheck(checked.cells == exhaustive.cells,
            "the check leaves the cells of the exhaustive search");
  FuzzCheck(checked.answer == exhaustive.answer, "the check gives the exhaustive search's answer");
  FuzzCheck(checked.board.boxes == exhaustive.board.boxes &&
                checked.board.Solved == exhaustive.board.Solved,
            "the check leaves the records of the exhaustive search");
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
  constexpr std::array<std::uint64_t, 4> kBudgets{quorvel::Solver::kDefaultCheckBudget, 1, 64,
                                                  4096};
  CheckGrid(bytes, format, static_cast<std::int16_t>((options >> 3) % 10));
  CheckSolve(bytes, format, kBudgets[(options >> 1) & 3u]);
  return 0;
}
