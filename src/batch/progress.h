// SPDX-License-Identifier: MIT
// The progress line of a --solve run on a terminal: the puzzles done, the rate and the time left.
//
// Shown only when enabled (standard error is a terminal) and once the run has taken a second;
// redrawn at most five times a second, in place (carriage return), and wiped by Clear so that
// messages and the end of the run leave no trace of it. The time left is estimated from the input
// bytes done out of the total, when the total is known (named regular files only).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace quorvel {

class Progress {
 public:
  using Clock = std::chrono::steady_clock;

  Progress(std::FILE* err, bool enabled, std::optional<std::uintmax_t> totalBytes)
      : err_(err), enabled_(enabled), totalBytes_(totalBytes), start_(Clock::now()) {}

  // After each step: puzzles done so far, input bytes done so far.
  void Update(std::size_t puzzles, std::uintmax_t bytes);
  // Wipes the line when it is shown.
  void Clear();

  // The line's text after `seconds` of running (no carriage return).
  static std::string Line(std::size_t puzzles, double seconds, std::uintmax_t bytes,
                          std::optional<std::uintmax_t> totalBytes);

 private:
  std::FILE* err_;
  bool enabled_;
  std::optional<std::uintmax_t> totalBytes_;
  Clock::time_point start_;
  Clock::time_point shown_{};
  std::size_t width_ = 0;  // of the line on screen; 0 when none is shown
};

}  // namespace quorvel
