// SPDX-License-Identifier: MIT
// Locale-aware reading of numbers typed into the program, without a platform header.
//
// A numeric text is: optional blanks (space or tab), an optional sign, decimal digits with at most
// one decimal separator and at least one digit ("5", "5.", ".5"), an optional exponent (e or E,
// optional sign, digits), optional blanks. Only ASCII digits count. Everything else is rejected:
// empty text, a lone blank, group separators ("1,5" in the C locale), hex, nan, inf and values
// whose magnitude overflows a double. A value too small for a double reads as zero.
// The separators and signs come from the user's locale through NumberFormat; NumberReader holds the
// format a window reads its texts in, as a front end found it in the user's locale.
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

// The one character (a UTF-8 sequence) at position 1.., or the empty text past the end.
std::string_view CharacterAt(std::string_view text, int position);

// Texts read as numbers in one number format (the C locale's until SetNumberFormat).
class NumberReader {
 public:
  // A lone digit, which is what the cells hold, reads as itself without the parser, unless the
  // number format's separator or signs hold a digit (then the parser decides).
  bool NumericTest(std::string_view text) const {
    return IsLoneDigit(text) || ParseNumber(text, format_).has_value();
  }
  // For a numeric text its value; 0 for any other text.
  double TextToReal(std::string_view text) const {
    if (IsLoneDigit(text)) return text[0] - '0';
    return ParseNumber(text, format_).value_or(0.0);
  }
  // Rounded half to even, saturating; 0 for a text that is not numeric.
  std::int16_t TextToInt16(std::string_view text) const {
    if (IsLoneDigit(text)) return static_cast<std::int16_t>(text[0] - '0');
    return RoundToInt16(TextToReal(text));
  }
  std::int32_t TextToInt32(std::string_view text) const {
    if (IsLoneDigit(text)) return text[0] - '0';
    return RoundToInt32(TextToReal(text));
  }

  void SetNumberFormat(NumberFormat format);

 private:
  // A text of one digit 0..9 whose value the number format cannot change.
  bool IsLoneDigit(std::string_view text) const {
    return text.size() == 1 && text[0] >= '0' && text[0] <= '9' && loneDigitsPlain_;
  }

  NumberFormat format_;
  bool loneDigitsPlain_ = true;  // no digit in format_'s separator or signs
};

}  // namespace quorvel
