// SPDX-License-Identifier: MIT
// What the front ends share (window/shown_window.h, window/control_table.h), on the in-memory
// window: Sync shows what changed and only that, in its order, and what a person's edit left in a
// control; the arrow keys' neighbours and the caret's keys; a pasted grid and its message; the
// hint commands, the hint marks' descriptions and backgrounds; the control table's lookups.
#include "window/shown_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/grids.h"
#include "support/memory_window_system.h"
#include "ui/frm_main.h"
#include "window/control_table.h"
#include "window/layout.h"

namespace quorvel {
namespace {

// Every ShownControls call as one line ("text 40 5", "focus 0", ...). Texts longer than
// `longestShownNow` are not taken while it is set.
struct RecordedControls final : ShownControls {
  // Kept in order of arrival, and the tests compare whole lists, so a call that is extra, repeated
  // or out of order fails as surely as a missing one.
  std::vector<std::string> calls;
  std::optional<std::size_t> longestShownNow;
  // Runs inside the control call that was just recorded, which lets a test re-enter the
  // ShownWindow in the middle of a Sync.
  std::function<void()> onCall;

  // The call is stored before onCall runs, so anything a nested Sync recorded would stand after
  // the call that caused it.
  void Record(std::string call) {
    calls.push_back(std::move(call));
    if (onCall) onCall();
  }
  // An empty text still leaves the blank after the slot number, so emptying slot 12 is recorded as
  // "text 12 " with a trailing blank.
  void ShowCellText(int slot, std::string_view text) override {
    Record("text " + std::to_string(slot) + " " + std::string(text));
  }
  // Not recorded, because it is a question and not a change: a text held back leaves no trace in
  // the list.
  bool ShowsCellTextNow(std::string_view text) const override {
    return !longestShownNow || text.size() <= *longestShownNow;
  }
  void ShowCellDescription(int slot, std::string_view description) override {
    Record("description " + std::to_string(slot) + " " + std::string(description));
  }
  void ShowCellHint(int slot, bool hint) override {
    Record("hint " + std::to_string(slot) + " " + (hint ? "on" : "off"));
  }
  // The colour is written in decimal, so 0x00FF00 appears in the expected lists as 65280.
  void ShowCellColour(int slot, Colour colour) override {
    Record("colour " + std::to_string(slot) + " " + std::to_string(colour));
  }
  // Text and accessible name are both kept, parted by " / ". With an empty text two blanks meet,
  // as in "label 1  / Message".
  void ShowLabel(Label label, std::string_view text, std::string_view accessibleName) override {
    Record("label " + std::to_string(static_cast<int>(label)) + " " + std::string(text) + " / " +
           std::string(accessibleName));
  }
  // Only the first control of the order is recorded, enough to tell which one was moved to
  // position 0.
  void ShowTabOrder(const TabOrder& order) override {
    Record("tab order from " + std::to_string(static_cast<int>(order[0])));
  }
  void FocusCell(int slot) override { Record("focus " + std::to_string(slot)); }
};

// The in-memory window with the window object's handlers, and a ShownWindow over it whose first
// Sync (every colour, the tab order) is behind it.
struct Shown : testing::Test {
  Shown() {
    shown.Sync();
    controls.calls.clear();
  }
  // Returns the calls of this one Sync. Whatever was recorded before, focus calls included, is
  // dropped first, so a test must check those before calling this. The result is a copy and
  // outlives the next clear.
  std::vector<std::string> Synced() {
    controls.calls.clear();
    shown.Sync();
    return controls.calls;
  }

