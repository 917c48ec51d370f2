// SPDX-License-Identifier: MIT
// The window's events and the one flow by which a person's input reaches their handlers.
//
// Handlers are registered for the cells' Change (on the store, window_store.h), a button's Click,
// the window's creation (Start of a real window), its closing, the clipboard commands (a text
// pasted as a whole grid, the grid asked for as text) and the hint commands (the next hint, the
// whole path explained). Every real window takes a person's input through the Take* calls here:
// while a handler that this flow runs is still running (waiting in one of its modal dialogs, say)
// the edit, press, paste or command is dropped; otherwise the handler runs counted, and the shown
// controls are brought up to date (Sync) after it.
// Conventions: one flow per window, on the window's one thread; handlers nest inside their
// dialogs. Cells are addressed by box 1..9 and index 0..8 (board/geometry.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "board/box_record.h"
#include "window/controls.h"
#include "window/window_store.h"

namespace quorvel {

// Counts a handler (or a dialog of one) as running for exactly as long as it lives on the stack.
class HandlerScope {
 public:
  explicit HandlerScope(int& depth) : depth_(depth) { ++depth_; }
  ~HandlerScope() { --depth_; }
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;

 private:
  int& depth_;
};

// What became of a text offered as a whole grid.
enum class PasteOutcome : std::uint8_t {
  kFilled,   // it was a whole grid and now fills the grid
  kNotGrid,  // it is no whole grid: nothing changed
  kDropped,  // a handler was running: nothing changed and nothing is to be done
};

class EventFlow {
 public:
  // The window's closing event: the closing notice; the window closes after it.
  using ClosingHandler = std::function<void()>;
  // A button's Click and the window's creation.
  using EventHandler = std::function<void()>;
  // A pasted text: true when the handler took it as a whole grid, false when it changed nothing.
  using GridPasteHandler = std::function<bool(std::string_view text)>;
  // The whole grid as one line of text.
  using GridCopyHandler = std::function<std::string()>;
  // The next hint: the slot of the cell that is to take the focus, if any.
  using HintHandler = std::function<std::optional<int>()>;

  // The flow writes a person's cell edits into `store`, which must outlive it.
  explicit EventFlow(WindowStore& store) : store_(store) {}
  virtual ~EventFlow();
  EventFlow(const EventFlow&) = delete;
  EventFlow& operator=(const EventFlow&) = delete;

  // --- Handlers ---------------------------------------------------------------------------------
  void SetClosingHandler(ClosingHandler handler) { closing_ = std::move(handler); }
  // The handler that runs when the button (cmdLoad..cmdDone; other controls are ignored) is
  // pressed; an empty one makes the press do nothing.
  void SetClickHandler(Control button, EventHandler handler);
  // The handler that runs when the window has been created, before it is first shown.
  void SetLoadHandler(EventHandler handler) { load_ = std::move(handler); }
  // The handlers of the clipboard commands: paste a text as a whole grid, copy the grid as text.
  void SetGridHandlers(GridPasteHandler paste, GridCopyHandler copy) {
    gridPaste_ = std::move(paste);
    gridCopy_ = std::move(copy);
  }
  // The handlers of the hint commands: the next hint, and Explain (the whole path in a dialog).
  void SetHintHandlers(HintHandler hint, EventHandler explain) {
    hint_ = std::move(hint);
    explain_ = std::move(explain);
  }

  // Brings the shown controls up to date with the store; a window without controls has nothing
  // to do.
  virtual void Sync() {}

  // --- A person's input, through the one flow ---------------------------------------------------
  // True while a handler that this flow runs has not returned (it waits in a dialog).
  bool HandlerRunning() const { return handlers_ > 0; }
  // A person's edit that leaves the cell's text as `text`: false when dropped because a handler
  // runs (the control must show the cell's text again); otherwise the cell write, whose Change
  // handler runs counted, then Sync.
  bool TakeCellEdit(int box, int index, std::string_view text);
  // A press of the button: dropped while a handler runs; otherwise its Click handler, counted,
  // then Sync.
  void TakeClick(Control button);
  // The window's creation: the load handler, counted, then Sync.
  void TakeLoad();
  // A text offered as a whole grid: dropped while a handler runs; otherwise the grid paste
  // handler, counted, and Sync when it took the text.
  PasteOutcome TakeGridPaste(std::string_view text);
  // The grid as text from the grid copy handler; nothing while a handler runs or when no handler
  // is registered.
  std::optional<std::string> TakeGridCopy() const;
  // The hint command: dropped (nothing) while a handler runs; otherwise the hint handler, counted,
  // then Sync; the slot of the cell that is to take the focus, if any.
  std::optional<int> TakeHint();
  // The Explain command: dropped while a handler runs; otherwise the explain handler, counted,
  // then Sync.
  void TakeExplain();
  // The window's closing: Sync, then the closing handler, counted. True when the window stays
  // because a closing is already under way (its handler waits in a dialog); false once the
  // handler has run and the window may close.
  bool TakeClosing();
  // A dialog about to open: Sync, then the dialog counts as a running handler for as long as the
  // scope lives, so that the window drops a person's input meanwhile.
  [[nodiscard]] HandlerScope OpenDialog();

 protected:
  // The handlers called directly, outside the flow (windows without a person at them).
  // Runs the closing handler, if any.
  void RaiseClosing();
  // Runs the button's Click handler, if any.
  void RaiseClick(Control button);
  // Runs the handler of the window's creation, if any.
  void RaiseLoad();
  // Offers the text to the grid paste handler: true when it took the text as a whole grid; false
  // when it did not, or when no handler is registered.
  bool RaiseGridPaste(std::string_view text);
  // The grid as text from the grid copy handler; nothing when no handler is registered.
  std::optional<std::string> RaiseGridCopy() const;

 private:
  [[nodiscard]] HandlerScope CountHandler() { return HandlerScope(handlers_); }

  WindowStore& store_;
  ClosingHandler closing_;
  std::array<EventHandler, kButtons> clicks_{};
  EventHandler load_;
  GridPasteHandler gridPaste_;
  GridCopyHandler gridCopy_;
  HintHandler hint_;
  EventHandler explain_;
  int handlers_ = 0;              // handlers running, nested inside their dialogs
  bool closingUnderWay_ = false;  // TakeClosing's handler is running
};

}  // namespace quorvel
