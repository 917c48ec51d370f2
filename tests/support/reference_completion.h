// SPDX-License-Identifier: MIT
// The completion check as it was before it ran on bit-boards: candidate sets per cell kept up to
// date through each cell's 20 peers, naked and hidden singles, most constrained cell first. The
// tests and the grid fuzz target compare the check of solver/completion.h against it.
//
// Conventions as in solver/completion.h (cells by slot, 0 open, 1..9 a digit, anything larger not
// completable).
#pragma once

#include <cstdint>
#include <optional>

#include "solver/completion.h"

namespace quorvel::reference {

// True when some valid grid agrees with every filled cell of `grid`; then `completion`, when not
// null, receives one such grid. Otherwise `completion` is left as it was.
bool ReferenceCompletable(const SlotGrid& grid, SlotGrid* completion = nullptr);

// ReferenceCompletable, giving up after visiting `nodes` search nodes: nothing when it gave up.
// (The check slows down steeply on some grids a fuzzer makes; the fuzz target bounds it.)
std::optional<bool> ReferenceCompletableWithin(const SlotGrid& grid, std::uint64_t nodes);

// Whether `found` is a valid grid (every row, column and box all nine digits) that keeps every
// filled cell of `grid`.
bool CompletesGrid(const SlotGrid& found, const SlotGrid& grid);

// Whether some valid grid other than `found` keeps every filled cell of `grid` (the reference
// check's search going on past `found`, within `nodes` search nodes in all). Nothing when it gave
// up before finding one.
std::optional<bool> AnotherCompletion(const SlotGrid& grid, const SlotGrid& found,
                                      std::uint64_t nodes = ~std::uint64_t{0});

}  // namespace quorvel::reference
