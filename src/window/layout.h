// SPDX-License-Identifier: MIT
// The window's layout and the texts its controls carry, the same for every window system.
//
// Positions and sizes are in twips (1/1440 inch) from the top left of the window's client area;
// a window system shows them at its screen's resolution (twips / 15 pixels at 96 dots per inch).
// Cells are addressed by box 1..9 and index 0..8 as in board/geometry.h; callers stay in range.
// The button texts carry their access key after '&'.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "board/geometry.h"
#include "window/controls.h"

namespace quorvel {

// Twips per pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

// The client area of the window.
inline constexpr int kClientWidth = 9660;
inline constexpr int kClientHeight = 6780;

struct TwipRect {
  int left, top, width, height;
};

// Where cell `index` of box `box` stands.
constexpr TwipRect CellRect(int box, int index) {
  return {360 + 1920 * ((box - 1) % 3) + 600 * (index % 3),
          600 + 1200 * ((box - 1) / 3) + 360 * (index / 3), 615, 375};
}
static_assert(CellRect(1, 0).left == 360 && CellRect(9, 8).left == 360 + 3840 + 1200);
static_assert(CellRect(9, 8).top == 600 + 2400 + 720);

// The cells' background, and the light one of a cell that the hint on show uses (the digits keep
// their colour).
inline constexpr Colour kCellBackground = 0xFFFFFF;
inline constexpr Colour kHintBackground = 0xFFF0B0;

// The cells' font: "MS Sans Serif" 13.5 pt, bold in the cells.
inline constexpr std::string_view kFontFamily = "MS Sans Serif";
inline constexpr double kFontPoints = 13.5;

// Where each button stands, what it reads (the letter after & is its access key) and its names.
struct ButtonLayout {
  Control control;
  const char* name;
  const char* text;
  const char* accessibleName;
  TwipRect rect;
};
inline constexpr std::array<ButtonLayout, kButtons> kButtonLayouts{{
    {Control::cmdLoad, "cmdLoad", "&Load", "Load", {6960, 4920, 1815, 1095}},
    {Control::cmdClear, "cmdClear", "&Clear", "Clear", {3120, 6360, 975, 375}},
    {Control::cmdPrint, "cmdPrint", "&Print", "Print", {4200, 6360, 975, 375}},
    {Control::cmdSolve, "cmdSolve", "&Solve", "Solve", {2160, 5280, 2055, 615}},
    {Control::cmdDone, "cmdDone", "&Done", "Done", {5280, 6360, 975, 375}},
}};
constexpr bool ButtonLayoutsInButtonOrder() {
  for (std::size_t n = 0; n < kButtonLayouts.size(); ++n) {
    if (ButtonNumber(kButtonLayouts[n].control) != static_cast<int>(n)) return false;
  }
  return true;
}
static_assert(ButtonLayoutsInButtonOrder());

// A label's accessible name is its current text, as a screen reader reads a label; while the
// label is empty the name is its role, which is also its accessible description.
// lblAnswer's text is centred, lblMessage's left-aligned; both wrap.
struct LabelLayout {
  Label label;
  const char* name;
  const char* role;
  TwipRect rect;
};
inline constexpr std::array<LabelLayout, kLabels> kLabelLayouts{{
    {Label::lblAnswer, "lblAnswer", "Answer", {840, 4320, 4815, 615}},
    {Label::lblMessage, "lblMessage", "Message", {6600, 1080, 2775, 3135}},
}};
static_assert(kLabelLayouts[static_cast<std::size_t>(Label::lblAnswer)].label == Label::lblAnswer &&
              kLabelLayouts[static_cast<std::size_t>(Label::lblMessage)].label ==
                  Label::lblMessage);

// The message of Paste Grid when the clipboard holds no whole grid.
inline constexpr std::string_view kNoGridMessage =
    "The clipboard holds no whole grid: 81 cells row by row, each a digit 1 to 9, or . or 0 for "
    "a blank cell.";

// A cell's control name ("txtNums4_7"), accessible name ("Box 4, cell 7") and accessible
// description: where it stands in the grid ("Row 5, column 3"), with ", found by Solve" while
// Solve's found mark is on it and then ", hint" while the hint on show uses it.
std::string CellName(int box, int index);
std::string CellAccessibleName(int box, int index);
std::string CellDescription(int box, int index, bool found, bool hint);

}  // namespace quorvel
