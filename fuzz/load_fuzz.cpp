// SPDX-License-Identifier: MIT
// The Load command: any answer to its input box. Either the answer is refused with "Must enter a
// valid Puzzle Number." and nothing changes, or exactly the puzzle it rounds to is loaded into a
// cleared window, the same as loading that puzzle into a fresh one.
//
// Input: byte 0 picks the format (bit 0: 0 C, 1 German) and Cancel (bit 1: the input box is
// cancelled and the rest is ignored); the rest is the typed answer.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "board/geometry.h"
#include "fuzz_check.h"
#include "puzzles/puzzles.h"
#include "support/memory_window_system.h"
#include "ui/frm_main.h"

namespace quorvel::fuzz {
namespace {

using Cells = std::array<std::string, kCells>;

Cells CellsOf(const WindowSystem& ws) {
  Cells cells;
  for (int s = 0; s < kCells; ++s) {
    cells[static_cast<std::size_t>(s)] = ws.ReadCellText(BoxOfSlot(s), IndexOfSlot(s));
  }
  return cells;
}

// The cells of puzzle n loaded into a freshly started window.
Cells Reference(std::int16_t n, const NumberFormat& format) {
  MemoryWindowSystem ws;
  frmMain form(ws);
  form.Form_Load();
  ws.SetNumberFormat(format);
  LoadPuzzle(form.puzzleInfo(), ws, n);
  return CellsOf(ws);
}

bool AllBlack(const WindowSystem& ws) {
  for (int s = 0; s < kCells; ++s) {
    if (ws.TextColour(BoxOfSlot(s), IndexOfSlot(s)) != kBlack) return false;
  }
  return true;
}

void CheckLoad(const std::optional<std::string>& answer, const NumberFormat& format) {
  MemoryWindowSystem ws;
  frmMain form(ws);
  form.Form_Load();
  ws.SetNumberFormat(format);
  // A window in use: a half-typed grid, a coloured cell and both labels.
  ws.WriteCellText(1, 0, "9");
  ws.WriteCellText(5, 4, "2" + format.decimalPoint + "5");
  ws.WriteCellText(9, 8, "7");
  ws.SetTextColour(3, 3, 0xFF0000);
  ws.WriteLabelText(Label::lblAnswer, "Solution Found");
  ws.WriteLabelText(Label::lblMessage, "message");
  const Cells cellsBefore = CellsOf(ws);
  const std::size_t boxesBefore = ws.messageBoxes.size();

  ws.QueueInput(answer);
  form.cmdLoad_Click();

  FuzzCheck(ws.inputBoxes.size() == 1, "one input box");
  FuzzCheck(ws.inputBoxes.back().title == kLoadTitle, "the input box is titled Select Puzzle");
  const std::string typed = answer.value_or(std::string());
  const bool numeric = ws.NumericTest(typed);
  const double value = ws.TextToReal(typed);
  const bool valid = numeric && value >= 1.0 && value <= PuzzleTable::UpperBound();
  FuzzCheck(ws.LabelText(Label::lblMessage) == "message", "the message label is kept");

  if (!valid) {
    FuzzCheck(ws.messageBoxes.size() == boxesBefore + 1, "a refusal shows one message box");
    FuzzCheck(ws.messageBoxes.back() ==
                  MessageBoxRecord{std::string(kInvalidPuzzleMessage), std::nullopt},
              "the refusal says Must enter a valid Puzzle Number.");
    FuzzCheck(CellsOf(ws) == cellsBefore, "a refusal leaves the cells");
    FuzzCheck(ws.TextColour(3, 3) == 0xFF0000, "a refusal leaves the colours");
    FuzzCheck(ws.LabelText(Label::lblAnswer) == "Solution Found", "a refusal leaves the answer");
    return;
  }

  const std::int16_t n = ws.TextToInt16(typed);
  FuzzCheck(n >= 1 && n <= PuzzleTable::UpperBound(), "a valid answer names a puzzle");
  FuzzCheck(std::fabs(n - value) <= 0.5, "the puzzle number is the rounded answer");
  FuzzCheck(ws.messageBoxes.size() == boxesBefore, "a load shows no message box");
  FuzzCheck(CellsOf(ws) == Reference(n, format), "exactly the rounded puzzle is loaded");
  FuzzCheck(AllBlack(ws), "a load leaves every cell black");
  FuzzCheck(ws.LabelText(Label::lblAnswer).empty(), "a load empties the answer");
}

}  // namespace
}  // namespace quorvel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel::fuzz;
  if (size == 0) return 0;
  const bool german = (data[0] & 1) != 0;
  const bool cancel = (data[0] & 2) != 0;
  std::optional<std::string> answer;
  if (!cancel) answer.emplace(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckLoad(answer, german ? GermanFormat() : CFormat());
  return 0;
}
