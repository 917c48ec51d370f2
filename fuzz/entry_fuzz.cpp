// SPDX-License-Identifier: MIT
// The entry check: any text typed into a cell of a loaded window. Afterwards the cell is empty or
// holds exactly what was typed, and that is a number from 1 to 9; at most one message box was
// shown for each change; nothing else in the window changed.
//
// Input: byte 0 picks the format (bit 0: 0 C, 1 German) and the way of typing (bit 1: 0 the whole
// text written at once, 1 typed character by character, each keystroke appending one byte to
// whatever the cell then holds); byte 1 picks the cell (its value mod 81 is the cell slot);
// the rest is the text.
//
// The same text is also pasted as a whole grid into another window in use: ReadGridText must
// agree with a plain reading of the grid rule below, and PasteGrid must then either leave the
// cleared window holding exactly that grid, without a message box, or change nothing at all.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/geometry.h"
#include "fuzz_check.h"
#include "support/memory_window_system.h"
#include "ui/entry_check.h"
#include "ui/frm_main.h"
#include "ui/grid_paste.h"

namespace quorvel::fuzz {
namespace {

bool InRange(const WindowSystem& ws, std::string_view text) {
  if (!ws.NumericTest(text)) return false;
  const double value = ws.TextToReal(text);
  return value >= 1.0 && value <= 9.0;
}

// Makes one change of cell `slot` to `text` and checks its outcome. The cell writes and label
// writes are recorded, so a check that touches anything but its own cell shows.
void Change(MemoryWindowSystem& ws, int slot, const std::string& text) {
  const int box = BoxOfSlot(slot);
  const int index = IndexOfSlot(slot);
  const std::string previous(ws.ReadCellText(box, index));
  const std::size_t boxesBefore = ws.messageBoxes.size();
  const std::size_t labelsBefore = ws.labelWrites.size();
  std::vector<CellWrite> writes;
  ws.RecordCellWrites(&writes);

  ws.WriteCellText(box, index, text);
  ws.RecordCellWrites(nullptr);

  const std::string_view now = ws.ReadCellText(box, index);
  const std::size_t shown = ws.messageBoxes.size() - boxesBefore;
  FuzzCheck(shown <= 1, "at most one message box per change");
  FuzzCheck(!writes.empty() && writes.size() <= 2, "the check writes its cell at most once");
  // `writes` was filled through the pointer handed to RecordCellWrites.
  // cppcheck-suppress knownEmptyContainer
  for (const CellWrite& w : writes) {
    FuzzCheck(w.box == box && w.index == index, "no other cell is written");
  }
  FuzzCheck(ws.labelWrites.size() == labelsBefore, "no label is written");
  if (text == previous) {
    FuzzCheck(shown == 0 && now == previous, "writing the same text checks nothing");
  } else if (text.empty() || InRange(ws, text)) {
    FuzzCheck(shown == 0 && now == text, "an empty text or a number from 1 to 9 stays");
  } else {
    FuzzCheck(shown == 1 && now.empty(), "anything else is reported and blanked");
    const MessageBoxRecord& shownBox = ws.messageBoxes.back();
    FuzzCheck(shownBox.title == std::string(kErrorTitle), "the message box is titled Error");
    FuzzCheck(shownBox.prompt == (ws.NumericTest(text) ? kOutOfRangeMessage : kNotValidMessage),
              "the message tells what is wrong");
  }
  FuzzCheck(now.empty() || InRange(ws, now), "the cell is empty or holds a number from 1 to 9");
}

// What a change of one cell must leave alone: the other cells, the colours and the labels.
struct Snapshot {
  std::array<std::string, kCells> cells;
  std::array<Colour, kCells> colours{};
  std::string answer;
  std::string message;

