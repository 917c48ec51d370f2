// SPDX-License-Identifier: MIT
// Quorvel Sudoku Solver in a web browser: builds the window in the page, runs Form_Load and
// takes the page's events. The program lives as long as the page; main returns at once and the
// runtime stays (emscripten's default, no exit at the end of main).
#include <cstddef>

#include "board/geometry.h"
#include "ui/frm_main.h"
#include "web/web_window_system.h"

namespace {

// The window system and the window object registered for its events, as on the desktop.
struct WebProgram {
  quorvel::WebWindowSystem ws;
  quorvel::frmMain form{ws};
};

}  // namespace

int main() {
  // Never freed: the page's listeners call into it until the tab closes.
  auto* program = new WebProgram;
  // The bar's Hint and Explain, which no desktop window binds yet.
  program->ws.SetPageCommands(
      [program] {
        const quorvel::HintRung rung = program->form.GiveHint();
        if (rung.focus < 0 || rung.focus >= quorvel::kCells) return -1;
        return static_cast<int>(quorvel::kGridToSlot[static_cast<std::size_t>(rung.focus)]);
      },
      [program] { return program->form.ExplainGrid(); });
  program->ws.Start();
  return 0;
}
