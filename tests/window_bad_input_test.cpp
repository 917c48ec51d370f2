// SPDX-License-Identifier: MIT
// Hostile and odd texts through the real Qt window: pasted into a cell with Ctrl+V (where a text
// that is not a whole grid is an ordinary cell entry) or typed into it, and given to the Load
// command's input box. Every modal box is answered by the test; nothing may crash, hang or
// leave the widgets and the cells disagreeing.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "puzzles/puzzles.h"
#include "qt/qt_window_system.h"
#include "support/memory_window_system.h"
#include "support/qt_window.h"
#include "ui/entry_check.h"
#include "ui/frm_main.h"

using OptionalText = std::optional<QString>;
Q_DECLARE_METATYPE(OptionalText)

namespace quorvel {
namespace {

// Types the text a key at a time. Printable ASCII goes through QTest's key table; any other
// character arrives as the text of an otherwise unknown key, as an input method delivers it.
void TypeKeys(QLineEdit* cell, const QString& text) {
  for (const QChar ch : text) {
    if (ch.unicode() >= 0x20 && ch.unicode() < 0x7f) {
      QTest::keyClicks(cell, QString(ch));
    } else {
      QTest::sendKeyEvent(QTest::Click, cell, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }
}

// Everything of the window that the Load command may change.
struct WindowState {
  QStringList cells;
  QString answer;
  QString message;
  friend bool operator==(const WindowState&, const WindowState&) = default;
};

const QString kFortyDigits = QStringLiteral("1234567890123456789012345678901234567890");

QString Nul(const char* before) {
  return QString::fromLatin1(before) + QChar(0);
}

}  // namespace

class WindowBadInputTest : public QObject {
  Q_OBJECT

  // Helpers and state of the test functions; private, since Q_OBJECT ends in a private section.
  void UseLocale(const QString& name);
  WindowState State() const;

  std::unique_ptr<RealWindow> window_;

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void cellInput_data();
  void cellInput();
  void loadInput_data();
  void loadInput();
};

void WindowBadInputTest::initTestCase() {
  QApplication::setQuitOnLastWindowClosed(false);
}

void WindowBadInputTest::init() {
  window_ = std::make_unique<RealWindow>();
}

void WindowBadInputTest::cleanup() {
  window_.reset();
}

void WindowBadInputTest::UseLocale(const QString& name) {
  QLocale::setDefault(QLocale(name));
  window_->ws.ApplyLocale();
}

WindowState WindowBadInputTest::State() const {
  WindowState state;
  for (int slot = 0; slot < kCells; ++slot) {
    state.cells << window_->ws.cellWidget(BoxOfSlot(slot), IndexOfSlot(slot))->text();
  }
  state.answer = window_->ws.labelWidget(Label::lblAnswer)->text();
  state.message = window_->ws.labelWidget(Label::lblMessage)->text();
  return state;
}

void WindowBadInputTest::cellInput_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<bool>("typed");
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<QStringList>("messages");
  const QString range = Q(kOutOfRangeMessage);
  const QString invalid = Q(kNotValidMessage);
  const QString c = QStringLiteral("C");
  const QString de = QStringLiteral("de_DE");
  const QStringList none = QStringList();  // no message

  // Pasted: the whole text is judged at once.
  struct Case {
    const char* name;
    QString locale;
    QString input;
    QString expected;
    QStringList messages;
  };
  const std::vector<Case> pasted = {
      {"empty", c, "", "", none},
      {"lone blank", c, " ", "", {invalid}},
      {"blanks around 5", c, "  5  ", "  5  ", none},
      {"letters", c, "abc", "", {invalid}},
      {"nan", c, "nan", "", {invalid}},
      {"inf", c, "inf", "", {invalid}},
      {"-inf", c, "-inf", "", {invalid}},
      {"1e400 overflows", c, "1e400", "", {invalid}},
      {"1e-400 reads as 0", c, "1e-400", "", {range}},
      {"hex", c, "0x5", "", {invalid}},
      {"+5", c, "+5", "+5", none},
      {"-0", c, "-0", "", {range}},
      {"5.", c, "5.", "5.", none},
      {".5", c, ".5", "", {range}},
      {"1,5 (C)", c, "1,5", "", {invalid}},
      {"1,5 (de)", de, "1,5", "1,5", none},
      {"5. (de)", de, "5.", "", {invalid}},
      {".5 (de)", de, ".5", "", {invalid}},
      {"Arabic-Indic three", c, QStringLiteral(u"\u0663"), "", {invalid}},
      {"RTL mark before 5", c, QStringLiteral(u"\u200f5"), "", {invalid}},
      {"NUL after 5", c, Nul("5"), "", {invalid}},
      {"1 MB of 1s", c, QString(1 << 20, QLatin1Char('1')), "", {invalid}},
      {"40 digits", c, kFortyDigits, "", {range}},
      // Nearly a whole grid: the cell judges the text as it does any other.
      {"1 MB of dots", c, QString(1 << 20, QLatin1Char('.')), "", {invalid}},
      {"82 digits", c, QString(82, QLatin1Char('3')), "", {range}},
      {"80 digits", c, QString(80, QLatin1Char('3')), "", {range}},
      {"81 cells and a letter",
       c,
       QString(81, QLatin1Char('.')) + QStringLiteral("x"),
       "",
       {invalid}},
      {"81 cells with a NUL",
       c,
       QString(40, QLatin1Char('4')) + QChar(0) + QString(41, QLatin1Char('4')),
       "",
       {invalid}},
  };
  for (const Case& row : pasted) {
    QTest::newRow(qPrintable(QStringLiteral("pasted %1").arg(QLatin1String(row.name))))
        << row.locale << false << row.input << row.expected << row.messages;
  }

  // Typed: the check judges every prefix; a failing prefix blanks the cell and the following
  // keys start afresh.
  const std::vector<Case> typed = {
      {"lone blank", c, " ", "", {invalid}},
      // " " fails twice, then "5", "5 " and "5  " pass.
      {"blanks around 5", c, "  5  ", "5  ", {invalid, invalid}},
      {"letters", c, "abc", "", {invalid, invalid, invalid}},
      {"nan", c, "nan", "", {invalid, invalid, invalid}},
      {"inf", c, "inf", "", {invalid, invalid, invalid}},
      {"-inf", c, "-inf", "", {invalid, invalid, invalid, invalid}},
      // "1", "1e" fails, "4", "40" and then "0" out of range.
      {"1e400", c, "1e400", "", {invalid, range, range}},
      // "1", "1e" fails, "-" fails, "4", "40", "0" out of range.
      {"1e-400", c, "1e-400", "", {invalid, invalid, range, range}},
      // "0" out of range, "x" fails, "5" stays.
      {"hex", c, "0x5", "5", {range, invalid}},
      // A lone sign is no number: the 5 is typed into an empty cell.
      {"+5", c, "+5", "5", {invalid}},
      {"-0", c, "-0", "", {invalid, range}},
      {"5.", c, "5.", "5.", none},
      {".5", c, ".5", "5", {invalid}},
      {"1,5 (C)", c, "1,5", "5", {invalid}},
      {"1,5 (de)", de, "1,5", "1,5", none},
      {"5. (de)", de, "5.", "", {invalid}},
      {".5 (de)", de, ".5", "5", {invalid}},
      {"Arabic-Indic three", c, QStringLiteral(u"\u0663"), "", {invalid}},
      {"RTL mark before 5", c, QStringLiteral(u"\u200f5"), "5", {invalid}},
      // The line edit takes no control character from the keyboard: the NUL key adds nothing.
      {"NUL after 5", c, Nul("5"), "5", none},
  };
  for (const Case& row : typed) {
    QTest::newRow(qPrintable(QStringLiteral("typed %1").arg(QLatin1String(row.name))))
        << row.locale << true << row.input << row.expected << row.messages;
  }
}

void WindowBadInputTest::cellInput() {
  QFETCH(QString, locale);
  QFETCH(bool, typed);
  QFETCH(QString, input);
  QFETCH(QString, expected);
  QFETCH(QStringList, messages);
  UseLocale(locale);
  QLineEdit* cell = window_->ws.cellWidget(6, 4);

  if (typed) {
    QWidget* window = window_->ws.window();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    cell->setFocus(Qt::OtherFocusReason);
    TypeKeys(cell, input);
  } else {
    QGuiApplication::clipboard()->setText(input);
    QWidget* window = window_->ws.window();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    cell->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
  }

  QCOMPARE(cell->text(), expected);
  QCOMPARE(window_->ws.ReadCellText(6, 4), expected.toStdString());
  QCOMPARE(window_->closer.MessageTexts(), messages);
  for (const SeenDialog& shown : window_->closer.Messages()) QCOMPARE(shown.title, Q(kErrorTitle));
  QCOMPARE(window_->closer.InputBoxes(), 0);
  for (int slot = 0; slot < kCells; ++slot) {
    if (slot == CellSlot(6, 4)) continue;
    QCOMPARE(window_->ws.ReadCellText(BoxOfSlot(slot), IndexOfSlot(slot)), std::string());
  }
}

void WindowBadInputTest::loadInput_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<OptionalText>("answer");
  QTest::addColumn<int>("puzzle");  // 0: refused
  const QString c = QStringLiteral("C");
  const QString de = QStringLiteral("de_DE");

