// SPDX-License-Identifier: MIT
#include "qt_window_system.h"

#include <QAction>
#include <QByteArray>
#include <QClipboard>
#include <QCloseEvent>
#include <QColor>
#include <QContextMenuEvent>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRect>
#include <QShortcut>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <limits>

#include "window/program_title.h"

namespace quorvel {
namespace {

// The window-wide keys of the grid commands, also shown beside their context-menu entries.
constexpr QKeyCombination kPasteGridKeys = Qt::CTRL | Qt::SHIFT | Qt::Key_V;
constexpr QKeyCombination kCopyGridKeys = Qt::CTRL | Qt::SHIFT | Qt::Key_C;

QRect ToPixels(const TwipRect& r) {
  return {r.left / kTwipsPerPixel, r.top / kTwipsPerPixel, r.width / kTwipsPerPixel,
          r.height / kTwipsPerPixel};
}

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return {utf8.constData(), static_cast<std::size_t>(utf8.size())};
}

// "MS Sans Serif" 13.5 pt; where that family is missing the style hint picks a sans-serif one.
QFont GridFont(bool bold) {
  QFont font(ToQString(kFontFamily));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(kFontPoints);
  font.setBold(bold);
  return font;
}

}  // namespace

// The frmMain window: a plain widget whose closing runs the window object's closing handler.
class QtWindowSystem::MainWindow final : public QWidget {
 public:
  explicit MainWindow(QtWindowSystem& owner) : owner_(owner) {}

 protected:
  void closeEvent(QCloseEvent* event) override { owner_.OnClose(*event); }

 private:
  QtWindowSystem& owner_;
};

QtWindowSystem::QtWindowSystem() : window_(std::make_unique<MainWindow>(*this)) {
  window_->setObjectName(QStringLiteral("frmMain"));
  window_->setWindowTitle(ToQString(kCaption));
  window_->setAccessibleName(ToQString(kProgramTitle));
  window_->setFixedSize(kClientWidth / kTwipsPerPixel, kClientHeight / kTwipsPerPixel);
  BuildCells();
  BuildButtons();
  BuildLabels();
  auto* pasteGrid = new QShortcut(QKeySequence(kPasteGridKeys), window_.get());
  connect(pasteGrid, &QShortcut::activated, this, &QtWindowSystem::PasteGridFromClipboard);
  auto* copyGrid = new QShortcut(QKeySequence(kCopyGridKeys), window_.get());
  connect(copyGrid, &QShortcut::activated, this, &QtWindowSystem::CopyGridToClipboard);
  ApplyLocale();
  Sync();
}

QtWindowSystem::~QtWindowSystem() = default;

void QtWindowSystem::BuildCells() {
  const QFont font = GridFont(true);
  for (int slot = 0; slot < kCells; ++slot) {
    const int box = BoxOfSlot(slot);
    const int index = IndexOfSlot(slot);
    auto* edit = new QLineEdit(window_.get());
    edit->setObjectName(ToQString(CellName(box, index)));
    edit->setAccessibleName(ToQString(CellAccessibleName(box, index)));
    edit->setAccessibleDescription(ToQString(CellDescription(box, index, false)));
    edit->setGeometry(ToPixels(CellRect(box, index)));
    edit->setFont(font);
    edit->setAlignment(Qt::AlignCenter);
    edit->setTextMargins(0, 0, 0, 0);
    edit->setMaxLength(std::numeric_limits<int>::max());
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, Qt::white);
    edit->setPalette(palette);
    // textChanged, unlike textEdited, also reports text set over the accessibility bridge.
    connect(edit, &QLineEdit::textChanged, this,
            [this, slot](const QString& text) { OnCellTextChanged(slot, text); });
    edit->installEventFilter(this);
    cellEdits_[static_cast<std::size_t>(slot)] = edit;
  }
}

