// SPDX-License-Identifier: MIT
// The board records, single-cell access and the cell store's Change and tab-order behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "board/box_record.h"
#include "support/memory_window_system.h"
#include "ui/frm_main.h"
#include "window/cells.h"

namespace quorvel {
namespace {

void FillRecord(BoxRecord& record, std::int16_t seed) {
  for (int i = 0; i <= 8; ++i) {
    record.Given(i) = static_cast<std::int16_t>(seed + i);
    record.Current(i) = static_cast<std::int16_t>(seed - i);
    record.Used(i + 1) = 1;
    record.MissingDigits(i + 1) = static_cast<std::int16_t>(i + 1);
  }
  record.MissingCount = seed;
}

TEST(Board, FreshBoardIsZero) {
  const Board board;
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(board.Box(k), BoxRecord{});
  EXPECT_EQ(board.Solved, kFalse);
}

TEST(Board, ResetBoardWhileSolvedClearsEverything) {
  Board board;
  for (std::int16_t k = 1; k <= 9; ++k) FillRecord(board.Box(k), k);
  board.Solved = kTrue;
  ResetBoard(board);
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(board.Box(k), BoxRecord{}) << "box " << k;
  EXPECT_EQ(board.Solved, kFalse);
}

TEST(Board, ResetBoxClearsOnlyItsRecord) {
  Board board;
  FillRecord(board.Box(2), 5);
  FillRecord(board.Box(3), 6);
  board.Solved = kTrue;
  ResetBox(board.Box(2));
  EXPECT_EQ(board.Box(2), BoxRecord{});
  EXPECT_NE(board.Box(3), BoxRecord{});
  EXPECT_EQ(board.Solved, kTrue);
}

class CellsTest : public ::testing::Test {
 protected:
  MemoryWindowSystem ws;
  frmMain form{ws};
};

TEST_F(CellsTest, SetCellWritesTheDigitIntoThatCellOnly) {
  SetCell(ws, 4, 8, 7);
  EXPECT_EQ(ws.ReadCellText(4, 8), "7");
  EXPECT_EQ(GetCell(ws, 4, 8), "7");
  for (int k = 1; k <= 9; ++k) {
    for (int i = 0; i <= 8; ++i) {
      if (k != 4 || i != 8) {
        EXPECT_EQ(ws.ReadCellText(k, i), "") << k << "," << i;
      }
    }
  }
  EXPECT_TRUE(ws.messageBoxes.empty());
}

TEST_F(CellsTest, GetCellKeepsTheTextAsItStands) {
  ws.WriteCellText(2, 3, " 5");
  EXPECT_EQ(GetCell(ws, 2, 3), " 5");
  ws.WriteCellText(2, 4, "1.50");
  EXPECT_EQ(GetCell(ws, 2, 4), "1.50");
}

// A cell keeps short texts in place and longer ones apart: each text written over the one before,
// across that limit both ways, reads back as written, and the next cell stays empty.
TEST(CellText, ReadsBackAsWrittenWhateverItsLength) {
  MemoryWindowSystem ws;  // no form: no entry check blanks a text
  const std::string fifteen = "123456789012345";
  const std::string sixteen = fifteen + "6";
  const std::string long_text(300, '8');
  for (const std::string& text : {std::string("7"), fifteen, sixteen, long_text, std::string("5"),
                                  sixteen, std::string(), fifteen, std::string("2.5")}) {
    ws.WriteCellText(6, 1, text);
    EXPECT_EQ(ws.ReadCellText(6, 1), text) << text.size();
  }
  EXPECT_EQ(ws.ReadCellText(6, 2), "");
}

class OutsideBoxTest : public CellsTest, public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(OutsideBoxTest, SelectsNothing) {
  SetCell(ws, 1, 0, 3);
  std::vector<CellWrite> writes;
  ws.RecordCellWrites(&writes);
  const std::uint64_t generation = ws.cellGeneration();

  SetCell(ws, GetParam(), 0, 5);
  SetCell(ws, GetParam(), 8, 9);
  EXPECT_TRUE(writes.empty());
  EXPECT_EQ(ws.cellGeneration(), generation);
  EXPECT_EQ(GetCell(ws, GetParam(), 0), "");
  EXPECT_EQ(ws.ReadCellText(1, 0), "3");
  ws.RecordCellWrites(nullptr);
}

std::string BoxName(const ::testing::TestParamInfo<std::int16_t>& param) {
  const int box = param.param;
  return box < 0 ? "BoxMinus" + std::to_string(-box) : "Box" + std::to_string(box);
}

INSTANTIATE_TEST_SUITE_P(Boxes, OutsideBoxTest, ::testing::Values(0, 10, -1, 32767, -32768),
                         BoxName);

// A Change handler that logs its calls and, when told, writes another cell from inside.
struct ChangeProbe {
  WindowSystem* ws = nullptr;
  std::vector<std::string> log;
  static void Handle(void* self, std::int16_t box, std::int16_t index) {
    auto& probe = *static_cast<ChangeProbe*>(self);
    const std::string cell = std::to_string(box) + "," + std::to_string(index);
    probe.log.push_back("enter " + cell + " " + std::string(probe.ws->ReadCellText(box, index)));
    if (box == 1 && index == 0) probe.ws->WriteCellText(5, 4, "n");
    if (box == 9 && index == 8 && !probe.ws->ReadCellText(9, 8).empty())
      probe.ws->WriteCellText(9, 8, "");
    probe.log.push_back("leave " + cell);
  }
};

class ChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    probe.ws = &ws;
    ws.SetChangeHandler(&ChangeProbe::Handle, &probe);
  }
  MemoryWindowSystem ws;
  ChangeProbe probe;
};

