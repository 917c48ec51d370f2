// SPDX-License-Identifier: MIT
// The window's state in plain memory: the texts of the 81 cells, their text colours and found
// marks, the two labels and the tab order.
//
// A cell write costs nanoseconds; a real window shows the state at its next repaint
// (shown_window.h). Writing a cell text that differs from the current one runs the cell's Change
// handler before the write returns; writing the same text raises nothing. A cell can carry a mark
// "found by Solve", which any change of its text removes, and a hint mark, which any change of any
// cell removes.
// Cells are addressed by box number 1..9 and cell index 0..8 (see board/geometry.h); callers stay
// in range. Texts are UTF-8. No platform header: a front end, a test or a build tool uses it as it
// is.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/geometry.h"
#include "window/controls.h"

namespace quorvel {

// One cell write as recorded for tests (see RecordCellWrites).
struct CellWrite {
  std::int16_t box;
  std::int16_t index;
  std::string text;
  friend bool operator==(const CellWrite&, const CellWrite&) = default;
};

// A cell's text: a short one (a cell mostly holds one digit or nothing) kept in place, a longer
// one in a string. The short texts' reads and writes are inline: some standard libraries keep
// std::string's members out of line (emscripten's libc++), where a one-digit write took a few
// calls.
class CellText {
 public:
  std::string_view view() const {
    return size_ <= kShort ? std::string_view(short_.data(), size_) : std::string_view(long_);
  }
  void assign(std::string_view text) {
    if (text.size() > kShort) {
      long_.assign(text);
      size_ = kShort + 1;
      return;
    }
    for (std::size_t i = 0; i != text.size(); ++i) short_[i] = text[i];
    size_ = static_cast<std::uint8_t>(text.size());
  }
  // The text of one character: what a digit's write compares and writes.
  bool holds(char c) const { return size_ == 1 && short_[0] == c; }
  void assign(char c) {
    short_[0] = c;
    size_ = 1;
  }

 private:
  static constexpr std::size_t kShort = 15;
  std::array<char, kShort> short_{};
  std::uint8_t size_ = 0;  // kShort + 1: the text is long_
  std::string long_;
};

class WindowStore {
 public:
  // The cell's Change event: runs with the box number and cell index of the changed cell.
  using ChangeHandler = void (*)(void* context, std::int16_t box, std::int16_t index);

  // Empty cells in black, no found marks, empty labels; the tab order as the controls were
  // created: the cells by slot, then Solve, Clear, Print, Done, the two labels and Load.
  WindowStore();
  virtual ~WindowStore();
  WindowStore(const WindowStore&) = delete;
  WindowStore& operator=(const WindowStore&) = delete;

  // --- Cells -----------------------------------------------------------------------------------
  // The cell's text; valid until the cell is next written.
  std::string_view ReadCellText(int box, int index) const {
    return texts_[static_cast<std::size_t>(CellSlot(box, index))].view();
  }
  void WriteCellText(int box, int index, std::string_view text);
  // Writes a digit 1..9 as its one-character text; the same as WriteCellText with that text,
  // without its comparison and copy of a text of any length (Solve writes up to 81 digits).
  void WriteCellDigit(int box, int index, int digit);
  void SetTextColour(int box, int index, Colour colour);
  Colour TextColour(int box, int index) const;
  // The mark of a cell whose digit Solve found (it was blank when Solve was pressed). The next
  // change of the cell's text removes it.
  void MarkFound(int box, int index) {
    found_[static_cast<std::size_t>(CellSlot(box, index))] = true;
  }
  bool IsFound(int box, int index) const {
    return found_[static_cast<std::size_t>(CellSlot(box, index))];
  }
  void ClearFoundMarks() { found_.fill(false); }
  // The mark of a cell that the hint on show uses. Any change of any cell's text removes every
  // hint mark: the hint no longer holds.
  void MarkHint(int box, int index) {
    hint_[static_cast<std::size_t>(CellSlot(box, index))] = true;
    hintMarked_ = true;
  }
  bool IsHint(int box, int index) const {
    return hint_[static_cast<std::size_t>(CellSlot(box, index))];
  }
  void ClearHintMarks() {
    hint_.fill(false);
    hintMarked_ = false;
  }
  void SetChangeHandler(ChangeHandler handler, void* context) {
    change_ = handler;
    changeContext_ = context;
  }

  // Tests: append every cell write (changing or not) to log; nullptr stops recording.
  void RecordCellWrites(std::vector<CellWrite>* log) { writeLog_ = log; }

  // Grows with every change of any cell text; lets a window skip comparing unchanged cells.
  std::uint64_t cellGeneration() const { return cellGeneration_; }

  // --- Labels and tab order --------------------------------------------------------------------
  void WriteLabelText(Label label, std::string_view text);
  const std::string& LabelText(Label label) const;

  // Moves the control to the position; the others are renumbered so that positions stay
  // distinct and contiguous (0..kControls-1). A position past the end means the last one.
  void SetTabPosition(Control control, int position);
  int TabPosition(Control control) const;
  Control ControlAtTabPosition(int position) const;
  const TabOrder& tabOrder() const { return tabOrder_; }

 protected:
  // Called after every label write, with the new text.
  virtual void OnLabelWritten(Label /*label*/, std::string_view /*text*/) {}

 private:
  static std::int16_t Short(int n) { return static_cast<std::int16_t>(n); }
  // What follows a change of the slot's text: its found mark and every hint mark go, the
  // generation grows, and the Change handler runs.
  void TextChanged(std::size_t slot, int box, int index);

  std::array<CellText, kCells> texts_{};
  std::array<Colour, kCells> colours_{};
  std::array<bool, kCells> found_{};
  std::array<bool, kCells> hint_{};
  bool hintMarked_ = false;  // some cell carries a hint mark
  std::array<std::string, kLabels> labels_{};
  TabOrder tabOrder_{};  // position -> control
  std::vector<CellWrite>* writeLog_ = nullptr;
  ChangeHandler change_ = nullptr;
  void* changeContext_ = nullptr;
  std::uint64_t cellGeneration_ = 0;
};

}  // namespace quorvel
