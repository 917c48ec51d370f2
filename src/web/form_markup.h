// SPDX-License-Identifier: MIT
// The window as the page's markup, built from the window's state alone: the same text serves the
// program at its start and the site's index.html, which shows the window before the WebAssembly
// program has loaded (src/web/site/write-page.cmake puts it there at build time).
//
// FormMarkup gives what #app holds: <div id="frmMain"> with its caption bar and client area, where
// every control stands at its layout rectangle (twips / 15 CSS pixels) in the tab order, with its
// control name as its id and the text, colour and found mark the window gives it; then the two
// dialogs. FormMarkupId names that text in 16 hex digits (a 64-bit FNV-1a hash): the built page
// carries it as #app's data-form, and the program takes the window it finds there as its own
// only when the names agree. Cells are box 1..9, index 0..8 as in board/geometry.h.
// Text only: no platform header, so a build tool runs it too.
#pragma once

#include <string>
#include <string_view>

#include "window/window_store.h"

namespace quorvel {

std::string FormMarkup(const WindowStore& store);
std::string FormMarkupId(std::string_view markup);
// A text colour as CSS: "#rrggbb".
std::string CssColour(Colour colour);

}  // namespace quorvel
