// SPDX-License-Identifier: MIT
// The window system over Qt Widgets: the real window of the program.
//
// Cell texts, labels, text colours and the tab order live in the store (window_store.h), so a cell
// write costs no widget work. The widgets are brought up to date (Sync, through ShownWindow:
// shown_window.h) at RepaintNow, before a dialog opens and after every handler that the event flow
// runs returns (button clicks, cell edits, Form_Load). Every change a person makes to a cell widget
// (typing, paste, delete, undo, a text set over the accessibility bridge) reaches the store as a
// cell write, which runs the cell's Change handler before the widget shows the result. Edits that
// arrive while a handler is still running (inside one of its modal dialogs) are discarded: the
// widget goes back to the cell's text.
// A button press runs the Click handler registered for that button (EventFlow::SetClickHandler).
// Keys of the grid: the arrow keys move the focus to the neighbouring cell in grid rows and columns
// (it stays at an edge) and select the text there, so that a typed digit replaces it; Left and
// Right first move the text cursor through a text of more than one character. A text pasted into
// a cell (Ctrl+V, Shift+Insert, the menu's Paste) that the grid paste handler takes as a whole
// grid fills the grid and puts the focus on box 1, index 0; any other text is pasted into the cell
// as an ordinary edit. Anywhere in the window Ctrl+Shift+V pastes the clipboard as a grid and
// Ctrl+Shift+C copies the grid to the clipboard; the cells' context menu offers both too. Ctrl+H
// gives the next hint (and the focus goes to the cell it points at) and Ctrl+E opens the Explain
// dialog, also from a cell, whose own bindings of those keys give way; the cells' context menu
// offers the two as "Hint" and "Explain..." too.
// A cell's accessible description is "Row r, column c", with ", found by Solve" appended while
// WindowStore::IsFound holds for it and ", hint" while WindowStore::IsHint does (the cell then
// has a light background too); Qt raises QAccessible::DescriptionChanged on every new
// accessible description, so a screen reader hears the change.
// A label's accessible name follows its text, so that assistive technology reads the answer and
// is told when it changes.
// The layout (window/layout.h) is given in twips (1/1440 inch) and shown in device-independent
// pixels: twips divided by 15, which is exact at 96 dots per inch.
// Cells are addressed by box 1..9 and index 0..8 as in board/geometry.h; callers stay in range.
#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "window/control_table.h"
#include "window/layout.h"
#include "window/shown_window.h"
#include "window/window_system.h"

class QCloseEvent;
class QContextMenuEvent;
class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QString;
class QWidget;

namespace quorvel {

class QtWindowSystem final : public QObject, public WindowSystem, private ShownControls {
 public:
  // Builds the window and its controls (hidden) and reads the number format from QLocale().
  QtWindowSystem();
  ~QtWindowSystem() override;

  // Raises the window's creation (the registered load handler), brings the widgets up to date
  // and shows the window.
  void Start();
  // Reads the decimal point and the signs from the current default QLocale.
  void ApplyLocale();
  QWidget* window() const;
  QLineEdit* cellWidget(int box, int index) const;
  QPushButton* button(Control control) const;  // cmdLoad..cmdDone
  QLabel* labelWidget(Label label) const;

  void RepaintNow() override;
  void PrintWindow() override;
  // Renders the window's client area, as shown, scaled to fit one page of printer.
  void PrintTo(QPrinter& printer);
  void CloseWindow() override;
  void ShowMessage(std::string_view prompt, std::optional<std::string_view> title) override;
  std::string InputBox(std::string_view prompt, std::string_view title) override;
  // A dialog with the text read-only in a box of its own, where it can be selected and copied,
  // and an OK button.
  void ShowText(std::string_view title, std::string_view text) override;
  // Brings the widgets up to date with the texts, colours, found marks and tab order of the
  // store.
  void Sync() override;

  // Paste Grid (Ctrl+Shift+V): the clipboard's text as a whole grid, or a message box saying it
  // is none.
  void PasteGridFromClipboard();
  // Copy Grid (Ctrl+Shift+C): the grid as one line of text onto the clipboard.
  void CopyGridToClipboard();

 protected:
  // The cells' keys (arrows, paste, the window's hint keys) and context menu.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class MainWindow;

  void BuildCells();
  void BuildButtons();
  void BuildLabels();

  void OnCellTextChanged(int slot, const QString& text);
  bool OnCellKey(int slot, const QKeyEvent& key);
  // Gives the cell widget the keyboard focus with its text selected.
  void FocusCell(int slot) override;
  // The base colour of the cell's widget, which shows behind its text.
  void SetCellBackground(int slot, Colour colour);
  void OnCellMenu(int slot, const QContextMenuEvent& event);
  void PasteIntoCell(int slot);
  void OnClose(QCloseEvent& event);

  // ShownControls: the widgets show what ShownWindow hands them.
  void ShowCellText(int slot, std::string_view text) override;
  void ShowCellDescription(int slot, std::string_view description) override;
  void ShowCellHint(int slot, bool hint) override;
  void ShowCellColour(int slot, Colour colour) override;
  void ShowLabel(Label label, std::string_view text, std::string_view accessibleName) override;
  void ShowTabOrder(const TabOrder& order) override;

  std::unique_ptr<MainWindow> window_;
  ControlTable<QLineEdit*, QPushButton*, QLabel*> controls_;
  ShownWindow shown_{*this, *this};
};

}  // namespace quorvel