  explicit Snapshot(const WindowSystem& ws) {
    for (int s = 0; s < kCells; ++s) {
      cells[static_cast<std::size_t>(s)] = ws.ReadCellText(BoxOfSlot(s), IndexOfSlot(s));
      colours[static_cast<std::size_t>(s)] = ws.TextColour(BoxOfSlot(s), IndexOfSlot(s));
    }
    answer = ws.LabelText(Label::lblAnswer);
    message = ws.LabelText(Label::lblMessage);
  }
};

void CheckOnlyCellChanged(const Snapshot& before, const Snapshot& after, int slot) {
  for (std::size_t s = 0; s < before.cells.size(); ++s) {
    if (static_cast<int>(s) != slot)
      FuzzCheck(after.cells[s] == before.cells[s], "no other cell changed");
  }
  FuzzCheck(after.colours == before.colours, "no colour changed");
  FuzzCheck(after.answer == before.answer && after.message == before.message,
            "the labels did not change");
}

// A window in use: a digit in every box, a fraction, a coloured cell and both labels set.
void Prepare(MemoryWindowSystem& ws, const NumberFormat& format) {
  ws.SetNumberFormat(format);
  for (int k = 1; k <= 9; ++k) ws.WriteCellDigit(k, (k * 4) % 9, k);
  ws.WriteCellText(5, 0, "2" + format.decimalPoint + "5");
  ws.SetTextColour(2, 2, 0xFF0000);
  ws.WriteLabelText(Label::lblAnswer, "answer");
  ws.WriteLabelText(Label::lblMessage, "message");
}

// The grid rule read plainly: drop white space and the frame characters, then 81 characters must
// remain, each a digit or a point. The grid in grid order with '.' for a blank, or nothing.
std::optional<std::string> ReferenceGrid(std::string_view text) {
  constexpr std::string_view kDropped = " \t\r\n\v\f|+-";
  std::string kept;
  for (const char c : text) {
    if (kDropped.find(c) == std::string_view::npos) kept.push_back(c);
  }
  if (kept.size() != static_cast<std::size_t>(kCells)) return std::nullopt;
  for (char& c : kept) {
    if (c != '.' && (c < '0' || c > '9')) return std::nullopt;
    if (c == '0') c = '.';
  }
  return kept;
}

// Pastes text into a window in use and checks the reader against the reference and the outcome.
void CheckPaste(const NumberFormat& format, std::string_view text) {
  const std::optional<std::string> expected = ReferenceGrid(text);
  const std::optional<Grid> read = ReadGridText(text);
  FuzzCheck(read.has_value() == expected.has_value(), "the reader tells a grid as the rule does");
  if (read) {
    for (std::size_t g = 0; g < read->size(); ++g) {
      const char want = (*expected)[g];
      FuzzCheck((*read)[g] == (want == '.' ? 0 : want - '0'), "the reader reads every cell");
    }
  }

  MemoryWindowSystem ws;
  frmMain form(ws);
  Prepare(ws, format);
  const Snapshot before(ws);
  std::vector<CellWrite> writes;
  ws.RecordCellWrites(&writes);
  const bool pasted = ws.PasteGrid(text);
  ws.RecordCellWrites(nullptr);
  FuzzCheck(pasted == expected.has_value(), "a text is pasted exactly when it is a grid");
  FuzzCheck(ws.messageBoxes.empty(), "pasting shows no message box");
  if (!pasted) {
    FuzzCheck(writes.empty(), "a text that is no grid writes no cell");
    CheckOnlyCellChanged(before, Snapshot(ws), -1);
    return;
  }
  for (int g = 0; g < kCells; ++g) {
    const int slot = kGridToSlot[static_cast<std::size_t>(g)];
    const char want = (*expected)[static_cast<std::size_t>(g)];
    const std::string_view cell = ws.ReadCellText(BoxOfSlot(slot), IndexOfSlot(slot));
    FuzzCheck(want == '.' ? cell.empty() : cell == std::string_view(&want, 1),
              "every cell holds the pasted grid");
    FuzzCheck(ws.TextColour(BoxOfSlot(slot), IndexOfSlot(slot)) == kBlack, "every cell is black");
  }
  FuzzCheck(ws.CopyGrid() == *expected, "copying gives the pasted grid back");
  FuzzCheck(ws.LabelText(Label::lblAnswer).empty(), "pasting empties the answer");
  FuzzCheck(ws.LabelText(Label::lblMessage) == before.message, "pasting keeps the message");
}

}  // namespace
}  // namespace quorvel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  using namespace quorvel::fuzz;
  if (size < 2) return 0;
  const bool german = (data[0] & 1) != 0;
  const bool keystrokes = (data[0] & 2) != 0;
  const int slot = data[1] % kCells;
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

  // Keystrokes beyond these only repeat what shorter inputs already do.
  constexpr std::size_t kMaxKeystrokes = 64;
  const NumberFormat format = german ? GermanFormat() : CFormat();
  MemoryWindowSystem ws;
  frmMain form(ws);
  Prepare(ws, format);
  FuzzCheck(ws.messageBoxes.empty(), "preparing the window shows nothing");
  const Snapshot before(ws);

  if (keystrokes) {
    for (std::size_t n = 0; n < text.size() && n < kMaxKeystrokes; ++n) {
      Change(ws, slot, std::string(ws.ReadCellText(BoxOfSlot(slot), IndexOfSlot(slot))) + text[n]);
    }
  } else {
    Change(ws, slot, text);
  }
  CheckOnlyCellChanged(before, Snapshot(ws), slot);

  CheckPaste(format, text);
  return 0;
}
