// SPDX-License-Identifier: MIT
#include "support/memory_window_system.h"

namespace quorvel {

void MemoryWindowSystem::RepaintNow() {
  // Counted first, so onRepaint sees 1 during the first repaint.
  ++repaints;
  if (onRepaint) onRepaint();
}

void MemoryWindowSystem::CloseWindow() {
  if (closed) return;
  // closed is still false while this runs.
  RaiseClosing();
  closed = true;
}

void MemoryWindowSystem::ShowMessage(std::string_view prompt,
                                     std::optional<std::string_view> title) {
  MessageBoxRecord record{std::string(prompt),
                          title ? std::optional<std::string>(*title) : std::nullopt};
  messageBoxes.push_back(record);
  // Passes the local record, because a callback that shows another box can grow messageBoxes and
  // move its elements.
  if (onMessageBox) onMessageBox(record);
}

std::string MemoryWindowSystem::InputBox(std::string_view prompt, std::string_view title) {
  inputBoxes.push_back({std::string(prompt), std::string(title)});
  // An empty queue gives the same empty text as a queued nullopt.
  if (inputs_.empty()) return {};
  std::optional<std::string> answer = std::move(inputs_.front());
  inputs_.pop_front();
  return answer.value_or(std::string());
}

void MemoryWindowSystem::OnLabelWritten(Label label, std::string_view text) {
  // Keeps a copy, since the view does not own its characters.
  if (recordLabelWrites) labelWrites.push_back({label, std::string(text)});
}

}  // namespace quorvel
