// SPDX-License-Identifier: MIT
#include "window/shown_window.h"

#include <cstddef>

#include "board/geometry.h"
#include "window/layout.h"

namespace quorvel {

// Keeps a front end's controls in step with the store and passes a person's edits, keys and pastes
// on to the window system. Sync compares the store with a remembered copy of what each control
// shows and calls a control only where they differ; MarkAllShown fills that copy without calling
// any. Edits have to be recorded through TakeEdit or NoteEdit, or the copy no longer matches the
// control. Arrow keys, hints and whole-grid pastes can end in a focus move.
std::optional<int> ArrowTarget(int slot, ArrowKey key, const CellCaret& caret) {
  const int box = BoxOfSlot(slot);
  const int index = IndexOfSlot(slot);
  int row = RowOf(box, index);
  int column = ColumnOf(box, index);
  // With at most one character, Left and Right leave the cell at once, wherever the cursor stands.
  const bool longText = caret.length > 1;
  switch (key) {
    case ArrowKey::kUp:
      --row;
      break;
    case ArrowKey::kDown:
      ++row;
      break;
    case ArrowKey::kLeft:
      // In a text of three characters with the cursor at 2, Left belongs to the cursor; at 0 it
      // goes on to the neighbouring cell.
      if (longText && caret.leftFrom > 0) return std::nullopt;
      --column;
      break;
    case ArrowKey::kRight:
      if (longText && caret.rightFrom < caret.length) return std::nullopt;
      ++column;
      break;
  }
  if (row < 0 || row > 8 || column < 0 || column > 8) return slot;  // at an edge the focus stays
  return CellSlot(BoxAt(row, column), IndexAt(row, column));
}

void ShownWindow::Sync() {
  if (syncing_) return;
  syncing_ = true;
  SyncCellTexts();
  SyncCellMarks();
  SyncLabels();
  SyncTabOrder();
  syncing_ = false;
}

void ShownWindow::MarkAllShown() {
  for (int slot = 0; slot < kCells; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    texts_[s] = ws_.ReadCellText(BoxOfSlot(slot), IndexOfSlot(slot));
    found_[s] = ws_.IsFound(BoxOfSlot(slot), IndexOfSlot(slot));
    hint_[s] = ws_.IsHint(BoxOfSlot(slot), IndexOfSlot(slot));
    colours_[s] = ws_.TextColour(BoxOfSlot(slot), IndexOfSlot(slot));
  }
  // Marks the colours just copied as given, so the next Sync sends only those that change from
  // here on.
  colourShown_.fill(true);
  for (const LabelLayout& layout : kLabelLayouts) {
    labels_[static_cast<std::size_t>(layout.label)] = ws_.LabelText(layout.label);
  }
  tabOrder_ = ws_.tabOrder();
  tabOrderShown_ = true;
  textsGeneration_ = ws_.cellGeneration();
  textsStale_ = false;
}

void ShownWindow::SyncCellTexts() {
  // Both tests are needed: the generation tells that the store changed, the flag that a control
  // may differ although the store did not.
  if (!textsStale_ && textsGeneration_ == ws_.cellGeneration()) return;
  bool kept = false;
  for (int slot = 0; slot < kCells; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    const std::string_view text = ws_.ReadCellText(BoxOfSlot(slot), IndexOfSlot(slot));
    if (texts_[s] == text) continue;
    if (!controls_.ShowsCellTextNow(text)) {
      kept = true;  // offered again at the next Sync
      continue;
    }
    // The copy is updated before the call, so ShownText already answers with the new text while
    // the control is being changed.
    texts_[s] = text;
    controls_.ShowCellText(slot, texts_[s]);
  }
  // The generation is recorded even when a text was held back; the stale flag alone then makes the
  // next Sync compare again.
  textsGeneration_ = ws_.cellGeneration();
  textsStale_ = kept;
}

void ShownWindow::SyncCellMarks() {
  for (int slot = 0; slot < kCells; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    const int box = BoxOfSlot(slot);
    const int index = IndexOfSlot(slot);
    const bool found = ws_.IsFound(box, index);
    const bool hint = ws_.IsHint(box, index);
    // The description names both marks, so a change of either rewrites it; the background below
    // follows the hint mark alone.
    if (found == found_[s] && hint == hint_[s]) continue;
    found_[s] = found;
    controls_.ShowCellDescription(slot, CellDescription(box, index, found, hint));
    if (hint == hint_[s]) continue;
    hint_[s] = hint;
    controls_.ShowCellHint(slot, hint);
  }
  for (int slot = 0; slot < kCells; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    const Colour colour = ws_.TextColour(BoxOfSlot(slot), IndexOfSlot(slot));
    // Until a colour has been given once, the remembered value is only a default, and a match with
    // it must not suppress the first call.
    if (colourShown_[s] && colours_[s] == colour) continue;
    colours_[s] = colour;
    colourShown_[s] = true;
    controls_.ShowCellColour(slot, colour);
  }
}

void ShownWindow::SyncLabels() {
  for (const LabelLayout& layout : kLabelLayouts) {
    std::string& shown = labels_[static_cast<std::size_t>(layout.label)];
    const std::string& text = ws_.LabelText(layout.label);
    if (shown == text) continue;
    shown = text;
    // A label's accessible name is its text, as a screen reader reads a label, or its role while
    // it is empty; a new name is how assistive technology learns of a new answer.
    controls_.ShowLabel(layout.label, shown, shown.empty() ? std::string_view(layout.role) : shown);
  }
}

void ShownWindow::SyncTabOrder() {
  if (tabOrderShown_ && tabOrder_ == ws_.tabOrder()) return;
  tabOrder_ = ws_.tabOrder();
  tabOrderShown_ = true;
  controls_.ShowTabOrder(tabOrder_);
}

bool ShownWindow::TakeEdit(int slot, std::string_view text) {
  // Noted before the flow decides, because the control shows the text either way. If the edit is
  // dropped, the copy differs from the store and the next Sync restores the cell's text.
  NoteEdit(slot, text);
  return ws_.TakeCellEdit(BoxOfSlot(slot), IndexOfSlot(slot), text);
}

void ShownWindow::NoteEdit(int slot, std::string_view text) {
  texts_[static_cast<std::size_t>(slot)] = text;
  // A dropped edit leaves the store's generation alone. With "5" stored and "57" typed, Sync would
  // return early without this flag and "57" would stay on show.
  textsStale_ = true;
}

bool ShownWindow::TakeArrowKey(int slot, ArrowKey key, const CellCaret& caret) {
  const std::optional<int> target = ArrowTarget(slot, key, caret);
  if (!target) return false;
  // At the grid's edge the key still counts as taken, but FocusCell is not called, as it would
  // select the cell's text anew.
  if (*target != slot) controls_.FocusCell(*target);
  return true;
}

void ShownWindow::FocusFirstCell() {
  controls_.FocusCell(CellSlot(1, 0));
}

bool ShownWindow::TakeCellPaste(std::string_view text) {
  switch (ws_.TakeGridPaste(text)) {
    case PasteOutcome::kFilled:
      FocusFirstCell();
      return true;
    case PasteOutcome::kDropped:
      // Reported as handled, so that the front end does not go on to paste the text into the cell
      // as an ordinary edit.
      return true;
    case PasteOutcome::kNotGrid:
      break;
  }
  return false;
}

void ShownWindow::TakeHint() {
  if (const std::optional<int> focus = ws_.TakeHint()) controls_.FocusCell(*focus);
}

void ShownWindow::TakePasteGrid(std::string_view text) {
  switch (ws_.TakeGridPaste(text)) {
    case PasteOutcome::kFilled:
      FocusFirstCell();
      return;
    case PasteOutcome::kDropped:
      // Returns without the message, so no second box opens over a dialog in which the running
      // handler may be waiting.
      return;
    case PasteOutcome::kNotGrid:
      break;
  }
  ws_.ShowMessage(kNoGridMessage, std::nullopt);
  ws_.Sync();
}

}  // namespace quorvel
