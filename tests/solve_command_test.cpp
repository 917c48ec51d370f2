// SPDX-License-Identifier: MIT
// quorvel-sudoku --solve gives the window's answers: every file of bench/puzzles/ run through the
// whole command (reading, two threads, the output in order, --count) against each grid typed into
// a new window (frmMain on the in-memory window system) and solved there, and against the
// reference count of solutions.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "batch/solve_run.h"
#include "support/grids.h"
#include "support/memory_window_system.h"
#include "support/reference_completion.h"
#include "ui/frm_main.h"

namespace quorvel {
namespace {

// Search nodes the reference may spend looking for a second solution before the count is left
// unchecked.
constexpr std::uint64_t kReferenceNodes = 20'000'000;

std::string PuzzlePath(const std::string& file) {
  return std::string(QUORVEL_PUZZLE_DIR) + "/" + file;
}

std::string ReadAll(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    text.append(buffer, got);
  }
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The grid of an input line as a puzzle ('.' for blanks), nothing for a line that is not one, or
// the empty text for a blank or comment line.
std::optional<std::string> InputGrid(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty() || line.front() == '#') return std::string();
  line.resize(std::min(line.size(), line.find('\t')));
  if (line.size() != static_cast<std::size_t>(kCells)) return std::nullopt;
  for (char& c : line) {
    if (c == '0') c = '.';
    if (c != '.' && (c < '1' || c > '9')) return std::nullopt;
  }
  return line;
}

// What the window shows after Solve, the grid typed into a new window: cells, tab, answer.
std::string WindowAnswer(std::string_view grid) {
  MemoryWindowSystem ws;
  frmMain form(ws);
  form.Form_Load();
  grids::Enter(ws, grid);
  form.cmdSolve_Click();
  EXPECT_TRUE(ws.messageBoxes.empty()) << grid;
  return grids::Read(ws) + "\t" + ws.LabelText(Label::lblAnswer);
}

// The reference's "0", "1" or "2+", or nothing when it gave up.
std::optional<std::string> ReferenceCount(std::string_view grid) {
  SlotGrid slots{};
  for (int g = 0; g < kCells; ++g) {
    const char c = grid[static_cast<std::size_t>(g)];
    slots[kGridToSlot[static_cast<std::size_t>(g)]] =
        static_cast<std::uint8_t>(c == '.' ? 0 : c - '0');
  }
  SlotGrid found{};
  if (!reference::ReferenceCompletable(slots, &found)) return "0";
  const std::optional<bool> another = reference::AnotherCompletion(slots, found, kReferenceNodes);
  if (!another) return std::nullopt;
  return *another ? "2+" : "1";
}

class SolveCommandTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SolveCommandTest, AnswersAsTheWindow) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  ASSERT_NE(out, nullptr);
  ASSERT_NE(err, nullptr);
  Console console;
  console.out = out;
  console.err = err;
  const std::string path = PuzzlePath(GetParam());
  const int status = RunSolve({{path}, /*count=*/true, /*threads=*/2}, console);
  const std::vector<std::string> output = Lines(ReadAll(out));
  const std::string errors = ReadAll(err);
  std::fclose(out);
  std::fclose(err);

  std::ifstream input(path);
  ASSERT_TRUE(input) << path;
  std::size_t at = 0;
  int badLines = 0;
  long number = 0;
  for (std::string line; std::getline(input, line);) {
    ++number;
    const std::optional<std::string> grid = InputGrid(line);
    if (grid && grid->empty()) continue;
    ASSERT_LT(at, output.size()) << "no output for line " << number;
    const std::string& got = output[at++];
    if (!grid) {
      ++badLines;
      EXPECT_TRUE(got.starts_with("-\t")) << "line " << number << ": " << got;
      EXPECT_NE(errors.find(path + ":" + std::to_string(number) + ": "), std::string::npos)
          << "line " << number;
      continue;
    }
    const std::string answer = WindowAnswer(*grid);
    ASSERT_TRUE(got.starts_with(answer + "\t"))
        << "line " << number << "\n got: " << got << "\nwant: " << answer;
    if (const std::optional<std::string> count = ReferenceCount(*grid)) {
      EXPECT_EQ(got.substr(answer.size() + 1), *count) << "line " << number;
    }
  }
  EXPECT_EQ(at, output.size()) << "more output lines than puzzle lines";
  EXPECT_EQ(status, badLines > 0 ? kExitBadLines : kExitOk);
  if (badLines == 0) {
    EXPECT_EQ(errors, "");
  }
}

// The lines a terminal shows for text written to it: a carriage return goes back to the start of
// the line, and what follows writes over what was there.
std::vector<std::string> ScreenLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t column = 0;
  for (const char c : text) {
    if (c == '\n') {
      lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
      line.clear();
      column = 0;
    } else if (c == '\r') {
      column = 0;
    } else {
      if (column < line.size()) {
        line[column] = c;
      } else {
        line += c;
      }
      ++column;
    }
  }
  return lines;
}

// Output and progress on one terminal: the run's output lines go above its progress line, never
// into it. The input comes through a pipe in three parts a little over a second apart, so that the
// progress line is shown (after a second) between parts of the output.
TEST(SolveCommandOnATerminal, OutputGoesAboveTheProgressLine) {
  const std::string part = [] {
    std::string lines;
    while (lines.size() < 70'000) lines += std::string(grids::kBuiltinPuzzles[0]) + "\n";
    return lines;
  }();
  int ends[2];
#if defined(_WIN32)
  ASSERT_EQ(_pipe(ends, 1 << 16, _O_BINARY), 0);
#else
  ASSERT_EQ(pipe(ends), 0);
#endif
  std::FILE* in = fdopen(ends[0], "rb");
  std::FILE* feed = fdopen(ends[1], "wb");
  ASSERT_NE(in, nullptr);
  ASSERT_NE(feed, nullptr);
  std::thread feeder([&] {
    for (int i = 0; i < 3; ++i) {
      if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(600));
      std::fwrite(part.data(), 1, part.size(), feed);
      std::fflush(feed);
    }
    std::fclose(feed);
  });
  std::FILE* terminal = std::tmpfile();
  ASSERT_NE(terminal, nullptr);
  Console console;
  console.in = in;
  console.out = terminal;
  console.err = terminal;
  console.errIsTerminal = true;
  console.outIsTerminal = true;
  const int status = RunSolve({{}, /*count=*/false, /*threads=*/2}, console);
  feeder.join();
  std::fclose(in);
  const std::string shown = ReadAll(terminal);
  std::fclose(terminal);

  EXPECT_EQ(status, kExitOk);
  EXPECT_NE(shown.find(" puzzles, "), std::string::npos) << "the progress line was never shown";
  const std::string solved = WindowAnswer(grids::kBuiltinPuzzles[0]);
  const std::vector<std::string> lines = ScreenLines(shown);
  EXPECT_EQ(lines.size(), 3 * part.size() / (kCells + 1));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i], solved) << "screen line " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Puzzles, SolveCommandTest,
                         ::testing::Values("adversarial.txt", "builtin.txt", "hard.txt",
                                           "malformed.txt", "many_solutions.txt", "qqwing.txt"),
                         [](const ::testing::TestParamInfo<std::string>& file) {
                           return file.param.substr(0, file.param.find('.'));
                         });

}  // namespace
}  // namespace quorvel
