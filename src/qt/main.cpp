// SPDX-License-Identifier: MIT
// Quorvel Sudoku Solver: starts the Qt application and shows the one window; or, asked on the
// command line, solves files of puzzles without a display (src/batch).
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "batch/command_line.h"
#include "qt/program_window.h"
#include "window/program_title.h"

namespace {

// The program's icon, compiled in. The SVG needs Qt's SVG image plugin; the PNG drawn from it
// serves where that plugin is missing.
QIcon ProgramIcon() {
  QIcon icon;
  if (QImageReader::supportedImageFormats().contains("svg")) {
    icon.addFile(QStringLiteral(":/icons/quorvel-sudoku.svg"));
  }
  icon.addFile(QStringLiteral(":/icons/quorvel-sudoku-48.png"));
  return icon;
}

// The command-line modes, before anything of Qt starts: they need no display.
int RunCommandLine(const std::vector<std::string>& args) {
  // A reader that goes away (| head) makes writes fail with EPIPE, which ends the run quietly.
  std::signal(SIGPIPE, SIG_IGN);
  quorvel::Console console;
  console.errIsTerminal = isatty(fileno(stderr)) == 1;
  return quorvel::RunCommandLine(args, console);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
      quorvel::WantsCommandLine(args)) {
    return RunCommandLine(args);
  }
  QApplication app(argc, argv);
  // No display name of its own: Qt would append it to every window caption.
  QApplication::setApplicationName(QString::fromUtf8(
      quorvel::kProgramTitle.data(), static_cast<qsizetype>(quorvel::kProgramTitle.size())));
  QGuiApplication::setDesktopFileName(QStringLiteral(QUORVEL_APP_ID));
  QApplication::setWindowIcon(ProgramIcon());

  const quorvel::ProgramWindow window;  // Form_Load, then the window is shown
  return QApplication::exec();
}
