// Micro-benchmarks of the solver on the in-memory window system, with the window object bound so
// that every cell write runs the entry check as in the program.
//  - BM_SolveBuiltin/<p>: the Solve command on built-in puzzle p; the "time_per_arrangement"
//    counter is the cost of one arrangement (cell writes, whole-grid test, neighbour test).
//  - BM_CheckSolution: the whole-grid test on the prepared grid of puzzle 1 (fails at once) and
//    on its solution (runs every row and column).
//  - BM_BoxFits/<n>: the neighbour test of box n on the solution of puzzle 1 (no clash: the
//    whole test runs).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/geometry.h"
#include "board/memory_window_system.h"
#include "ui/frm_main.h"

namespace {

constexpr std::array<std::string_view, 5> kBuiltinPuzzles{
    ".6.1.4.5...83.56..2.......18..4.7..6..6...3..7..9.1..45.......2..72.69...4.5.8.7.",
    "..6.14...8.5.6..........96..2.7.9..335.....846..3.8.5..17..........7.4.2...63.1..",
    "...627....5.....28.3......4..62.14..9.2...7.3..89.61..4......9.72.....1....385...",
    "...4..18.7.29..5..4.13.........6..4581..2..7959..8.........73.6..8..14.2.63..5...",
    "..5.1..8.7..36..2.9..4...6...2.8.1....3...7....4.5.8...8...6..9.2..71..3.5..3.4..",
};
constexpr std::string_view kSolution1 =
    "963174258178325649254689731821437596496852317735961824589713462317246985642598173";

struct Window {
  quorvel::MemoryWindowSystem ws;
  quorvel::frmMain form{ws};

  Window() { form.Form_Load(); }
  void Enter(std::string_view grid) {
    form.cmdClear_Click();
    for (int slot = 0; slot < quorvel::kCells; ++slot) {
      const char c = grid[quorvel::kSlotToGrid[static_cast<std::size_t>(slot)]];
      if (c != '.') ws.WriteCellText(quorvel::BoxOfSlot(slot), quorvel::IndexOfSlot(slot), {&c, 1});
    }
  }
};

void BM_SolveBuiltin(benchmark::State& state) {
  Window w;
  const std::string_view puzzle = kBuiltinPuzzles[static_cast<std::size_t>(state.range(0) - 1)];
  std::uint64_t arrangements = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.Enter(puzzle);
    state.ResumeTiming();
    w.form.cmdSolve_Click();
    arrangements += w.form.solver().arrangements();
  }
  state.counters["arrangements"] =
      benchmark::Counter(static_cast<double>(arrangements), benchmark::Counter::kAvgIterations);
  // Seconds per arrangement, printed with its SI prefix (e.g. 105n = 105 ns).
  state.counters["time_per_arrangement"] = benchmark::Counter(
      static_cast<double>(arrangements), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SolveBuiltin)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

void BM_CheckSolution(benchmark::State& state) {
  Window w;
  w.Enter(state.range(0) == 0 ? kBuiltinPuzzles[0] : kSolution1);
  quorvel::Solver& solver = w.form.solver();
  quorvel::Board& board = w.form.board();
  for (std::int16_t k = 1; k <= 9; ++k) solver.ReadBox(board.Box(k), k);
  for (auto _ : state) {
    solver.CheckSolution();
    benchmark::DoNotOptimize(board.Solved);
  }
}
BENCHMARK(BM_CheckSolution)->Arg(0)->Arg(1)->ArgNames({"solved"});

void BM_BoxFits(benchmark::State& state) {
  Window w;
  w.Enter(kSolution1);
  quorvel::Solver& solver = w.form.solver();
  quorvel::Board& board = w.form.board();
  for (std::int16_t k = 1; k <= 9; ++k) solver.ReadBox(board.Box(k), k);
  // Only the cells of box 1 count as given: the test compares against whole arrangements and
  // givens alike.
  for (std::int16_t k = 2; k <= 9; ++k) board.Box(k).Given = {};
  const auto n = static_cast<std::int16_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(solver.BoxFits(n));
}
BENCHMARK(BM_BoxFits)->Arg(1)->Arg(5)->Arg(9);

}  // namespace

BENCHMARK_MAIN();
