// SPDX-License-Identifier: MIT
#include "window/window_store.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace quorvel {

// Holds what the window shows: cell texts with their marks and colours, label texts and the tab
// order. Both cell writers log the write, stop if the text is the same, and otherwise store it and
// go through TextChanged, which drops outdated marks, advances the generation and tells the
// listener. The tab order is filled once here and afterwards only rotated, so no control is lost
// or doubled.
WindowStore::WindowStore() {
  // Creation order: the cells, then Solve, Clear, Print, Done, the two labels and Load.
  for (int s = 0; s < kCells; ++s) tabOrder_[static_cast<std::size_t>(s)] = static_cast<Control>(s);
  constexpr std::array rest{Control::cmdSolve, Control::cmdClear,  Control::cmdPrint,
                            Control::cmdDone,  Control::lblAnswer, Control::lblMessage,
                            Control::cmdLoad};
  std::copy(rest.begin(), rest.end(), tabOrder_.begin() + kCells);
}

WindowStore::~WindowStore() = default;

// The assignment is out of line: inlined into callers that write constant texts, GCC 12's
// -Wrestrict reports a false overlap in std::string::assign at -O2 and above.
void WindowStore::WriteCellText(int box, int index, std::string_view text) {
  const auto slot = static_cast<std::size_t>(CellSlot(box, index));
  // Logged before the comparison, so the log also holds writes that change nothing.
  if (writeLog_ != nullptr) writeLog_->push_back({Short(box), Short(index), std::string(text)});
  if (texts_[slot].view() == text) return;
  texts_[slot].assign(text);
  TextChanged(slot, box, index);
}

// The digit must be 0 to 9, since it is added to the character '0'; 0 writes the text "0", not a
// blank.
void WindowStore::WriteCellDigit(int box, int index, int digit) {
  const char c = static_cast<char>('0' + digit);
  const auto slot = static_cast<std::size_t>(CellSlot(box, index));
  if (writeLog_ != nullptr) writeLog_->push_back({Short(box), Short(index), std::string(1, c)});
  if (texts_[slot].holds(c)) return;
  texts_[slot].assign(c);
  TextChanged(slot, box, index);
}

void WindowStore::TextChanged(std::size_t slot, int box, int index) {
  // A changed text loses its found mark, so a caller that wants the mark has to set it after
  // writing.
  found_[slot] = false;
  if (hintMarked_) ClearHintMarks();
  ++cellGeneration_;
  // Called last, so the listener finds the new text, cleared marks and raised generation in place.
  if (change_ != nullptr) change_(changeContext_, Short(box), Short(index));
}

void WindowStore::SetTextColour(int box, int index, Colour colour) {
  colours_[static_cast<std::size_t>(CellSlot(box, index))] = colour;
}

Colour WindowStore::TextColour(int box, int index) const {
  return colours_[static_cast<std::size_t>(CellSlot(box, index))];
}

void WindowStore::WriteLabelText(Label label, std::string_view text) {
  labels_[static_cast<std::size_t>(label)].assign(text);
  OnLabelWritten(label, text);
}

const std::string& WindowStore::LabelText(Label label) const {
  return labels_[static_cast<std::size_t>(label)];
}

void WindowStore::SetTabPosition(Control control, int position) {
  const auto from = std::find(tabOrder_.begin(), tabOrder_.end(), control);
  if (from == tabOrder_.end()) return;  // not a control of this window
  const auto to = tabOrder_.begin() + std::clamp(position, 0, kControls - 1);
  // Moving A to position 2 in A B C D gives B C A D; moving D to position 1 gives A D B C. The
  // controls between shift by one place.
  if (from < to) {
    std::rotate(from, from + 1, to + 1);
  } else if (to < from) {
    std::rotate(to, from, from + 1);
  }
}

// For a control not in the order the result is the order's size, one past the last position.
int WindowStore::TabPosition(Control control) const {
  return static_cast<int>(
      std::distance(tabOrder_.begin(), std::find(tabOrder_.begin(), tabOrder_.end(), control)));
}

Control WindowStore::ControlAtTabPosition(int position) const {
  return tabOrder_[static_cast<std::size_t>(std::clamp(position, 0, kControls - 1))];
}

}  // namespace quorvel
