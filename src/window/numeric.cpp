// SPDX-License-Identifier: MIT
#include "numeric.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <system_error>
#include <utility>

namespace quorvel {
namespace {

// Reads numbers written with a locale's separator and signs, rounds them to integers and writes
// integers back as text. ParseNumber eats the text from the front while rebuilding it in C form,
// and accepts it only when nothing is left over. Both integer widths share one rounding template,
// which saturates rather than overflows. SetNumberFormat also derives the flag by which
// NumberReader's inline methods let a lone digit bypass ParseNumber.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// On failure the text stays untouched, so callers can try one token after another with ||. An
// empty token has to fail: it is a prefix of any text, and an empty minusSign would make every
// number negative.
bool Consume(std::string_view& text, std::string_view token) {
  if (token.empty() || !text.starts_with(token)) return false;
  text.remove_prefix(token.size());
  return true;
}

// Works from the floor, so negative halves round correctly too: -2.5 has floor -3 and diff 0.5,
// and as -3 is odd the result is -2.
double RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double diff = value - floor;
  if (diff < 0.5) return floor;
  if (diff > 0.5) return floor + 1.0;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

template <typename Int>
Int RoundTo(double value) {
  const double r = RoundHalfEven(value);
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(r)) return 0;
  // The limits are checked before the cast because converting an out-of-range double is undefined;
  // for 16 bits, 40000.0 gives 32767.
  if (r <= static_cast<double>(std::numeric_limits<Int>::min()))
    return std::numeric_limits<Int>::min();
  if (r >= static_cast<double>(std::numeric_limits<Int>::max()))
    return std::numeric_limits<Int>::max();
  return static_cast<Int>(r);
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text, const NumberFormat& format) {
  // A lone digit 1..9, what a cell holds most of the time, is its own value; only a locale whose
  // sign or decimal point is that very text needs the full reading below.
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '9' && format.minusSign != text &&
      format.plusSign != text && format.decimalPoint != text) {
    return text[0] - '0';
  }
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);

  // Rebuild the number in the C form that from_chars reads.
  std::string plain;
  plain.reserve(text.size() < 64 ? text.size() + 1 : 64);
  if (Consume(text, format.minusSign) || Consume(text, "-")) {
    plain += '-';
  } else if (!Consume(text, format.plusSign)) {
    Consume(text, "+");
  }

  // Digits on both sides of the point count together, so "5." and ".5" pass while "." alone is
  // rejected.
  std::size_t digits = 0;
  bool seenPoint = false;
  std::string mantissa;
  while (!text.empty()) {
    if (IsDigit(text.front())) {
      mantissa += text.front();
      text.remove_prefix(1);
      ++digits;
    } else if (!seenPoint && Consume(text, format.decimalPoint)) {
      seenPoint = true;
      mantissa += '.';
    } else {
      // A second decimal point or a foreign character stays in the text, and the check for
      // leftovers after the exponent rejects it.
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  plain += mantissa;

  if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
    text.remove_prefix(1);
    long long exponent = 0;
    bool negative = false;
    if (Consume(text, format.minusSign) || Consume(text, "-")) {
      negative = true;
    } else if (!Consume(text, format.plusSign)) {
      Consume(text, "+");
    }
    std::size_t expDigits = 0;
    while (!text.empty() && IsDigit(text.front())) {
      // Once the exponent has reached 1,000,000,000 further digits are consumed but not added, so
      // a long run of them cannot overflow.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text.front() - '0');
      text.remove_prefix(1);
      ++expDigits;
    }
    if (expDigits == 0) return std::nullopt;
    if (negative) exponent = -exponent;
    plain += 'e';
    plain += std::to_string(exponent);
  }
  if (!text.empty()) return std::nullopt;

  // fast_float reads as from_chars does, except out of range: a value too large for a double
  // comes back infinite (not a number we accept), one too small as a signed zero.
  double value = 0.0;
  const auto [end, ec] = fast_float::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (end != plain.data() + plain.size()) return std::nullopt;
  if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::int16_t RoundToInt16(double value) {
  return RoundTo<std::int16_t>(value);
}
std::int32_t RoundToInt32(double value) {
  return RoundTo<std::int32_t>(value);
}

std::string IntegerToText(std::int32_t value) {
  // The longest value, -2147483648, takes 11 characters, so the conversion always fits.
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Steps by the length each lead byte announces: in "é5" position 1 is two bytes and position 2 is
// "5". A position below 1 matches nothing and gives the empty text. The result points into the
// caller's text and must not outlive it.
std::string_view CharacterAt(std::string_view text, int position) {
  std::size_t at = 0;
  for (int p = 1; at < text.size(); ++p) {
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    // A sequence cut off at the end of the text yields just the bytes that are there.
    length = std::min(length, text.size() - at);
    if (p == position) return text.substr(at, length);
    at += length;
  }
  return {};
}

void NumberReader::SetNumberFormat(NumberFormat format) {
  format_ = std::move(format);
  // Starts true and is cleared by a digit in any of the three parts; the loop reads format_, so
  // the new format must be in place first.
  loneDigitsPlain_ = true;
  for (const std::string* part : {&format_.decimalPoint, &format_.minusSign, &format_.plusSign}) {
    for (const char c : *part) loneDigitsPlain_ = loneDigitsPlain_ && (c < '0' || c > '9');
  }
}

}  // namespace quorvel
