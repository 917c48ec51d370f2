// SPDX-License-Identifier: MIT
// A modal input box like the classic one: the prompt at the top left (wrapping, '&' shown as
// itself), OK (the default button) and Cancel on the right, and one edit box below across the
// dialog that has the focus.
//
// Conventions: texts in UTF-8; owner may be null; dpi is the owner's (96 = 100 %, 0 counts as
// 96), and every size of the dialog, its controls and its font ("MS Sans Serif" 8 pt) is scaled
// to it; the dialog grows in height to show a long prompt whole; the answer has no length limit.
// The dialog comes from an in-memory template, no resource file.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace quorvel {

// Shows the input box and returns the text typed when OK (or Enter) closes it, the empty text
// when Cancel, Escape or the close box does (or when the dialog cannot be shown).
std::string RunInputBox(HWND owner, std::string_view prompt, std::string_view title, UINT dpi);

}  // namespace quorvel
