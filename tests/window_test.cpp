// SPDX-License-Identifier: MIT
// The real Qt window, driven through its widgets: layout, tab order, access keys, Clear, closing,
// printing, the entry check reached by every way a cell's text can change, the arrow keys, pasting
// and copying a whole grid over the real clipboard, the cells that Solve found, and the hint ladder
// and Explain by their keys and the cells' menu.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "qt/qt_window_system.h"
#include "support/grids.h"
#include "support/qt_window.h"
#include "ui/entry_check.h"
#include "ui/frm_main.h"
#include "ui/hints.h"
#include "window/layout.h"

namespace quorvel {
// How a text reaches a cell in the entry-check table.
enum class Entry { Typed, Accessible, Pasted };
// How a grid is pasted or copied.
enum class Way { CtrlV, ShiftInsert, MenuPaste, CtrlShiftV, CtrlShiftVOnButton, MenuPasteGrid };
// How a hint command is given: its key in a cell or on a button, or the cell's menu.
enum class Command { KeyInCell, KeyOnButton, Menu };
}  // namespace quorvel
// QTest keeps row values in QVariant, so these enums need a metatype before they can serve in
// addColumn() and QFETCH. The macro specializes a Qt template and has to stand at global scope,
// which is why the namespace is closed above it and reopened below.
Q_DECLARE_METATYPE(quorvel::Entry)
Q_DECLARE_METATYPE(quorvel::Way)
Q_DECLARE_METATYPE(quorvel::Command)

namespace quorvel {
namespace {

// Turns a rectangle in twips into pixels at 15 twips to the pixel. The division is integral and
// drops any remainder: 6960, 4920, 1815, 1095 gives a 121 by 73 rectangle at (464, 328).
QRect Pixels(int left, int top, int width, int height) {
  return {left / 15, top / 15, width / 15, height / 15};
}

// A complete valid grid: row r, column c holds (3r + r/3 + c) mod 9 + 1.
int SolvedDigit(int row, int col) {
  // Each row shifts the digits by three, and each band of three rows by one more, so no row,
  // column or box repeats a digit. Rows 0, 1 and 2 start with 1, 4 and 7, row 3 with 2. The
  // centre, row 4 and column 4, gives (12 + 1 + 4) % 9 + 1 = 9.
  return (3 * row + row / 3 + col) % 9 + 1;
}

// The accessible description a cell should carry. Row and column come in counted from 0 and are
// written counted from 1, so (0, 0, true) reads "Row 1, column 1, found by Solve". hintLadder()
// appends its own ", hint" to this text.
QString Description(int row, int col, bool found) {
  return QStringLiteral("Row %1, column %2%3")
      .arg(row + 1)
      .arg(col + 1)
      .arg(found ? QStringLiteral(", found by Solve") : QString());
}

// Opens the cell's context menu with a right click and triggers the entry that reads `text`.
void TriggerMenuEntry(QLineEdit* cell, const QString& text) {
  // Set by the lambda through its reference. The check after sendEvent() can pass only if the
  // timer fires while the event is still being handled, that is, inside the event loop the open
  // menu runs.
  bool triggered = false;
  // The timer has to be queued before the right click: once the menu is open, control does not
  // come back here until it closes.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A failing QVERIFY leaves the lambda only. `triggered` then stays false and the check at the
    // end of the function fails as well.
    QVERIFY(menu != nullptr);
    for (QAction* action : menu->actions()) {
      // Menu texts carry an access-key mark and may carry a shortcut after a tab; both are cut off
      // before comparing, so "&Paste\tCtrl+V" would read "Paste". The comparison takes the whole
      // remaining text, which keeps "Paste" from matching "Paste Grid".
      if (action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0) == text) {
        QVERIFY(action->isEnabled());
        // The entry is chosen as a keyboard user would choose it, by highlighting it and pressing
        // Return, so the menu closes itself along the normal path.
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
        triggered = true;
        return;
      }
    }
    // Reached when no entry has the wanted text. Closing the menu ends its event loop, so the test
    // fails at the check below instead of hanging.
    menu->close();
  });
  // The event needs the point twice, relative to the cell and on the screen; both describe the
  // same spot just inside the cell's corner.
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), cell->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(cell, &event);
  QVERIFY2(triggered, qPrintable(text));
}

// Where the cell in grid row `row` and column `col` stands in a grid written as one line.
std::size_t GridPosition(int row, int col) {
  // Rows are stored one after another, nine characters each, so row 4, column 4 is character 40.
  // The casts come before the arithmetic to give an unsigned index for string_view without a sign
  // conversion.
  return static_cast<std::size_t>(row) * 9 + static_cast<std::size_t>(col);
}

}  // namespace

// Drives a RealWindow through its widgets and compares three records after each action: the
// widgets, the cell texts kept by `ws`, and the dialogs logged by `closer`. QtTest runs each
// private slot as a test; a slot named x_data fills the table for x, and init() and cleanup() run
// around every row, so no row sees the cells or dialogs of another.
class WindowTest : public QObject {
  Q_OBJECT

  // Helpers and state of the test functions; private, since Q_OBJECT ends in a private section.
  void Activate();
  // Addresses a cell by box 1 to 9 and index 0 to 8 inside the box. The pointer belongs to the
  // current window and must not be kept for another test function or row.
  QLineEdit* Cell(int box, int index) const { return window_->ws.cellWidget(box, index); }
  // Addresses the same cells by grid row and column, both counted from 0. Mixing the two schemes
  // compiles without complaint, since both take two ints.
  QLineEdit* GridCell(int row, int col) const { return Cell(BoxAt(row, col), IndexAt(row, col)); }
  void Paste(Way way, const QString& text, QLineEdit* cell);
  void CheckGrid(std::string_view grid);
  void FillSolvedGrid();
  void CheckAllCellsEmpty();
  // Gives the hint command (`explain` false) or Explain the way `command` says, from the cell.
  void GiveCommand(Command command, bool explain, QLineEdit* cell);

  // Set from init() to cleanup(), so the helpers may be called only from within a test function,
  // not from a _data function.
  std::unique_ptr<RealWindow> window_;

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void startShowsEmptyWindow();
  void controlGeometry_data();
  void controlGeometry();
  void cellLayout();
  void tabWalksBoxByBox();
  void accessKeys_data();
  void accessKeys();
  void clear_data();
  void clear();
  void closingNotice_data();
  void closingNotice();
  void layerWritesShowAtRepaint();
  void printLeavesEverything();
  void loadFillsWidgets();
  void entryCheck_data();
  void entryCheck();
  void deleteAndUndoReachTheCell();
  void editDuringMessageBoxIsDropped();
  void arrowKeys_data();
  void arrowKeys();
  void arrowsPassThroughLongText();
  void pasteGrid_data();
  void pasteGrid();
  void pasteNoGrid_data();
  void pasteNoGrid();
  void copyGrid_data();
  void copyGrid();
  void ctrlCCopiesTheSelection();
  void foundBySolve_data();
  void foundBySolve();
  void foundMarkGoes_data();
  void foundMarkGoes();
  void hintLadder_data();
  void hintLadder();
  void hintKeyKeepsTheCellsText();
  void hintKeysAreNoCellShortcuts();
  void explain_data();
  void explain();
};

void WindowTest::initTestCase() {
  // Tests close the window many times; the application must outlive that.
  QApplication::setQuitOnLastWindowClosed(false);
}

// Runs before each test function and again before each row of its table. The new window starts
// with empty cells and an empty dialog log, which is what lets the tests compare exact dialog
// counts.
void WindowTest::init() {
  window_ = std::make_unique<RealWindow>();
}

// Runs after each row, also when that row failed, so the old window is gone before the next one is
// built.
void WindowTest::cleanup() {
  window_.reset();
}

// Focus changes and window shortcuts depend on the window being active, so tests that rely on
// either call this first. If the wait fails, QVERIFY records the failure and returns from this
// helper alone; the caller goes on.
void WindowTest::Activate() {
  QWidget* window = window_->ws.window();
  QApplication::setActiveWindow(window);
  QVERIFY(QTest::qWaitForWindowActive(window));
}

