// SPDX-License-Identifier: MIT
// An in-memory window system for tests and benchmarks: no widgets, every effect recorded.
//
// Message boxes and text dialogs are recorded and return at once; input boxes return the answers
// queued with QueueInput (nullopt stands for Cancel, which gives the empty text). Cell writes are
// recorded only while a log is attached (RecordCellWrites), so benchmarks pay nothing for it.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "window/window_system.h"

namespace quorvel {

struct MessageBoxRecord {
  std::string prompt;
  std::optional<std::string> title;
  friend bool operator==(const MessageBoxRecord&, const MessageBoxRecord&) = default;
};

struct TextDialogRecord {
  std::string title;
  std::string text;
  friend bool operator==(const TextDialogRecord&, const TextDialogRecord&) = default;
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
  void ShowMessage(std::string_view prompt, std::optional<std::string_view> title) override;
  std::string InputBox(std::string_view prompt, std::string_view title) override;
  void ShowText(std::string_view title, std::string_view text) override {
    textDialogs.push_back({std::string(title), std::string(text)});
  }
  // The window's flow brings the (absent) controls up to date: counted.
  void Sync() override { ++syncs; }

  void QueueInput(std::optional<std::string> answer) { inputs_.push_back(std::move(answer)); }
  // The clipboard commands as the window runs them: the text offered to the registered grid paste
  // handler (true when it took it as a whole grid), and the grid from the grid copy handler.
  bool PasteGrid(std::string_view text) { return RaiseGridPaste(text); }
  std::string CopyGrid() const { return RaiseGridCopy().value_or(""); }

  std::vector<MessageBoxRecord> messageBoxes;
  std::vector<TextDialogRecord> textDialogs;
  std::vector<InputBoxRecord> inputBoxes;
  std::vector<LabelWrite> labelWrites;
  // Whether label writes go into labelWrites: benchmarks turn it off, so that they time the
  // window's writes and not the copies kept for tests.
  bool recordLabelWrites = true;
  int repaints = 0;
  int prints = 0;
  int syncs = 0;
  bool closed = false;
  // Called inside ShowMessage, as a person reading the box would see the window; may be empty.
  std::function<void(const MessageBoxRecord&)> onMessageBox;
  // Called inside RepaintNow; may be empty.
  std::function<void()> onRepaint;

 protected:
  void OnLabelWritten(Label label, std::string_view text) override;

 private:
  std::deque<std::optional<std::string>> inputs_;
};

}  // namespace quorvel
