// SPDX-License-Identifier: MIT
// The window as the program's code sees it, one object made of four parts, each a header of its
// own:
//  - WindowStore (window_store.h): the cells, their colours and found marks, the labels and the
//    tab order, in plain memory, with the cells' Change event;
//  - NumberReader (numeric.h): texts read as numbers in the user's locale;
//  - EventFlow (event_flow.h): the handlers of the window's events and the one flow by which a
//    person's input reaches them;
//  - WindowPort (window_port.h): the dialogs, printing, repainting and closing that only the
//    platform can do.
// The front ends (QtWindowSystem in src/qt, Win32WindowSystem in src/win32, WebWindowSystem in
// src/web) implement the port and show the store through shown_window.h; MemoryWindowSystem
// (tests/support) is the window in memory for tests and benchmarks.
// Cells are addressed by box number 1..9 and cell index 0..8 (board/geometry.h); callers stay in
// range. Texts are UTF-8.
#pragma once

#include "window/controls.h"
#include "window/event_flow.h"
#include "window/numeric.h"
#include "window/window_port.h"
#include "window/window_store.h"

namespace quorvel {

class WindowSystem : public WindowStore, public NumberReader, public EventFlow, public WindowPort {
 public:
  WindowSystem() : EventFlow(static_cast<WindowStore&>(*this)) {}
};

}  // namespace quorvel
