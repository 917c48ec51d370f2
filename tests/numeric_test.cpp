// SPDX-License-Identifier: MIT
// Reading numbers as the user types them, in the C locale and in German (comma separator), and
// the rounding conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "support/memory_window_system.h"
#include "window/numeric.h"

namespace quorvel {
namespace {

// Runs tables of texts and doubles through ParseNumber, RoundToInt16 and RoundToInt32, then checks
// that a MemoryWindowSystem gives matching results. Each table row becomes a test parameter: a
// helper turns it into a test name and PrintTo shows it in failures. The two formats here differ
// in the decimal separator alone, so one text can be a number under one and not under the other.
// The closing test compares the window system with ParseNumber followed by rounding, so it relies
// on the earlier tests for the values themselves.
const NumberFormat kC{".", "-", "+"};
const NumberFormat kGerman{",", "-", "+"};

// The text is a std::string, not a C string, so that a case can hold a NUL in the middle or at the
// end without being cut short there. The name becomes part of the test name, so it must be unique
// in the table and made of letters, digits and underscores.
struct ParseCase {
  const char* name;
  std::string text;
  std::optional<double> c;       // value in the C locale, nullopt: not numeric
  std::optional<double> german;  // value in de_DE
};

// Googletest finds this through argument-dependent lookup and prints the name in place of the
// struct's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << c.name;
}

std::string Repeat(char c, std::size_t n) {
  return std::string(n, c);
}

// The decisions: surrounding blanks and tabs are accepted; one optional sign (the locale's or
// ASCII); only ASCII digits; at most one decimal separator, the locale's; "5." and ".5" are
// numbers; exponents are accepted; a value too large for a double is not a number, one too small
// reads as 0; no group separators, hex, nan or inf; anything else anywhere makes it not numeric.
const ParseCase kParseCases[] = {
    {"Digit", "5", 5, 5},
    {"Ten", "10", 10, 10},
    {"Zero", "0", 0, 0},
    {"PointFraction", "1.5", 1.5, std::nullopt},
    {"CommaFraction", "1,5", std::nullopt, 1.5},
    {"NineDotZero", "9.0", 9, std::nullopt},
    {"GroupedThousandC", "1,000", std::nullopt, 1},
    {"GroupedThousandGerman", "1.000", 1, std::nullopt},
    {"Empty", "", std::nullopt, std::nullopt},
    {"LoneBlank", " ", std::nullopt, std::nullopt},
    {"LoneTab", "\t", std::nullopt, std::nullopt},
    {"Letters", "abc", std::nullopt, std::nullopt},
    {"DigitThenLetter", "5a", std::nullopt, std::nullopt},
    {"Nan", "nan", std::nullopt, std::nullopt},
    {"NanUpper", "NaN", std::nullopt, std::nullopt},
    {"Inf", "inf", std::nullopt, std::nullopt},
    {"MinusInf", "-inf", std::nullopt, std::nullopt},
    {"Infinity", "infinity", std::nullopt, std::nullopt},
    {"Hex", "0x5", std::nullopt, std::nullopt},
    {"Overflow", "1e400", std::nullopt, std::nullopt},
    {"NegativeOverflow", "-1e400", std::nullopt, std::nullopt},
    {"Underflow", "1e-400", 0, 0},
    {"UnderflowAfterLeadingZeros", "0." + Repeat('0', 400) + "1e10", 0, std::nullopt},
    {"LargestExponent", "1e308", 1e308, 1e308},
    {"Exponent", "1e3", 1000, 1000},
    {"ExponentUpperSigned", "1E-2", 0.01, 0.01},
    {"ExponentPlus", "2e+1", 20, 20},
    {"ExponentWithoutDigits", "1e", std::nullopt, std::nullopt},
    {"ExponentAlone", "e5", std::nullopt, std::nullopt},
    {"BlanksAround", "  5  ", 5, 5},
    {"TabsAround", "\t5\t", 5, 5},
    {"BlankInside", "1 5", std::nullopt, std::nullopt},
    {"NoBreakSpace", "\u00a05", std::nullopt, std::nullopt},
    {"Plus", "+5", 5, 5},
    {"Minus", "-3", -3, -3},
    {"MinusZero", "-0", 0, 0},
    {"SignThenBlank", "- 5", std::nullopt, std::nullopt},
    {"TwoSigns", "+-5", std::nullopt, std::nullopt},
    {"TrailingSign", "5-", std::nullopt, std::nullopt},
    {"SignAlone", "-", std::nullopt, std::nullopt},
    {"TrailingPoint", "5.", 5, std::nullopt},
    {"TrailingComma", "5,", std::nullopt, 5},
    {"LeadingPoint", ".5", 0.5, std::nullopt},
    {"LeadingComma", ",5", std::nullopt, 0.5},
    {"SeparatorAlone", ".", std::nullopt, std::nullopt},
    {"TwoSeparators", "1.2.3", std::nullopt, std::nullopt},
    {"ArabicIndicThree", "\u0663", std::nullopt, std::nullopt},
    {"FullwidthFive", "\uff15", std::nullopt, std::nullopt},
    {"DevanagariFive", "\u096b", std::nullopt, std::nullopt},
    {"RightToLeftMarkBefore", "\u200f5", std::nullopt, std::nullopt},
    {"RightToLeftMarkAfter", "5\u200f", std::nullopt, std::nullopt},
    {"NulAfterDigit", std::string("5\0", 2), std::nullopt, std::nullopt},
    {"NulBetweenDigits", std::string{'1', '\0', '2'}, std::nullopt, std::nullopt},
    {"OneMegabyteOfDigits", Repeat('1', 1 << 20), std::nullopt, std::nullopt},
    {"OneMegabyteOfZeros", Repeat('0', 1 << 20), 0, 0},
    {"OneMegabyteOfBlanks", Repeat(' ', 1 << 20), std::nullopt, std::nullopt},
    {"FortyDigits", "1234567890123456789012345678901234567890", 1.2345678901234568e39,
     1.2345678901234568e39},
};

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

void ExpectParsed(const std::string& text, const NumberFormat& format,
                  const std::optional<double>& expected) {
  const std::optional<double> got = ParseNumber(text, format);
  // Presence is compared first, so a missing result stops here and *got below is read only when it
  // holds a value.
  ASSERT_EQ(got.has_value(), expected.has_value());
  if (expected) {
    // Accepts a difference of up to 4 units in the last place and counts -0 as equal to 0, so the
    // text "-0" passes whichever zero comes back.
    EXPECT_DOUBLE_EQ(*got, *expected);
  }
}

TEST_P(ParseNumberTest, CLocale) {
  ExpectParsed(GetParam().text, kC, GetParam().c);
}
TEST_P(ParseNumberTest, German) {
  ExpectParsed(GetParam().text, kGerman, GetParam().german);
}

std::string CaseName(const ::testing::TestParamInfo<ParseCase>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseNumberTest, ::testing::ValuesIn(kParseCases), CaseName);

TEST(ParseNumber, LocaleMinusSignAndAsciiMinusBothRead) {
  const NumberFormat swedish{",", "\u2212", "+"};
  EXPECT_EQ(ParseNumber("\u22123,5", swedish), -3.5);
  EXPECT_EQ(ParseNumber("-3,5", swedish), -3.5);
  // The locale's minus is accepted in the exponent too. This comparison has no tolerance, so the
  // result must be the very double that the literal 0.01 gives.
  EXPECT_EQ(ParseNumber("1e\u22122", swedish), 0.01);
}

// Two expected values are needed because the widths saturate at different points: 32767.5 rounds
// to 32768, which fits in 32 bits but becomes 32767 in 16.
struct RoundCase {
  double value;
  std::int16_t int16;
  std::int32_t int32;
};

constexpr std::int16_t kMax16 = std::numeric_limits<std::int16_t>::max();
constexpr std::int16_t kMin16 = std::numeric_limits<std::int16_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

class RoundTest : public ::testing::TestWithParam<RoundCase> {};

void PrintTo(const RoundCase& c, std::ostream* os) {
  *os << std::setprecision(12) << c.value;
}

// The value as a test name: "Minus2_5" for -2.5, "1e300", "inf", "nan".
std::string ValueName(const ::testing::TestParamInfo<RoundCase>& param) {
  std::ostringstream text;
  // With the default six digits, 2.5 and 2.5000000001 would both print as 2.5 and give two tests
  // the same name, which googletest rejects.
  text << std::setprecision(12) << param.param.value;
  std::string name;
  for (const char c : text.str()) {
    if (c == '-') {
      name += "Minus";
    } else if (c == '.') {
      name += '_';
    } else if (c != '+') {
      // Digits and letters are kept, but a plus sign is dropped because a test name can't hold it:
      // 1e300 prints as 1e+300 and becomes 1e300.
      name += c;
    }
  }
  return name;
}

TEST_P(RoundTest, HalfToEvenSaturating) {
  // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.5000000001 is past the tie
  // and gives 3. Values beyond the type stop at its limit, infinity included, and NaN gives 0.
  EXPECT_EQ(RoundToInt16(GetParam().value), GetParam().int16);
  EXPECT_EQ(RoundToInt32(GetParam().value), GetParam().int32);
}

// -32768.5 is a tie whose even neighbour, -32768, is still the 16-bit minimum. 2147483647.5 is a
// tie whose even neighbour, 2147483648, is one too large, so the 32-bit result stays at the
// maximum.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundTest,
    ::testing::Values(RoundCase{2.5, 2, 2}, RoundCase{3.5, 4, 4}, RoundCase{1.5, 2, 2},
                      RoundCase{0.5, 0, 0}, RoundCase{-0.5, 0, 0}, RoundCase{-2.5, -2, -2},
                      RoundCase{-3.5, -4, -4}, RoundCase{4.6, 5, 5}, RoundCase{4.4, 4, 4},
                      RoundCase{2.5000000001, 3, 3}, RoundCase{5.0, 5, 5},
                      RoundCase{32766.5, 32766, 32766}, RoundCase{32767.5, kMax16, 32768},
                      RoundCase{-32768.5, kMin16, -32768}, RoundCase{1e10, kMax16, kMax32},
                      RoundCase{-1e10, kMin16, kMin32}, RoundCase{2147483647.5, kMax16, kMax32},
                      RoundCase{1e300, kMax16, kMax32},
                      RoundCase{std::numeric_limits<double>::infinity(), kMax16, kMax32},
                      RoundCase{std::nan(""), 0, 0}),
    ValueName);

