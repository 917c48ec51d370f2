// SPDX-License-Identifier: MIT
// The real Qt window for Qt tests: a started window with its window object, and a dialog closer
// that answers every modal box as a person would, recording what it saw.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "qt/program_window.h"
#include "qt/qt_window_system.h"
#include "ui/frm_main.h"

namespace quorvel {

inline QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct SeenDialog {
  QString kind;  // "message", "input", "text" or the dialog's class name
  QString title;
  QString text;
};

// Answers the program's modal dialogs as soon as one is open: OK on a message box and on a text
// dialog (a read-only, selectable text and an OK button), the prepared answer (or Cancel) on an
// input box, Cancel on any other dialog.
class DialogCloser : public QObject {
 public:
  DialogCloser() {
    connect(&timer_, &QTimer::timeout, this, &DialogCloser::Poll);
    timer_.start(5);
  }

  std::vector<SeenDialog> seen;
  std::optional<QString> inputAnswer;
  // Runs while each dialog is open, before it is answered.
  std::function<void()> whileOpen;

  // The message boxes seen, in order.
  std::vector<SeenDialog> Messages() const { return OfKind(QStringLiteral("message")); }
  QStringList MessageTexts() const {
    QStringList texts;
    for (const SeenDialog& dialog : Messages()) texts << dialog.text;
    return texts;
  }
  int InputBoxes() const { return static_cast<int>(OfKind(QStringLiteral("input")).size()); }

 private:
  std::vector<SeenDialog> OfKind(const QString& kind) const {
    std::vector<SeenDialog> out;
    for (const SeenDialog& dialog : seen) {
      if (dialog.kind == kind) out.push_back(dialog);
    }
    return out;
  }

  // The dialog's text box when it is read-only and its text selectable, as in a text dialog.
  static QPlainTextEdit* ReadOnlyText(const QDialog& dialog) {
    auto* view = dialog.findChild<QPlainTextEdit*>();
    if (view == nullptr || !view->isReadOnly()) return nullptr;
    if (!(view->textInteractionFlags() & Qt::TextSelectableByKeyboard)) return nullptr;
    return view;
  }

  void Poll() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    if (whileOpen) whileOpen();
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
      seen.push_back({QStringLiteral("message"), box->windowTitle(), box->text()});
      QCOMPARE(box->buttons().size(), 1);
      box->button(QMessageBox::Ok)->click();
    } else if (auto* input = qobject_cast<QInputDialog*>(dialog)) {
      seen.push_back({QStringLiteral("input"), input->windowTitle(), input->labelText()});
      if (inputAnswer) {
        input->setTextValue(*inputAnswer);
        input->accept();
      } else {
        input->reject();
      }
    } else if (auto* view = ReadOnlyText(*dialog)) {
      seen.push_back({QStringLiteral("text"), dialog->windowTitle(), view->toPlainText()});
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      QVERIFY(buttons != nullptr);
      QCOMPARE(buttons->buttons().size(), 1);
      buttons->button(QDialogButtonBox::Ok)->click();
    } else {
      seen.push_back({QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle(),
                      QString()});
      dialog->reject();
    }
  }

  QTimer timer_;
};

// The C locale as the default QLocale for as long as it lives, and again afterwards.
struct CLocaleScope {
  CLocaleScope() { QLocale::setDefault(QLocale::c()); }
  ~CLocaleScope() { QLocale::setDefault(QLocale::c()); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;
};

// The window as the program starts it (ws, form), in the C locale, with its dialogs answered.
// Destroyed closer first, then the window object, the window, and last the locale is put back.
struct RealWindow : CLocaleScope, ProgramWindow {
  DialogCloser closer;
};

}  // namespace quorvel
