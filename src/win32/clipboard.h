// SPDX-License-Identifier: MIT
// The system clipboard's text (CF_UNICODETEXT), in UTF-8.
//
// Conventions: owner is a window of the calling thread (Windows makes it the clipboard's owner
// after a write; a null owner is allowed for reading). Another process may hold the clipboard
// open for a moment, so opening is tried a few times, briefly, before giving up. The clipboard's
// text ends at its first NUL, as CF_UNICODETEXT does; texts of any length are read and written
// whole (see text.h for how malformed UTF-8 or UTF-16 is converted).
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The clipboard's text, or nothing when it holds no text or cannot be opened.
std::optional<std::string> ReadClipboardText(HWND owner);

// Replaces the clipboard's contents with the text; false when the clipboard could not be opened
// or the text not stored (the clipboard is then left as it was, or empty).
bool WriteClipboardText(HWND owner, std::string_view utf8);

}  // namespace quorvel