// Writes the digits through the layer and not as keystrokes, so no entry check or dialog is
// involved. The result is a full grid without any repeated digit, which Solve accepts as it
// stands.
void WindowTest::FillSolvedGrid() {
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      window_->ws.WriteCellDigit(BoxAt(row, col), IndexAt(row, col), SolvedDigit(row, col));
    }
  }
  // Writes through the layer do not touch the widgets; without this call the line edits would go
  // on showing their old texts.
  window_->ws.Sync();
}

// Looks at each cell twice, in the widget and in the layer, because either could be emptied
// without the other.
void WindowTest::CheckAllCellsEmpty() {
  for (int box = 1; box <= 9; ++box) {
    for (int index = 0; index <= 8; ++index) {
      QCOMPARE(Cell(box, index)->text(), QString());
      QCOMPARE(window_->ws.ReadCellText(box, index), std::string());
    }
  }
}

void WindowTest::startShowsEmptyWindow() {
  QWidget* window = window_->ws.window();
  QCOMPARE(window->objectName(), QStringLiteral("frmMain"));
  QCOMPARE(window->windowTitle(), QStringLiteral("Quorvel Sudoku Solver - Version 2.0"));
  QVERIFY(window->isVisible());
  QCOMPARE(window->size(), QSize(644, 452));
  // Equal minimum and maximum sizes mean that the user cannot resize the window.
  QCOMPARE(window->minimumSize(), window->maximumSize());
  CheckAllCellsEmpty();
  QCOMPARE(window_->ws.labelWidget(Label::lblAnswer)->text(), QString());
  QCOMPARE(window_->ws.labelWidget(Label::lblMessage)->text(), QString());
  // Lets the event loop run for a moment, so that a dialog opened by a delayed event would be in
  // the log before the check.
  QTest::qWait(50);
  QVERIFY(window_->closer.seen.empty());
}

// Positions are given in twips and converted by Pixels(). The text column counts for buttons
// alone; the two label rows leave it empty and controlGeometry() does not compare it for them.
void WindowTest::controlGeometry_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("pixels");
  QTest::addColumn<QString>("text");
  QTest::newRow("cmdLoad") << "cmdLoad" << Pixels(6960, 4920, 1815, 1095) << "&Load";
  QTest::newRow("cmdClear") << "cmdClear" << Pixels(3120, 6360, 975, 375) << "&Clear";
  QTest::newRow("cmdPrint") << "cmdPrint" << Pixels(4200, 6360, 975, 375) << "&Print";
  QTest::newRow("cmdSolve") << "cmdSolve" << Pixels(2160, 5280, 2055, 615) << "&Solve";
  QTest::newRow("cmdDone") << "cmdDone" << Pixels(5280, 6360, 975, 375) << "&Done";
  QTest::newRow("lblMessage") << "lblMessage" << Pixels(6600, 1080, 2775, 3135) << "";
  QTest::newRow("lblAnswer") << "lblAnswer" << Pixels(840, 4320, 4815, 615) << "";
}

void WindowTest::controlGeometry() {
  QFETCH(QString, name);
  QFETCH(QRect, pixels);
  QFETCH(QString, text);
  // Looking the control up by object name also checks that the name is set; a wrong name ends the
  // test here.
  auto* widget = window_->ws.window()->findChild<QWidget*>(name);
  QVERIFY(widget != nullptr);
  QCOMPARE(widget->geometry(), pixels);
  QVERIFY(!widget->accessibleName().isEmpty());
  // The cast tells the two kinds of row apart: whatever is not a push button has to be a label.
  if (auto* push = qobject_cast<QPushButton*>(widget)) {
    QCOMPARE(push->text(), text);
  } else {
    auto* label = qobject_cast<QLabel*>(widget);
    QVERIFY(label != nullptr);
    QVERIFY(label->wordWrap());
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    const bool answer = name == QLatin1String("lblAnswer");
    // alignment() also holds the vertical flag, so the mask leaves just the horizontal part for
    // the comparison.
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
             answer ? Qt::AlignHCenter : Qt::AlignLeft);
    if (answer) {
      QCOMPARE(label->font().pointSizeF(), 13.5);
      QVERIFY(!label->font().bold());
    }
  }
}

// Ties three ways of finding a cell together: the object name, the box and index given to
// cellWidget(), and the place CellRect() assigns. A cell wired to the wrong box or index fails
// even if it looks right on screen.
void WindowTest::cellLayout() {
  for (int box = 1; box <= 9; ++box) {
    for (int index = 0; index <= 8; ++index) {
      const QString name = QStringLiteral("txtNums%1_%2").arg(box).arg(index);
      auto* cell = window_->ws.window()->findChild<QLineEdit*>(name);
      // Compares pointers, not texts: the widget named txtNums1_0 must be the very one that the
      // layer returns for box 1, index 0.
      QVERIFY2(cell == Cell(box, index), qPrintable(name));
      const TwipRect twips = CellRect(box, index);
      QCOMPARE(cell->geometry(), Pixels(twips.left, twips.top, twips.width, twips.height));
      QCOMPARE(cell->accessibleName(), QStringLiteral("Box %1, cell %2").arg(box).arg(index));
      // Asks for the row and column to be contained, not for an equal text; foundBySolve() checks
      // the exact wording.
      QVERIFY(cell->accessibleDescription().contains(QStringLiteral("Row %1, column %2")
                                                         .arg(RowOf(box, index) + 1)
                                                         .arg(ColumnOf(box, index) + 1)));
      QCOMPARE(cell->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
      QVERIFY(cell->font().bold());
      QCOMPARE(cell->font().pointSizeF(), 13.5);
      QCOMPARE(cell->palette().color(QPalette::Text), QColor(Qt::black));
    }
  }
  // Neighbouring cells share their borders; boxes stand 105 twips (7 pixels) apart.
  QCOMPARE(Cell(1, 1)->x() - Cell(1, 0)->geometry().right(), 0);
  // QRect::right() is x + width - 1, the last pixel column inside the rectangle. The 0 above
  // therefore means that neighbours overlap by one pixel, while here the extra - 1 leaves the
  // number of free pixel columns between two boxes.
  QCOMPARE(Cell(2, 0)->x() - Cell(1, 2)->geometry().right() - 1, 7);
}

// Builds the whole Tab ring first and then walks it: the other 80 cells box by box, the five
// buttons, and the first cell again. That makes 86 steps, the last of which proves that the ring
// closes.
void WindowTest::tabWalksBoxByBox() {
  Activate();
  std::vector<QWidget*> expected;
  // Starts at slot 1 because the walk begins in slot 0; that cell is appended at the end as the
  // place where the ring closes.
  for (int slot = 1; slot < kCells; ++slot)
    expected.push_back(Cell(BoxOfSlot(slot), IndexOfSlot(slot)));
  for (Control c : {Control::cmdSolve, Control::cmdClear, Control::cmdPrint, Control::cmdDone,
                    Control::cmdLoad}) {
    expected.push_back(window_->ws.button(c));
  }
  expected.push_back(Cell(1, 0));

  Cell(1, 0)->setFocus(Qt::OtherFocusReason);
  // A focus change may need a turn of the event loop, so this waits for it; the first Tab would
  // otherwise go to whatever has the focus.
  QTRY_COMPARE(QApplication::focusWidget(), Cell(1, 0));
  for (std::size_t step = 0; step < expected.size(); ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Written with QVERIFY2 so that a failure names the step and both widgets instead of printing
    // two addresses.
    QVERIFY2(QApplication::focusWidget() == expected[step],
             qPrintable(QStringLiteral("step %1: %2 instead of %3")
                            .arg(step)
                            .arg(QApplication::focusWidget()->objectName(),
                                 expected[step]->objectName())));
  }
  // From the first cell, Shift+Tab has to reach the last button, so the ring is closed backwards
  // too.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(), window_->ws.button(Control::cmdLoad));
}

// Key and control travel as int, which QVariant holds without a declaration, and are cast back in
// accessKeys().
void WindowTest::accessKeys_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("control");
  QTest::newRow("Alt+L") << int(Qt::Key_L) << int(Control::cmdLoad);
  QTest::newRow("Alt+C") << int(Qt::Key_C) << int(Control::cmdClear);
  QTest::newRow("Alt+P") << int(Qt::Key_P) << int(Control::cmdPrint);
  QTest::newRow("Alt+S") << int(Qt::Key_S) << int(Control::cmdSolve);
  QTest::newRow("Alt+D") << int(Qt::Key_D) << int(Control::cmdDone);
}

