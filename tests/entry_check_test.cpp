// SPDX-License-Identifier: MIT
// The check that runs on every change of a cell's text, in the C and German number formats.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "support/memory_window_system.h"
#include "ui/entry_check.h"
#include "ui/frm_main.h"

namespace quorvel {
namespace {

// Writes texts into cells of an in-memory window and compares what follows: an accepted text
// stays, a refused one brings up a message box and is then blanked. The table gives the outcome
// expected of a text in both number formats, and Run plays one row through the window and compares
// cells, writes, boxes and labels. The form is built on the window before the write, although the
// tests never call it. The later tests cover single characters, a digit typed after another and a
// direct call on a blank cell.
const NumberFormat kC{".", "-", "+"};
const NumberFormat kGerman{",", "-", "+"};

enum class Outcome { kKept, kOutOfRange, kNotValid };

// One text with its outcome under each format. The two differ just where the text holds a decimal
// separator: "9.5" is a number above 9 in the C format and no number in the German one.
struct EntryCase {
  const char* name;
  // A std::string, since the Nul row has a zero byte inside, at which a plain C string would end.
  std::string text;
  Outcome c;
  Outcome german;
};

void PrintTo(const EntryCase& c, std::ostream* os) {
  *os << c.name;
}

using enum Outcome;

// A number outside 1 to 9 is out of range; a text that does not read as a finite number is not
// valid. Length alone decides neither: forty digits fit a double (about 1.2e39) and are out of
// range, a megabyte of ones overflows it and is not valid, and a megabyte of zeros still reads as
// 0.
const EntryCase kEntryCases[] = {
    {"Empty", "", kKept, kKept},
    {"Five", "5", kKept, kKept},
    {"One", "1", kKept, kKept},
    {"Nine", "9", kKept, kKept},
    {"Zero", "0", kOutOfRange, kOutOfRange},
    {"NineDotZero", "9.0", kKept, kNotValid},
    {"NineCommaZero", "9,0", kNotValid, kKept},
    {"OneDotFive", "1.5", kKept, kNotValid},
    {"OneCommaFive", "1,5", kNotValid, kKept},
    {"NineDotFive", "9.5", kOutOfRange, kNotValid},
    {"NineCommaFive", "9,5", kNotValid, kOutOfRange},
    {"JustAboveNine", "9.0000000001", kOutOfRange, kNotValid},
    {"ZeroDotFive", "0.5", kOutOfRange, kNotValid},
    {"ZeroCommaFive", "0,5", kNotValid, kOutOfRange},
    {"Ten", "10", kOutOfRange, kOutOfRange},
    {"MinusThree", "-3", kOutOfRange, kOutOfRange},
    {"Letters", "abc", kNotValid, kNotValid},
    {"DigitThenLetter", "5a", kNotValid, kNotValid},
    {"LoneBlank", " ", kNotValid, kNotValid},
    {"BlanksAround", " 5 ", kKept, kKept},
    {"Nan", "nan", kNotValid, kNotValid},
    {"Inf", "inf", kNotValid, kNotValid},
    {"MinusInf", "-inf", kNotValid, kNotValid},
    {"Hex", "0x5", kNotValid, kNotValid},
    {"Overflow", "1e400", kNotValid, kNotValid},
    {"UnderflowReadsZero", "1e-400", kOutOfRange, kOutOfRange},
    {"ExponentInRange", "9e0", kKept, kKept},
    {"Plus", "+5", kKept, kKept},
    {"MinusZero", "-0", kOutOfRange, kOutOfRange},
    {"TrailingPoint", "5.", kKept, kNotValid},
    {"LeadingPoint", ".5", kOutOfRange, kNotValid},
    {"ArabicIndicThree", "\u0663", kNotValid, kNotValid},
    {"RightToLeftMark", "\u200f5", kNotValid, kNotValid},
    {"Nul", std::string("5\0", 2), kNotValid, kNotValid},
    {"OneMegabyteOfDigits", std::string(1 << 20, '1'), kNotValid, kNotValid},
    {"OneMegabyteOfZeros", std::string(1 << 20, '0'), kOutOfRange, kOutOfRange},
    {"FortyDigits", "1234567890123456789012345678901234567890", kOutOfRange, kOutOfRange},
};

constexpr int kBox = 6;
constexpr int kIndex = 4;

class EntryCheckTest : public ::testing::TestWithParam<EntryCase> {
 protected:
  void Run(const NumberFormat& format, Outcome outcome) {
    MemoryWindowSystem ws;
    frmMain form(ws);
    ws.SetNumberFormat(format);
    // Neighbours with text, so that a check touching any other cell shows.
    ws.WriteCellText(kBox, kIndex - 1, "3");
    ws.WriteCellText(kBox + 1, kIndex, "8");
    ws.WriteLabelText(Label::lblAnswer, "answer");
    const std::string& text = GetParam().text;
    if (text.empty()) ws.WriteCellText(kBox, kIndex, "7");  // so that blanking it is a change
    std::array<std::string, kCells> before{};
    for (int s = 0; s < kCells; ++s) {
      before[static_cast<std::size_t>(s)] = ws.ReadCellText(BoxOfSlot(s), IndexOfSlot(s));
    }
    // The checked cell's entry becomes what it should hold afterwards, the text or a blank, so the
    // loop at the end can compare the slots without an exception.
    before[static_cast<std::size_t>(CellSlot(kBox, kIndex))] =
        outcome == kKept ? text : std::string();

    std::vector<std::string> shownWhileOpen;
    ws.onMessageBox = [&](const MessageBoxRecord&) {
      shownWhileOpen.emplace_back(ws.ReadCellText(kBox, kIndex));
    };
    // Recording starts after the set-up writes, so writes[0] is the text itself and a second entry
    // can only come from the check.
    std::vector<CellWrite> writes;
    ws.RecordCellWrites(&writes);

    ws.WriteCellText(kBox, kIndex, text);
    ws.RecordCellWrites(nullptr);

    switch (outcome) {
      case kKept:
        EXPECT_TRUE(ws.messageBoxes.empty());
        EXPECT_EQ(writes.size(), 1u);
        break;
      case kOutOfRange:
      case kNotValid: {
        const MessageBoxRecord expected{
            std::string(outcome == kOutOfRange ? kOutOfRangeMessage : kNotValidMessage),
            std::string(kErrorTitle)};
        EXPECT_EQ(ws.messageBoxes, std::vector<MessageBoxRecord>{expected});
        // The box is shown while the cell still holds the text, then the cell is blanked once.
        EXPECT_EQ(shownWhileOpen, std::vector<std::string>{text});
        ASSERT_EQ(writes.size(), 2u);
        EXPECT_EQ(writes[1], (CellWrite{kBox, kIndex, ""}));
        break;
      }
    }
    for (int s = 0; s < kCells; ++s) {
      EXPECT_EQ(ws.ReadCellText(BoxOfSlot(s), IndexOfSlot(s)), before[static_cast<std::size_t>(s)])
          << "slot " << s;
    }
    EXPECT_EQ(ws.LabelText(Label::lblAnswer), "answer");
    EXPECT_EQ(ws.LabelText(Label::lblMessage), "");
  }
};

TEST_P(EntryCheckTest, CLocale) {
  Run(kC, GetParam().c);
}
TEST_P(EntryCheckTest, German) {
  Run(kGerman, GetParam().german);
}

// GoogleTest builds test names from this, so a row's name must be unique and made of letters,
// digits or underscores.
std::string CaseName(const ::testing::TestParamInfo<EntryCase>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Texts, EntryCheckTest, ::testing::ValuesIn(kEntryCases), CaseName);

// Every one-character text: the shortcut for single digits must agree with the full check.
TEST(EntryCheck, SingleCharactersMatchTheNumericRule) {
  for (const NumberFormat& format : {kC, kGerman}) {
    for (int c = 1; c < 128; ++c) {
      // A new window for each character, so the box count belongs to that character alone.
      MemoryWindowSystem ws;
      frmMain form(ws);
      ws.SetNumberFormat(format);
      const std::string text(1, static_cast<char>(c));
      ws.WriteCellText(1, 0, text);
      // '5' reads as 5 and stays without a box; '0' reads as 0 and 'a' as no number, so both are
      // blanked with one box.
      const std::optional<double> value = ParseNumber(text, format);
      const bool accepted = value && *value >= 1 && *value <= 9;
      EXPECT_EQ(ws.ReadCellText(1, 0), accepted ? text : "") << "character " << c;
      EXPECT_EQ(ws.messageBoxes.size(), accepted ? 0u : 1u) << "character " << c;
    }
  }
}

TEST(EntryCheck, TypingOneThenTwoBlanksTheWholeCell) {
  MemoryWindowSystem ws;
  frmMain form(ws);
  std::vector<std::string> shownWhileOpen;
  ws.onMessageBox = [&](const MessageBoxRecord&) {
    shownWhileOpen.emplace_back(ws.ReadCellText(2, 2));
  };

  ws.WriteCellText(2, 2, "1");
  EXPECT_EQ(ws.ReadCellText(2, 2), "1");
  EXPECT_TRUE(ws.messageBoxes.empty());

  // The new text is judged whole: 12 is above 9, and the earlier "1" is not put back.
  ws.WriteCellText(2, 2, "12");
  EXPECT_EQ(ws.messageBoxes,
            (std::vector<MessageBoxRecord>{{std::string(kOutOfRangeMessage), "Error"}}));
  EXPECT_EQ(shownWhileOpen, std::vector<std::string>{"12"});
  EXPECT_EQ(ws.ReadCellText(2, 2), "");
}

TEST(EntryCheck, CalledOnAnEmptyCellDoesNothing) {
  MemoryWindowSystem ws;
  frmMain form(ws);
  std::vector<CellWrite> writes;
  ws.RecordCellWrites(&writes);
  // The direct call takes the place of a change event: a blank cell must cause no write, not even
  // of another blank.
  CheckEntry(ws, 9, 0);
  EXPECT_TRUE(writes.empty());
  EXPECT_TRUE(ws.messageBoxes.empty());
  ws.RecordCellWrites(nullptr);
}

}  // namespace
}  // namespace quorvel
