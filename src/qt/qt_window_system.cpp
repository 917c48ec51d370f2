// SPDX-License-Identifier: MIT
#include "qt_window_system.h"

#include <QAction>
#include <QByteArray>
#include <QClipboard>
#include <QCloseEvent>
#include <QColor>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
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
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRect>
#include <QShortcut>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <limits>

#include "window/program_title.h"

namespace quorvel {
namespace {

// The window-wide keys of the grid commands, also shown beside their context-menu entries.
constexpr QKeyCombination kPasteGridKeys = Qt::CTRL | Qt::SHIFT | Qt::Key_V;
constexpr QKeyCombination kCopyGridKeys = Qt::CTRL | Qt::SHIFT | Qt::Key_C;
constexpr QKeyCombination kHintKeys = Qt::CTRL | Qt::Key_H;
constexpr QKeyCombination kExplainKeys = Qt::CTRL | Qt::Key_E;
constexpr ArrowCodes<int> kArrowKeys{Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};

QRect ToPixels(const TwipRect& r) {
  return {r.left / kTwipsPerPixel, r.top / kTwipsPerPixel, r.width / kTwipsPerPixel,
          r.height / kTwipsPerPixel};
}

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor ToQColor(Colour colour) {
  return QColor::fromRgb(0xFF000000u | colour);
}

// True when the key is one of the window's hint keys, which a cell leaves to the window.
bool IsHintKey(const QKeyEvent& key) {
  const QKeyCombination pressed = key.keyCombination();
  return pressed == kHintKeys || pressed == kExplainKeys;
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
  auto* hint = new QShortcut(QKeySequence(kHintKeys), window_.get());
  connect(hint, &QShortcut::activated, this, [this] { shown_.TakeHint(); });
  auto* explain = new QShortcut(QKeySequence(kExplainKeys), window_.get());
  connect(explain, &QShortcut::activated, this, [this] { TakeExplain(); });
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
    edit->setAccessibleDescription(ToQString(CellDescription(box, index, false, false)));
    edit->setGeometry(ToPixels(CellRect(box, index)));
    edit->setFont(font);
    edit->setAlignment(Qt::AlignCenter);
    edit->setTextMargins(0, 0, 0, 0);
    edit->setMaxLength(std::numeric_limits<int>::max());
    // textChanged, unlike textEdited, also reports text set over the accessibility bridge.
    connect(edit, &QLineEdit::textChanged, this,
            [this, slot](const QString& text) { OnCellTextChanged(slot, text); });
    edit->installEventFilter(this);
    controls_.cells.push_back(edit);
    SetCellBackground(slot, kCellBackground);
  }
}

void QtWindowSystem::BuildButtons() {
  for (const ButtonLayout& layout : kButtonLayouts) {
    auto* push = new QPushButton(QString::fromLatin1(layout.text), window_.get());
    push->setObjectName(QString::fromLatin1(layout.name));
    push->setAccessibleName(QString::fromLatin1(layout.accessibleName));
    push->setGeometry(ToPixels(layout.rect));
    push->setAutoDefault(false);
    controls_.buttons.push_back(push);  // kButtonLayouts is in button order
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
    controls_.labels.push_back(label);  // kLabelLayouts is in Label order
  }
}

QWidget* QtWindowSystem::window() const {
  return window_.get();
}

QLineEdit* QtWindowSystem::cellWidget(int box, int index) const {
  return controls_.cell(CellSlot(box, index));
}

QPushButton* QtWindowSystem::button(Control control) const {
  return controls_.button(control);
}

QLabel* QtWindowSystem::labelWidget(Label label) const {
  return controls_.label(label);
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
  if (shown_.Syncing()) return;
  // A handler still waits in one of its dialogs: the window takes no input meanwhile, so the
  // edit is dropped and the widget shows the cell's text again afterwards.
  shown_.TakeEdit(slot, ToUtf8(text));
}

bool QtWindowSystem::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ContextMenu && type != QEvent::ShortcutOverride)
    return false;
  const int slot = controls_.SlotOf(watched);
  if (slot < 0) return false;
  if (type == QEvent::ShortcutOverride) {
    // QLineEdit claims some Ctrl keys for its own editing; the hint keys stay the window's
    // shortcuts: the override is kept from the cell and left unaccepted.
    if (!IsHintKey(*static_cast<QKeyEvent*>(event))) return false;
    event->ignore();
    return true;
  }
  if (type == QEvent::ContextMenu) {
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
  const std::optional<ArrowKey> arrow = ArrowOf(kArrowKeys, key.key());
  if (!arrow) return false;
  const QLineEdit* edit = controls_.cell(slot);
  const int cursor = edit->cursorPosition();
  return shown_.TakeArrowKey(slot, *arrow, {static_cast<int>(edit->text().size()), cursor, cursor});
}