void WindowTest::accessKeys() {
  QFETCH(int, key);
  QFETCH(int, control);
  const auto which = static_cast<Control>(control);
  // A full valid grid makes each effect visible: Clear has digits to remove, Print has digits it
  // must leave, and Solve can report success at once.
  FillSolvedGrid();
  Activate();
  // The spy must be connected before the key is sent, or the click would go uncounted.
  QSignalSpy clicks(window_->ws.button(which), &QPushButton::clicked);
  QTest::keyClick(window_->ws.window(), static_cast<Qt::Key>(key), Qt::AltModifier);
  QTRY_COMPARE(clicks.count(), 1);  // access keys click with an animation: wait for it

  // A reference to the live log, not a copy, so the cases below see dialogs recorded up to the
  // moment they look.
  const std::vector<SeenDialog>& seen = window_->closer.seen;
  switch (which) {
    case Control::cmdLoad:
      // Only the first dialog is checked: the answer given to the input box decides whether a
      // message box follows.
      QVERIFY(!seen.empty());
      QCOMPARE(seen.front().kind, QStringLiteral("input"));
      QCOMPARE(seen.front().title, QStringLiteral("Select Puzzle"));
      break;
    case Control::cmdClear:
      CheckAllCellsEmpty();
      QVERIFY(seen.empty());
      break;
    case Control::cmdPrint:
      QCOMPARE(seen.size(), 1u);
      QCOMPARE(seen.front().kind, QStringLiteral("QPrintDialog"));
      // Box 9, index 8 is the last cell of the grid, where the pattern gives (24 + 2 + 8) % 9 + 1
      // = 8. Its digit must still be there after the print dialog.
      QCOMPARE(Cell(9, 8)->text(), QString::number(SolvedDigit(8, 8)));
      break;
    case Control::cmdSolve:
      QCOMPARE(window_->ws.labelWidget(Label::lblAnswer)->text(), QStringLiteral("Solution Found"));
      QVERIFY(seen.empty());
      break;
    case Control::cmdDone:
      QCOMPARE(seen.size(), 1u);
      // The notice comes before the window goes away, and the check below confirms that the window
      // did close.
      QCOMPARE(seen.front().text, Q(kClosingNotice));
      QVERIFY(!window_->ws.window()->isVisible());
      break;
    default:
      QFAIL("not a button");
  }
}

void WindowTest::clear_data() {
  QTest::addColumn<bool>("filled");
  QTest::newRow("empty grid") << false;
  QTest::newRow("solved grid") << true;
}

void WindowTest::clear() {
  QFETCH(bool, filled);
  if (filled) {
    FillSolvedGrid();
    window_->ws.WriteLabelText(Label::lblAnswer, "Solution Found");
    window_->ws.WriteLabelText(Label::lblMessage, "note");
    window_->ws.Sync();
    // Confirms that the digits had reached the widgets; otherwise the emptiness checked after the
    // click would prove nothing.
    QCOMPARE(Cell(5, 4)->text(), QString::number(SolvedDigit(4, 4)));
  }
  QTest::mouseClick(window_->ws.button(Control::cmdClear), Qt::LeftButton);
  CheckAllCellsEmpty();
  QCOMPARE(window_->ws.labelWidget(Label::lblAnswer)->text(), QString());
  // Clear empties the cells and the answer but leaves the message label alone, so "note" has to
  // survive in the filled case.
  QCOMPARE(window_->ws.labelWidget(Label::lblMessage)->text(),
           filled ? QStringLiteral("note") : QString());
  QTest::qWait(20);
  QVERIFY(window_->closer.seen.empty());
}

void WindowTest::closingNotice_data() {
  QTest::addColumn<bool>("closeBox");
  QTest::newRow("Done button") << false;
  QTest::newRow("close box") << true;
}

// Both ways of closing must end in the same state: the window hidden and the notice shown.
void WindowTest::closingNotice() {
  QFETCH(bool, closeBox);
  if (closeBox) {
    QVERIFY(window_->ws.window()->close());
  } else {
    QTest::mouseClick(window_->ws.button(Control::cmdDone), Qt::LeftButton);
  }
  QVERIFY(!window_->ws.window()->isVisible());
  // Exactly one notice is allowed. The Done button also closes the window, so a notice shown both
  // by the click and by the close would be counted as two.
  QCOMPARE(window_->closer.seen.size(), 1u);
  QCOMPARE(window_->closer.seen.front().kind, QStringLiteral("message"));
  QCOMPARE(window_->closer.seen.front().title, Q(kProgramTitle));
  QCOMPARE(window_->closer.seen.front().text, Q(kClosingNotice));
}

void WindowTest::layerWritesShowAtRepaint() {
  // Writes through the layer touch no widget; RepaintNow shows them all, as a handler expects.
  window_->ws.WriteCellDigit(6, 2, 8);
  // The colour is a plain RGB number with red in the high byte: 0xFF0000 must appear as red below.
  window_->ws.SetTextColour(6, 2, 0xFF0000);
  window_->ws.WriteLabelText(Label::lblAnswer, "Searching...");
  window_->ws.WriteLabelText(Label::lblMessage, "Please wait");
  // The widgets still show the old state here, although the layer already holds the new one.
  QCOMPARE(Cell(6, 2)->text(), QString());
  QCOMPARE(window_->ws.labelWidget(Label::lblAnswer)->text(), QString());
  // The step that carries texts, colour and labels over to the widgets. No pass through the test's
  // event loop lies between this call and the checks below.
  window_->ws.RepaintNow();
  QCOMPARE(Cell(6, 2)->text(), QStringLiteral("8"));
  QCOMPARE(Cell(6, 2)->palette().color(QPalette::Text), QColor(Qt::red));
  QCOMPARE(window_->ws.labelWidget(Label::lblAnswer)->text(), QStringLiteral("Searching..."));
  QCOMPARE(window_->ws.labelWidget(Label::lblMessage)->text(), QStringLiteral("Please wait"));
  QVERIFY(window_->closer.seen.empty());
}

