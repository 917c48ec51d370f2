// SPDX-License-Identifier: MIT
// The window system over the Win32 API: the real window of the program on Windows.
//
// Cell texts, labels, text colours and the tab order live in the store (window_store.h); the
// native controls (EDIT cells, STATIC labels, BUTTONs) are brought up to date (Sync, through
// ShownWindow: shown_window.h) at RepaintNow, before a dialog opens and after every handler the
// event flow runs returns (clicks, cell edits, Form_Load, the clipboard commands). Every change a
// person makes to a cell's EDIT (typing, paste, delete, undo, an input method's result) arrives as
// EN_CHANGE and becomes a cell write, which runs the cell's Change handler; texts set by Sync raise
// no Change. Edits that arrive while a handler is still running (inside one of its modal dialogs)
// are discarded: the EDIT goes back to the cell's text.
// Keys: the message loop passes every message through HandleDialogKeys, which gives Tab and
// Shift+Tab (WS_TABSTOP, z-order = the store's tab order), the buttons' Alt+letter access keys,
// Enter and Space on a button, and the window-wide Ctrl+Shift+V (Paste Grid), Ctrl+Shift+C (Copy
// Grid), Ctrl+H (the next rung of the hint: ShownWindow::TakeHint) and Ctrl+E (Explain), which a
// focused cell leaves to the window (its EDIT would take Ctrl+H as a backspace). In a cell the
// arrow keys walk the grid as the Qt window's do (Left and Right first move the caret through a
// text of more than one character), and every paste (Ctrl+V, Shift+Insert, the context menu's
// Paste) that the grid paste handler takes as a whole grid fills the grid and focuses box 1,
// index 0; any other text is pasted as an ordinary edit. The cells' context menu holds the usual
// edit entries, Paste Grid and Copy Grid, Hint and Explain...
// Hints: the cells the hint on show uses have a light background (kHintBackground), the digits
// keeping their colour. Explain's text, as every ShowText, opens a text dialog (text_dialog.h).
// Closing through Done (CloseWindow), the close box, Alt+F4 or the system menu (all WM_CLOSE) runs
// the closing handler, then destroys the window; IsOpen() turns false.
// Geometry: the layout of window/layout.h in twips, shown at `dpi` dots per inch (twips * dpi /
// 1440 pixels, so 644 x 452 px of client area at 96 dpi). The DPI is the monitor's unless the
// constructor is given one (tests); with the monitor's, WM_DPICHANGED rescales the window.
// Accessibility: each cell carries the accessible name "Box k, cell i" and the accessible
// description "Row r, column c" (", found by Solve" while IsFound, ", hint" while IsHint), each
// label an accessible name equal to its text (its role while empty), set as annotations through
// IAccPropServices (accessibility.h).
// Texts are UTF-8 here and UTF-16 only at the Win32 calls (text.h). Cells are addressed by box
// 1..9 and index 0..8 as in board/geometry.h; callers stay in range. One thread: the one that
// built the window runs its messages.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "window/control_table.h"
#include "window/layout.h"
#include "window/shown_window.h"
#include "window/window_system.h"

namespace quorvel {

class AccessibleAnnotations;

class Win32WindowSystem final : public WindowSystem, private ShownControls {
 public:
  // Builds the window and its controls (hidden) at `dpi` dots per inch, 0 meaning the DPI of the
  // monitor the window opens on, and reads the number format from the user's locale.
  explicit Win32WindowSystem(UINT dpi = 0);
  ~Win32WindowSystem() override;

