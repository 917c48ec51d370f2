// SPDX-License-Identifier: MIT
// An in-memory window system for tests and benchmarks: no widgets, every effect recorded.
//
// Message boxes are recorded and return at once; input boxes return the answers queued with
// QueueInput (nullopt stands for Cancel, which gives the empty text). Cell writes are recorded only
// while a log is attached (RecordCellWrites), so benchmarks pay nothing for it.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/window_system.h"

namespace quorvel {

struct MessageBoxRecord {
  std::string prompt;
  std::optional<std::string> title;
  friend bool operator==(const MessageBoxRecord&, const MessageBoxRecord&) = default;
};

struct InputBoxRecord {
  std::string prompt;
  std::string title;
};

struct LabelWrite {
  Label label;
  std::string text;
  friend bool operator==(const LabelWrite&, const LabelWrite&) = default;
};

class MemoryWindowSystem final : public WindowSystem {
 public:
  void RepaintNow() override;
  void PrintWindow() override { ++prints; }
  void CloseWindow() override;
  void MessageBox(std::string_view prompt, std::optional<std::string_view> title) override;
  std::string InputBox(std::string_view prompt, std::string_view title) override;

  void QueueInput(std::optional<std::string> answer) { inputs_.push_back(std::move(answer)); }

  std::vector<MessageBoxRecord> messageBoxes;
  std::vector<InputBoxRecord> inputBoxes;
  std::vector<LabelWrite> labelWrites;
  int repaints = 0;
  int prints = 0;
  bool closed = false;
  // Called inside MessageBox, as a person reading the box would see the window; may be empty.
  std::function<void(const MessageBoxRecord&)> onMessageBox;
  // Called inside RepaintNow; may be empty.
  std::function<void()> onRepaint;

 protected:
  void OnLabelWritten(Label label, std::string_view text) override;

 private:
  std::deque<std::optional<std::string>> inputs_;
};

}  // namespace quorvel
