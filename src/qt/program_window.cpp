// SPDX-License-Identifier: MIT
#include "program_window.h"

namespace quorvel {

ProgramWindow::ProgramWindow() {
  ws.Start();
}

}  // namespace quorvel
