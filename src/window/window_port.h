// SPDX-License-Identifier: MIT
// What only the platform can do for the window: its modal dialogs, printing, repainting and
// closing. Each front end implements it (QtWindowSystem, Win32WindowSystem, WebWindowSystem);
// MemoryWindowSystem (tests/support) and the command line's window without a screen do too.
// Texts are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

class WindowPort {
 public:
  virtual ~WindowPort() = default;

  // Shows the window's state at once, not at the next turn of the event loop.
  virtual void RepaintNow() = 0;
  virtual void PrintWindow() = 0;
  // Runs the closing handler, then destroys the window (the program ends with it).
  virtual void CloseWindow() = 0;
  // Modal message box with an OK button only; no title means the program's title.
  virtual void ShowMessage(std::string_view prompt, std::optional<std::string_view> title) = 0;
  // Modal dialog showing a long text under `title`, read-only but selectable for copying, with an
  // OK button.
  virtual void ShowText(std::string_view title, std::string_view text) = 0;
  // Modal input box; the typed text, or the empty text on Cancel.
  virtual std::string InputBox(std::string_view prompt, std::string_view title) = 0;
};

}  // namespace quorvel
