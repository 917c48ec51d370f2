// SPDX-License-Identifier: MIT
// Locale-aware reading of numbers typed into the program, without Qt.
//
// A numeric text is: optional blanks (space or tab), an optional sign, decimal digits with at most
// one decimal separator and at least one digit ("5", "5.", ".5"), an optional exponent (e or E,
// optional sign, digits), optional blanks. Only ASCII digits count. Everything else is rejected:
// empty text, a lone blank, group separators ("1,5" in the C locale), hex, nan, inf and values
// whose magnitude overflows a double. A value too small for a double reads as zero.
// The separators and signs come from the user's locale through NumberFormat.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

struct NumberFormat {
  std::string decimalPoint = ".";
  std::string minusSign = "-";
  std::string plusSign = "+";
};

// The value of a numeric text, or nothing when the text is not numeric.
std::optional<double> ParseNumber(std::string_view text, const NumberFormat& format);

// Round half to even (2.5 -> 2, 3.5 -> 4), saturating at the type's limits.
std::int16_t RoundToInt16(double value);
std::int32_t RoundToInt32(double value);

// Decimal digits of the value, a minus sign only when negative, no blanks.
std::string IntegerToText(std::int32_t value);

}  // namespace quorvel