TEST_F(ChangeTest, WriteInsideAChangeRunsItsOwnChangeBeforeReturning) {
  ws.WriteCellText(1, 0, "x");
  EXPECT_EQ(probe.log,
            (std::vector<std::string>{"enter 1,0 x", "enter 5,4 n", "leave 5,4", "leave 1,0"}));
}

TEST_F(ChangeTest, HandlerBlankingItsOwnCellSeesTheEmptyText) {
  SetCell(ws, 9, 8, 4);
  EXPECT_EQ(probe.log,
            (std::vector<std::string>{"enter 9,8 4", "enter 9,8 ", "leave 9,8", "leave 9,8"}));
  EXPECT_EQ(ws.ReadCellText(9, 8), "");
}

TEST_F(ChangeTest, WritingTheSameTextRaisesNoChange) {
  SetCell(ws, 3, 3, 6);
  ws.WriteCellText(3, 3, "6");
  SetCell(ws, 3, 3, 6);
  ws.WriteCellText(3, 4, "");
  EXPECT_EQ(probe.log, (std::vector<std::string>{"enter 3,3 6", "leave 3,3"}));
}

TEST_F(ChangeTest, ADigitOverATextThatStartsWithItIsAChange) {
  // Short and long texts are kept apart (window_store.h); the digit's own text is neither.
  for (const std::string_view text : {"6.", "6.0000000000000000001"}) {
    ws.WriteCellText(3, 3, text);
    probe.log.clear();
    SetCell(ws, 3, 3, 6);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"enter 3,3 6", "leave 3,3"})) << text;
  }
}

// Positions always form 0..kControls-1 with each control once.
void ExpectContiguous(const WindowSystem& ws) {
  std::vector<bool> seen(kControls, false);
  for (int p = 0; p < kControls; ++p) {
    const Control c = ws.ControlAtTabPosition(p);
    ASSERT_EQ(ws.TabPosition(c), p);
    ASSERT_FALSE(seen[static_cast<std::size_t>(c)]);
    seen[static_cast<std::size_t>(c)] = true;
  }
}

std::vector<Control> Order(const WindowSystem& ws) {
  std::vector<Control> order;
  order.reserve(static_cast<std::size_t>(kControls));
  for (int p = 0; p < kControls; ++p) order.push_back(ws.ControlAtTabPosition(p));
  return order;
}

struct MoveCase {
  const char* name;
  Control control;
  int position;
  int landsAt;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.name;
}

std::string MoveName(const ::testing::TestParamInfo<MoveCase>& param) {
  return param.param.name;
}

class TabMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(TabMoveTest, MovesOneControlAndKeepsTheOthersInOrder) {
  MemoryWindowSystem ws;
  std::vector<Control> expected = Order(ws);
  expected.erase(std::find(expected.begin(), expected.end(), GetParam().control));
  expected.insert(expected.begin() + GetParam().landsAt, GetParam().control);

  ws.SetTabPosition(GetParam().control, GetParam().position);
  EXPECT_EQ(ws.TabPosition(GetParam().control), GetParam().landsAt);
  ExpectContiguous(ws);
  EXPECT_EQ(Order(ws), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, TabMoveTest,
    ::testing::Values(MoveCase{"Forward", CellControl(1, 0), 80, 80},
                      MoveCase{"Backward", CellControl(5, 4), 2, 2},
                      MoveCase{"BackwardFromTheEnd", Control::cmdLoad, 0, 0},
                      MoveCase{"ForwardToTheEnd", Control::cmdSolve, 87, 87},
                      MoveCase{"OntoItsOwnPosition", CellControl(3, 3), 21, 21},
                      MoveCase{"PastTheEndIsTheLast", CellControl(2, 0), 500, 87},
                      MoveCase{"BeforeTheStartIsTheFirst", Control::cmdDone, -4, 0}),
    MoveName);

TEST(TabOrder, FormLoadNumbersTheCellsBoxByBoxAfterAnyOrder) {
  MemoryWindowSystem ws;
  // Scramble the cells among themselves: each one in turn to the front.
  for (int slot = 0; slot < kCells; ++slot) ws.SetTabPosition(static_cast<Control>(slot), 0);
  ws.SetTabPosition(CellControl(7, 2), 40);
  frmMain form(ws);
  form.Form_Load();

  for (int k = 1; k <= 9; ++k) {
    for (int i = 0; i <= 8; ++i) EXPECT_EQ(ws.TabPosition(CellControl(k, i)), 9 * (k - 1) + i);
  }
  EXPECT_EQ(ws.TabPosition(Control::cmdSolve), 81);
  EXPECT_EQ(ws.TabPosition(Control::cmdClear), 82);
  EXPECT_EQ(ws.TabPosition(Control::cmdPrint), 83);
  EXPECT_EQ(ws.TabPosition(Control::cmdDone), 84);
  EXPECT_EQ(ws.TabPosition(Control::lblAnswer), 85);
  EXPECT_EQ(ws.TabPosition(Control::lblMessage), 86);
  EXPECT_EQ(ws.TabPosition(Control::cmdLoad), 87);
  ExpectContiguous(ws);
}

}  // namespace
}  // namespace quorvel
