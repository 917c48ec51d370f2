// SPDX-License-Identifier: MIT
// The search allocates nothing per arrangement: a Solve command's heap allocations do not grow
// with the number of arrangements it tries. Counted by replacing the global allocation functions
// for this test program only.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "solver/solve.h"
#include "support/grids.h"
#include "support/memory_window_system.h"
#include "ui/frm_main.h"

namespace {
std::atomic<std::size_t> allocations{0};
}  // namespace

// GCC flags the free() of what this operator new got from malloc() as mismatched when it inlines
// both under the sanitizers; they are the matching pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace quorvel {
namespace {

struct Counted {
  std::uint64_t arrangements;
  std::size_t allocations;
};

// Types the grid into a new window and counts the allocations of one press of Solve.
Counted SolveCounting(std::string_view grid,
                      std::uint64_t checkBudget = SolveOptions::kExhaustive) {
  MemoryWindowSystem ws;
  frmMain form(ws);
  form.Form_Load();
  form.solveOptions().checkBudget = checkBudget;
  grids::Enter(ws, grid);
  const std::size_t before = allocations.load();
  form.cmdSolve_Click();
  const std::size_t during = allocations.load() - before;
  EXPECT_EQ(ws.LabelText(Label::lblAnswer), "Solution Found");
  return {form.lastSolve().arrangements, during};
}

TEST(SearchAllocation, DoesNotGrowWithArrangements) {
  // Built-in puzzles 4 and 2: 5,601 and 236,641 arrangements.
  const Counted few = SolveCounting(grids::kBuiltinPuzzles[3]);
  const Counted many = SolveCounting(grids::kBuiltinPuzzles[1]);
  ASSERT_EQ(few.arrangements, 5'601u);
  ASSERT_EQ(many.arrangements, 236'641u);
  EXPECT_EQ(many.allocations, few.allocations);
  EXPECT_LT(many.allocations, 32u);
  // The exhaustive search above; the Solve button's search, with the completion check from the
  // first descent on, allocates nothing per check either.
  const Counted checked = SolveCounting(grids::kBuiltinPuzzles[1], SolveOptions{}.checkBudget);
  EXPECT_EQ(checked.allocations, few.allocations);
}

}  // namespace
}  // namespace quorvel
