// SPDX-License-Identifier: MIT
// Number reading: any text in the C or German format. Nothing crashes, and whatever reads as a
// number converts consistently through every conversion the window system offers.
//
// Input: the first byte picks the format (lowest bit: 0 C, 1 German), the rest is the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "support/memory_window_system.h"
#include "window/numeric.h"

namespace quorvel::fuzz {
namespace {

bool StartsNumber(std::string_view text, const NumberFormat& format) {
  if (text.empty()) return false;
  return (text.front() >= '0' && text.front() <= '9') || text.starts_with(format.decimalPoint);
}

// The rounded integer is the nearest one (ties to even) or, out of range, the limit on the
// value's side.
template <typename Int>
void CheckRounded(double value, Int rounded) {
  constexpr double kMin = std::numeric_limits<Int>::min();
  constexpr double kMax = std::numeric_limits<Int>::max();
  if (value <= kMin) {
    FuzzCheck(rounded == std::numeric_limits<Int>::min(), "low values saturate");
    return;
  }
  if (value >= kMax) {
    FuzzCheck(rounded == std::numeric_limits<Int>::max(), "high values saturate");
    return;
  }
  const auto r = static_cast<double>(rounded);
  const double distance = std::fabs(r - value);
  FuzzCheck(distance <= 0.5, "rounding goes to a nearest integer");
  if (distance == 0.5) FuzzCheck(std::fmod(r, 2.0) == 0.0, "a tie rounds to even");
}

void CheckText(std::string_view text, const NumberFormat& format) {
  MemoryWindowSystem ws;
  ws.SetNumberFormat(format);
  const std::optional<double> parsed = ParseNumber(text, format);
  const bool numeric = ws.NumericTest(text);
  FuzzCheck(numeric == parsed.has_value(), "NumericTest agrees with ParseNumber");

  const double real = ws.TextToReal(text);
  const std::int16_t i16 = ws.TextToInt16(text);
  const std::int32_t i32 = ws.TextToInt32(text);
  if (!numeric) {
    FuzzCheck(real == 0.0 && i16 == 0 && i32 == 0, "a text that is not numeric converts to 0");
    return;
  }
  FuzzCheck(std::isfinite(real), "a numeric value is finite");
  FuzzCheck(real == *parsed, "TextToReal is the parsed value");
  FuzzCheck(i16 == RoundToInt16(real), "TextToInt16 rounds TextToReal");
  FuzzCheck(i32 == RoundToInt32(real), "TextToInt32 rounds TextToReal");
  CheckRounded(real, i16);
  CheckRounded(real, i32);
  FuzzCheck(static_cast<std::int32_t>(i16) == RoundToInt32(static_cast<double>(i16)),
            "a 16-bit result is its own rounding");

  // Blanks around a number change nothing.
  const std::string padded = " \t" + std::string(text) + "\t ";
  FuzzCheck(ParseNumber(padded, format) == parsed, "blanks around a number are ignored");

  // The decimal text of the rounded value reads back as that value.
  const std::optional<double> back = ParseNumber(IntegerToText(i32), format);
  FuzzCheck(back.has_value() && *back == static_cast<double>(i32), "IntegerToText reads back");

  // A minus sign in front of an unsigned number negates it.
  if (StartsNumber(text, format)) {
    const std::optional<double> negated = ParseNumber(format.minusSign + std::string(text), format);
    FuzzCheck(negated.has_value() && *negated == -real, "a leading minus negates");
  }
}

}  // namespace
}  // namespace quorvel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel::fuzz;
  if (size == 0) return 0;
  const bool german = (data[0] & 1) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckText(text, german ? GermanFormat() : CFormat());

  // Without either separator in the text, both formats read it alike.
  if (text.find_first_of(".,") == std::string_view::npos) {
    FuzzCheck(quorvel::ParseNumber(text, CFormat()) == quorvel::ParseNumber(text, GermanFormat()),
              "text without separators reads alike in both formats");
  }
  return 0;
}
