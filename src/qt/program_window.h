// SPDX-License-Identifier: MIT
// The program's window as it starts: the Qt window, the window object (frmMain) registered for its
// events, Form_Load run and the window shown. The program, the benchmarks and the Qt tests all
// start the window through this one class.
// Needs a QApplication. Members are destroyed window object first, then the window.
#pragma once

#include "qt/qt_window_system.h"
#include "ui/frm_main.h"

namespace quorvel {

struct ProgramWindow {
  // Builds the window in the number format of the current default QLocale, then starts it.
  ProgramWindow();
  ProgramWindow(const ProgramWindow&) = delete;
  ProgramWindow& operator=(const ProgramWindow&) = delete;

  QtWindowSystem ws;
  frmMain form{ws};
};

}  // namespace quorvel
