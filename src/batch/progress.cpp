// SPDX-License-Identifier: MIT
#include "progress.h"

#include <cinttypes>
#include <cmath>

namespace quorvel {
namespace {

constexpr auto kFirstShown = std::chrono::seconds(1);
constexpr auto kRedraw = std::chrono::milliseconds(200);

// h:mm:ss, or m:ss under an hour.
std::string Duration(double seconds) {
  const auto whole = static_cast<std::uint64_t>(std::llround(seconds));
  char text[32];
  if (whole >= 3600) {
    std::snprintf(text, sizeof text, "%" PRIu64 ":%02u:%02u", whole / 3600,
                  static_cast<unsigned>(whole / 60 % 60), static_cast<unsigned>(whole % 60));
  } else {
    std::snprintf(text, sizeof text, "%u:%02u", static_cast<unsigned>(whole / 60),
                  static_cast<unsigned>(whole % 60));
  }
  return text;
}

}  // namespace

std::string Progress::Line(std::size_t puzzles, double seconds, std::uintmax_t bytes,
                           std::optional<std::uintmax_t> totalBytes) {
  const double rate = seconds > 0 ? static_cast<double>(puzzles) / seconds : 0.0;
  char text[96];
  std::snprintf(text, sizeof text, "%zu puzzles, %.0f a second", puzzles, rate);
  std::string line = text;
  if (totalBytes && bytes > 0 && bytes <= *totalBytes) {
    const double left =
        seconds * static_cast<double>(*totalBytes - bytes) / static_cast<double>(bytes);
    line += ", " + Duration(left) + " left";
  }
  return line;
}

void Progress::Update(std::size_t puzzles, std::uintmax_t bytes) {
  if (!enabled_) return;
  const Clock::time_point now = Clock::now();
  if (now - start_ < kFirstShown || (width_ > 0 && now - shown_ < kRedraw)) return;
  shown_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  std::string line = Line(puzzles, seconds, bytes, totalBytes_);
  if (line.size() < width_) line.append(width_ - line.size(), ' ');  // over a longer line's end
  std::fprintf(err_, "\r%s", line.c_str());
  std::fflush(err_);
  width_ = line.size();
}

void Progress::Clear() {
  if (width_ == 0) return;
  std::fprintf(err_, "\r%s\r", std::string(width_, ' ').c_str());
  std::fflush(err_);
  width_ = 0;
}

}  // namespace quorvel
