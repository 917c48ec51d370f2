// SPDX-License-Identifier: MIT
// The program's one window object: the puzzle table and the handlers of the window's events,
// written against the window-system interface so that it runs on every real window and on the
// in-memory one alike. It holds no widgets. Its Solve button reads the cells as a grid, calls
// Solve (solver/solve.h) and shows the outcome.
#pragma once

#include <cstdint>
#include <string_view>

#include "board/box_record.h"
#include "puzzles/puzzles.h"
#include "solver/solve.h"
#include "ui/entry_check.h"
#include "ui/hints.h"
#include "window/program_title.h"
#include "window/window_system.h"

namespace quorvel {

inline constexpr std::string_view kClosingNotice =
    "This version of Quorvel Sudoku Solver includes 5 free Sudoku puzzles. A later version with "
    "50 puzzles is available for a small payment: write to puzzles@quorvel.example.com to order "
    "it. Thank you for using Quorvel Sudoku Solver!";

// The title of the dialog that shows the whole solution path.
inline constexpr std::string_view kExplainTitle = "Explain";

class frmMain {
 public:
  // Registers this object's handlers for the events of ws: the cells' Change, the buttons'
  // Click, the window's creation (Form_Load), its closing (Form_Unload), the clipboard
  // commands (PasteGrid, CopyGrid of grid_paste.h) and the hint commands (GiveHint, whose
  // rung's focus cell is the one to focus, and ShowExplain). The destructor unregisters them.
  explicit frmMain(WindowSystem& ws);
  ~frmMain();
  frmMain(const frmMain&) = delete;
  frmMain& operator=(const frmMain&) = delete;

  // Window events.
  void Form_Load();
  void Form_Unload();
  void cmdLoad_Click();
  void cmdClear_Click();
  void cmdPrint_Click();
  // The Solve command: "Searching..." in the answer label, the waiting notice in the message label
  // and one repaint; then Solve on the cells as a grid, the cells it filled written once (each
  // write runs the cell's Change handler), the answer in the answer label and the message label
  // emptied. When it ends with "Solution Found", the cells that were blank when it started are
  // marked found by Solve (WindowSystem::MarkFound); it first clears every mark.
  void cmdSolve_Click();
  void cmdDone_Click();
  // Change of cell `index` of the cell array txtNums<box>.
  void txtNums_Change(std::int16_t box, std::int16_t index) { CheckEntry(ws_, box, index); }

  // Blanks all 81 cells in black text.
  void ClearGrid();

  // The hint ladder, for the cells as they stand: the next rung while no cell has changed since
  // the last one, else the first (hints.h). The rung's text goes to the message label; the
  // cells the second rung uses carry hint marks (WindowStore::MarkHint) until the next change;
  // the third writes its digit into its cell as if typed. Returns the rung, whose focus cell a
  // front end moves the focus to.
  HintRung GiveHint();
  // The text of the Explain dialog for the cells as they stand (hints.h).
  std::string ExplainGrid() const;
  // The Explain command: ExplainGrid's text in the window's text dialog, titled kExplainTitle.
  void ShowExplain();

  const PuzzleTable& puzzleInfo() const { return PuzzleInfo_; }
  // How the Solve button runs Solve (benchmarks and tests set the check's budget or an observer).
  SolveOptions& solveOptions() { return solveOptions_; }
  // The outcome of the last Solve command (an empty outcome before the first).
  const SolveOutcome& lastSolve() const { return lastSolve_; }
  WindowSystem& windowSystem() { return ws_; }
  const WindowSystem& windowSystem() const { return ws_; }

 private:
  WindowSystem& ws_;
  PuzzleTable PuzzleInfo_;
  SolveOptions solveOptions_;
  SolveOutcome lastSolve_;
  // The last rung given, and the cells' generation (WindowStore::cellGeneration) it was for.
  int hintRung_ = 0;
  std::uint64_t hintGeneration_ = 0;
};

}  // namespace quorvel
