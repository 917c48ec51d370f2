// SPDX-License-Identifier: MIT
// A front end's controls by what the window calls them: the cells by slot (0..80, see
// board/geometry.h), the buttons by ButtonNumber (cmdLoad..cmdDone: 0..4), the labels by Label,
// and any of them by Control.
//
// The handles are the platform's (a widget pointer, a window handle, a page element); the front
// end fills the three lists as it builds the controls, in those orders, and the table then finds
// them. Callers stay in range.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "window/controls.h"

namespace quorvel {

template <typename CellHandle, typename ButtonHandle = CellHandle,
          typename LabelHandle = CellHandle>
struct ControlTable {
  std::vector<CellHandle> cells;      // by slot
  std::vector<ButtonHandle> buttons;  // by ButtonNumber
  std::vector<LabelHandle> labels;    // by Label

  const CellHandle& cell(int slot) const { return cells[static_cast<std::size_t>(slot)]; }
  const ButtonHandle& button(Control control) const {
    return buttons[static_cast<std::size_t>(ButtonNumber(control))];
  }
  const LabelHandle& label(Label which) const { return labels[static_cast<std::size_t>(which)]; }

  // Any control, as the handle type that the cells', buttons' and labels' handles share.
  template <typename Handle>
  Handle control(Control control) const {
    if (const int slot = SlotOfControl(control); slot >= 0) return cell(slot);
    if (IsLabel(control)) return label(LabelOfControl(control));
    return button(control);
  }

  // The slot of the cell whose handle is `handle`; -1 when it is no cell's.
  template <typename Handle>
  int SlotOf(const Handle& handle) const {
    const auto at = std::find(cells.begin(), cells.end(), handle);
    return at == cells.end() ? -1 : static_cast<int>(at - cells.begin());
  }
};

}  // namespace quorvel