  struct Case {
    const char* name;
    QString locale;
    OptionalText answer;
    int puzzle;
  };
  const std::vector<Case> cases = {
      {"Cancel", c, std::nullopt, 0},
      {"empty", c, QString(), 0},
      {"lone blank", c, " ", 0},
      {"letters", c, "abc", 0},
      {"nan", c, "nan", 0},
      {"inf", c, "inf", 0},
      {"-inf", c, "-inf", 0},
      {"1e400", c, "1e400", 0},
      {"1e-400", c, "1e-400", 0},
      {"hex", c, "0x5", 0},
      {"+5", c, "+5", 5},
      {"-0", c, "-0", 0},
      {"5.", c, "5.", 5},
      {".5", c, ".5", 0},
      {"1,5 (C)", c, "1,5", 0},
      {"1,5 (de)", de, "1,5", 2},
      {"2.5 (de)", de, "2.5", 0},
      {"Arabic-Indic three", c, QStringLiteral(u"\u0663"), 0},
      {"RTL mark before 3", c, QStringLiteral(u"\u200f3"), 0},
      {"NUL after 3", c, Nul("3"), 0},
      {"1 MB of 1s", c, QString(1 << 20, QLatin1Char('1')), 0},
      // Read whole: the 3 at the end of a megabyte of zeros counts.
      {"1 MB of 0s then 3", c, QString((1 << 20) - 1, QLatin1Char('0')) + QLatin1Char('3'), 3},
      {"40 digits", c, kFortyDigits, 0},
      {"blanks around 2", c, "  2  ", 2},
      {"2.5 to even", c, "2.5", 2},
      {"3.5 to even", c, "3.5", 4},
  };
  for (const Case& row : cases) {
    QTest::newRow(row.name) << row.locale << row.answer << row.puzzle;
  }
}

void WindowBadInputTest::loadInput() {
  QFETCH(QString, locale);
  QFETCH(OptionalText, answer);
  QFETCH(int, puzzle);
  UseLocale(locale);

  // A window with something to lose: puzzle 3, one extra digit, both labels, a solved board.
  LoadPuzzle(window_->form.puzzleInfo(), window_->ws, 3);
  window_->ws.WriteCellText(9, 8, "7");
  window_->ws.WriteLabelText(Label::lblAnswer, "Solution Found");
  window_->ws.WriteLabelText(Label::lblMessage, "note");
  window_->form.board().Solved = kTrue;
  window_->ws.Sync();
  const WindowState before = State();

  window_->closer.inputAnswer = answer;
  QTest::mouseClick(window_->ws.button(Control::cmdLoad), Qt::LeftButton);
  QCOMPARE(window_->closer.InputBoxes(), 1);

  if (puzzle == 0) {
    QCOMPARE(window_->closer.MessageTexts(), QStringList{Q(kInvalidPuzzleMessage)});
    QCOMPARE(window_->closer.Messages().front().title, Q(kProgramTitle));
    QVERIFY(State() == before);
    QCOMPARE(window_->form.board().Solved, kTrue);
    return;
  }
  QVERIFY(window_->closer.Messages().empty());
  MemoryWindowSystem loaded;
  LoadPuzzle(window_->form.puzzleInfo(), loaded, static_cast<std::int16_t>(puzzle));
  WindowState expected{{}, QString(), QStringLiteral("note")};
  for (int slot = 0; slot < kCells; ++slot) {
    expected.cells << Q(loaded.ReadCellText(BoxOfSlot(slot), IndexOfSlot(slot)));
  }
  QCOMPARE(State().cells, expected.cells);
  QVERIFY(State() == expected);
  QCOMPARE(window_->form.board().Solved, kFalse);
  for (int slot = 0; slot < kCells; ++slot) {
    QCOMPARE(Q(window_->ws.ReadCellText(BoxOfSlot(slot), IndexOfSlot(slot))),
             expected.cells.at(slot));
  }
}

}  // namespace quorvel

QTEST_MAIN(quorvel::WindowBadInputTest)
#include "window_bad_input_test.moc"