void QtWindowSystem::BuildButtons() {
  for (const ButtonLayout& layout : kButtonLayouts) {
    auto* push = new QPushButton(QString::fromLatin1(layout.text), window_.get());
    push->setObjectName(QString::fromLatin1(layout.name));
    push->setAccessibleName(QString::fromLatin1(layout.accessibleName));
    push->setGeometry(ToPixels(layout.rect));
    push->setAutoDefault(false);
    buttons_[static_cast<std::size_t>(ButtonNumber(layout.control))] = push;
    connect(push, &QPushButton::clicked, this,
            [this, control = layout.control] { TakeClick(control); });
  }
}

void QtWindowSystem::BuildLabels() {
  for (const LabelLayout& layout : kLabelLayouts) {
    auto* label = new QLabel(window_.get());
    label->setObjectName(QString::fromLatin1(layout.name));
    label->setAccessibleName(QString::fromLatin1(layout.role));
    label->setAccessibleDescription(QString::fromLatin1(layout.role));
    label->setGeometry(ToPixels(layout.rect));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (layout.label == Label::lblAnswer) {
      label->setFont(GridFont(false));
      label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    } else {
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    labelWidgets_[static_cast<std::size_t>(layout.label)] = label;
  }
}

QWidget* QtWindowSystem::window() const {
  return window_.get();
}

QLineEdit* QtWindowSystem::cellWidget(int box, int index) const {
  return cellEdits_[static_cast<std::size_t>(CellSlot(box, index))];
}

QPushButton* QtWindowSystem::button(Control control) const {
  return buttons_[static_cast<std::size_t>(ButtonNumber(control))];
}

QLabel* QtWindowSystem::labelWidget(Label label) const {
  return labelWidgets_[static_cast<std::size_t>(label)];
}

QWidget* QtWindowSystem::ControlWidget(Control control) const {
  const int number = static_cast<int>(control);
  if (number < kCells) return cellEdits_[static_cast<std::size_t>(number)];
  if (control == Control::lblAnswer) return labelWidget(Label::lblAnswer);
  if (control == Control::lblMessage) return labelWidget(Label::lblMessage);
  return button(control);
}

void QtWindowSystem::ApplyLocale() {
  const QLocale locale;
  SetNumberFormat({locale.decimalPoint().toStdString(), locale.negativeSign().toStdString(),
                   locale.positiveSign().toStdString()});
}

void QtWindowSystem::Start() {
  TakeLoad();
  window_->show();
}

// --- Events from the widgets ------------------------------------------------------------------

void QtWindowSystem::OnCellTextChanged(int slot, const QString& text) {
  if (syncing_) return;
  // A handler still waits in one of its dialogs: the window takes no input meanwhile, so the
  // edit is dropped and the widget shows the cell's text again afterwards.
  if (!TakeCellEdit(BoxOfSlot(slot), IndexOfSlot(slot), ToUtf8(text))) forceCellSync_ = true;
}

int QtWindowSystem::SlotOf(const QObject* widget) const {
  const auto at = std::find(cellEdits_.begin(), cellEdits_.end(), widget);
  return at == cellEdits_.end() ? -1 : static_cast<int>(std::distance(cellEdits_.begin(), at));
}

bool QtWindowSystem::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ContextMenu) return false;
  const int slot = SlotOf(watched);
  if (slot < 0) return false;
  if (event->type() == QEvent::ContextMenu) {
    OnCellMenu(slot, *static_cast<QContextMenuEvent*>(event));
    return true;
  }
  return OnCellKey(slot, *static_cast<QKeyEvent*>(event));
}

bool QtWindowSystem::OnCellKey(int slot, const QKeyEvent& key) {
  if (key.matches(QKeySequence::Paste)) {
    PasteIntoCell(slot);
    return true;
  }
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  const int box = BoxOfSlot(slot);
  const int index = IndexOfSlot(slot);
  int row = RowOf(box, index);
  int col = ColumnOf(box, index);
  const QLineEdit* edit = cellEdits_[static_cast<std::size_t>(slot)];
  // Left and Right move the text cursor first, while there is more than one character to pass.
  const bool longText = edit->text().size() > 1;
  switch (key.key()) {
    case Qt::Key_Up:
      --row;
      break;
    case Qt::Key_Down:
      ++row;
      break;
    case Qt::Key_Left:
      if (longText && edit->cursorPosition() > 0) return false;
      --col;
      break;
    case Qt::Key_Right:
      if (longText && edit->cursorPosition() < edit->text().size()) return false;
      ++col;
      break;
    default:
      return false;
  }
  if (row >= 0 && row <= 8 && col >= 0 && col <= 8) FocusCell(BoxAt(row, col), IndexAt(row, col));
  return true;  // at an edge the focus stays
}

