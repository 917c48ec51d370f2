// SPDX-License-Identifier: MIT
// What the three front ends do alike: they keep their controls showing the store, walk the grid
// with the arrow keys and take a pasted whole grid, here once for all of them.
//
// A front end implements ShownControls with its platform's calls (set a control's text, focus a
// cell, ...) and holds a ShownWindow over its window system. ShownWindow remembers what each
// control was last given to show; Sync compares that with the store and calls ShownControls for
// what changed only, in this order: the cells' texts, their accessible descriptions and hint
// backgrounds (found and hint marks), their colours, then the labels (each with its accessible
// name) and last the tab order. Every edit a person makes in a cell's control comes through
// TakeEdit (or NoteEdit), so that the next Sync knows what that control shows.
// Cells are slots 0..80 (board/geometry.h: box 1..9, index 0..8); callers stay in range. Texts are
// UTF-8. No platform header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "window/controls.h"
#include "window/window_system.h"

namespace quorvel {

// The platform side of a front end, as ShownWindow calls it. Every call shows one change.
class ShownControls {
 public:
  // The cell's control shows `text`.
  virtual void ShowCellText(int slot, std::string_view text) = 0;
  // False when the cell's control is to keep what it shows rather than be given `text` now (a
  // platform that takes long to lay out a long text, say); the next Sync offers the text again.
  virtual bool ShowsCellTextNow(std::string_view /*text*/) const { return true; }
  // The cell's accessible description ("Row r, column c", with ", found by Solve" and ", hint"
  // while marked so).
  virtual void ShowCellDescription(int slot, std::string_view description) = 0;
  // The cell's hint mark came (`hint`) or went: the control shows it as a light background,
  // leaving the digits' colour as it is. A front end without one shows the mark in the
  // accessible text only.
  virtual void ShowCellHint(int /*slot*/, bool /*hint*/) {}
  virtual void ShowCellColour(int slot, Colour colour) = 0;
  // The label shows `text`; its accessible name is `accessibleName` (the text, or while it is
  // empty the label's role).
  virtual void ShowLabel(Label label, std::string_view text, std::string_view accessibleName) = 0;
  // The controls take the focus in this order (the labels take none).
  virtual void ShowTabOrder(const TabOrder& order) = 0;
  // The cell's control takes the keyboard focus with its text selected.
  virtual void FocusCell(int slot) = 0;

 protected:
  ~ShownControls() = default;
};

// The arrow keys, as a front end maps its platform's keys.
enum class ArrowKey : std::uint8_t { kUp, kDown, kLeft, kRight };
// A platform's codes of the four arrow keys, in ArrowKey's order.
template <typename Code>
using ArrowCodes = std::array<Code, 4>;
// The arrow key whose code `code` is, if any.
template <typename Code>
std::optional<ArrowKey> ArrowOf(const ArrowCodes<Code>& codes, const Code& code) {
  for (std::size_t n = 0; n < codes.size(); ++n) {
    if (codes[n] == code) return static_cast<ArrowKey>(n);
  }
  return std::nullopt;
}
static_assert(static_cast<int>(ArrowKey::kRight) == 3);

// The text cursor of a cell's control when an arrow key is pressed: the length of its text, and
// the positions from which Left and Right would move the cursor (the two may differ where the
// platform moves from one end of a selection or the other). Lengths and positions are in the
// platform's units (UTF-16 units on all three).
struct CellCaret {
  int length = 0;
  int leftFrom = 0;
  int rightFrom = 0;
};

// Where an arrow key pressed in the cell takes the focus: the slot of the neighbouring cell in the
// grid's rows and columns (across box borders), or `slot` itself at the grid's edge, where the
// focus stays. Nothing when the key is the text cursor's instead: Left and Right move the cursor
// first while the text has more than one character and the cursor can still move that way.
std::optional<int> ArrowTarget(int slot, ArrowKey key, const CellCaret& caret);

class ShownWindow {
 public:
  // Controls just created: every cell empty, unmarked and of unknown colour, the labels empty,
  // the tab order not yet given. `ws` and `controls` outlive this object.
  ShownWindow(WindowSystem& ws, ShownControls& controls) : ws_(ws), controls_(controls) {}

  // Brings the controls up to date with the store: only what changed since they were last given
  // it. Does nothing when called again from inside a ShownControls call.
  void Sync();
  // True while Sync runs: a control's change now is Sync's own, not a person's edit.
  bool Syncing() const { return syncing_; }
  // The controls show everything as the store holds it now (they were built from it).
  void MarkAllShown();

  // A person's edit of the cell's control, which now shows `text`: taken through the window's
  // flow (EventFlow::TakeCellEdit). False when dropped because a handler runs; the next Sync then
  // gives the control the cell's text again.
  bool TakeEdit(int slot, std::string_view text);
  // The cell's control shows `text` after an edit that never reached the flow (dropped before).
  void NoteEdit(int slot, std::string_view text);
  // What the cell's control shows: the text it was last given or noted with, and the colour it
  // was last given (black before the first).
  const std::string& ShownText(int slot) const { return texts_[static_cast<std::size_t>(slot)]; }
  Colour ShownColour(int slot) const { return colours_[static_cast<std::size_t>(slot)]; }

  // An arrow key in the cell (see ArrowTarget): false when the key is the text cursor's;
  // otherwise true, and the focus has gone to the neighbouring cell or stayed at the grid's edge.
  bool TakeArrowKey(int slot, ArrowKey key, const CellCaret& caret);
  // A text pasted into a cell's control: true when that is all (a whole grid now fills the grid
  // and the focus is on box 1, index 0; or a handler runs and the paste is dropped); false when
  // the control is to paste the text as an ordinary edit of the cell.
  bool TakeCellPaste(std::string_view text);
  // The hint key or command: the next rung of the hint through the window's flow
  // (EventFlow::TakeHint), then the focus goes to the rung's focus cell when it has one.
  void TakeHint();
  // Paste Grid: a whole grid fills the grid and the focus goes to box 1, index 0; any other text
  // changes nothing and a message box says that the clipboard holds no whole grid. Dropped while
  // a handler runs.
  void TakePasteGrid(std::string_view text);

 private:
  void SyncCellTexts();
  void SyncCellMarks();
  void SyncLabels();
  void SyncTabOrder();
  // The grid is filled: the focus goes to its first cell, box 1 index 0.
  void FocusFirstCell();

  WindowSystem& ws_;
  ShownControls& controls_;
  std::array<std::string, kCells> texts_{};
  std::array<bool, kCells> found_{};
  std::array<bool, kCells> hint_{};
  std::array<Colour, kCells> colours_{};
  std::array<bool, kCells> colourShown_{};
  std::array<std::string, kLabels> labels_{};
  TabOrder tabOrder_{};
  bool tabOrderShown_ = false;
  std::uint64_t textsGeneration_ = 0;  // the store's cellGeneration when the texts were compared
  bool textsStale_ = true;             // some control may show other than its cell's text
  bool syncing_ = false;
};

}  // namespace quorvel
