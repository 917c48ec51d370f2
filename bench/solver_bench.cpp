// SPDX-License-Identifier: MIT
// Micro-benchmarks of the solver.
//  - BM_ExhaustiveSolve/<p>: Solve on built-in puzzle p without the completion check; the
//    "time_per_arrangement" counter is the cost of one arrangement (placing it, the whole-grid
//    test, the neighbour test).
//  - BM_SolveButton/<p>: the Solve button on built-in puzzle p, on the in-memory window system
//    with the window object bound, so that every cell write runs the entry check as in the
//    program: reading the cells, Solve with the check, writing the cells it filled.
//  - BM_CheckSolution: the whole-grid test on the prepared grid of puzzle 1 (fails at once) and
//    on its solution (runs every row and column).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>

#include "board/grid.h"
#include "solver/solve.h"
#include "solver/solver.h"
#include "support/grids.h"
#include "support/memory_window_system.h"
#include "ui/frm_main.h"

namespace {

using quorvel::grids::kBuiltinPuzzles;

std::string_view Puzzle(const benchmark::State& state) {
  return kBuiltinPuzzles[static_cast<std::size_t>(state.range(0) - 1)];
}

void BM_ExhaustiveSolve(benchmark::State& state) {
  const quorvel::Grid grid = quorvel::grids::ToGrid(Puzzle(state));
  quorvel::SolveOptions options;
  options.checkBudget = quorvel::SolveOptions::kExhaustive;
  std::uint64_t arrangements = 0;
  for (auto _ : state) {
    const quorvel::SolveOutcome outcome = quorvel::Solve(grid, options);
    arrangements += outcome.arrangements;
    benchmark::DoNotOptimize(outcome);
  }
  state.counters["arrangements"] =
      benchmark::Counter(static_cast<double>(arrangements), benchmark::Counter::kAvgIterations);
  // Seconds per arrangement, printed with its SI prefix (e.g. 5n = 5 ns).
  state.counters["time_per_arrangement"] = benchmark::Counter(
      static_cast<double>(arrangements), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExhaustiveSolve)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

void BM_SolveButton(benchmark::State& state) {
  quorvel::MemoryWindowSystem ws;
  quorvel::frmMain form{ws};
  form.Form_Load();
  for (auto _ : state) {
    state.PauseTiming();
    form.cmdClear_Click();
    quorvel::grids::Enter(ws, Puzzle(state));
    ws.labelWrites.clear();
    state.ResumeTiming();
    form.cmdSolve_Click();
  }
}
BENCHMARK(BM_SolveButton)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

void BM_CheckSolution(benchmark::State& state) {
  const std::string_view grid =
      state.range(0) == 0 ? kBuiltinPuzzles[0] : quorvel::grids::kBuiltinSolutions[0];
  quorvel::Solver solver(quorvel::grids::ToGrid(grid), {});
  quorvel::Board& board = solver.board();
  for (std::int16_t k = 1; k <= 9; ++k) solver.ReadBox(board.Box(k), k);
  for (auto _ : state) {
    solver.CheckSolution();
    benchmark::DoNotOptimize(board.Solved);
  }
}
BENCHMARK(BM_CheckSolution)->Arg(0)->Arg(1)->ArgNames({"solved"});

}  // namespace

BENCHMARK_MAIN();
