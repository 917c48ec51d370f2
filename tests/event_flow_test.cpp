// SPDX-License-Identifier: MIT
// The window's one flow of a person's input (window/event_flow.h), on the in-memory window: each
// kind of input runs its handler counted and then Sync, and is dropped while a handler runs (as
// when one waits in a dialog); a closing asked for during the closing handler is not run twice.
#include "window/event_flow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/grids.h"
#include "support/memory_window_system.h"
#include "ui/frm_main.h"

namespace quorvel {
namespace {

struct Flow : testing::Test {
  MemoryWindowSystem ws;
  frmMain form{ws};
};

TEST_F(Flow, EachInputRunsItsHandlerCountedThenSync) {
  std::vector<bool> running;
  ws.SetClickHandler(Control::cmdPrint, [&] { running.push_back(ws.HandlerRunning()); });
  ws.TakeClick(Control::cmdPrint);
  EXPECT_EQ(ws.syncs, 1);
  EXPECT_TRUE(ws.TakeCellEdit(3, 3, "7"));
  EXPECT_EQ(ws.ReadCellText(3, 3), "7");
  EXPECT_EQ(ws.syncs, 2);
  EXPECT_TRUE(ws.TakeCellEdit(3, 3, "7"));  // no change: no write, still Sync
  EXPECT_EQ(ws.syncs, 3);
  EXPECT_EQ(ws.TakeGridPaste(grids::kBuiltinPuzzles[2]), PasteOutcome::kFilled);
  EXPECT_EQ(ws.syncs, 4);
  EXPECT_EQ(ws.TakeGridPaste("no grid"), PasteOutcome::kNotGrid);
  EXPECT_EQ(ws.syncs, 4);
  EXPECT_EQ(ws.TakeGridCopy(), std::optional<std::string>(grids::kBuiltinPuzzles[2]));
  EXPECT_EQ(running, std::vector<bool>{true});
  EXPECT_FALSE(ws.HandlerRunning());
}

TEST_F(Flow, InputWhileAHandlerRunsIsDropped) {
  ws.WriteCellText(1, 0, "5");
  bool edited = true;
  PasteOutcome pasted = PasteOutcome::kFilled;
  std::optional<std::string> copied;
  int clears = 0;
  ws.SetClickHandler(Control::cmdClear, [&] { ++clears; });
  // The entry check's message box, open while the cell's Change handler runs.
  ws.onMessageBox = [&](const MessageBoxRecord&) {
    edited = ws.TakeCellEdit(1, 0, "6");
    ws.TakeClick(Control::cmdClear);
    pasted = ws.TakeGridPaste(grids::kBuiltinPuzzles[0]);
    copied = ws.TakeGridCopy();
  };
  EXPECT_TRUE(ws.TakeCellEdit(2, 0, "x"));
  ASSERT_EQ(ws.messageBoxes.size(), 1u);
  EXPECT_FALSE(edited);
  EXPECT_EQ(ws.ReadCellText(1, 0), "5");
  EXPECT_EQ(ws.ReadCellText(2, 0), "");
  EXPECT_EQ(clears, 0);
  EXPECT_EQ(pasted, PasteOutcome::kDropped);
  EXPECT_EQ(copied, std::nullopt);
}

TEST_F(Flow, ADialogCountsAsARunningHandlerAfterSync) {
  {
    const HandlerScope waiting = ws.OpenDialog();
    EXPECT_EQ(ws.syncs, 1);
    EXPECT_TRUE(ws.HandlerRunning());
    EXPECT_FALSE(ws.TakeCellEdit(1, 0, "4"));
  }
  EXPECT_FALSE(ws.HandlerRunning());
  EXPECT_TRUE(ws.TakeCellEdit(1, 0, "4"));
}

TEST_F(Flow, AClosingAskedForDuringTheClosingHandlerKeepsTheWindow) {
  int closings = 0;
  std::optional<bool> nested;
  ws.SetClosingHandler([&] {
    ++closings;
    nested = ws.TakeClosing();
  });
  EXPECT_FALSE(ws.TakeClosing());
  EXPECT_EQ(nested, true);
  EXPECT_EQ(closings, 1);
  EXPECT_EQ(ws.syncs, 1);
  EXPECT_FALSE(ws.TakeClosing());  // once it is over, a new closing runs again
  EXPECT_EQ(closings, 2);
}

}  // namespace
}  // namespace quorvel