void WindowTest::printLeavesEverything() {
  FillSolvedGrid();
  // One blank in an otherwise full grid shows that printing neither fills a cell nor changes one.
  window_->ws.WriteCellText(3, 4, "");
  window_->ws.WriteLabelText(Label::lblAnswer, "Solution Found");
  window_->ws.WriteLabelText(Label::lblMessage, "Please wait");
  window_->ws.Sync();
  std::vector<QString> texts;
  // findChildren() walks the same widget tree in the same order here and after printing, so the
  // two lists can be compared position by position.
  for (QLineEdit* cell : window_->ws.window()->findChildren<QLineEdit*>())
    texts.push_back(cell->text());

  // The directory and the PDF in it are removed when this object goes out of scope, including on
  // an early return from a failed check.
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("window.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  // Hands the printer straight to the window, so no print dialog appears and the log stays empty.
  window_->ws.PrintTo(printer);

  QFile pdf(path);
  QVERIFY(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  QVERIFY(bytes.startsWith("%PDF"));
  // The last class excludes the s of "/Type /Pages", the node that lists the pages, so that only
  // page objects are counted.
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
  // Latin-1 maps each byte to one character, so the binary parts of the file can be searched
  // without decoding errors.
  QCOMPARE(QString::fromLatin1(bytes).count(page), 1);

  std::vector<QString> after;
  for (QLineEdit* cell : window_->ws.window()->findChildren<QLineEdit*>())
    after.push_back(cell->text());
  QCOMPARE(after, texts);
  QCOMPARE(window_->ws.ReadCellText(3, 4), std::string());
  QCOMPARE(window_->ws.labelWidget(Label::lblAnswer)->text(), QStringLiteral("Solution Found"));
  QCOMPARE(window_->ws.labelWidget(Label::lblMessage)->text(), QStringLiteral("Please wait"));
  QVERIFY(window_->closer.seen.empty());
}

void WindowTest::loadFillsWidgets() {
  // The answer has to be in place before the click, because the input box is modal and is answered
  // while mouseClick() is still running.
  window_->closer.inputAnswer = QStringLiteral("2");
  QTest::mouseClick(window_->ws.button(Control::cmdLoad), Qt::LeftButton);
  QCOMPARE(window_->closer.seen.size(), 1u);
  for (int box = 1; box <= 9; ++box) {
    // The givens come as one string per box, nine characters in index order, with a blank standing
    // for an empty cell.
    const std::string& givens = window_->form.puzzleInfo()(2, box);
    for (int index = 0; index <= 8; ++index) {
      const char c = givens[static_cast<std::size_t>(index)];
      QCOMPARE(Cell(box, index)->text(), c == ' ' ? QString() : QString(QChar::fromLatin1(c)));
    }
  }
}

// Each row names the locale, the way the text arrives, the text, what the cell keeps and the
// messages in the order shown. Accepted numbers run from 1 to 9 with fractions allowed, so "9.0"
// and "1.5" stay while "9.5" and "0.5" are out of range. Accepted text is kept as entered.
void WindowTest::entryCheck_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<Entry>("entry");
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<QStringList>("messages");
  const QString range = Q(kOutOfRangeMessage);
  const QString invalid = Q(kNotValidMessage);
  const QString c = QStringLiteral("C");
  const QString de = QStringLiteral("de_DE");

  // Typed a key at a time: the check judges every prefix.
  QTest::newRow("typed 5") << c << Entry::Typed << "5"
                           << "5" << QStringList{};
  QTest::newRow("typed 1") << c << Entry::Typed << "1"
                           << "1" << QStringList{};
  QTest::newRow("typed 9") << c << Entry::Typed << "9"
                           << "9" << QStringList{};
  QTest::newRow("typed 9.0") << c << Entry::Typed << "9.0"
                             << "9.0" << QStringList{};
  QTest::newRow("typed 1.5") << c << Entry::Typed << "1.5"
                             << "1.5" << QStringList{};
  // "9" and "9." pass; only the complete "9.5" goes over the limit, so there is one message and
  // the cell ends up blank.
  QTest::newRow("typed 9.5") << c << Entry::Typed << "9.5"
                             << "" << QStringList{range};
  QTest::newRow("typed 0") << c << Entry::Typed << "0"
                           << "" << QStringList{range};
  // "0" is out of range and blanks the cell, "." alone is no number and blanks it again, and "5"
  // then stands by itself: two messages, yet a digit remains.
  QTest::newRow("typed 0.5") << c << Entry::Typed << "0.5"
                             << "5" << QStringList{range, invalid};
  QTest::newRow("typed 10") << c << Entry::Typed << "10"
                            << "" << QStringList{range};
  QTest::newRow("typed 12") << c << Entry::Typed << "12"
                            << "" << QStringList{range};
  // The sign is refused on its own before the 3 arrives, so the 3 lands in an empty cell and is
  // kept.
  QTest::newRow("typed -3") << c << Entry::Typed << "-3"
                            << "3" << QStringList{invalid};
  QTest::newRow("typed abc") << c << Entry::Typed << "abc"
                             << "" << QStringList{invalid, invalid, invalid};
  QTest::newRow("typed blank") << c << Entry::Typed << " "
                               << "" << QStringList{invalid};
  // "1" passes, "1x" fails and blanks the cell, and the 2 starts a new text.
  QTest::newRow("typed 1x2") << c << Entry::Typed << "1x2"
                             << "2" << QStringList{invalid};
  QTest::newRow("typed 1,5 (C)") << c << Entry::Typed << "1,5"
                                 << "5" << QStringList{invalid};
  QTest::newRow("typed 1,5 (de)") << de << Entry::Typed << "1,5"
                                  << "1,5" << QStringList{};
  // With a decimal comma in force, "1." is refused as soon as the point is typed, so just the 5 is
  // left.
  QTest::newRow("typed 1.5 (de)") << de << Entry::Typed << "1.5"
                                  << "5" << QStringList{invalid};

  // The whole text at once, as an assistive tool sets it.
  QTest::newRow("set 9.0") << c << Entry::Accessible << "9.0"
                           << "9.0" << QStringList{};
  QTest::newRow("set 1.5") << c << Entry::Accessible << "1.5"
                           << "1.5" << QStringList{};
  // The same texts as above, but judged once as a whole. "-3" is now a number out of range instead
  // of a lone sign, and "0.5" gives one message instead of two.
  for (const char* text : {"9.5", "0", "0.5", "10", "-3"}) {
    QTest::newRow(qPrintable(QStringLiteral("set %1").arg(QLatin1String(text))))
        << c << Entry::Accessible << text << "" << QStringList{range};
  }
  QTest::newRow("set abc") << c << Entry::Accessible << "abc"
                           << "" << QStringList{invalid};
  QTest::newRow("set blank") << c << Entry::Accessible << " "
                             << "" << QStringList{invalid};
  QTest::newRow("set 1,5 (de)") << de << Entry::Accessible << "1,5"
                                << "1,5" << QStringList{};
  QTest::newRow("set 9,5 (de)") << de << Entry::Accessible << "9,5"
                                << "" << QStringList{range};

  QTest::newRow("pasted 7") << c << Entry::Pasted << "7"
                            << "7" << QStringList{};
  // A pasted text is judged whole, as a set one is: one range message and a blank cell, where
  // typing the same text leaves a 5.
  QTest::newRow("pasted 0.5") << c << Entry::Pasted << "0.5"
                              << "" << QStringList{range};
  QTest::newRow("pasted x1") << c << Entry::Pasted << "x1"
                             << "" << QStringList{invalid};
}

void WindowTest::entryCheck() {
  QFETCH(QString, locale);
  QFETCH(Entry, entry);
  QFETCH(QString, input);
  QFETCH(QString, expected);
  QFETCH(QStringList, messages);
  // The default locale belongs to the process, not to the window, so each row sets its own instead
  // of relying on the row before.
  QLocale::setDefault(QLocale(locale));
  // The window was built in init(), before the default changed, and has to be told to take up the
  // new one.
  window_->ws.ApplyLocale();
  QLineEdit* cell = Cell(4, 8);

  switch (entry) {
    case Entry::Typed:
      Activate();
      cell->setFocus(Qt::OtherFocusReason);
      // Sends one key event per character, so the check runs after each of them and a message box
      // may open and close between two keys.
      QTest::keyClicks(cell, input);
      break;
    case Entry::Accessible: {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(cell);
      QVERIFY(accessible != nullptr);
      // Replaces the whole value through the accessibility interface, the path a screen reader or
      // similar tool would take; no key event is involved.
      accessible->setText(QAccessible::Value, input);
      break;
    }
    case Entry::Pasted:
      QGuiApplication::clipboard()->setText(input);
      // Calls the line edit's own paste, which needs neither focus nor an active window. The key
      // and menu routes are covered by pasteGrid() and pasteNoGrid().
      cell->paste();
      break;
  }
  // The widget, the layer and the message log must agree: a refused text has to vanish from both
  // the widget and the layer, with the messages in the listed order.
  QCOMPARE(cell->text(), expected);
  QCOMPARE(window_->ws.ReadCellText(4, 8), expected.toStdString());
  QCOMPARE(window_->closer.MessageTexts(), messages);
  for (const SeenDialog& dialog : window_->closer.seen) QCOMPARE(dialog.title, Q(kErrorTitle));
  // Only the edited cell is touched.
  for (int slot = 0; slot < kCells; ++slot) {
    if (slot == CellSlot(4, 8)) continue;
    QCOMPARE(window_->ws.ReadCellText(BoxOfSlot(slot), IndexOfSlot(slot)), std::string());
  }
}

void WindowTest::deleteAndUndoReachTheCell() {
  QLineEdit* cell = Cell(7, 3);
  // Keys are sent directly to the widget, so this test needs no active window.
  QTest::keyClicks(cell, QStringLiteral("7"));
  QCOMPARE(window_->ws.ReadCellText(7, 3), std::string("7"));
  QTest::keyClick(cell, Qt::Key_Backspace);
  QCOMPARE(window_->ws.ReadCellText(7, 3), std::string());
  // Undo brings back a text without any key or paste. It still counts as a change of the cell and
  // has to reach the layer.
  cell->undo();
  QCOMPARE(cell->text(), QStringLiteral("7"));
  QCOMPARE(window_->ws.ReadCellText(7, 3), std::string("7"));
  QVERIFY(window_->closer.seen.empty());
}

void WindowTest::editDuringMessageBoxIsDropped() {
  QLineEdit* cell = Cell(1, 0);
  QLineEdit* other = Cell(9, 8);
  QStringList whileOpen;
  // The closer calls this while a dialog is open, before answering it. The lambda uses locals by
  // reference, so it must be taken out again or stay unused once they are gone.
  window_->closer.whileOpen = [&] {
    // Keys that reach the cells while the box is open, say from a fast typist or a tool.
    cell->insert(QStringLiteral("2"));
    other->insert(QStringLiteral("x"));
    whileOpen << cell->text() << other->text();
  };
  // "1" is accepted and "1x" opens the message box. While it is open the hook turns this cell into
  // "1x2" and puts "x" into the other one.
  QTest::keyClicks(cell, QStringLiteral("1x"));
  // Proves that both edits really reached the widgets, so their absence afterwards means that the
  // window removed them.
  QCOMPARE(whileOpen, (QStringList{"1x2", "x"}));
  // One message, not two: the "x" in the other cell is no number either, but edits made while the
  // box is open are not put through the check.
  QCOMPARE(window_->closer.MessageTexts(), QStringList{Q(kNotValidMessage)});
  QCOMPARE(cell->text(), QString());
  // The other cell goes back to the text held by the layer, which never took the "x".
  QCOMPARE(other->text(), QString());
  QCOMPARE(window_->ws.ReadCellText(1, 0), std::string());
  QCOMPARE(window_->ws.ReadCellText(9, 8), std::string());
  // The cell takes input normally again.
  window_->closer.whileOpen = nullptr;
  QTest::keyClicks(cell, QStringLiteral("4"));
  QCOMPARE(window_->ws.ReadCellText(1, 0), std::string("4"));
}

// Puts the text on the real clipboard and sends it by one of the routes in Way. The clipboard is
// filled first because the menu or shortcut reads it as soon as it is used.
void WindowTest::Paste(Way way, const QString& text, QLineEdit* cell) {
  QGuiApplication::clipboard()->setText(text);
  Activate();
  cell->setFocus(Qt::OtherFocusReason);
  cell->selectAll();  // a paste replaces the cell's text
  switch (way) {
    case Way::CtrlV:
      QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
      break;
    case Way::ShiftInsert:
      QTest::keyClick(cell, Qt::Key_Insert, Qt::ShiftModifier);
      break;
    case Way::MenuPaste:
      TriggerMenuEntry(cell, QStringLiteral("Paste"));
      break;
    case Way::CtrlShiftV:
      QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
      break;
    // The focus moves from the cell to a button, so the key can work only as a shortcut of the
    // whole window. The cell passed in plays no further part.
    case Way::CtrlShiftVOnButton: {
      QPushButton* solve = window_->ws.button(Control::cmdSolve);
      solve->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(solve, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
      break;
    }
    case Way::MenuPasteGrid:
      TriggerMenuEntry(cell, QStringLiteral("Paste Grid"));
      break;
  }
}

// Expects 81 characters row by row with '.' for a blank, and compares them with both the layer and
// each widget. The layer is read as one string, the widgets one at a time with '.' meaning an
// empty text.
void WindowTest::CheckGrid(std::string_view grid) {
  QCOMPARE(grids::Read(window_->ws), std::string(grid));
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      const char c = grid[GridPosition(row, col)];
      QCOMPARE(GridCell(row, col)->text(), c == '.' ? QString() : QString(QChar::fromLatin1(c)));
    }
  }
}

