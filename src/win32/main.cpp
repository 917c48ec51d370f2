// SPDX-License-Identifier: MIT
// Quorvel Sudoku Solver on Windows: builds the window, wires the window object (frmMain) to it,
// runs Form_Load, shows the window and runs its messages until the window is gone.
// First: it includes <windows.h> and takes back the name MessageBox before window_system.h.
#include "win32/win32_window_system.h"

#include "ui/frm_main.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
  quorvel::Win32WindowSystem ws;  // at the monitor's DPI (the manifest asks for per-monitor v2)
  const quorvel::frmMain form{ws};
  ws.Start();
  MSG message{};
  while (ws.IsOpen() && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (ws.HandleDialogKeys(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
