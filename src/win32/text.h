// SPDX-License-Identifier: MIT
// UTF-8 <-> UTF-16 for the Win32 boundary: the program keeps its texts in UTF-8 and widens them
// only where a "W" function takes or gives UTF-16.
//
// Conventions: any length; a NUL inside a text is an ordinary character and is kept; characters
// outside the BMP travel whole (one 4-byte UTF-8 sequence <-> one surrogate pair). Malformed
// input never stops a conversion: each invalid UTF-8 sequence (its maximal subpart, as Unicode
// recommends: a stray continuation byte, a truncated sequence, an overlong form, an encoded
// surrogate, a value above U+10FFFF) and each lone surrogate becomes one U+FFFD, and the rest of
// the text follows unchanged. Pure functions, no Win32 call and no state.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace quorvel
