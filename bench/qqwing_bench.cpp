// SPDX-License-Identifier: MIT
// qqwing-bench [--repeat N] [--grids] FILE...: the Solve command (as solve-bench --core runs it,
// on the in-memory window system) and qqwing's solver (libqqwing, in the same process) side by
// side on the uniquely solvable grids of each file.
//
// Input: puzzle lines as solve-bench reads them (puzzle_lines.h); blank lines and lines starting
// with '#' are skipped, malformed lines are reported on stderr. A grid counts when qqwing accepts
// it and finds exactly one solution (countSolutionsLimited, not timed).
// Each grid is solved N times by each solver in turn (default 3) and its fastest run kept: for
// Solve the command alone (Clear and the givens come before the clock starts), for qqwing
// setPuzzle and solve on one board object kept for the whole run.
// Output: a Markdown table, per file the median, 99th percentile, worst and sum of those times in
// microseconds for each solver and their ratios (Solve / qqwing); with --grids also one line per
// grid on stderr (file line, Solve µs, qqwing µs). The answers must agree: Solve ends with
// "Solution Found" and the cells show qqwing's solution; every disagreement is reported on stderr
// and the exit status is then 1 (2 for a usage error or a file that cannot be read).
#include <qqwing.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "board/geometry.h"
#include "puzzle_lines.h"
#include "solver/solve.h"
#include "support/grids.h"
#include "support/memory_window_system.h"
#include "time_summary.h"
#include "ui/frm_main.h"

namespace {

using quorvel::bench::Summarize;
using quorvel::bench::Summary;

using Clock = std::chrono::steady_clock;
using QqwingGrid = std::array<int, quorvel::kCells>;

QqwingGrid ToQqwing(const std::string& grid) {
  QqwingGrid cells{};
  for (std::size_t g = 0; g < cells.size(); ++g) cells[g] = grid[g] == '.' ? 0 : grid[g] - '0';
  return cells;
}

std::string FromQqwing(const int* cells) {
  std::string grid;
  for (int g = 0; g < quorvel::kCells; ++g) grid.push_back(static_cast<char>('0' + cells[g]));
  return grid;
}

double Micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

struct Options {
  int repeat = 3;
  bool perGrid = false;
  std::vector<const char*> files;
};

// The two solvers, each set up once for the whole run.
class SideBySide {
 public:
  SideBySide() : form_(ws_) { form_.Form_Load(); }

  // Compares the two on every uniquely solvable grid of `in`; false when an answer disagrees or
  // a line is malformed.
  bool RunFile(std::string_view name, std::istream& in, const Options& options) {
    bool ok = true;
    std::vector<double> ours;
    std::vector<double> theirs;
    quorvel::bench::ForEachPuzzle(
        in,
        [&](long number, const std::string& grid) {
          QqwingGrid cells = ToQqwing(grid);
          if (!qqwing_.setPuzzle(cells.data()) || qqwing_.countSolutionsLimited() != 1) return;
          Clock::duration fastestOurs = Clock::duration::max();
          Clock::duration fastestTheirs = Clock::duration::max();
          for (int run = 0; run < options.repeat; ++run) {
            fastestTheirs = std::min(fastestTheirs, TimeQqwing(grid));
            fastestOurs = std::min(fastestOurs, TimeSolve(grid));
          }
          const std::string solution = FromQqwing(qqwing_.getSolution());
          const std::string cellsShown = quorvel::grids::Read(ws_);
          const std::string_view answer = ws_.LabelText(quorvel::Label::lblAnswer);
          if (answer != "Solution Found" || cellsShown != solution) {
            std::cerr << name << " line " << number << ": Solve says \"" << answer << "\" with "
                      << cellsShown << ", qqwing " << solution << '\n';
            ok = false;
          }
          ours.push_back(Micros(fastestOurs));
          theirs.push_back(Micros(fastestTheirs));
          if (options.perGrid) {
            std::cerr << name << '\t' << number << '\t' << ours.back() << '\t' << theirs.back()
                      << '\n';
          }
        },
        [&](long number) {
          std::cerr << name << " line " << number << ": not a puzzle\n";
          ok = false;
        });
    PrintRows(name, Summarize(ours), Summarize(theirs), ours.size());
    return ok;
  }

 private:
  Clock::duration TimeQqwing(const std::string& grid) {
    QqwingGrid cells = ToQqwing(grid);
    const auto start = Clock::now();
    qqwing_.setPuzzle(cells.data());
    qqwing_.solve();
    return Clock::now() - start;
  }

  Clock::duration TimeSolve(const std::string& grid) {
    form_.cmdClear_Click();
    ws_.labelWrites.clear();  // the window's record for tests, not to be grown inside the timing
    quorvel::grids::Enter(ws_, grid);
    const auto start = Clock::now();
    form_.cmdSolve_Click();
    return Clock::now() - start;
  }

  static void PrintRows(std::string_view name, const Summary& ours, const Summary& theirs,
                        std::size_t grids) {
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("| %.*s | %zu | Solve (core) | %.1f | %.1f | %.1f | %.0f |\n",
                static_cast<int>(name.size()), name.data(), grids, ours.median, ours.p99,
                ours.worst, ours.total);
    std::printf("| | | qqwing | %.1f | %.1f | %.1f | %.0f |\n", theirs.median, theirs.p99,
                theirs.worst, theirs.total);
    std::printf("| | | Solve ÷ qqwing | %.2f× | %.2f× | %.2f× | %.2f× |\n",
                ratio(ours.median, theirs.median), ratio(ours.p99, theirs.p99),
                ratio(ours.worst, theirs.worst), ratio(ours.total, theirs.total));
    std::fflush(stdout);
  }

  quorvel::MemoryWindowSystem ws_;
  quorvel::frmMain form_;
  qqwing::SudokuBoard qqwing_;
};

int Usage() {
  std::cerr << "usage: qqwing-bench [--repeat N] [--grids] FILE...\n";
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--repeat" && i + 1 < argc) {
      const std::string_view count = argv[++i];
      const auto [end, ec] =
          std::from_chars(count.data(), count.data() + count.size(), options.repeat);
      if (ec != std::errc() || end != count.data() + count.size() || options.repeat < 1)
        return Usage();
    } else if (arg == "--grids") {
      options.perGrid = true;
    } else if (arg.size() > 1 && arg.front() == '-') {
      return Usage();
    } else {
      options.files.push_back(argv[i]);
    }
  }
  if (options.files.empty()) return Usage();

  SideBySide bench;
  bool ok = true;
  std::printf(
      "| file | grids | solver | median, µs | 99th percentile, µs | worst, µs | total, µs |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const char* path : options.files) {
    std::ifstream in(path);
    if (!in) {
      std::cerr << "qqwing-bench: cannot open " << path << '\n';
      return 2;
    }
    const std::string_view full = path;
    const std::string_view name = full.substr(full.find_last_of('/') + 1);
    ok = bench.RunFile(name, in, options) && ok;
  }
  if (ok) std::cerr << "every answer agrees\n";
  return ok ? 0 : 1;
}
