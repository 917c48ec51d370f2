// SPDX-License-Identifier: MIT
#include "frm_main.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "entry_check.h"
#include "grid_paste.h"
#include "window/cells.h"

namespace quorvel {
namespace {

constexpr std::string_view kSearching = "Searching...";
constexpr std::string_view kWaitingNotice =
    "Depending on the difficuly of the puzzle, this program may take a few minutes to solve.  It "
    "may look like the program is frozen, but it is just thinking.";

// One table drives both registration in the constructor and removal in the destructor, so a button
// added to it is covered by both.
struct ClickBinding {
  Control button;
  void (frmMain::*handler)();
};
// Each of the kButtons places needs an entry: a place left out would compile as a null handler.
constexpr std::array<ClickBinding, kButtons> kClickBindings{{
    {Control::cmdLoad, &frmMain::cmdLoad_Click},
    {Control::cmdClear, &frmMain::cmdClear_Click},
    {Control::cmdPrint, &frmMain::cmdPrint_Click},
    {Control::cmdSolve, &frmMain::cmdSolve_Click},
    {Control::cmdDone, &frmMain::cmdDone_Click},
}};

}  // namespace

// The callbacks registered here hold this form's address, so the form must stay where it is until
// its destructor removes them.
frmMain::frmMain(WindowSystem& ws) : ws_(ws) {
  ws_.SetChangeHandler(
      [](void* self, std::int16_t box, std::int16_t index) {
        // This lambda captures nothing; the form comes back through self, the pointer registered
        // as the handler's second argument.
        static_cast<frmMain*>(self)->txtNums_Change(box, index);
      },
      this);
  for (const ClickBinding& binding : kClickBindings) {
    ws_.SetClickHandler(binding.button, [this, handler = binding.handler] { (this->*handler)(); });
  }
  ws_.SetLoadHandler([this] { Form_Load(); });
  ws_.SetClosingHandler([this] { Form_Unload(); });
  ws_.SetGridHandlers(
      [this](std::string_view text) {
        return PasteGrid(
            ws_, [this] { cmdClear_Click(); }, text);
      },
      [this] { return CopyGrid(ws_); });
  ws_.SetHintHandlers(
      [this]() -> std::optional<int> {
        const HintRung rung = GiveHint();
        // A negative focus means the hint has no cell to go to. Otherwise the row-order cell index
        // is turned into the box-order slot.
        if (rung.focus < 0) return std::nullopt;
        return kGridToSlot[static_cast<std::size_t>(rung.focus)];
      },
      [this] { ShowExplain(); });
}

// Takes back every handler the constructor set, since a later event would otherwise call into a
// destroyed form.
frmMain::~frmMain() {
  ws_.SetChangeHandler(nullptr, nullptr);
  for (const ClickBinding& binding : kClickBindings) ws_.SetClickHandler(binding.button, nullptr);
  ws_.SetLoadHandler(nullptr);
  ws_.SetClosingHandler(nullptr);
  ws_.SetGridHandlers(nullptr, nullptr);
  ws_.SetHintHandlers(nullptr, nullptr);
}

void frmMain::Form_Load() {
  ClearGrid();
  LoadPuzzleInfo(PuzzleInfo_);
  // Tab order runs box by box, not along grid rows: cell i of box k gets 9 * (k - 1) + i, so box 2
  // starts at 9 and the last cell is 80.
  int position = 0;
  for (int k = 1; k <= 9; ++k) {
    for (int i = 0; i <= 8; ++i) ws_.SetTabPosition(CellControl(k, i), position++);
  }
}

void frmMain::Form_Unload() {
  ws_.ShowMessage(kClosingNotice, std::nullopt);
}

void frmMain::cmdLoad_Click() {
  LoadCommand(PuzzleInfo_, ws_, [this] { cmdClear_Click(); });
}

void frmMain::cmdClear_Click() {
  ClearGrid();
  ws_.WriteLabelText(Label::lblAnswer, "");
}

void frmMain::cmdPrint_Click() {
  ws_.PrintWindow();
}

void frmMain::cmdSolve_Click() {
  ws_.ClearFoundMarks();
  ws_.WriteLabelText(Label::lblAnswer, kSearching);
  ws_.WriteLabelText(Label::lblMessage, kWaitingNotice);
  // Solve runs inside this handler and returns only when finished, so the notice has to be painted
  // before it starts.
  ws_.RepaintNow();
  ws_.WriteLabelText(Label::lblAnswer, "");
  lastSolve_ = Solve(ReadGrid(ws_), solveOptions_);

  // Only the cells Solve filled change: a given keeps its text ("2.5" stays, though it reads as
  // 2), and after no solution or a repeated digit the filled cells are blank again. A found mark
  // goes on after its cell's write, which would take it away.
  const bool solved = lastSolve_.answer == Answer::kSolutionFound;
  // The loop walks slots, box by box, while filled and digits are in row order; g is the same
  // cell's row-order index.
  for (int slot = 0; slot < kCells; ++slot) {
    const int g = kSlotToGrid[static_cast<std::size_t>(slot)];
    if (!lastSolve_.filled[static_cast<std::size_t>(g)]) continue;
    const auto box = static_cast<std::int16_t>(BoxOfSlot(slot));
    const auto index = static_cast<std::int16_t>(IndexOfSlot(slot));
    if (solved) {
      SetCell(ws_, box, index, lastSolve_.digits[static_cast<std::size_t>(g)]);
      ws_.MarkFound(box, index);
    } else {
      ws_.WriteCellText(box, index, "");
    }
  }
  // A fixed answer goes as a view: a std::string of its length is allocated where strings keep
  // ten characters in place (emscripten's libc++).
  const std::string_view fixed = FixedAnswerText(lastSolve_.answer);
  // Empty means kDuplicateNumbers, whose text needs the box number, as in "Duplicate Numbers in
  // Box #3".
  if (fixed.empty()) {
    ws_.WriteLabelText(Label::lblAnswer, AnswerText(lastSolve_));
  } else {
    ws_.WriteLabelText(Label::lblAnswer, fixed);
  }
  ws_.WriteLabelText(Label::lblMessage, "");
}

HintRung frmMain::GiveHint() {
  // Asking again with the cells unchanged climbs one rung, and the last rung, kHintRungs, repeats.
  // Any change of the cell generation since the last hint goes back to rung 1, as does the first
  // request, when hintRung_ is not yet above 0.
  hintRung_ = ws_.cellGeneration() == hintGeneration_ && hintRung_ > 0
                  ? std::min(hintRung_ + 1, kHintRungs)
                  : 1;
  HintRung rung = HintFor(ReadGrid(ws_), hintRung_);
  // The previous rung's marks go first, so that only the cells of this rung are marked.
  ws_.ClearHintMarks();
  ws_.WriteLabelText(Label::lblMessage, rung.message);
  for (const std::uint8_t cell : rung.marked) {
    const int slot = kGridToSlot[cell];
    ws_.MarkHint(BoxOfSlot(slot), IndexOfSlot(slot));
  }
  // The placement is a change of the cells: the next hint starts again at the first rung.
  hintGeneration_ = ws_.cellGeneration();
  // A negative placeCell means this rung only explains and writes no digit.
  if (rung.placeCell >= 0) {
    const int slot = kGridToSlot[static_cast<std::size_t>(rung.placeCell)];
    SetCell(ws_, static_cast<std::int16_t>(BoxOfSlot(slot)),
            static_cast<std::int16_t>(IndexOfSlot(slot)),
            static_cast<std::int16_t>(rung.placeDigit));
  }
  return rung;
}

std::string frmMain::ExplainGrid() const {
  return ExplainText(ReadGrid(ws_));
}

void frmMain::ShowExplain() {
  ws_.ShowText(kExplainTitle, ExplainGrid());
}

void frmMain::cmdDone_Click() {
  ws_.CloseWindow();
}

// Leaves the answer label alone, which cmdClear_Click empties itself. Resetting the colour along
// with the text keeps a cell's old colour from carrying over to its next entry.
void frmMain::ClearGrid() {
  for (int i = 0; i <= 8; ++i) {
    for (int k = 1; k <= 9; ++k) {
      ws_.WriteCellText(k, i, "");
      ws_.SetTextColour(k, i, kBlack);
    }
  }
}

}  // namespace quorvel
