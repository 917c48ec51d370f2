// SPDX-License-Identifier: MIT
// quorvel-hint-bench FILE [--repeat N] [--first N]: the hint's time through the Windows program's
// window, from Ctrl+H pressed in a cell to the message label showing the rung's text, painted.
//
// For each puzzle of FILE (one a line, 81 characters in grid-row order, '1'-'9' a given, '.' or
// '0' a blank; what follows white space is ignored, and blank lines and lines starting with '#'
// are skipped), the window is cleared (Clear), the puzzle written into the cells, and box 1,
// index 0 focused; then Ctrl+H is pressed three times, each press a WM_KEYDOWN posted to the
// focused control with Ctrl down in the thread's key state, as a keyboard delivers it, and run
// through the program's own message filter and dispatch until no message is left (the label's
// WM_PAINT among them). Each press is timed from the post to the end of that, and its label's
// text checked against the rung that the hint gives for the grid (a mismatch fails the run).
// That is done N times (--repeat, default 5) per puzzle, for the first N puzzles (--first, all
// by default).
// Output: one line per puzzle with the median time of each rung in milliseconds, then per rung
// the median, the 99th percentile and the slowest of those over the puzzles.
#include <windows.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle_lines.h"
#include "support/grids.h"
#include "time_summary.h"
#include "ui/frm_main.h"
#include "ui/hints.h"
#include "win32/text.h"
#include "win32/win32_window_system.h"
#include "win32_window_support.h"

namespace {

using quorvel::kHintRungs;
using quorvel::Win32WindowSystem;

using quorvel::test::Pump;

std::wstring TextOf(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
  return text;
}

// Ctrl+H into the focused control; the milliseconds until the window has run every message.
double PressCtrlH(Win32WindowSystem& ws) {
  std::array<BYTE, 256> saved{};
  GetKeyboardState(saved.data());
  std::array<BYTE, 256> held = saved;
  held[VK_CONTROL] = 0x80;
  held[VK_LCONTROL] = 0x80;
  SetKeyboardState(held.data());
  const UINT scan = MapVirtualKeyW('H', MAPVK_VK_TO_VSC);
  const auto start = std::chrono::steady_clock::now();
  PostMessageW(GetFocus(), WM_KEYDOWN, 'H', 1 | static_cast<LPARAM>(scan << 16));
  Pump(ws);
  GdiFlush();
  const auto end = std::chrono::steady_clock::now();
  SetKeyboardState(saved.data());
  PostMessageW(GetFocus(), WM_KEYUP, 'H', 1 | static_cast<LPARAM>(scan << 16) | (3L << 30));
  Pump(ws);
  return std::chrono::duration<double, std::milli>(end - start).count();
}

int Usage() {
  std::fputs("usage: quorvel-hint-bench FILE [--repeat N] [--first N]\n", stderr);
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::string file;
  long repeat = 5;
  long first = -1;
  for (int n = 1; n < argc; ++n) {
    const std::string arg = quorvel::Narrow(argv[n]);
    if ((arg == "--repeat" || arg == "--first") && n + 1 < argc) {
      const long value = std::strtol(quorvel::Narrow(argv[++n]).c_str(), nullptr, 10);
      if (value < 1) return Usage();
      (arg == "--repeat" ? repeat : first) = value;
    } else if (file.empty() && !arg.starts_with("--")) {
      file = arg;
    } else {
      return Usage();
    }
  }
  if (file.empty()) return Usage();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", file.c_str());
    return 1;
  }
  // Only the puzzle: a rating or a note after it is not the bench's.
  std::stringstream puzzles;
  for (std::string line; std::getline(in, line);) {
    puzzles << line.substr(0, line.find_first_of(" \t\r")) << '\n';
  }

  Win32WindowSystem ws(96);
  quorvel::frmMain form{ws};
  ws.Start();
  Pump(ws);
  HWND label = ws.labelWindow(quorvel::Label::lblMessage);
  std::array<std::vector<double>, kHintRungs> byRung{};
  long count = 0;
  bool failed = false;
  quorvel::bench::ForEachPuzzle(
      puzzles,
      [&](long number, const std::string& grid) {
        if (first >= 0 && count >= first) return;
        ++count;
        std::array<std::vector<double>, kHintRungs> times{};
        for (long run = 0; run < repeat; ++run) {
          form.cmdClear_Click();
          quorvel::grids::Enter(ws, grid);
          ws.Sync();
          SetFocus(ws.cellWindow(1, 0));
          Pump(ws);
          for (int rung = 1; rung <= kHintRungs; ++rung) {
            times[static_cast<std::size_t>(rung - 1)].push_back(PressCtrlH(ws));
            const std::string expected =
                quorvel::HintFor(quorvel::grids::ToGrid(grid), rung).message;
            if (TextOf(label) != quorvel::Widen(expected)) {
              std::fprintf(stderr, "line %ld: rung %d shows \"%s\", not \"%s\"\n", number, rung,
                           quorvel::Narrow(TextOf(label)).c_str(), expected.c_str());
              failed = true;
            }
          }
        }
        std::printf("line %ld:", number);
        for (int rung = 0; rung < kHintRungs; ++rung) {
          const double median =
              quorvel::bench::Summarize(times[static_cast<std::size_t>(rung)]).median;
          byRung[static_cast<std::size_t>(rung)].push_back(median);
          std::printf(" rung %d %.2f ms", rung + 1, median);
        }
        std::printf("\n");
        std::fflush(stdout);  // each line as it comes, however the run ends
      },
      [](long number) { std::fprintf(stderr, "line %ld: not a puzzle, skipped\n", number); });
  for (int rung = 0; rung < kHintRungs; ++rung) {
    const quorvel::bench::Summary s =
        quorvel::bench::Summarize(byRung[static_cast<std::size_t>(rung)]);
    std::printf(
        "rung %d over %ld puzzles: median %.2f ms, 99th percentile %.2f ms, slowest %.2f ms\n",
        rung + 1, count, s.median, s.p99, s.worst);
  }
  return failed ? 1 : 0;
}