  // Members are built in this order and destroyed in reverse. The form and the ShownWindow are
  // built on ws, and the ShownWindow on controls as well, so those must stay declared ahead of
  // their users.
  MemoryWindowSystem ws;
  frmMain form{ws};
  RecordedControls controls;
  ShownWindow shown{ws, controls};
};

using Calls = std::vector<std::string>;

TEST(ShownWindowStart, FirstSyncGivesTheColoursAndTabOrderOfControlsJustCreated) {
  MemoryWindowSystem ws;
  RecordedControls controls;
  ShownWindow shown(ws, controls);
  shown.Sync();
  // One colour call for each of the 81 cells plus one tab order makes 82. This is an ASSERT
  // because front() and back() below need a list that is not empty.
  ASSERT_EQ(controls.calls.size(), static_cast<std::size_t>(kCells) + 1);
  EXPECT_EQ(controls.calls.front(), "colour 0 0");
  EXPECT_EQ(controls.calls.back(), "tab order from 0");
  controls.calls.clear();
  // The second Sync finds the store equal to what was shown, so even the colours of new controls
  // are given only once.
  shown.Sync();
  EXPECT_TRUE(controls.calls.empty());
}

TEST(ShownWindowStart, ControlsBuiltFromTheStoreNeedNothing) {
  MemoryWindowSystem ws;
  ws.WriteCellText(3, 4, "7");
  ws.MarkFound(3, 4);
  ws.SetTextColour(5, 5, 0xFF0000);
  ws.WriteLabelText(Label::lblMessage, "note");
  ws.SetTabPosition(Control::cmdLoad, 0);
  RecordedControls controls;
  ShownWindow shown(ws, controls);
  // Takes the store's present state as already on the screen. Without it the first Sync would give
  // every colour and the tab order, as in the test above.
  shown.MarkAllShown();
  shown.Sync();
  EXPECT_TRUE(controls.calls.empty());
  EXPECT_EQ(shown.ShownText(CellSlot(3, 4)), "7");
  EXPECT_EQ(shown.ShownColour(CellSlot(5, 5)), 0xFF0000u);
}

TEST_F(Shown, SyncShowsWhatChangedOnceInItsOrder) {
  // The writes are deliberately not in showing order: slot 80 is written before slot 0, yet slot 0
  // must be shown first. A slot is (box - 1) * 9 + index, so box 9, index 8 is 80 and box 4, index
  // 4 is 31.
  ws.WriteCellText(9, 8, "5");
  ws.WriteCellText(1, 0, "2");
  ws.MarkFound(9, 8);
  ws.SetTextColour(4, 4, 0x00FF00);
  ws.WriteLabelText(Label::lblMessage, "Please wait");
  ws.SetTabPosition(Control::cmdSolve, 0);
  EXPECT_EQ(Synced(),
            (Calls{"text 0 2", "text 80 5", "description 80 Row 9, column 9, found by Solve",
                   "colour 31 65280", "label 1 Please wait / Please wait",
                   "tab order from " + std::to_string(static_cast<int>(Control::cmdSolve))}));
  EXPECT_TRUE(Synced().empty());

  // A label emptied is named by its role; a mark removed by a new text is shown as gone.
  ws.WriteLabelText(Label::lblMessage, "");
  ws.WriteCellText(9, 8, "6");
  EXPECT_EQ(Synced(), (Calls{"text 80 6", "description 80 Row 9, column 9", "label 1  / Message"}));
}

TEST_F(Shown, AnEditTheStoreKeepsIsNotShownAgain) {
  // The control already holds the typed "4". Since the store keeps the same text, nothing differs
  // and the Sync below must not write it back.
  EXPECT_TRUE(shown.TakeEdit(CellSlot(2, 3), "4"));
  EXPECT_EQ(ws.ReadCellText(2, 3), "4");
  EXPECT_TRUE(Synced().empty());
  EXPECT_EQ(ws.syncs, 1);  // the flow's Sync after the edit
}

TEST_F(Shown, AnEditTheEntryCheckEmptiesGetsTheEmptyText) {
  // The store's cell is empty both before and after this edit, but the control still holds "abc".
  // Sync therefore has to compare with what the control shows, not with the store's earlier text,
  // to send the empty text to slot 12.
  EXPECT_TRUE(shown.TakeEdit(CellSlot(2, 3), "abc"));
  EXPECT_EQ(ws.messageBoxes.size(), 1u);
  EXPECT_EQ(Synced(), Calls{"text 12 "});
}

TEST_F(Shown, AnEditDroppedWhileAHandlerRunsIsUndone) {
  ws.WriteCellText(6, 1, "8");
  shown.Sync();
  // Starts as true so that the false expected below can only come from the handler having run and
  // TakeEdit having refused the edit.
  bool taken = true;
  ws.SetClickHandler(Control::cmdPrint, [&] { taken = shown.TakeEdit(CellSlot(6, 1), "89"); });
  ws.TakeClick(Control::cmdPrint);
  EXPECT_FALSE(taken);
  EXPECT_EQ(ws.ReadCellText(6, 1), "8");
  // The control holds "89" while the store kept "8", so the store's text is sent again although it
  // never changed.
  EXPECT_EQ(Synced(), Calls{"text 46 8"});
}

TEST_F(Shown, AnEditNotedOutsideTheFlowIsUndoneToo) {
  // NoteEdit only records what the control now holds and leaves the store alone. Slot 1 is still
  // empty in the store, so the next Sync empties the control.
  shown.NoteEdit(CellSlot(1, 1), "x");
  EXPECT_EQ(Synced(), Calls{"text 1 "});
}

TEST_F(Shown, ATextKeptBackIsOfferedAgainWithoutAnotherChange) {
  // With a limit of 3, the five characters of "  5  " are held back while the three of " 6 " pass.
  controls.longestShownNow = 3;
  ws.WriteCellText(5, 0, "  5  ");  // numbers with blanks around, which the entry check keeps
  ws.WriteCellText(5, 1, " 6 ");
  EXPECT_EQ(Synced(), Calls{"text 37  6 "});
  // Holding a text back is silent, and it must not count as shown: once the limit is lifted, the
  // same unchanged text is still due.
  EXPECT_TRUE(Synced().empty());
  controls.longestShownNow.reset();
  EXPECT_EQ(Synced(), Calls{"text 36   5  "});
  EXPECT_TRUE(Synced().empty());
}

TEST_F(Shown, ASyncFromInsideAControlCallDoesNothing) {
  ws.WriteCellText(1, 0, "1");
  ws.WriteCellText(1, 1, "2");
  std::vector<bool> syncing;
  // Each control call tries to start another Sync. If that one did any work, texts would be
  // recorded twice or the calls would recurse; instead it returns at once and the outer Sync
  // finishes its list.
  controls.onCall = [&] {
    syncing.push_back(shown.Syncing());
    shown.Sync();
  };
  EXPECT_EQ(Synced(), (Calls{"text 0 1", "text 1 2"}));
  EXPECT_EQ(syncing, (std::vector<bool>{true, true}));
  EXPECT_FALSE(shown.Syncing());
}

TEST_F(Shown, PastingAWholeGridIntoACellFillsItAndFocusesTheFirstCell) {
  ws.WriteCellText(7, 7, "3");
  ws.WriteLabelText(Label::lblAnswer, "Solution Found");
  // True means the paste has been dealt with and the control must not insert the text as well.
  EXPECT_TRUE(shown.TakeCellPaste(grids::kBuiltinPuzzles[1]));
  EXPECT_EQ(grids::Read(ws), grids::kBuiltinPuzzles[1]);
  EXPECT_EQ(ws.LabelText(Label::lblAnswer), "");
  // Only the focus moves at once. The new cell texts are in the store and reach the controls at
  // the next Sync, which this test does not make.
  EXPECT_EQ(controls.calls, Calls{"focus 0"});
  EXPECT_TRUE(ws.messageBoxes.empty());
}

TEST_F(Shown, PastingOtherTextIntoACellIsLeftToTheControl) {
  ws.WriteCellText(7, 7, "3");
  // False hands the text back to the control, which then pastes it as ordinary typing. Unlike
  // TakePasteGrid, this path shows no message for text that is no grid.
  EXPECT_FALSE(shown.TakeCellPaste("12"));
  EXPECT_EQ(ws.ReadCellText(7, 7), "3");
  EXPECT_TRUE(controls.calls.empty());
  EXPECT_TRUE(ws.messageBoxes.empty());
}

TEST_F(Shown, PasteGridOfNoGridSaysSoAndChangesNothing) {
  ws.WriteCellText(7, 7, "3");
  // Counted after the write above and compared as a difference, so that only the Sync following
  // the message box is measured.
  const int syncs = ws.syncs;
  shown.TakePasteGrid("12");
  EXPECT_EQ(ws.messageBoxes,
            (std::vector<MessageBoxRecord>{{std::string(kNoGridMessage), std::nullopt}}));
  EXPECT_EQ(ws.syncs, syncs + 1);  // the window shows itself again after the box
  EXPECT_EQ(ws.ReadCellText(7, 7), "3");
  EXPECT_TRUE(controls.calls.empty());

  shown.TakePasteGrid(grids::kBuiltinPuzzles[4]);
  EXPECT_EQ(grids::Read(ws), grids::kBuiltinPuzzles[4]);
  EXPECT_EQ(controls.calls, Calls{"focus 0"});
  EXPECT_EQ(ws.messageBoxes.size(), 1u);
}

TEST_F(Shown, PastesWhileAHandlerRunsAreDropped) {
  bool intoCell = false;
  ws.SetClickHandler(Control::cmdPrint, [&] {
    intoCell = shown.TakeCellPaste(grids::kBuiltinPuzzles[0]);
    // Even text that is no grid brings no message here, so the paste is dropped before its text is
    // judged.
    shown.TakePasteGrid("no grid");
    shown.TakePasteGrid(grids::kBuiltinPuzzles[0]);
  });
  ws.TakeClick(Control::cmdPrint);
  EXPECT_TRUE(intoCell);  // dropped: not to be pasted as an edit either
  EXPECT_EQ(grids::Read(ws), std::string(kCells, '.'));
  EXPECT_TRUE(ws.messageBoxes.empty());
  EXPECT_TRUE(controls.calls.empty());
}

// --- Hints ---------------------------------------------------------------------------------------

TEST(CellDescription, NamesTheFoundMarkThenTheHintMark) {
  // Box 4 starts at row 4, column 1. Index 7 is the third row and second column inside the box (7
  // = 3 * 2 + 1), which gives row 6, column 2.
  EXPECT_EQ(CellDescription(4, 7, false, false), "Row 6, column 2");
  EXPECT_EQ(CellDescription(4, 7, true, false), "Row 6, column 2, found by Solve");
  EXPECT_EQ(CellDescription(4, 7, false, true), "Row 6, column 2, hint");
  EXPECT_EQ(CellDescription(4, 7, true, true), "Row 6, column 2, found by Solve, hint");
}

// The calls that show the hint marks of the cells the store marks now, coming (`on`) or going.
Calls HintMarkCalls(const std::vector<int>& slots, bool on) {
  Calls calls;
  for (const int slot : slots) {
    // The found mark is passed as false, so these lists fit only cells that Solve has not marked.
    // For each cell the description comes before the background.
    calls.push_back("description " + std::to_string(slot) + " " +
                    CellDescription(BoxOfSlot(slot), IndexOfSlot(slot), false, on));
    calls.push_back("hint " + std::to_string(slot) + (on ? " on" : " off"));
  }
  return calls;
}

std::vector<int> HintSlots(const MemoryWindowSystem& ws) {
  std::vector<int> slots;
  // Slots are collected in ascending order, the order in which Sync shows the marks, so the result
  // can be turned directly into an expected list.
  for (int slot = 0; slot < kCells; ++slot) {
    if (ws.IsHint(BoxOfSlot(slot), IndexOfSlot(slot))) slots.push_back(slot);
  }
  return slots;
}

TEST_F(Shown, TheSecondRungMarksItsCellsAndFocusesOneTheNextChangeUnmarksThem) {
  grids::Enter(ws, grids::kBuiltinPuzzles[0]);
  (void)Synced();
  controls.calls.clear();
  shown.TakeHint();  // the first rung: the label only
  EXPECT_TRUE(controls.calls.empty());
  EXPECT_TRUE(HintSlots(ws).empty());

  shown.TakeHint();
  // Copied before the cell changes below, because the store forgets its marks then and the list is
  // needed again to expect their removal.
  const std::vector<int> marked = HintSlots(ws);
  ASSERT_FALSE(marked.empty());
  ASSERT_EQ(controls.calls.size(), 1u);
  const int focus = std::stoi(controls.calls[0].substr(std::string_view("focus ").size()));
  EXPECT_EQ(controls.calls[0], "focus " + std::to_string(focus));
  EXPECT_NE(std::find(marked.begin(), marked.end(), focus), marked.end());
  Calls expected = HintMarkCalls(marked, true);
  const std::string& message = ws.LabelText(Label::lblMessage);
  expected.push_back("label 1 " + message + " / " + message);
  EXPECT_EQ(Synced(), expected);

  // Any change of a cell removes every hint mark, the marked cells' backgrounds with them.
  const std::string digit(
      1, grids::kBuiltinSolutions[0][kSlotToGrid[static_cast<std::size_t>(focus)]]);
  // The digit is the solution's own for the focused cell, found through kSlotToGrid because the
  // solution text runs in grid rows and not box by box.
  ws.WriteCellText(BoxOfSlot(focus), IndexOfSlot(focus), digit);
  expected = HintMarkCalls(marked, false);
  // The changed text is expected ahead of the mark calls. No label call follows, so the hint's
  // message stays although its marks are gone.
  expected.insert(expected.begin(), "text " + std::to_string(focus) + " " + digit);
  EXPECT_EQ(Synced(), expected);
}

TEST_F(Shown, AHintMarkOnAFoundCellKeepsTheFoundMarkInTheDescription) {
  ws.MarkFound(3, 4);
  (void)Synced();
  ws.MarkHint(3, 4);
  const int slot = CellSlot(3, 4);
  EXPECT_EQ(Synced(),
            (Calls{"description " + std::to_string(slot) + " " + CellDescription(3, 4, true, true),
                   "hint " + std::to_string(slot) + " on"}));
  // Removes only the found mark. The hint mark remains, so the description changes but no hint
  // call is expected.
  ws.ClearFoundMarks();
  EXPECT_EQ(Synced(), Calls{"description " + std::to_string(slot) + " " +
                            CellDescription(3, 4, false, true)});
}

TEST_F(Shown, ExplainShowsThePathInTheTextDialog) {
  grids::Enter(ws, grids::kBuiltinPuzzles[0]);
  // Asked of the form first, so that the dialog's text can be compared with it; a path that is not
  // empty makes that comparison meaningful.
  const std::string path = form.ExplainGrid();
  ASSERT_FALSE(path.empty());
  const int syncs = ws.syncs;
  ws.TakeExplain();
  EXPECT_EQ(ws.textDialogs, (std::vector<TextDialogRecord>{{"Explain", path}}));
  EXPECT_EQ(ws.syncs, syncs + 1);
  EXPECT_EQ(grids::Read(ws), grids::kBuiltinPuzzles[0]);
}

TEST_F(Shown, HintCommandsWhileAHandlerRunsAreDropped) {
  grids::Enter(ws, grids::kBuiltinPuzzles[0]);
  ws.SetClickHandler(Control::cmdPrint, [&] {
    // Called twice because only the second rung marks cells. The empty label shows the first call
    // was dropped, and the absence of marks covers the second.
    shown.TakeHint();
    shown.TakeHint();
    ws.TakeExplain();
  });
  ws.TakeClick(Control::cmdPrint);
  EXPECT_EQ(ws.LabelText(Label::lblMessage), "");
  EXPECT_TRUE(HintSlots(ws).empty());
  EXPECT_TRUE(ws.textDialogs.empty());
  EXPECT_TRUE(controls.calls.empty());
}

// --- The arrow keys ---------------------------------------------------------------------------

struct ArrowCase {
  // Grid coordinates counted from 0, not a box and an index.
  int row, column;
  ArrowKey key;
  CellCaret caret;
  // toColumn must be set whenever toRow is, because the test looks only at toRow before reading
  // both.
  std::optional<int> toRow, toColumn;  // nothing: the caret's key
};

class Arrows : public testing::TestWithParam<ArrowCase> {};

TEST_P(Arrows, GoToTheNeighbourOrStayOrLeaveTheKeyToTheCaret) {
  const ArrowCase& c = GetParam();
  // Neighbours in the grid are often not neighbouring slots. Row 3, column 2 is box 4, index 2,
  // slot 29, while the cell to its right is box 5, index 0, slot 36.
  const int slot = CellSlot(BoxAt(c.row, c.column), IndexAt(c.row, c.column));
  const std::optional<int> target = ArrowTarget(slot, c.key, c.caret);
  // No target differs from staying: at an edge the result is the cell's own slot, so the key is
  // used up without moving the focus.
  if (!c.toRow) {
    EXPECT_EQ(target, std::nullopt);
  } else {
    EXPECT_EQ(target, CellSlot(BoxAt(*c.toRow, *c.toColumn), IndexAt(*c.toRow, *c.toColumn)));
  }
}

constexpr CellCaret kOneDigit{1, 1, 1};
INSTANTIATE_TEST_SUITE_P(
    Grid, Arrows,
    testing::Values(
        // Across box borders, by grid rows and columns.
        ArrowCase{3, 2, ArrowKey::kRight, kOneDigit, 3, 3},
        ArrowCase{3, 3, ArrowKey::kLeft, {1, 0, 0}, 3, 2},
        ArrowCase{2, 5, ArrowKey::kDown, kOneDigit, 3, 5},
        ArrowCase{6, 8, ArrowKey::kUp, kOneDigit, 5, 8},
        // At the edges the focus stays.
        ArrowCase{0, 4, ArrowKey::kUp, kOneDigit, 0, 4},
        ArrowCase{8, 4, ArrowKey::kDown, kOneDigit, 8, 4},
        ArrowCase{4, 0, ArrowKey::kLeft, {0, 0, 0}, 4, 0},
        ArrowCase{4, 8, ArrowKey::kRight, kOneDigit, 4, 8},
        // A longer text: Left and Right move the caret while it can move, Up and Down never.
        ArrowCase{4, 4, ArrowKey::kLeft, {3, 1, 1}, std::nullopt, std::nullopt},
        ArrowCase{4, 4, ArrowKey::kLeft, {3, 0, 3}, 4, 3},
        ArrowCase{4, 4, ArrowKey::kRight, {3, 3, 2}, std::nullopt, std::nullopt},
        ArrowCase{4, 4, ArrowKey::kRight, {3, 0, 3}, 4, 5},
        ArrowCase{4, 4, ArrowKey::kUp, {3, 1, 1}, 3, 4}));

TEST_F(Shown, AnArrowKeyFocusesTheNeighbourStaysAtTheEdgeOrIsTheCaret) {
  EXPECT_TRUE(shown.TakeArrowKey(CellSlot(1, 0), ArrowKey::kRight, kOneDigit));
  // At the top edge the key is taken but no focus call is made, which is why the list below holds
  // only the first move.
  EXPECT_TRUE(shown.TakeArrowKey(CellSlot(1, 0), ArrowKey::kUp, kOneDigit));
  EXPECT_FALSE(shown.TakeArrowKey(CellSlot(1, 0), ArrowKey::kRight, {2, 1, 1}));
  EXPECT_EQ(controls.calls, Calls{"focus 1"});
}

TEST(ArrowOf, MapsAPlatformsCodesInArrowKeyOrder) {
  // The codes stand in the order up, down, left, right, so 37 in third place is Left and 40 in
  // second place is Down. A code not in the list gives nothing.
  constexpr ArrowCodes<int> codes{38, 40, 37, 39};
  EXPECT_EQ(ArrowOf(codes, 37), ArrowKey::kLeft);
  EXPECT_EQ(ArrowOf(codes, 40), ArrowKey::kDown);
  EXPECT_EQ(ArrowOf(codes, 13), std::nullopt);
}

// --- The control table ------------------------------------------------------------------------

TEST(ControlTable, FindsEveryControlAndEveryCellBack) {
  ControlTable<int> table;
  // Cells, buttons and labels get separate ranges from 100, 200 and 300, so a value found through
  // the wrong list shows at once. Box 9, index 8 is slot 80 and must give 180.
  for (int slot = 0; slot < kCells; ++slot) table.cells.push_back(100 + slot);
  for (int n = 0; n < kButtons; ++n) table.buttons.push_back(200 + n);
  for (int n = 0; n < kLabels; ++n) table.labels.push_back(300 + n);
  EXPECT_EQ(table.control<int>(CellControl(9, 8)), 180);
  EXPECT_EQ(table.control<int>(Control::cmdSolve), 203);
  EXPECT_EQ(table.control<int>(Control::lblMessage), 301);
  EXPECT_EQ(table.control<int>(Control::lblAnswer), 300);
  EXPECT_EQ(table.SlotOf(105), 5);
  // 203 is in the table, but as a button. SlotOf answers for cells only and gives -1 for it.
  EXPECT_EQ(table.SlotOf(203), -1);
}

}  // namespace
}  // namespace quorvel
