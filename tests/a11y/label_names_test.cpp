// SPDX-License-Identifier: MIT
// The answer and message labels as assistive technology reads them: by the accessible name, which
// is the label's current text, or its role ("Answer", "Message") while the label is empty; the
// role is also the accessible description. That the name changes are announced over AT-SPI is
// checked by atspi_test.py, which needs a live accessibility bus: in process, Qt raises no
// accessibility events unless such a bus made its platform bridge active.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <string>

#include "support/grids.h"
#include "support/qt_window.h"

namespace quorvel {
namespace {

QString AccessibleText(QLabel* label, QAccessible::Text which) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
  return accessible != nullptr ? accessible->text(which) : QStringLiteral("<no interface>");
}

// Built-in puzzle 1 with a 2 typed at row 7, column 4: box 8 then holds two 2s.
QString WithRepeatInBox8() {
  std::string grid(grids::kBuiltinPuzzles[0]);
  grid[6 * 9 + 3] = '2';
  return QString::fromStdString(grid);
}

}  // namespace

class LabelNamesTest : public QObject {
  Q_OBJECT

 private slots:
  void labelsReadAsTheirText_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<bool>("clearAfterSolve");
    QTest::addColumn<QString>("answer");
    QTest::newRow("solved") << Q(grids::kBuiltinPuzzles[0]) << false << "Solution Found";
    // Puzzle 4 with a 9 typed at box 1 index 4, repeating the given 9 of box 2 in that row.
    QTest::newRow("no solution")
        << "...4..18.7929..5..4.13.........6..4581..2..7959..8.........73.6..8..14.2.63..5..."
        << false << "No Solution";
    QTest::newRow("repeated digit") << WithRepeatInBox8() << false << "Duplicate Numbers in Box #8";
    QTest::newRow("cleared") << Q(grids::kBuiltinPuzzles[0]) << true << "";
  }
  void labelsReadAsTheirText() {
    QFETCH(QString, grid);
    QFETCH(bool, clearAfterSolve);
    QFETCH(QString, answer);
    RealWindow window;
    QLabel* answerLabel = window.ws.labelWidget(Label::lblAnswer);
    QLabel* messageLabel = window.ws.labelWidget(Label::lblMessage);
    QCOMPARE(AccessibleText(answerLabel, QAccessible::Name), QStringLiteral("Answer"));
    grids::Enter(window.ws, grid.toStdString());

    window.ws.button(Control::cmdSolve)->click();
    if (clearAfterSolve) window.ws.button(Control::cmdClear)->click();

    QCOMPARE(answerLabel->text(), answer);
    QCOMPARE(AccessibleText(answerLabel, QAccessible::Name),
             answer.isEmpty() ? QStringLiteral("Answer") : answer);
    QCOMPARE(AccessibleText(answerLabel, QAccessible::Description), QStringLiteral("Answer"));
    QCOMPARE(messageLabel->text(), QString());
    QCOMPARE(AccessibleText(messageLabel, QAccessible::Name), QStringLiteral("Message"));
    QCOMPARE(AccessibleText(messageLabel, QAccessible::Description), QStringLiteral("Message"));

    // A text that the layer writes between repaints reads as soon as the widgets show it.
    window.ws.WriteLabelText(Label::lblMessage, "Please wait");
    window.ws.RepaintNow();
    QCOMPARE(AccessibleText(messageLabel, QAccessible::Name), QStringLiteral("Please wait"));
  }
};

}  // namespace quorvel

QTEST_MAIN(quorvel::LabelNamesTest)
#include "label_names_test.moc"