TEST(IntegerToText, DigitsOnlyWithMinusWhenNegative) {
  EXPECT_EQ(IntegerToText(0), "0");
  EXPECT_EQ(IntegerToText(7), "7");
  EXPECT_EQ(IntegerToText(-32768), "-32768");
  EXPECT_EQ(IntegerToText(kMax32), "2147483647");
  // The minimum has no positive counterpart in 32 bits, so a conversion that negates first would
  // overflow on it.
  EXPECT_EQ(IntegerToText(kMin32), "-2147483648");
}

// The window system's conversions follow its number format and read non-numeric text as 0.
TEST(WindowSystemNumbers, FollowTheNumberFormat) {
  MemoryWindowSystem ws;
  // Before SetNumberFormat the separator is a point, so this text is the tie 3.5 and goes to 4,
  // while the comma in the next one makes it non-numeric.
  EXPECT_EQ(ws.TextToInt16("3.5"), 4);
  EXPECT_EQ(ws.TextToInt16("3,5"), 0);
  ws.SetNumberFormat(kGerman);
  EXPECT_TRUE(ws.NumericTest("2,5"));
  // 2.5 is a tie as well and goes down to 2; truncation would pass here but fail the 4 above.
  EXPECT_EQ(ws.TextToInt16("2,5"), 2);
  EXPECT_EQ(ws.TextToInt32("1e9"), 1000000000);
  EXPECT_EQ(ws.TextToReal("abc"), 0.0);
}

// A lone digit, read without the parser, gives what the parser gives, in each number format; in
// one whose signs are digits, "5" and "7" are signs without a number.
TEST(WindowSystemNumbers, LoneDigitsReadAsTheParserReadsThem) {
  // In the last format 5 is the minus and 7 the plus, so a shortcut that takes any digit for a
  // number would be wrong for those two.
  for (const NumberFormat& format : {NumberFormat{}, kGerman, NumberFormat{".", "5", "7"}}) {
    MemoryWindowSystem ws;
    ws.SetNumberFormat(format);
    for (char digit = '0'; digit <= '9'; ++digit) {
      const std::string text(1, digit);
      const std::optional<double> number = ParseNumber(text, format);
      const double parsed = number.value_or(0.0);
      EXPECT_EQ(ws.NumericTest(text), number.has_value()) << text;
      EXPECT_EQ(ws.TextToReal(text), parsed) << text;
      EXPECT_EQ(ws.TextToInt16(text), RoundToInt16(parsed)) << text;
      EXPECT_EQ(ws.TextToInt32(text), RoundToInt32(parsed)) << text;
    }
  }
}

}  // namespace
}  // namespace quorvel
