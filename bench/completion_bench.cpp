// SPDX-License-Identifier: MIT
// The completion check on its own: one call on grids like those the search hands it.
//  - BM_Completable/<grid>: a completable grid (empty; built-in puzzle 1; a 17-given puzzle;
//    that puzzle with its box 1 at the ascending fill, which fails) or a refuted one (a hidden
//    contradiction; a digit repeated across two boxes); and a 15-given grid from the grid fuzz
//    corpus whose completions are hard to reach without locked candidates; a grid from the same
//    corpus with no completion, where three digits confined to a segment have only two of its
//    three open cells to go to.
//  - BM_CountTwo/<grid>: the same grids, counted up to two completions, as the search asks.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string_view>

#include "board/geometry.h"
#include "solver/completion.h"
#include "support/grids.h"
#include "support/reference_completion.h"

namespace {

constexpr std::array<std::string_view, 8> kGrids{
    ".................................................................................",
    quorvel::grids::kBuiltinPuzzles[0],
    ".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6...",
    // The 17-given puzzle with box 1 at its ascending fill, which is not its one solution's box 1:
    // the check has to refute it.
    "135....1.467......829..........5.4.7..8...3....1.9....3..4..2...5.1........8.6...",
    "..8.96.4.9..8..........4..1..9......61...3.5.7.56...3....1.8......35...74....9..5",
    "...........................1..1..................................................",
    "9..........2...7..............4..............1..............572.7....3.8.........",
    "935......4267.5...781..........4...........5..............23.8.5...8.3.2.........",
};

quorvel::SlotGrid FromRows(std::string_view rows) {
  quorvel::SlotGrid grid{};
  for (std::size_t g = 0; g < rows.size(); ++g) {
    grid[quorvel::kGridToSlot[g]] = static_cast<std::uint8_t>(rows[g] == '.' ? 0 : rows[g] - '0');
  }
  return grid;
}

void BM_Completable(benchmark::State& state) {
  const quorvel::SlotGrid grid = FromRows(kGrids[static_cast<std::size_t>(state.range(0))]);
  for (auto _ : state) benchmark::DoNotOptimize(quorvel::Completable(grid));
}
BENCHMARK(BM_Completable)->DenseRange(0, 7)->ArgNames({"grid"});

void BM_CountTwo(benchmark::State& state) {
  const quorvel::SlotGrid grid = FromRows(kGrids[static_cast<std::size_t>(state.range(0))]);
  for (auto _ : state) benchmark::DoNotOptimize(quorvel::CountCompletions(grid, 2));
}
BENCHMARK(BM_CountTwo)->DenseRange(0, 7)->ArgNames({"grid"});

}  // namespace

BENCHMARK_MAIN();
