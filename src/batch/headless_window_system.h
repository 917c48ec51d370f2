// SPDX-License-Identifier: MIT
// The window system of the command line: the window's state in memory and nothing on a screen.
//
// It is what the window object needs to run its commands without a display: repainting, printing
// and closing do nothing, and a dialog is never shown (a message box is dropped, an input box
// answers Cancel). The command line only pastes grids and presses Solve, which open none.
// Cells and labels are the in-memory store of WindowSystem (box 1..9, cell index 0..8).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "window/window_system.h"

namespace quorvel {

class HeadlessWindowSystem final : public WindowSystem {
 public:
  void RepaintNow() override {}
  void PrintWindow() override {}
  void CloseWindow() override {}
  void ShowMessage(std::string_view /*prompt*/,
                   std::optional<std::string_view> /*title*/) override {}
  std::string InputBox(std::string_view /*prompt*/, std::string_view /*title*/) override {
    return {};
  }

  // The window's creation, as a real window raises it before it is first shown.
  void Create() { RaiseLoad(); }
  // The clipboard commands: a text pasted as a whole grid (true when it was taken), and the grid
  // copied out as text (empty when no handler is registered).
  bool PasteGrid(std::string_view text) { return RaiseGridPaste(text); }
  std::string CopyGrid() const { return RaiseGridCopy().value_or(""); }
  // A press of the button (cmdLoad..cmdDone).
  void Press(Control button) { RaiseClick(button); }
};

}  // namespace quorvel
