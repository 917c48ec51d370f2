// SPDX-License-Identifier: MIT
// Printing the window: the print dialog, then the client area as it is shown, scaled to fit one
// page with its aspect kept and centred on it.
//
// Conventions: sizes in device pixels; the capture is of the client area with its child controls
// as on screen (painted first, so nothing a closed dialog covered is missing). Cancelling the
// print dialog does nothing; any failure (no printer, a printer that refuses the page) gets a
// message box with OK and the program's title, never a crash.
#pragma once

#include <windows.h>

namespace quorvel {

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The largest rectangle of the source's aspect that fits on the page, centred on it; empty when
// either size is empty.
PixelRect FitRect(int source_width, int source_height, int page_width, int page_height);

// Draws the window's client area as shown onto target, fitted (FitRect) into a page of the given
// size at the target's origin; false when the client area could not be captured or drawn.
bool DrawClientArea(HWND window, HDC target, int page_width, int page_height);

// The print dialog, then the client area on one page of the chosen printer.
void PrintClientArea(HWND window);

}  // namespace quorvel