void QtWindowSystem::FocusCell(int box, int index) const {
  QLineEdit* edit = cellWidget(box, index);
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}

void QtWindowSystem::OnCellMenu(int slot, const QContextMenuEvent& event) {
  QLineEdit* edit = cellEdits_[static_cast<std::size_t>(slot)];
  const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
  // The menu's Paste takes a whole grid as Ctrl+V does. It is found by its text, which QLineEdit
  // composes from its own translation of "&Paste" and the shortcut.
  const QString pasteText = QLineEdit::tr("&Paste");
  for (QAction* action : menu->actions()) {
    if (action->text().section(QLatin1Char('\t'), 0, 0) != pasteText) continue;
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, [this, slot] { PasteIntoCell(slot); });
  }
  menu->addSeparator();
  QAction* pasteGrid = menu->addAction(QStringLiteral("Paste Grid"));
  pasteGrid->setShortcut(QKeySequence(kPasteGridKeys));
  connect(pasteGrid, &QAction::triggered, this, &QtWindowSystem::PasteGridFromClipboard);
  QAction* copyGrid = menu->addAction(QStringLiteral("Copy Grid"));
  copyGrid->setShortcut(QKeySequence(kCopyGridKeys));
  connect(copyGrid, &QAction::triggered, this, &QtWindowSystem::CopyGridToClipboard);
  menu->exec(event.globalPos());
}

bool QtWindowSystem::PasteClipboardAsGrid() {
  if (TakeGridPaste(ToUtf8(QGuiApplication::clipboard()->text())) != GridPaste::kFilled) {
    return false;
  }
  FocusCell(1, 0);
  return true;
}

void QtWindowSystem::PasteIntoCell(int slot) {
  if (HandlerRunning() || PasteClipboardAsGrid()) return;
  // An ordinary edit of the cell: its Change handler judges the new text.
  cellEdits_[static_cast<std::size_t>(slot)]->paste();
}

void QtWindowSystem::PasteGridFromClipboard() {
  if (HandlerRunning() || PasteClipboardAsGrid()) return;
  ShowMessage(kNoGridMessage, std::nullopt);
  Sync();
}

void QtWindowSystem::CopyGridToClipboard() {
  const std::optional<std::string> grid = TakeGridCopy();
  if (grid) QGuiApplication::clipboard()->setText(ToQString(*grid));
}

void QtWindowSystem::OnClose(QCloseEvent& event) {
  if (TakeClosing()) {
    event.ignore();
  } else {
    event.accept();
  }
}

// --- Window operations ------------------------------------------------------------------------

void QtWindowSystem::RepaintNow() {
  Sync();
  window_->repaint();
}

void QtWindowSystem::PrintWindow() {
  const HandlerScope waiting = OpenDialog();
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, window_.get());
  if (dialog.exec() == QDialog::Accepted) PrintTo(printer);
}

