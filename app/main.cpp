#include <QApplication>
#include <QWidget>

#include "ui/frm_main.h"
#include "ui/qt_window_system.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  quorvel::QtWindowSystem ws;
  quorvel::frmMain form(ws);
  ws.Bind(form);
  form.Form_Load();
  ws.window()->show();
  return QApplication::exec();
}