// Places are grid rows and columns counted from 0, not boxes and indexes: going right from (0, 2)
// leaves box 1 for box 2. The four edge rows name the same cell twice, since the focus does not
// wrap round.
void WindowTest::arrowKeys_data() {
  QTest::addColumn<int>("fromRow");
  QTest::addColumn<int>("fromCol");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("toRow");
  QTest::addColumn<int>("toCol");
  QTest::newRow("Right inside a box") << 4 << 3 << int(Qt::Key_Right) << 4 << 4;
  QTest::newRow("Right across a box border") << 0 << 2 << int(Qt::Key_Right) << 0 << 3;
  QTest::newRow("Left across a box border") << 7 << 6 << int(Qt::Key_Left) << 7 << 5;
  QTest::newRow("Down across a box border") << 2 << 0 << int(Qt::Key_Down) << 3 << 0;
  QTest::newRow("Up across a box border") << 6 << 8 << int(Qt::Key_Up) << 5 << 8;
  QTest::newRow("Up inside a box") << 4 << 4 << int(Qt::Key_Up) << 3 << 4;
  QTest::newRow("Left at the left edge") << 4 << 0 << int(Qt::Key_Left) << 4 << 0;
  QTest::newRow("Right at the right edge") << 3 << 8 << int(Qt::Key_Right) << 3 << 8;
  QTest::newRow("Up at the top edge") << 0 << 5 << int(Qt::Key_Up) << 0 << 5;
  QTest::newRow("Down at the bottom edge") << 8 << 8 << int(Qt::Key_Down) << 8 << 8;
}

void WindowTest::arrowKeys() {
  QFETCH(int, fromRow);
  QFETCH(int, fromCol);
  QFETCH(int, key);
  QFETCH(int, toRow);
  QFETCH(int, toCol);
  FillSolvedGrid();
  Activate();
  QLineEdit* from = GridCell(fromRow, fromCol);
  from->setFocus(Qt::OtherFocusReason);
  QTRY_COMPARE(QApplication::focusWidget(), from);
  // With the cursor in front of the digit, Right would have room to move inside the text. A single
  // digit must not hold it: one key press goes to the next cell.
  from->setCursorPosition(0);

  QTest::keyClick(from, static_cast<Qt::Key>(key));
  QLineEdit* to = GridCell(toRow, toCol);
  QCOMPARE(QApplication::focusWidget(), to);
  if (to == from) return;  // at an edge nothing else happens
  // The cell entered by an arrow key has its whole text selected, ready to be typed over.
  QCOMPARE(to->selectedText(), QString::number(SolvedDigit(toRow, toCol)));
  // A typed digit replaces the selected one.
  const int digit = SolvedDigit(toRow, toCol) % 9 + 1;
  // The digit typed is the one after the present digit, with 9 going round to 1. It is always
  // valid and always different, so an unchanged cell cannot pass for a replaced one.
  QTest::keyClicks(to, QString::number(digit));
  QCOMPARE(to->text(), QString::number(digit));
  QCOMPARE(window_->ws.ReadCellText(BoxAt(toRow, toCol), IndexAt(toRow, toCol)),
           std::to_string(digit));
  QCOMPARE(from->text(), QString::number(SolvedDigit(fromRow, fromCol)));
  QVERIFY(window_->closer.seen.empty());
}

