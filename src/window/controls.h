// SPDX-License-Identifier: MIT
// The window's controls as every layer names them: the two labels, the controls of the tab order
// (the 81 cells by slot, then the five buttons and the two labels), a tab order, and text colours.
//
// Cells are slots 0..80 (board/geometry.h: box 1..9, index 0..8); the buttons cmdLoad..cmdDone are
// numbered 0..4 in that order. Colours are 0xRRGGBB.
#pragma once

#include <array>
#include <cstdint>

#include "board/geometry.h"

namespace quorvel {

enum class Label : std::uint8_t { lblAnswer, lblMessage };
inline constexpr int kLabels = 2;

// Every control that takes part in the tab order: the cells are 0..80 (their slots), then these.
enum class Control : std::uint8_t {
  cmdLoad = kCells,
  cmdClear,
  cmdPrint,
  cmdSolve,
  cmdDone,
  lblMessage,
  lblAnswer,
};
inline constexpr int kControls = kCells + 7;
constexpr Control CellControl(int box, int index) {
  return static_cast<Control>(CellSlot(box, index));
}
// The cell's slot, or -1 for a control that is no cell.
constexpr int SlotOfControl(Control control) {
  const int number = static_cast<int>(control);
  return number < kCells ? number : -1;
}

// The five push buttons, cmdLoad..cmdDone, numbered 0..4 in that order.
inline constexpr int kButtons = 5;
constexpr bool IsButton(Control control) {
  return control >= Control::cmdLoad && control <= Control::cmdDone;
}
constexpr int ButtonNumber(Control control) {
  return static_cast<int>(control) - static_cast<int>(Control::cmdLoad);
}
constexpr Control ButtonControl(int number) {
  return static_cast<Control>(static_cast<int>(Control::cmdLoad) + number);
}
static_assert(ButtonNumber(Control::cmdLoad) == 0 &&
              ButtonNumber(Control::cmdDone) == kButtons - 1);
static_assert(ButtonControl(ButtonNumber(Control::cmdSolve)) == Control::cmdSolve);

// The labels in the tab order. They take no focus: the focus runs past them.
constexpr bool IsLabel(Control control) {
  return control == Control::lblAnswer || control == Control::lblMessage;
}
constexpr Label LabelOfControl(Control control) {
  return control == Control::lblAnswer ? Label::lblAnswer : Label::lblMessage;
}
static_assert(!IsButton(Control::lblMessage) && !IsButton(CellControl(9, 8)));
static_assert(IsLabel(Control::lblAnswer) && !IsLabel(Control::cmdDone) &&
              !IsLabel(CellControl(1, 0)));
static_assert(SlotOfControl(CellControl(9, 8)) == kCells - 1 &&
              SlotOfControl(Control::cmdLoad) == -1);

// The controls by tab position 0..kControls-1.
using TabOrder = std::array<Control, kControls>;

// Text colour as 0xRRGGBB; 0 is black.
using Colour = std::uint32_t;
inline constexpr Colour kBlack = 0;

}  // namespace quorvel
