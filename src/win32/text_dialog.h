// SPDX-License-Identifier: MIT
// A modal dialog that shows a long text: a read-only multi-line edit box with a vertical scroll
// bar across the dialog, whose text can be selected (with the mouse, Shift and the arrow keys, or
// Ctrl+A) and copied (Ctrl+C), and OK below it on the right. Enter, Escape, OK and the close box
// close it. The dialog can be resized; the edit box follows its size.
//
// Conventions: texts in UTF-8, any line ends ("\n", "\r\n" or "\r") shown as lines; owner may be
// null; dpi is the owner's (96 = 100 %, 0 counts as 96): the dialog opens with a client area of
// 560 x 420 pixels at 96 dpi, scaled to the dpi and kept within the owner's monitor. The dialog
// comes from an in-memory template, no resource file.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace quorvel {

// Shows the text under the title and returns when the dialog is closed.
void RunTextDialog(HWND owner, std::string_view title, std::string_view text, UINT dpi);

// The text with every line end as "\r\n", as a multi-line edit box shows lines.
std::wstring WithCrLf(std::wstring_view text);

}  // namespace quorvel
