// SPDX-License-Identifier: MIT
// check-times [--repeat R] [FILE]: the completion check alone on each grid of FILE (or standard
// input), CountCompletions(grid, 2) as Solve calls it, R times in a row (default 3), the fastest
// kept. One line a grid, tab-separated: its number among the grids, the count (0, 1 or 2) and
// the microseconds, to 0.001. bench/tdoku_figures.sh sets these beside another solver's times
// on the same grids. Exit status 2 for a usage error or a file that cannot be read, 1 when a
// line is no puzzle.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "board/geometry.h"
#include "puzzle_lines.h"
#include "solver/completion.h"

namespace {

using Clock = std::chrono::steady_clock;

quorvel::SlotGrid Slots(const std::string& text) {
  quorvel::SlotGrid slots{};
  for (std::size_t at = 0; at < static_cast<std::size_t>(quorvel::kCells); ++at) {
    const int digit = text[at] == '.' ? 0 : text[at] - '0';
    slots[quorvel::kGridToSlot[at]] = static_cast<std::uint8_t>(digit);
  }
  return slots;
}

int Run(std::istream& in, int repeat) {
  long index = 0;
  bool malformed = false;
  quorvel::bench::ForEachPuzzle(
      in,
      [&](long /*number*/, const std::string& text) {
        const quorvel::SlotGrid slots = Slots(text);
        double best = 1e300;
        int count = 0;
        for (int r = 0; r < repeat; ++r) {
          const Clock::time_point start = Clock::now();
          count = quorvel::CountCompletions(slots, 2);
          const Clock::time_point end = Clock::now();
          best = std::min(best, std::chrono::duration<double, std::micro>(end - start).count());
        }
        std::printf("%ld\t%d\t%.3f\n", ++index, count, best);
      },
      [&](long number) {
        std::fprintf(stderr, "line %ld: not a puzzle\n", number);
        malformed = true;
      });
  return malformed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  int repeat = 3;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || n < 1 || n > 1000) {
        std::fprintf(stderr, "check-times: --repeat needs a number from 1 to 1000\n");
        return 2;
      }
      repeat = static_cast<int>(n);
    } else if (path == nullptr && argv[i][0] != '-') {
      path = argv[i];
    } else {
      std::fprintf(stderr, "usage: check-times [--repeat R] [FILE]\n");
      return 2;
    }
  }
  if (path == nullptr) return Run(std::cin, repeat);
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", path);
    return 2;
  }
  return Run(in, repeat);
}
