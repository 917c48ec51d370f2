// SPDX-License-Identifier: MIT
// The window system over the page's document: the program's window in a web browser.
//
// The constructor builds the window inside the page's <div id="app"> (or takes the one the built
// page already shows there, inert until Start: form_markup.h): <div id="frmMain"> with its
// caption bar and client area (<div id="client">), where every control stands at its layout
// rectangle (window/layout.h: twips / 15 CSS pixels) and carries its control name as its DOM id:
// the cells are <input id="txtNums1_0"> .. <input id="txtNums9_8">, the buttons <button
// id="cmdLoad"> .., the labels <div id="lblAnswer">, <div id="lblMessage"> (live regions). Only
// what the layout gives (position, size, font) is set inline; the rest is the page's style sheet.
// Cell texts, labels, text colours and the tab order live in the store (window_store.h); the
// document is brought up to date (Sync, through ShownWindow: shown_window.h) at RepaintNow, before
// a dialog opens and after every handler the event flow runs returns. A person's edit of a cell
// (the input event) becomes a cell write through the flow (EventFlow::TakeCellEdit), a button
// press runs its Click handler through TakeClick; the page's script (page_events.h) delivers both,
// and drops them while a handler waits in a dialog.
// Dialogs are the page's <dialog id="dlgMessage"> and <dialog id="dlgInput">, with Explain's
// <dialog id="dlgExplain"> and the box to paste a grid into by hand, <dialog id="dlgPaste">,
// shown modal; the handler that opened one waits for it, suspended (dialogs.h). Under the window
// stands the bar of Hint, Explain, Paste grid and Copy grid (page_events.h).
// Done (CloseWindow) runs the closing handler, then the form gives way to the ended view with a
// Start Again button. The cells' texts are kept in the tab's session storage, so a reload of the
// tab starts with them.
// Numbers follow the browser's locale (Intl.NumberFormat for navigator.language).
// Cells are addressed by box 1..9 and index 0..8 as in board/geometry.h; slots 0..80 as there.
// Texts are UTF-8 here and JavaScript strings only at the document.
#pragma once

#include <emscripten/val.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "window/control_table.h"
#include "window/shown_window.h"
#include "window/window_system.h"

namespace quorvel {

class WebWindowSystem final : public WindowSystem, private ShownControls {
 public:
  // Builds the window in the page's #app (replacing what it held).
  WebWindowSystem();
  ~WebWindowSystem() override;

  // Raises the window's creation (the load handler), puts back the cells this tab's session
  // storage kept from before a reload (each as an edit of the cell), and starts taking the page's
  // events. The locale's number format is read after the first frame (ApplyLocale), unless a kept
  // cell or an event needs it sooner.
  void Start();
  // Reads the decimal separator and the signs of navigator.language through Intl.NumberFormat,
  // once: the first Intl object of a page costs about 0.1 s (the browser loads its locale data),
  // so the window is shown first and the format read before the first text is judged.
  void ApplyLocale();

  // --- The page's events (page_events.h delivers them) -------------------------------------
  // The cell's input event: its value is the person's edit.
  void OnCellInput(int slot);
  // An edit of the cell to `text` that its input does not show yet (a long pasted line).
  void OnCellEdit(int slot, std::string_view text);
  void OnClick(Control button);
  // A text pasted into the cell: true when that is all (it filled the grid and the focus is on
  // box 1, index 0); false when the page is to paste it into the cell as an ordinary edit.
  bool OnPasteIntoCell(std::string_view text);
  // Paste Grid: the text as a whole grid, or a message box saying it is none.
  void OnPasteGrid(std::string_view text);
  // Copy Grid: the grid as one line of text, valid until the next call.
  const std::string& OnCopyGrid();
  // Paste Grid where the browser refused to read the clipboard: a box to paste the grid into,
  // then on OK what OnPasteGrid does with its text.
  void OnPasteGridByHand();
  // The bar's Hint and Explain (and Ctrl+H, Ctrl+E), through the flow: dropped while a handler
  // runs. Hint gives the next rung and moves the focus to its focus cell when it has one; Explain
  // shows the path's text in its dialog.
  void OnHint();
  void OnExplain();
  // What Hint and Explain run, from the form (main.cpp): the next rung of the hint, answering the
  // slot of its focus cell or -1; Explain's text.
  using HintCommand = std::function<int()>;
  using ExplainCommand = std::function<std::string()>;
  void SetPageCommands(HintCommand hint, ExplainCommand explain) {
    hint_ = std::move(hint);
    explain_ = std::move(explain);
  }
  // An arrow key in the cell, whose input holds `length` UTF-16 units with the caret at `caret`:
  // true when the focus moved to the neighbouring cell or stays at the grid's edge; false when
  // the key is the caret's.
  bool OnArrowKey(int slot, ArrowKey key, int length, int caret);

  void RepaintNow() override;
  void PrintWindow() override;
  void CloseWindow() override;
  // True once Done has ended the program: the page shows the ended view.
  bool Ended() const { return ended_; }
  void ShowMessage(std::string_view prompt, std::optional<std::string_view> title) override;
  std::string InputBox(std::string_view prompt, std::string_view title) override;
  // For now the text goes into a message box of the same title.
  void ShowText(std::string_view title, std::string_view text) override;
  void Sync() override;

 private:
  // Writes the window into #app as markup, in one piece (unless #app already shows it), and keeps
  // its controls' elements.
  void BuildWindow();
  void TakeEditsBeforeStart();
  // Keeps the cells' texts, as the document shows them, in the tab's session storage.
  void SaveCells();
  // Puts back the cells the tab's session storage kept; false when it kept none.
  bool RestoreCells();
  bool AllCellsEmpty() const;

  // ShownControls: the document shows what ShownWindow hands it.
  void ShowCellText(int slot, std::string_view text) override;
  // While a handler runs, a cell's text longer than kLongestTextShownInHandler is not shown yet.
  bool ShowsCellTextNow(std::string_view text) const override;
  void ShowCellDescription(int slot, std::string_view description) override;
  void ShowCellColour(int slot, Colour colour) override;
  void ShowCellHint(int slot, bool hint) override;
  void ShowLabel(Label label, std::string_view text, std::string_view accessibleName) override;
  void ShowTabOrder(const TabOrder& order) override;
  void FocusCell(int slot) override;

  emscripten::val document_;
  emscripten::val app_;
  emscripten::val form_;
  emscripten::val client_;
  ControlTable<emscripten::val> controls_;
  ShownWindow shown_{*this, *this};

  bool adopted_ = false;  // #app showed the window when the program started
  bool started_ = false;
  bool localeRead_ = false;
  bool ended_ = false;
  std::uint64_t savedGeneration_ = ~std::uint64_t{0};
  std::string copied_;
  HintCommand hint_;
  ExplainCommand explain_;
};

}  // namespace quorvel
