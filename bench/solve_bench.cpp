// SPDX-License-Identifier: MIT
// solve-bench [--core] [--hint | --exhaustive | --budget N] [--cap N] [--repeat N] [--warmup N]
// [FILE]: runs the Solve command (or with --hint the hint key) on every puzzle of FILE (or stdin)
// and reports what it shows and how long it took.
//
// Input: one puzzle per line, 81 characters in grid-row order, 1-9 a given, '.' or '0' a blank;
// a tab ends the puzzle and starts a note that is ignored (bench/puzzles/adversarial.txt keeps
// each grid's expected answer there). Blank lines and lines starting with '#' are skipped; any
// other malformed line is reported on stderr with its line number and skipped, and the exit
// status is then 1.
// Each puzzle: the Clear command, the givens written into the cells box by box, then the Solve
// command exactly as the button runs it, on the real Qt window (offscreen unless a platform is
// chosen) or, with --core, on the in-memory window system.
// Output per puzzle, tab-separated: the answer label, the arrangements tried, the 81 cell texts
// in grid-row order ('.' for an empty cell), the microseconds the command took (to 0.01). A last
// line on stderr sums up: puzzles, arrangements, seconds, nanoseconds per arrangement.
// --repeat N solves each puzzle N times over and reports its fastest run, which keeps timings
// from a shared machine's interruptions. Without --exhaustive or --budget the bench does what the
// button does: the completion check from the first descent. --exhaustive runs the exhaustive
// search, without the check (its exact arrangement counts and its time per arrangement);
// --budget N lets the check join after N arrangements. --cap N gives up a search after N
// arrangements and prints "capped" as its answer (how bench/make_adversarial.py finds out where
// the exhaustive search ends). The arrangements column counts what was tried.
// --warmup N first solves the whole input N times over, untimed and unreported: a JIT that
// optimises a function only once it is hot (V8 on WebAssembly) then runs the timed pass in the
// code it settles on, however short the file.
// --hint times the first rung of a hint in place of Solve: Ctrl+H pressed in the first cell of
// the Qt window (with --core, the window's hint command), to the message label showing the hint;
// the line then holds the message label's text in the answer's place and 0 arrangements. Every
// rung takes the same time: each computes the hint afresh from the cells.
#ifdef QUORVEL_QT_WINDOW
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>
#endif
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <istream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "board/geometry.h"
#include "puzzle_lines.h"
#include "solver/solve.h"
#include "support/grids.h"
#include "support/memory_window_system.h"
#include "ui/frm_main.h"
#include "window/window_system.h"
#ifdef QUORVEL_QT_WINDOW
#include "qt/program_window.h"
#include "qt/qt_window_system.h"
#endif

