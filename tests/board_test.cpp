#include <gtest/gtest.h>

#include "board/box_record.h"
#include "board/cells.h"
#include "board/memory_window_system.h"

namespace quorvel {
namespace {

TEST(Board, FreshBoardIsZero) {
  const Board board;
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(board.Box(k), BoxRecord{});
  EXPECT_EQ(board.Solved, kFalse);
}

}  // namespace
}  // namespace quorvel