// Left and Right move the cursor inside a text longer than one character and leave the cell only
// from its ends, while Up and Down leave at once. "1.5" has cursor positions 0 to 3, and the steps
// below walk through both ends.
void WindowTest::arrowsPassThroughLongText() {
  window_->ws.WriteCellText(BoxAt(4, 4), IndexAt(4, 4), "1.5");
  window_->ws.Sync();
  Activate();
  QLineEdit* cell = GridCell(4, 4);
  cell->setFocus(Qt::OtherFocusReason);
  QTRY_COMPARE(QApplication::focusWidget(), cell);
  // From position 1 two presses of Right reach 2 and then 3, the end of the text, with the focus
  // still in the cell.
  cell->setCursorPosition(1);
  QTest::keyClick(cell, Qt::Key_Right);
  QTest::keyClick(cell, Qt::Key_Right);
  QCOMPARE(QApplication::focusWidget(), cell);
  QCOMPARE(cell->cursorPosition(), 3);
  QTest::keyClick(cell, Qt::Key_Right);  // at the end: on to the next cell
  QCOMPARE(QApplication::focusWidget(), GridCell(4, 5));
  QTest::keyClick(GridCell(4, 5), Qt::Key_Left);  // back, with the whole text selected
  QCOMPARE(QApplication::focusWidget(), cell);
  QCOMPARE(cell->selectedText(), QStringLiteral("1.5"));
  // With the whole text selected, Left gives up the selection and stays in the cell; it does not
  // count as leaving from the start.
  QTest::keyClick(cell, Qt::Key_Left);
  QCOMPARE(QApplication::focusWidget(), cell);
  QTest::keyClick(cell, Qt::Key_Home);
  QTest::keyClick(cell, Qt::Key_Down);  // Up and Down leave at once
  QCOMPARE(QApplication::focusWidget(), GridCell(5, 4));
  QTest::keyClick(GridCell(5, 4), Qt::Key_Up);
  // Coming back with Up selects the text, so the cursor is set to the start to drop the selection
  // before the next Left.
  cell->setCursorPosition(0);
  QTest::keyClick(cell, Qt::Key_Left);  // at the start: on to the previous cell
  QCOMPARE(QApplication::focusWidget(), GridCell(4, 3));
  QCOMPARE(window_->ws.ReadCellText(BoxAt(4, 4), IndexAt(4, 4)), std::string("1.5"));
  QVERIFY(window_->closer.seen.empty());
}

void WindowTest::pasteGrid_data() {
  QTest::addColumn<Way>("way");
  QTest::addColumn<QString>("text");
  const QString line = Q(grids::kBuiltinPuzzles[0]);
  QString rows;  // nine lines, blanks as 0
  for (int row = 0; row < 9; ++row) {
    // Cuts row r from character 9r on and writes its blanks as 0, so the nine-line form differs
    // from the single line in both its layout and its blank sign.
    rows += line.mid(static_cast<qsizetype>(GridPosition(row, 0)), 9)
                .replace(QLatin1Char('.'), QLatin1Char('0')) +
            QStringLiteral("\n");
  }
  QTest::newRow("Ctrl+V") << Way::CtrlV << line;
  QTest::newRow("Ctrl+V nine lines") << Way::CtrlV << rows;
  QTest::newRow("Shift+Insert") << Way::ShiftInsert << line;
  QTest::newRow("menu Paste") << Way::MenuPaste << line;
  QTest::newRow("Ctrl+Shift+V in a cell") << Way::CtrlShiftV << line;
  QTest::newRow("Ctrl+Shift+V on a button") << Way::CtrlShiftVOnButton << line;
  QTest::newRow("menu Paste Grid") << Way::MenuPasteGrid << line;
}

// Whichever route the grid takes, the result must be the same: the old grid replaced, the answer
// cleared, the focus in the first cell and no dialog shown.
void WindowTest::pasteGrid() {
  QFETCH(Way, way);
  QFETCH(QString, text);
  // Something for Clear to remove: a digit where puzzle 1 has a blank, an answer, a solved board.
  window_->ws.WriteCellText(9, 8, "5");
  window_->ws.WriteLabelText(Label::lblAnswer, "Solution Found");
  window_->ws.Sync();

  // The target is a cell in the middle of the grid on purpose: the text must fill the grid from
  // its first cell, not from the cell that has the focus.
  Paste(way, text, Cell(6, 4));
  CheckGrid(grids::kBuiltinPuzzles[0]);
  QCOMPARE(window_->ws.labelWidget(Label::lblAnswer)->text(), QString());
  // The offscreen platform leaves the window inactive after a context menu; a desktop activates it
  // again, and the focus is where the paste put it.
  Activate();
  QCOMPARE(QApplication::focusWidget(), Cell(1, 0));
  QTest::qWait(20);
  QVERIFY(window_->closer.seen.empty());
}

// A text that is no grid is handled by route. The ordinary paste commands treat it as an entry for
// one cell, with the messages of the entry check; the two grid commands refuse it with the no-grid
// message and change nothing.
void WindowTest::pasteNoGrid_data() {
  QTest::addColumn<Way>("way");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected");  // the text of the cell pasted into
  QTest::addColumn<QString>("message");
  const QString noGrid = Q(kNoGridMessage);
  const QString puzzle = Q(grids::kBuiltinPuzzles[1]);
  QTest::newRow("Ctrl+V a digit") << Way::CtrlV << "4"
                                  << "4" << QString();
  QTest::newRow("Ctrl+V letters") << Way::CtrlV << "abc"
                                  << "" << Q(kNotValidMessage);
  QTest::newRow("Shift+Insert 90 digits")
      << Way::ShiftInsert << QString(90, QLatin1Char('5')) << "" << Q(kOutOfRangeMessage);
  // 81 cells and one more are no grid, so the text is judged as a number; the dots among its
  // digits make it an invalid one.
  QTest::newRow("menu Paste 82 cells")
      << Way::MenuPaste << puzzle + QStringLiteral("1") << "" << Q(kNotValidMessage);
  QTest::newRow("Ctrl+Shift+V letters") << Way::CtrlShiftV << "abc"
                                        << "" << noGrid;
  // One cell short of a grid. The grid command does not fill in the rest.
  QTest::newRow("Ctrl+Shift+V on a button, 80 cells")
      << Way::CtrlShiftVOnButton << puzzle.left(80) << "" << noGrid;
  QTest::newRow("menu Paste Grid, empty clipboard") << Way::MenuPasteGrid << ""
                                                    << "" << noGrid;
}

void WindowTest::pasteNoGrid() {
  QFETCH(Way, way);
  QFETCH(QString, text);
  QFETCH(QString, expected);
  QFETCH(QString, message);
  // Starts from a filled grid and a labelled window, so that a grid wrongly cleared or overwritten
  // would show.
  grids::Enter(window_->ws, grids::kBuiltinPuzzles[0]);
  window_->ws.WriteLabelText(Label::lblAnswer, "note");
  window_->ws.Sync();
  QLineEdit* cell = GridCell(0, 0);  // blank in puzzle 1

  Paste(way, text, cell);
  std::string grid(grids::kBuiltinPuzzles[0]);
  // Only an accepted entry changes the expected grid. The target cell is row 0, column 0, hence
  // the single character at position 0.
  if (!expected.isEmpty()) grid.replace(0, 1, expected.toStdString());
  CheckGrid(grid);
  QCOMPARE(window_->ws.labelWidget(Label::lblAnswer)->text(), QStringLiteral("note"));
  QCOMPARE(window_->closer.MessageTexts(),
           message.isEmpty() ? QStringList() : QStringList{message});
  // A refused grid is announced under the program's title, unlike the entry check, whose boxes
  // carry the error title tested in entryCheck().
  if (message == Q(kNoGridMessage)) {
    QCOMPARE(window_->closer.Messages().front().title, Q(kProgramTitle));
  }
}

// A copied grid is one line of 81 characters with '.' for blanks. After Solve the copy holds the
// found digits as well as the givens.
void WindowTest::copyGrid_data() {
  QTest::addColumn<QString>("grid");
  QTest::addColumn<bool>("solve");
  QTest::addColumn<QString>("how");
  QTest::addColumn<QString>("expected");
  const QString puzzle = Q(grids::kBuiltinPuzzles[0]);
  const QString solution = Q(grids::kBuiltinSolutions[0]);
  const QString empty(81, QLatin1Char('.'));
  QTest::newRow("empty, Ctrl+Shift+C in a cell") << empty << false << "cell" << empty;
  QTest::newRow("partial, Ctrl+Shift+C on a button") << puzzle << false << "button" << puzzle;
  QTest::newRow("partial, menu Copy Grid") << puzzle << false << "menu" << puzzle;
  QTest::newRow("solved, Ctrl+Shift+C in a cell") << puzzle << true << "cell" << solution;
  QTest::newRow("solved, menu Copy Grid") << puzzle << true << "menu" << solution;
}