namespace {

struct Totals {
  std::uint64_t puzzles = 0;
  std::uint64_t arrangements = 0;
  double seconds = 0;
};

// How the bench presses Clear and Solve (or the hint key): the window object's handlers in
// memory, the buttons and keys themselves on the Qt window.
struct Commands {
  std::function<void()> clear;
  std::function<void()> solve;
  bool hint = false;  // `solve` gives a hint: the message label is what it shows
};

void SolveOne(quorvel::frmMain& form, const Commands& commands, const std::string& grid, int repeat,
              Totals& totals) {
  quorvel::WindowSystem& ws = form.windowSystem();
  std::chrono::steady_clock::duration fastest = std::chrono::steady_clock::duration::max();
  for (int run = 0; run < repeat; ++run) {
    commands.clear();
    quorvel::grids::Enter(ws, grid);
    const auto start = std::chrono::steady_clock::now();
    commands.solve();
    fastest = std::min(fastest, std::chrono::steady_clock::now() - start);
  }

  const std::string cells = quorvel::grids::Read(ws);
  // Microseconds to the nearest 0.01 (the grids the check settles at once take one or two).
  char micros[32];
  std::snprintf(micros, sizeof micros, "%.2f",
                std::chrono::duration<double, std::micro>(fastest).count());
  const std::uint64_t arrangements = commands.hint ? 0 : form.lastSolve().arrangements;
  const quorvel::SearchObserver* observer = form.solveOptions().observer;
  const std::string answer = commands.hint ? std::string(ws.LabelText(quorvel::Label::lblMessage))
                             : observer != nullptr && observer->stopped
                                 ? "capped"
                                 : std::string(ws.LabelText(quorvel::Label::lblAnswer));
  std::cout << answer << '\t' << arrangements << '\t' << cells << '\t' << micros << '\n'
            << std::flush;

  ++totals.puzzles;
  totals.arrangements += arrangements;
  totals.seconds += std::chrono::duration<double>(fastest).count();
}

// Solves every puzzle of `input` `rounds` times over, untimed and unreported.
void WarmUp(quorvel::frmMain& form, const Commands& commands, const std::string& input,
            int rounds) {
  for (int round = 0; round < rounds; ++round) {
    std::istringstream in(input);
    quorvel::bench::ForEachPuzzle(
        in,
        [&](long, const std::string& grid) {
          commands.clear();
          quorvel::grids::Enter(form.windowSystem(), grid);
          commands.solve();
        },
        [](long) {});
  }
}

// Solves every well-formed line, after `warmup` untimed rounds over the whole input; false when
// some line was malformed.
bool Run(quorvel::frmMain& form, const Commands& commands, std::istream& in, int repeat, int warmup,
         Totals& totals) {
  std::istringstream kept;
  if (warmup > 0) {
    kept.str(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    WarmUp(form, commands, kept.str(), warmup);
  }
  bool wellFormed = true;
  quorvel::bench::ForEachPuzzle(
      warmup > 0 ? kept : in,
      [&](long, const std::string& grid) { SolveOne(form, commands, grid, repeat, totals); },
      [&wellFormed](long number) {
        std::cerr << "line " << number << ": not a puzzle of 81 characters 1-9, '.' or '0'\n";
        wellFormed = false;
      });
  return wellFormed;
}

// Reads a whole decimal number; false when the text is anything else.
template <typename Number>
bool ParseCount(std::string_view text, Number& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

int Usage() {
  std::cerr << "usage: solve-bench [--core] [--hint | --exhaustive | --budget N] [--cap N] "
               "[--repeat N] [--warmup N] [FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  bool core = false;
  bool hint = false;
  std::uint64_t budget = quorvel::SolveOptions{}.checkBudget;
  std::uint64_t cap = quorvel::SearchObserver::kNoLimit;
  int repeat = 1;
  int warmup = 0;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool option = arg.size() > 1 && arg.front() == '-';
    if (arg == "--core") {
      core = true;
    } else if (arg == "--hint") {
      hint = true;
    } else if (arg == "--exhaustive") {
      budget = quorvel::SolveOptions::kExhaustive;
    } else if (arg == "--budget" && i + 1 < argc) {
      if (!ParseCount(argv[++i], budget)) return Usage();
    } else if (arg == "--cap" && i + 1 < argc) {
      if (!ParseCount(argv[++i], cap)) return Usage();
    } else if (arg == "--repeat" && i + 1 < argc) {
      if (!ParseCount(argv[++i], repeat) || repeat < 1) return Usage();
    } else if (arg == "--warmup" && i + 1 < argc) {
      if (!ParseCount(argv[++i], warmup) || warmup < 0) return Usage();
    } else if (option || path != nullptr) {
      return Usage();  // an unknown option, or a second file
    } else {
      path = argv[i];
    }
  }

  std::ifstream file;
  if (path != nullptr) {
    file.open(path);
    if (!file) {
      std::cerr << "solve-bench: cannot open " << path << '\n';
      return 2;
    }
  }
  std::istream& in = path != nullptr ? file : std::cin;

  Totals totals;
  bool wellFormed = true;
  // The cap is the limit of an observer that sees nothing else; without a cap there is none.
  quorvel::SearchObserver limit;
  limit.limit = cap;
  const quorvel::SolveOptions options{budget,
                                      cap == quorvel::SearchObserver::kNoLimit ? nullptr : &limit};
  if (core) {
    quorvel::MemoryWindowSystem ws;
    quorvel::frmMain form(ws);
    form.Form_Load();
    form.solveOptions() = options;
    // The in-memory window records every label write for the tests; the bench keeps no record,
    // whose copies would be timed with Solve.
    ws.recordLabelWrites = false;
    const Commands commands{[&form] { form.cmdClear_Click(); },
                            [&form, hint] {
                              if (hint) {
                                form.GiveHint();
                              } else {
                                form.cmdSolve_Click();
                              }
                            },
                            hint};
    wellFormed = Run(form, commands, in, repeat, warmup, totals);
  } else {
#ifdef QUORVEL_QT_WINDOW
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    quorvel::ProgramWindow window;
    const quorvel::QtWindowSystem& ws = window.ws;
    quorvel::frmMain& form = window.form;
    form.solveOptions() = options;
    auto* clear = ws.window()->findChild<QPushButton*>(QStringLiteral("cmdClear"));
    auto* solve = ws.window()->findChild<QPushButton*>(QStringLiteral("cmdSolve"));
    if (clear == nullptr || solve == nullptr) {
      std::cerr << "solve-bench: the window has no Clear or Solve button\n";
      return 2;
    }
    auto* first = ws.window()->findChild<QLineEdit*>(QStringLiteral("txtNums1_0"));
    if (hint) {
      // A shortcut reaches only the active window, and a key the cell that has the focus.
      ws.window()->show();
      QApplication::setActiveWindow(ws.window());
      if (first == nullptr || !QTest::qWaitForWindowActive(ws.window())) {
        std::cerr << "solve-bench: the window has no first cell, or does not become active\n";
        return 2;
      }
      first->setFocus(Qt::OtherFocusReason);
    }
    const Commands commands{[clear] { clear->click(); },
                            [solve, first, hint] {
                              if (hint) {
                                QTest::keyClick(first, Qt::Key_H, Qt::ControlModifier);
                              } else {
                                solve->click();
                              }
                            },
                            hint};
    wellFormed = Run(form, commands, in, repeat, warmup, totals);
#else
    std::cerr << "solve-bench: this build has no window to solve on; use --core\n";
    return 2;
#endif
  }

  const double ns = totals.arrangements == 0
                        ? 0.0
                        : totals.seconds * 1e9 / static_cast<double>(totals.arrangements);
  std::fprintf(stderr, "puzzles %llu\tarrangements %llu\tseconds %.6f\tns/arrangement %.2f\n",
               static_cast<unsigned long long>(totals.puzzles),
               static_cast<unsigned long long>(totals.arrangements), totals.seconds, ns);
  return wellFormed ? 0 : 1;
}
