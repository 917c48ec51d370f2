// SPDX-License-Identifier: MIT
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

#include "support/grids.h"
#include "support/memory_window_system.h"
#include "ui/frm_main.h"

namespace {

using quorvel::grids::kBuiltinPuzzles;
const std::string_view kSolution1 = quorvel::grids::kBuiltinSolutions[0];

struct Window {
  quorvel::MemoryWindowSystem ws;
  quorvel::frmMain form{ws};

  Window() { form.Form_Load(); }
  void Enter(std::string_view grid) {
    form.cmdClear_Click();
    quorvel::grids::Enter(ws, grid);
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