void WindowTest::copyGrid() {
  QFETCH(QString, grid);
  QFETCH(bool, solve);
  QFETCH(QString, how);
  QFETCH(QString, expected);
  grids::Enter(window_->ws, grid.toStdString());
  window_->ws.Sync();
  if (solve) QTest::mouseClick(window_->ws.button(Control::cmdSolve), Qt::LeftButton);
  // A known text that is no grid: if the command copied nothing, this would still be on the
  // clipboard and the comparison below would fail.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  Activate();
  QLineEdit* cell = Cell(5, 4);
  cell->setFocus(Qt::OtherFocusReason);
  if (how == QLatin1String("menu")) {
    TriggerMenuEntry(cell, QStringLiteral("Copy Grid"));
  } else {
    // A button and a line edit have no common pointer type that the conditional operator could
    // find, so one branch is cast to QWidget*.
    QWidget* target = how == QLatin1String("button")
                          ? static_cast<QWidget*>(window_->ws.button(Control::cmdClear))
                          : cell;
    target->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  }
  QCOMPARE(QGuiApplication::clipboard()->text(), expected);
  // Copying must leave the grid as it was, whether solved or not.
  QCOMPARE(Q(grids::Read(window_->ws)), solve ? Q(grids::kBuiltinSolutions[0]) : grid);
  QVERIFY(window_->closer.seen.empty());
}

// Plain Ctrl+C remains the line edit's own copy: the selected text of one cell goes to the
// clipboard, not the grid as with Ctrl+Shift+C.
void WindowTest::ctrlCCopiesTheSelection() {
  grids::Enter(window_->ws, grids::kBuiltinPuzzles[0]);
  window_->ws.WriteCellText(5, 4, "1.5");
  window_->ws.Sync();
  Activate();
  QLineEdit* cell = Cell(5, 4);
  cell->setFocus(Qt::OtherFocusReason);
  cell->selectAll();
  QTest::keyClick(cell, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1.5"));
}

void WindowTest::foundBySolve_data() {
  QTest::addColumn<QString>("grid");
  QTest::addColumn<QString>("answer");
  std::string repeat(grids::kBuiltinPuzzles[0]);
  // Character 57 is row 6, column 3 counted from 0, the top left cell of box 8.
  repeat[6 * 9 + 3] = '2';  // a second 2 in box 8
  QTest::newRow("Solution Found") << Q(grids::kBuiltinPuzzles[0]) << "Solution Found";
  // Puzzle 4 with a 9 at box 1 index 4, repeating the given 9 of box 2 in that row.
  QTest::newRow("No Solution")
      << "...4..18.7929..5..4.13.........6..4581..2..7959..8.........73.6..8..14.2.63..5..."
      << "No Solution";
  QTest::newRow("repeated digit") << Q(repeat) << "Duplicate Numbers in Box #8";
}

// Solves each grid and expects the "found by Solve" mark on exactly the cells that were blank
// before, and on none if the answer is anything but "Solution Found".
void WindowTest::foundBySolve() {
  QFETCH(QString, grid);
  QFETCH(QString, answer);
  grids::Enter(window_->ws, grid.toStdString());
  window_->ws.Sync();
  QTest::mouseClick(window_->ws.button(Control::cmdSolve), Qt::LeftButton);
  QCOMPARE(window_->ws.labelWidget(Label::lblAnswer)->text(), answer);
  const bool solved = answer == QLatin1String("Solution Found");
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      // Decided from the grid as entered, not from the cells now, since after a success the blanks
      // are filled.
      const bool found = solved && grid.at(9 * row + col) == QLatin1Char('.');
      QCOMPARE(GridCell(row, col)->accessibleDescription(), Description(row, col, found));
      // Asks the accessibility interface too, which is where a screen reader gets the text, and
      // not just the widget's property.
      QCOMPARE(
          QAccessible::queryAccessibleInterface(GridCell(row, col))->text(QAccessible::Description),
          Description(row, col, found));
    }
  }
}

// With allGone false, the mark disappears from the edited cell alone and the other found cells
// keep theirs. With allGone true, no mark is left anywhere.
void WindowTest::foundMarkGoes_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<bool>("allGone");
  QTest::newRow("typing into the cell") << "type" << false;
  QTest::newRow("pasting into the cell") << "paste" << false;
  QTest::newRow("Clear") << "clear" << true;
  QTest::newRow("Load") << "load" << true;
  QTest::newRow("Paste Grid") << "paste grid" << true;
  QTest::newRow("Solve again") << "solve" << true;
}

void WindowTest::foundMarkGoes() {
  QFETCH(QString, action);
  QFETCH(bool, allGone);
  const std::string_view puzzle = grids::kBuiltinPuzzles[0];
  grids::Enter(window_->ws, puzzle);
  window_->ws.Sync();
  QTest::mouseClick(window_->ws.button(Control::cmdSolve), Qt::LeftButton);
  QLineEdit* cell = GridCell(0, 0);  // found by Solve
  QCOMPARE(cell->accessibleDescription(), Description(0, 0, true));

  if (action == QLatin1String("type")) {
    Activate();
    cell->setFocus(Qt::OtherFocusReason);
    // The found digit is selected so that the 4 replaces it; typed next to it, the 4 would make a
    // two-digit number and bring up a message.
    cell->selectAll();
    QTest::keyClicks(cell, QStringLiteral("4"));
  } else if (action == QLatin1String("paste")) {
    Paste(Way::CtrlV, QStringLiteral("4"), cell);
  } else if (action == QLatin1String("clear")) {
    QTest::mouseClick(window_->ws.button(Control::cmdClear), Qt::LeftButton);
  } else if (action == QLatin1String("load")) {
    window_->closer.inputAnswer = QStringLiteral("2");
    QTest::mouseClick(window_->ws.button(Control::cmdLoad), Qt::LeftButton);
  } else if (action == QLatin1String("paste grid")) {
    Paste(Way::CtrlShiftV, Q(grids::kBuiltinPuzzles[1]), cell);
  } else {
    // The second run starts from a full grid. No cell is blank, so none is found by it and the
    // earlier marks go.
    QTest::mouseClick(window_->ws.button(Control::cmdSolve), Qt::LeftButton);
    QCOMPARE(window_->ws.labelWidget(Label::lblAnswer)->text(), QStringLiteral("Solution Found"));
  }
  QCOMPARE(window_->closer.MessageTexts(), QStringList());
  QCOMPARE(cell->accessibleDescription(), Description(0, 0, false));
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      if (row == 0 && col == 0) continue;
      // The puzzle text still tells which cells were blank before Solve; those keep their mark
      // unless the action removes them all.
      const bool found = !allGone && puzzle[GridPosition(row, col)] == '.';
      QCOMPARE(GridCell(row, col)->accessibleDescription(), Description(row, col, found));
    }
  }
}

// The key routes focus the cell or the Solve button first, and the button route ignores `cell`.
// Only the menu route finds its command by text, so renaming a menu entry means changing the text
// here.
void WindowTest::GiveCommand(Command command, bool explain, QLineEdit* cell) {
  const Qt::Key key = explain ? Qt::Key_E : Qt::Key_H;
  switch (command) {
    case Command::KeyInCell:
      Activate();
      cell->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(cell, key, Qt::ControlModifier);
      break;
    case Command::KeyOnButton: {
      Activate();
      QPushButton* solve = window_->ws.button(Control::cmdSolve);
      solve->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(solve, key, Qt::ControlModifier);
      break;
    }
    case Command::Menu:
      TriggerMenuEntry(cell, explain ? QStringLiteral("Explain...") : QStringLiteral("Hint"));
      Activate();  // the offscreen platform leaves the window inactive after a context menu
      break;
  }
}

