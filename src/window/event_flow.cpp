// SPDX-License-Identifier: MIT
#include "window/event_flow.h"

#include <cstddef>

namespace quorvel {

// Stores the window's event handlers and gates a person's input to them through one shared count
// of running handlers. A Take call that finds the count above zero drops the input, closing
// excepted; otherwise it raises the count, runs the handler through its Raise call and lowers the
// count before Sync.
EventFlow::~EventFlow() = default;

void EventFlow::SetClickHandler(Control button, EventHandler handler) {
  // Guards the array index: cell slot 80 would give button number -1, and lblMessage 5, one past
  // the end.
  if (!IsButton(button)) return;
  clicks_[static_cast<std::size_t>(ButtonNumber(button))] = std::move(handler);
}

void EventFlow::RaiseClick(Control button) {
  if (!IsButton(button)) return;
  const EventHandler& handler = clicks_[static_cast<std::size_t>(ButtonNumber(button))];
  if (handler) handler();
}

void EventFlow::RaiseLoad() {
  if (load_) load_();
}

bool EventFlow::RaiseGridPaste(std::string_view text) {
  return gridPaste_ && gridPaste_(text);
}

std::optional<std::string> EventFlow::RaiseGridCopy() const {
  if (!gridCopy_) return std::nullopt;
  return gridCopy_();
}

void EventFlow::RaiseClosing() {
  if (closing_) closing_();
}

bool EventFlow::TakeCellEdit(int box, int index, std::string_view text) {
  if (HandlerRunning()) return false;
  // An unchanged text skips the write, but still syncs and counts as taken.
  if (store_.ReadCellText(box, index) != text) {
    const HandlerScope running = CountHandler();
    store_.WriteCellText(box, index, text);
  }
  Sync();
  return true;
}

void EventFlow::TakeClick(Control button) {
  if (HandlerRunning()) return;
  {
    const HandlerScope running = CountHandler();
    RaiseClick(button);
  }
  Sync();
}

void EventFlow::TakeLoad() {
  {
    const HandlerScope running = CountHandler();
    RaiseLoad();
  }
  Sync();
}

PasteOutcome EventFlow::TakeGridPaste(std::string_view text) {
  if (HandlerRunning()) return PasteOutcome::kDropped;
  bool grid = false;
  {
    const HandlerScope running = CountHandler();
    grid = RaiseGridPaste(text);
  }
  // Returning before Sync leaves the controls alone, so the caller can still treat the text as an
  // ordinary edit.
  if (!grid) return PasteOutcome::kNotGrid;
  Sync();
  return PasteOutcome::kFilled;
}

std::optional<std::string> EventFlow::TakeGridCopy() const {
  if (HandlerRunning()) return std::nullopt;
  return RaiseGridCopy();
}

std::optional<int> EventFlow::TakeHint() {
  if (HandlerRunning()) return std::nullopt;
  std::optional<int> focus;
  {
    const HandlerScope running = CountHandler();
    if (hint_) focus = hint_();
  }
  Sync();
  return focus;
}

void EventFlow::TakeExplain() {
  if (HandlerRunning()) return;
  {
    const HandlerScope running = CountHandler();
    if (explain_) explain_();
  }
  Sync();
}

bool EventFlow::TakeClosing() {
  // Tests its own flag, not the handler count, so closing can start while another handler waits in
  // a dialog (count 1 becomes 2).
  if (closingUnderWay_) return true;
  closingUnderWay_ = true;
  const HandlerScope running = CountHandler();
  Sync();
  RaiseClosing();
  closingUnderWay_ = false;
  return false;
}

HandlerScope EventFlow::OpenDialog() {
  Sync();
  return CountHandler();
}

}  // namespace quorvel
