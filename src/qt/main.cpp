// SPDX-License-Identifier: MIT
// Quorvel Sudoku Solver's window program on Linux (quorvel-sudoku-window): starts the Qt
// application and shows the one window. The program a person runs, quorvel-sudoku (app/main.cpp),
// runs the command line itself and becomes this program for the window; any argument here is the
// window toolkit's or ignored.
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QString>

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

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // No display name of its own: Qt would append it to every window caption.
  QApplication::setApplicationName(QString::fromUtf8(
      quorvel::kProgramTitle.data(), static_cast<qsizetype>(quorvel::kProgramTitle.size())));
  QGuiApplication::setDesktopFileName(QStringLiteral(QUORVEL_APP_ID));
  QApplication::setWindowIcon(ProgramIcon());

  const quorvel::ProgramWindow window;  // Form_Load, then the window is shown
  return QApplication::exec();
}