namespace {
// The three ways of giving a hint command, named by its key and its menu entry.
void AddCommandRows(const char* key, const char* entry) {
  // To be called from a _data function, since it adds the column and then the rows of the current
  // table. The arguments only shape the row names, such as "Ctrl+H in a cell"; which command is
  // given is up to the test.
  QTest::addColumn<Command>("command");
  QTest::addRow("%s in a cell", key) << Command::KeyInCell;
  QTest::addRow("%s on a button", key) << Command::KeyOnButton;
  QTest::addRow("menu %s", entry) << Command::Menu;
}
}  // namespace

void WindowTest::hintLadder_data() {
  AddCommandRows("Ctrl+H", "Hint");
}

// Gives the same command three times on an unchanged grid. The first shows a message, the second
// marks cells and moves the focus, the third places a digit and takes the marks away. The expected
// texts and cells come from HintFor() for the same grid, not from literals.
void WindowTest::hintLadder() {
  QFETCH(Command, command);
  const std::string_view puzzle = grids::kBuiltinPuzzles[0];
  grids::Enter(window_->ws, puzzle);
  window_->ws.Sync();
  const Grid grid = grids::ToGrid(puzzle);
  QLabel* message = window_->ws.labelWidget(Label::lblMessage);
  const QColor white(Qt::white);
  // The top byte of a QRgb is alpha; 0xFF there makes the colour opaque.
  const QColor light = QColor::fromRgb(0xFF000000u | kHintBackground);

  GiveCommand(command, false, GridCell(0, 1));
  QCOMPARE(message->text(), Q(HintFor(grid, 1).message));

  const HintRung second = HintFor(grid, 2);
  // The checks below divide `focus` into a row and a column and would mean little without marked
  // cells, so the chosen puzzle must give a second rung that has both.
  QVERIFY(second.focus >= 0 && !second.marked.empty());
  GiveCommand(command, false, GridCell(0, 1));
  QCOMPARE(message->text(), Q(second.message));
  const int focusRow = second.focus / 9;
  const int focusCol = second.focus % 9;
  // The command was given from row 0, column 1; the window moves the focus to the cell the hint is
  // about.
  QCOMPARE(QApplication::focusWidget(), GridCell(focusRow, focusCol));
  for (int cell = 0; cell < kCells; ++cell) {
    const bool marked =
        std::find(second.marked.begin(), second.marked.end(), cell) != second.marked.end();
    QLineEdit* edit = GridCell(cell / 9, cell % 9);
    // Marked cells differ in background only. The text colour stays black, and the description
    // gains ", hint" for users who cannot see the colour.
    QCOMPARE(edit->palette().color(QPalette::Base), marked ? light : white);
    QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(edit->accessibleDescription(), Description(cell / 9, cell % 9, false) +
                                                (marked ? QStringLiteral(", hint") : QString()));
  }

  // Computed from the original grid, because the first two rungs have changed no cell.
  const HintRung third = HintFor(grid, 3);
  GiveCommand(command, false, GridCell(focusRow, focusCol));
  QCOMPARE(message->text(), Q(third.message));
  // The digit goes into the cell that the second rung focused, and must show in the widget and be
  // stored in the layer.
  QCOMPARE(GridCell(focusRow, focusCol)->text(), QString::number(third.placeDigit));
  QCOMPARE(window_->ws.ReadCellText(BoxAt(focusRow, focusCol), IndexAt(focusRow, focusCol)),
           std::to_string(third.placeDigit));
  // The placement changed the cells: every mark went with it.
  for (const std::uint8_t cell : second.marked) {
    QLineEdit* edit = GridCell(cell / 9, cell % 9);
    QCOMPARE(edit->palette().color(QPalette::Base), white);
    QCOMPARE(edit->accessibleDescription(), Description(cell / 9, cell % 9, false));
  }
  QTest::qWait(20);
  QVERIFY(window_->closer.seen.empty());
}

void WindowTest::hintKeyKeepsTheCellsText() {
  // QLineEdit's own Ctrl+H would delete the character before the cursor; the window's hint
  // comes instead, and the cell keeps its text.
  Activate();
  QLineEdit* cell = Cell(5, 4);
  cell->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(cell, QStringLiteral("7"));
  // Puts the cursor after the 7, where a delete-backwards key would have something to delete.
  cell->end(false);
  QTest::keyClick(cell, Qt::Key_H, Qt::ControlModifier);
  QCOMPARE(cell->text(), QStringLiteral("7"));
  QCOMPARE(window_->ws.ReadCellText(5, 4), std::string("7"));
  // The expected hint is worked out from the grid with the 7 in it, read back from the layer.
  QCOMPARE(window_->ws.labelWidget(Label::lblMessage)->text(),
           Q(HintFor(grids::ToGrid(grids::Read(window_->ws)), 1).message));
  QTest::keyClick(cell, Qt::Key_E, Qt::ControlModifier);
  QCOMPARE(cell->text(), QStringLiteral("7"));
  // Position 1 is behind the 7, where the cursor stood before: Ctrl+E neither edits the text nor
  // moves the cursor.
  QCOMPARE(cell->cursorPosition(), 1);
}

void WindowTest::hintKeysAreNoCellShortcuts() {
  // Where the platform's key scheme gives QLineEdit Emacs-style keys (Ctrl+E to the end of the
  // line on X11), a cell would claim the key before the window's shortcut sees it.
  QLineEdit* cell = Cell(2, 3);
  cell->setText(QStringLiteral("5"));
  for (const Qt::Key key : {Qt::Key_H, Qt::Key_E}) {
    cell->setCursorPosition(0);
    // Qt sends this event to the focused widget before it looks for a shortcut; a widget that
    // accepts it claims the key for itself. Sending it by hand tests the cell on platforms whose
    // key scheme would not show the clash.
    QKeyEvent override(QEvent::ShortcutOverride, key, Qt::ControlModifier);
    // A new event starts out accepted, so it is cleared first; otherwise a cell that left it alone
    // would look as if it had claimed the key.
    override.ignore();
    QApplication::sendEvent(cell, &override);
    QVERIFY(!override.isAccepted());
    QCOMPARE(cell->text(), QStringLiteral("5"));
    // The cursor was put at 0, so a jump to the end of the line would show as 1.
    QCOMPARE(cell->cursorPosition(), 0);
  }
}

void WindowTest::explain_data() {
  AddCommandRows("Ctrl+E", "Explain...");
}

// Explain opens one text dialog and leaves the puzzle alone, even if a cell is edited while the
// dialog is open.
void WindowTest::explain() {
  QFETCH(Command, command);
  const std::string_view puzzle = grids::kBuiltinPuzzles[0];
  grids::Enter(window_->ws, puzzle);
  window_->ws.Sync();
  // An edit while the dialog is open, which the window drops: the dialog counts as a handler.
  window_->closer.whileOpen = [this] { GridCell(0, 0)->insert(QStringLiteral("5")); };
  GiveCommand(command, true, GridCell(0, 1));
  window_->closer.whileOpen = nullptr;
  // The single entry also shows that the digit inserted meanwhile brought up no box of its own.
  QCOMPARE(window_->closer.seen.size(), std::size_t{1});
  QCOMPARE(window_->closer.seen[0].kind, QStringLiteral("text"));
  QCOMPARE(window_->closer.seen[0].title, QStringLiteral("Explain"));
  QCOMPARE(window_->closer.seen[0].text, Q(ExplainText(grids::ToGrid(puzzle))));
  QCOMPARE(grids::Read(window_->ws), std::string(puzzle));
  // The inserted 5 has to be gone from the widget too; the comparison above covers the layer.
  QCOMPARE(GridCell(0, 0)->text(), QString());
}

}  // namespace quorvel

// Supplies main() with a QApplication and runs the class. The generated .moc has to be included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(quorvel::WindowTest)
#include "window_test.moc"
