// SPDX-License-Identifier: MIT
// Counting the handlers that a window system is running, for the front ends' sync model: while
// the count is above zero a handler waits (in one of its modal dialogs, say), and the window's
// edits and presses are dropped rather than run inside it.
// Conventions: one counter per window system, owned by it; a HandlerScope lives on the stack for
// exactly as long as the handler runs, and handlers nest.
#pragma once

namespace quorvel {

class HandlerScope {
 public:
  explicit HandlerScope(int& depth) : depth_(depth) { ++depth_; }
  ~HandlerScope() { --depth_; }
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;

 private:
  int& depth_;
};

}  // namespace quorvel