void QtWindowSystem::PrintTo(QPrinter& printer) {
  Sync();
  QPainter painter;
  if (!painter.begin(&printer)) return;
  const QRect page = painter.viewport();
  const double scale = std::min(static_cast<double>(page.width()) / window_->width(),
                                static_cast<double>(page.height()) / window_->height());
  painter.scale(scale, scale);
  window_->render(&painter, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
  painter.end();
}

void QtWindowSystem::CloseWindow() {
  window_->close();
}

void QtWindowSystem::ShowMessage(std::string_view prompt, std::optional<std::string_view> title) {
  const HandlerScope waiting = OpenDialog();
  QMessageBox box(QMessageBox::NoIcon, ToQString(title.value_or(kProgramTitle)), ToQString(prompt),
                  QMessageBox::Ok, window_.get());
  box.exec();
}

std::string QtWindowSystem::InputBox(std::string_view prompt, std::string_view title) {
  const HandlerScope waiting = OpenDialog();
  QInputDialog dialog(window_.get());
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(ToQString(title));
  dialog.setLabelText(ToQString(prompt));
  dialog.setTextValue(QString());
  // The prompt is a paragraph or two: wrap it rather than widen the dialog.
  if (auto* label = dialog.findChild<QLabel*>()) label->setWordWrap(true);
  // Like the cells, the answer has no length limit: a long text is judged whole, not cut short.
  if (auto* edit = dialog.findChild<QLineEdit*>())
    edit->setMaxLength(std::numeric_limits<int>::max());
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.textValue().toStdString();
}

// --- Bringing the widgets up to date ----------------------------------------------------------

void QtWindowSystem::OnLabelWritten(Label /*label*/, std::string_view /*text*/) {
  labelsDirty_ = true;
}

void QtWindowSystem::Sync() {
  if (syncing_) return;
  syncing_ = true;
  SyncCells();
  SyncLabels();
  SyncTabOrder();
  syncing_ = false;
}

void QtWindowSystem::SyncCells() {
  if (forceCellSync_ || syncedGeneration_ != cellGeneration()) {
    for (int slot = 0; slot < kCells; ++slot) {
      QLineEdit* edit = cellEdits_[static_cast<std::size_t>(slot)];
      const QString text = ToQString(ReadCellText(BoxOfSlot(slot), IndexOfSlot(slot)));
      if (edit->text() != text) edit->setText(text);
    }
    syncedGeneration_ = cellGeneration();
    forceCellSync_ = false;
  }
  for (int slot = 0; slot < kCells; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    const bool found = IsFound(BoxOfSlot(slot), IndexOfSlot(slot));
    if (found == shownFound_[s]) continue;
    QLineEdit* edit = cellEdits_[s];
    // A new accessible description raises QAccessible::DescriptionChanged on the cell.
    edit->setAccessibleDescription(
        ToQString(CellDescription(BoxOfSlot(slot), IndexOfSlot(slot), found)));
    shownFound_[s] = found;
  }
  for (int slot = 0; slot < kCells; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    const Colour colour = TextColour(BoxOfSlot(slot), IndexOfSlot(slot));
    if (colourShown_[s] && shownColours_[s] == colour) continue;
    QPalette palette = cellEdits_[s]->palette();
    palette.setColor(QPalette::Text, QColor::fromRgb(0xFF000000u | colour));
    cellEdits_[s]->setPalette(palette);
    shownColours_[s] = colour;
    colourShown_[s] = true;
  }
}

void QtWindowSystem::SyncLabels() {
  if (!labelsDirty_) return;
  for (const LabelLayout& layout : kLabelLayouts) {
    QLabel* label = labelWidget(layout.label);
    const QString text = ToQString(LabelText(layout.label));
    if (label->text() == text) continue;
    label->setText(text);
    // A new accessible name raises QAccessible::NameChanged on the label: assistive technology
    // learns of the new text (an answer after Solve, the waiting notice while it runs) even
    // though the label never takes the focus.
    label->setAccessibleName(text.isEmpty() ? QString::fromLatin1(layout.role) : text);
  }
  labelsDirty_ = false;
}

void QtWindowSystem::SyncTabOrder() {
  std::array<Control, kControls> order{};
  for (int position = 0; position < kControls; ++position) {
    order[static_cast<std::size_t>(position)] = ControlAtTabPosition(position);
  }
  if (tabOrderShown_ && order == shownTabOrder_) return;
  QWidget* previous = nullptr;
  for (const Control control : order) {
    // Labels take no focus: the chain runs past them.
    if (control == Control::lblAnswer || control == Control::lblMessage) continue;
    QWidget* widget = ControlWidget(control);
    if (previous != nullptr) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
  shownTabOrder_ = order;
  tabOrderShown_ = true;
}

}  // namespace quorvel