  // Raises the window's creation (the registered load handler), brings the controls up to date
  // and shows the window.
  void Start();
  // The message loop's filter: true when the message was used (a window-wide key or a dialog
  // key: Tab, Alt+letter, Enter on a button) and must not be translated or dispatched again.
  bool HandleDialogKeys(MSG& message);
  // Paste Grid: the clipboard's text as a whole grid, or a message box saying it is none.
  void PasteGridFromClipboard();
  // Copy Grid: the grid as one line of text onto the clipboard.
  void CopyGridToClipboard();
  // Reads the decimal separator and the signs from the user's locale (GetLocaleInfoEx).
  void ApplyLocale();
  HWND window() const { return window_; }
  HWND cellWindow(int box, int index) const { return controls_.cell(CellSlot(box, index)); }
  HWND buttonWindow(Control button) const { return controls_.button(button); }  // cmdLoad..cmdDone
  HWND labelWindow(Label label) const { return controls_.label(label); }
  UINT dpi() const { return dpi_; }

  void RepaintNow() override;
  void PrintWindow() override;
  void CloseWindow() override;
  // False once the window is destroyed (closed, or never created).
  bool IsOpen() const { return window_ != nullptr; }
  void ShowMessage(std::string_view prompt, std::optional<std::string_view> title) override;
  std::string InputBox(std::string_view prompt, std::string_view title) override;
  // A modal text dialog (text_dialog.h) titled `title`.
  void ShowText(std::string_view title, std::string_view text) override;
  // Brings the controls up to date with the texts, colours, found marks and tab order of the
  // store.
  void Sync() override;

 private:
  struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
  };
  using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
  using Brush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter>;

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK CellProc(HWND cell, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR slot, DWORD_PTR self);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnCellMessage(int slot, UINT message, WPARAM wParam, LPARAM lParam);

  void BuildCells();
  void BuildButtons();
  void BuildLabels();
  // Sizes the window, places every control and sets the fonts for the current DPI.
  void ApplyDpi();
  int Pixels(int twips) const;
  // The window's outer size for a client area of the layout's size.
  SIZE FrameSize() const;
  // The first control in the tab order that takes the focus.
  HWND FirstTabStop() const;

  void OnCommand(int id, int code, HWND from);
  void OnCellTextChanged(int slot);
  bool OnCellKey(int slot, WPARAM key);
  // Gives the cell the keyboard focus with its whole text selected.
  void FocusCell(int slot) override;
  // A typed UTF-16 unit: true when this layer took it (Ctrl+V, a surrogate pair).
  bool OnCellChar(int slot, wchar_t unit);
  // Types a high surrogate held back for its pair, if any, as it came.
  void FlushHighSurrogate(int slot);
  void OnCellMenu(int slot, LPARAM where);
  // A paste into the cell: a whole grid fills the grid, any other text is an edit of the cell.
  void PasteIntoCell(int slot);
  // Alt+key: presses the button whose access key it is (case-insensitive), else beeps.
  void PressAccessKey(wchar_t key);
  void OnClose();

  // ShownControls: the controls show what ShownWindow hands them.
  void ShowCellText(int slot, std::string_view text) override;
  void ShowCellDescription(int slot, std::string_view description) override;
  void ShowCellHint(int slot, bool hint) override;
  void ShowCellColour(int slot, Colour colour) override;
  void ShowLabel(Label label, std::string_view text, std::string_view accessibleName) override;
  void ShowTabOrder(const TabOrder& order) override;

  UINT dpi_ = 96;
  bool fixedDpi_ = false;  // given by the constructor: WM_DPICHANGED leaves it
  HWND window_ = nullptr;
  ControlTable<HWND> controls_;
  HWND focusBeforeDeactivation_ = nullptr;
  wchar_t pendingHigh_ = 0;  // a typed high surrogate waiting for its low one
  HACCEL accelerators_ = nullptr;
  Font cellFont_, answerFont_, uiFont_;
  Brush cellBrush_, hintBrush_;        // the cells' backgrounds: plain, and marked by the hint
  std::array<bool, kCells> hinted_{};  // the cells the hint on show marks, as last shown
  std::unique_ptr<AccessibleAnnotations> annotations_;
  ShownWindow shown_{*this, *this};
};

}  // namespace quorvel
