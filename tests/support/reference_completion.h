// SPDX-License-Identifier: MIT
// The completion check as it was before it ran on bit-boards: candidate sets per cell kept up to
// date through each cell's 20 peers, naked and hidden singles, most constrained cell first. The
// tests and the grid fuzz target compare the check of solver/completion.h against it.
//
// Conventions as in solver/completion.h (cells by slot, 0 open, 1..9 a digit, anything larger not
// completable).
#pragma once

#include "solver/completion.h"

namespace quorvel::reference {

// True when some valid grid agrees with every filled cell of `grid`; then `completion`, when not
// null, receives one such grid. Otherwise `completion` is left as it was.
bool ReferenceCompletable(const SlotGrid& grid, SlotGrid* completion = nullptr);

// Whether `found` is a valid grid (every row, column and box all nine digits) that keeps every
// filled cell of `grid`.
bool CompletesGrid(const SlotGrid& found, const SlotGrid& grid);

// Whether some valid grid other than `found` keeps every filled cell of `grid`: some open cell
// can take another digit (asked of the reference check, digit by digit).
bool AnotherCompletion(const SlotGrid& grid, const SlotGrid& found);

}  // namespace quorvel::reference
