// SPDX-License-Identifier: MIT
#include "window_system.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace quorvel {

WindowSystem::WindowSystem() {
  // Creation order: the cells, then Solve, Clear, Print, Done, the two labels and Load.
  for (int s = 0; s < kCells; ++s) tabOrder_[static_cast<std::size_t>(s)] = static_cast<Control>(s);
  constexpr std::array rest{Control::cmdSolve, Control::cmdClear,  Control::cmdPrint,
                            Control::cmdDone,  Control::lblAnswer, Control::lblMessage,
                            Control::cmdLoad};
  std::copy(rest.begin(), rest.end(), tabOrder_.begin() + kCells);
}

WindowSystem::~WindowSystem() = default;

void WindowSystem::StoreText(std::string& cell, std::string_view text) {
  cell.assign(text);
}

void WindowSystem::Log(int box, int index, std::string_view text) {
  writeLog_->push_back({Short(box), Short(index), std::string(text)});
}

void WindowSystem::LogDigit(int box, int index, char digit) {
  Log(box, index, std::string_view(&digit, 1));
}

void WindowSystem::SetTextColour(int box, int index, Colour colour) {
  colours_[static_cast<std::size_t>(CellSlot(box, index))] = colour;
}

Colour WindowSystem::TextColour(int box, int index) const {
  return colours_[static_cast<std::size_t>(CellSlot(box, index))];
}

void WindowSystem::SetChangeHandler(ChangeHandler handler, void* context, bool digitsPass) {
  change_ = handler;
  changeContext_ = context;
  changeOnDigit_ = handler != nullptr && !digitsPass;
  digitWatched_ = changeOnDigit_ || std::find(found_.begin(), found_.end(), true) != found_.end();
}

void WindowSystem::WriteLabelText(Label label, std::string_view text) {
  labels_[static_cast<std::size_t>(label)].assign(text);
  OnLabelWritten(label, text);
}

const std::string& WindowSystem::LabelText(Label label) const {
  return labels_[static_cast<std::size_t>(label)];
}

void WindowSystem::SetTabPosition(Control control, int position) {
  const auto from = std::find(tabOrder_.begin(), tabOrder_.end(), control);
  if (from == tabOrder_.end()) return;  // not a control of this window
  const auto to = tabOrder_.begin() + std::clamp(position, 0, kControls - 1);
  if (from < to) {
    std::rotate(from, from + 1, to + 1);
  } else if (to < from) {
    std::rotate(to, from, from + 1);
  }
}

int WindowSystem::TabPosition(Control control) const {
  return static_cast<int>(
      std::distance(tabOrder_.begin(), std::find(tabOrder_.begin(), tabOrder_.end(), control)));
}

Control WindowSystem::ControlAtTabPosition(int position) const {
  return tabOrder_[static_cast<std::size_t>(std::clamp(position, 0, kControls - 1))];
}

std::string_view WindowSystem::CharacterAt(std::string_view text, int position) {
  std::size_t at = 0;
  for (int p = 1; at < text.size(); ++p) {
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    length = std::min(length, text.size() - at);
    if (p == position) return text.substr(at, length);
    at += length;
  }
  return {};
}

void WindowSystem::SetClickHandler(Control button, EventHandler handler) {
  if (!IsButton(button)) return;
  clicks_[static_cast<std::size_t>(ButtonNumber(button))] = std::move(handler);
}

void WindowSystem::RaiseClick(Control button) {
  if (!IsButton(button)) return;
  const EventHandler& handler = clicks_[static_cast<std::size_t>(ButtonNumber(button))];
  if (handler) handler();
}

void WindowSystem::RaiseLoad() {
  if (load_) load_();
}

bool WindowSystem::RaiseGridPaste(std::string_view text) {
  return gridPaste_ && gridPaste_(text);
}

std::optional<std::string> WindowSystem::RaiseGridCopy() const {
  if (!gridCopy_) return std::nullopt;
  return gridCopy_();
}

bool WindowSystem::TakeCellEdit(int box, int index, std::string_view text) {
  if (HandlerRunning()) return false;
  if (ReadCellText(box, index) != text) {
    const HandlerScope running = CountHandler();
    WriteCellText(box, index, text);
  }
  Sync();
  return true;
}

void WindowSystem::TakeClick(Control button) {
  if (HandlerRunning()) return;
  {
    const HandlerScope running = CountHandler();
    RaiseClick(button);
  }
  Sync();
}

void WindowSystem::TakeLoad() {
  {
    const HandlerScope running = CountHandler();
    RaiseLoad();
  }
  Sync();
}

bool WindowSystem::TakeGridPaste(std::string_view text) {
  bool grid = false;
  {
    const HandlerScope running = CountHandler();
    grid = RaiseGridPaste(text);
  }
  if (grid) Sync();
  return grid;
}

bool WindowSystem::TakeClosing() {
  const HandlerScope running = CountHandler();
  Sync();
  return RaiseClosing();
}

bool WindowSystem::RaiseClosing() {
  Truth cancel = kFalse;
  if (closing_) closing_(cancel);
  return cancel != kFalse;
}

}  // namespace quorvel
