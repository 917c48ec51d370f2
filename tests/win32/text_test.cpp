// SPDX-License-Identifier: MIT
// Widen/Narrow: round trips of well-formed texts (NUL, right-to-left marks, non-BMP characters,
// any length) and what malformed UTF-8 and lone surrogates become.
#include "win32/text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quorvel {
namespace {

using namespace std::string_view_literals;

// Passed as the last argument of each INSTANTIATE_TEST_SUITE_P below, so a case's own name rather
// than its index ends the test's name.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// One text in both encodings; each suite below reads it in its own direction.
struct TextCase {
  // GoogleTest takes it as part of the test's name, so it must be unique within its suite and made
  // of letters and digits.
  const char* name;
  // The views come from sv literals, which carry their length, so a NUL inside a text counts as
  // part of it instead of ending it.
  std::string_view utf8;
  std::wstring_view utf16;
};

class TextRoundTrip : public testing::TestWithParam<TextCase> {};

// Each direction is checked against the literal, not against the other's result, so two errors
// that cancel out would still show.
TEST_P(TextRoundTrip, WidensAndNarrowsBack) {
  const TextCase& c = GetParam();
  EXPECT_EQ(Widen(c.utf8), c.utf16);
  EXPECT_EQ(Narrow(c.utf16), c.utf8);
}

// An octal escape takes at most three digits, so "1\0002" is '1', NUL, '2'. A hex escape takes
// every hex digit that follows, so the literal is split before the "5" and "6" after the marks.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextRoundTrip,
    testing::Values(TextCase{"Empty", ""sv, L""sv},
                    TextCase{"Ascii", "Box 1, cell 0"sv, L"Box 1, cell 0"sv},
                    TextCase{"TwoAndThreeBytes", "\xC3\xA9\xE2\x82\xAC"sv, L"\u00E9\u20AC"sv},
                    TextCase{"EdgesOfEachLength", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"sv,
                             L"\u007F\u0080\u07FF\u0800\uFFFF"sv},
                    TextCase{"NonBmpAsSurrogatePair", "5\xF0\x9F\x98\x80z"sv, L"5\xD83D\xDE00z"sv},
                    TextCase{"HighestCodePoint", "\xF4\x8F\xBF\xBF"sv, L"\xDBFF\xDFFF"sv},
                    TextCase{"NulInsideKept", "1\0002"sv, L"1\0002"sv},
                    TextCase{"RightToLeftMarksKept",
                             "\xE2\x80\x8F"
                             "5\xE2\x80\xAE"
                             "6"sv,
                             L"\u200F5\u202E6"sv},
                    TextCase{"ReplacementCharacterItself", "\xEF\xBF\xBD"sv, L"\uFFFD"sv}),
    CaseName<TextCase>);

class TextMalformedUtf8 : public testing::TestWithParam<TextCase> {};

// Only Widen is checked, since U+FFFD does not tell which bytes it replaced.
TEST_P(TextMalformedUtf8, BecomesReplacementAndKeepsTheRest) {
  EXPECT_EQ(Widen(GetParam().utf8), GetParam().utf16);
}

// The count of U+FFFD matters: a sequence cut short gives one for its valid start (E2 82), while
// bytes that cannot begin or continue a character give one each. In E0 80 AF, 80 may not follow
// E0, so there are three.
INSTANTIATE_TEST_SUITE_P(
    Inputs, TextMalformedUtf8,
    testing::Values(TextCase{"StrayContinuation", "a\x80z"sv, L"a\uFFFDz"sv},
                    TextCase{"TruncatedAtEnd", "a\xE2\x82"sv, L"a\uFFFD"sv},
                    TextCase{"TruncatedBeforeAscii", "\xF0\x9F\x98 5"sv, L"\uFFFD 5"sv},
                    TextCase{"OverlongTwoBytes", "\xC0\xAF"sv, L"\uFFFD\uFFFD"sv},
                    TextCase{"OverlongThreeBytes", "\xE0\x80\xAF"sv, L"\uFFFD\uFFFD\uFFFD"sv},
                    TextCase{"EncodedSurrogate", "\xED\xA0\x80x"sv, L"\uFFFD\uFFFD\uFFFDx"sv},
                    TextCase{"AboveMaxCodePoint", "\xF4\x90\x80\x80"sv,
                             L"\uFFFD\uFFFD\uFFFD\uFFFD"sv},
                    TextCase{"InvalidLeadBytes", "\xF5\xFF\xFE"sv, L"\uFFFD\uFFFD\uFFFD"sv},
                    TextCase{"LeadFollowedByLead", "\xC3\xC3\xA9"sv, L"\uFFFD\u00E9"sv}),
    CaseName<TextCase>);

class TextLoneSurrogate : public testing::TestWithParam<TextCase> {};

TEST_P(TextLoneSurrogate, BecomesReplacementAndKeepsTheRest) {
  EXPECT_EQ(Narrow(GetParam().utf16), GetParam().utf8);
}

// In HighThenPair the first D83D has no low half after it and becomes EF BF BD; the second pairs
// with DE00 and gives the four bytes F0 9F 98 80.
INSTANTIATE_TEST_SUITE_P(
    Inputs, TextLoneSurrogate,
    testing::Values(TextCase{"HighAtEnd", "a\xEF\xBF\xBD"sv, L"a\xD83D"sv},
                    TextCase{"HighBeforeAscii", "\xEF\xBF\xBDz"sv, L"\xD83Dz"sv},
                    TextCase{"LowAlone", "\xEF\xBF\xBDy"sv, L"\xDE00y"sv},
                    TextCase{"ReversedPair", "\xEF\xBF\xBD\xEF\xBF\xBD"sv, L"\xDE00\xD83D"sv},
                    TextCase{"HighThenPair", "\xEF\xBF\xBD\xF0\x9F\x98\x80"sv,
                             L"\xD83D\xD83D\xDE00"sv}),
    CaseName<TextCase>);

// A megabyte of mixed one- to four-byte characters survives the round trip whole.
TEST(TextLong, MegabyteRoundTrip) {
  const std::string_view piece = "9\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"sv;  // 10 bytes, 5 units
  std::string utf8;
  while (utf8.size() < (1u << 20)) utf8 += piece;
  const std::wstring utf16 = Widen(utf8);
  // The loop stops at the first multiple of 10 from 1048576 up, 1048580 bytes, which makes 524290
  // units.
  EXPECT_EQ(utf16.size(), utf8.size() / piece.size() * 5);
  EXPECT_EQ(Narrow(utf16), utf8);
}

// Whatever bytes arrive, the result is well-formed: it survives a second round trip unchanged.
TEST(TextMalformed, EveryByteValueGivesWellFormedText) {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  const std::string once = Narrow(Widen(bytes));
  EXPECT_EQ(Narrow(Widen(once)), once);
  // Bytes below 0x80 are ASCII, NUL included, and must come back as they were. From 0x80 on, no
  // byte in this ascending order forms a character with its neighbours, so the rest is not
  // compared.
  EXPECT_EQ(once.substr(0, 128), bytes.substr(0, 128));
}

}  // namespace
}  // namespace quorvel