void QtWindowSystem::FocusCell(int slot) {
  QLineEdit* edit = controls_.cell(slot);
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}

void QtWindowSystem::OnCellMenu(int slot, const QContextMenuEvent& event) {
  QLineEdit* edit = controls_.cell(slot);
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
  menu->addSeparator();
  QAction* hint = menu->addAction(QStringLiteral("Hint"));
  hint->setShortcut(QKeySequence(kHintKeys));
  connect(hint, &QAction::triggered, this, [this] { shown_.TakeHint(); });
  QAction* explain = menu->addAction(QStringLiteral("Explain..."));
  explain->setShortcut(QKeySequence(kExplainKeys));
  connect(explain, &QAction::triggered, this, [this] { TakeExplain(); });
  menu->exec(event.globalPos());
}

void QtWindowSystem::PasteIntoCell(int slot) {
  if (shown_.TakeCellPaste(ToUtf8(QGuiApplication::clipboard()->text()))) return;
  // An ordinary edit of the cell: its Change handler judges the new text.
  controls_.cell(slot)->paste();
}

void QtWindowSystem::PasteGridFromClipboard() {
  shown_.TakePasteGrid(ToUtf8(QGuiApplication::clipboard()->text()));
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

void QtWindowSystem::ShowText(std::string_view title, std::string_view text) {
  const HandlerScope waiting = OpenDialog();
  QDialog dialog(window_.get());
  dialog.setWindowTitle(ToQString(title));
  auto* layout = new QVBoxLayout(&dialog);
  auto* view = new QPlainTextEdit(ToQString(text), &dialog);
  view->setReadOnly(true);
  view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  layout->addWidget(view);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  dialog.resize(560, 420);
  dialog.exec();
}

// --- Bringing the widgets up to date ----------------------------------------------------------

void QtWindowSystem::Sync() {
  shown_.Sync();
}

void QtWindowSystem::ShowCellText(int slot, std::string_view text) {
  QLineEdit* edit = controls_.cell(slot);
  const QString shown = ToQString(text);
  if (edit->text() != shown) edit->setText(shown);
}

void QtWindowSystem::ShowCellDescription(int slot, std::string_view description) {
  // A new accessible description raises QAccessible::DescriptionChanged on the cell.
  controls_.cell(slot)->setAccessibleDescription(ToQString(description));
}

void QtWindowSystem::ShowCellHint(int slot, bool hint) {
  SetCellBackground(slot, hint ? kHintBackground : kCellBackground);
}

void QtWindowSystem::SetCellBackground(int slot, Colour colour) {
  QLineEdit* edit = controls_.cell(slot);
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, ToQColor(colour));
  edit->setPalette(palette);
}

void QtWindowSystem::ShowCellColour(int slot, Colour colour) {
  QLineEdit* edit = controls_.cell(slot);
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Text, ToQColor(colour));
  edit->setPalette(palette);
}

void QtWindowSystem::ShowLabel(Label label, std::string_view text,
                               std::string_view accessibleName) {
  QLabel* widget = controls_.label(label);
  widget->setText(ToQString(text));
  // A new accessible name raises QAccessible::NameChanged on the label: assistive technology
  // learns of the new text (an answer after Solve, the waiting notice while it runs) even
  // though the label never takes the focus.
  widget->setAccessibleName(ToQString(accessibleName));
}

void QtWindowSystem::ShowTabOrder(const TabOrder& order) {
  QWidget* previous = nullptr;
  for (const Control control : order) {
    if (IsLabel(control)) continue;  // labels take no focus: the chain runs past them
    auto* widget = controls_.control<QWidget*>(control);
    if (previous != nullptr) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

}  // namespace quorvel
