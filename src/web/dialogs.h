// SPDX-License-Identifier: MIT
// The page's modal dialogs, for handlers that wait for them as for a desktop message box.
//
// Each call shows its <dialog> (built by WebWindowSystem: #dlgMessage, #dlgInput, #dlgExplain,
// #dlgPaste) with
// showModal(), so that nothing else in the page takes input, and returns when the person closes
// it. Meanwhile the program's WebAssembly stack is suspended (emscripten's Asyncify) and the
// browser runs on; the caller sees an ordinary function call. The focus goes back to where it was.
// Texts are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// A message with its title and OK; returns on OK (or Escape).
void ShowMessageDialog(std::string_view title, std::string_view message);
// A prompt with its title, a text field, OK and Cancel: the typed text on OK (or Enter), nothing
// on Cancel (or Escape).
std::optional<std::string> ShowInputDialog(std::string_view title, std::string_view prompt);
// Explain's text, read-only but selectable, with its title and Close; returns on Close (or
// Escape).
void ShowExplainDialog(std::string_view title, std::string_view text);
// A prompt with its title, a box of several lines to paste a grid into, OK and Cancel: the text
// on OK, nothing on Cancel (or Escape).
std::optional<std::string> ShowPasteDialog(std::string_view title, std::string_view prompt);

}  // namespace quorvel
