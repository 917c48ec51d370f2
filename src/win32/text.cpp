// SPDX-License-Identifier: MIT
#include "win32/text.h"

#include <cstddef>
#include <cstdint>

namespace quorvel {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

constexpr bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The number of bytes of the sequence a lead byte opens, or 0 for a byte that opens none.
constexpr int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;  // a continuation byte, an overlong lead (C0, C1) or a lead past U+10FFFF (F5..FF)
}

// The allowed range of the byte after a lead: it rules out overlong forms (E0, F0), encoded
// surrogates (ED) and values above U+10FFFF (F4) at the second byte already, so that the
// maximal subpart of a bad sequence is the lead alone.
constexpr bool SecondByteFits(unsigned char lead, unsigned char second) {
  switch (lead) {
    case 0xE0:
      return second >= 0xA0 && second <= 0xBF;
    case 0xED:
      return second >= 0x80 && second <= 0x9F;
    case 0xF0:
      return second >= 0x90 && second <= 0xBF;
    case 0xF4:
      return second >= 0x80 && second <= 0x8F;
    default:
      return IsContinuation(second);
  }
}

static_assert(SequenceLength(0x41) == 1 && SequenceLength(0xC1) == 0 && SequenceLength(0xC2) == 2);
static_assert(SequenceLength(0xF4) == 4 && SequenceLength(0xF5) == 0 && SequenceLength(0x80) == 0);
static_assert(!SecondByteFits(0xE0, 0x80) && !SecondByteFits(0xED, 0xA0));

// Decodes the character at text[pos] and advances pos past it, or past the maximal subpart of
// an invalid sequence, which decodes as U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const int length = SequenceLength(lead);
  ++pos;
  if (length == 1) return lead;
  if (length == 0) return kReplacement;
  char32_t value = lead & (0xFFu >> (length + 1));
  for (int i = 1; i < length; ++i) {
    if (pos >= text.size()) return kReplacement;
    const auto next = static_cast<unsigned char>(text[pos]);
    if (i == 1 ? !SecondByteFits(lead, next) : !IsContinuation(next)) return kReplacement;
    value = (value << 6) | (next & 0x3Fu);
    ++pos;
  }
  return value;
}

void AppendUtf16(std::wstring& out, char32_t value) {
  if (value < 0x10000) {
    out.push_back(static_cast<wchar_t>(value));
    return;
  }
  const char32_t offset = value - 0x10000;
  out.push_back(static_cast<wchar_t>(0xD800 + (offset >> 10)));
  out.push_back(static_cast<wchar_t>(0xDC00 + (offset & 0x3FF)));
}

void AppendUtf8(std::string& out, char32_t value) {
  if (value < 0x80) {
    out.push_back(static_cast<char>(value));
  } else if (value < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (value >> 6)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  } else if (value < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (value >> 12)));
    out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (value >> 18)));
    out.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  }
}

constexpr bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
  std::wstring out;
  out.reserve(utf8.size());  // never more UTF-16 units than UTF-8 bytes
  for (std::size_t pos = 0; pos < utf8.size();) AppendUtf16(out, DecodeUtf8(utf8, pos));
  return out;
}

std::string Narrow(std::wstring_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 3);  // never more than 3 bytes per UTF-16 unit
  for (std::size_t pos = 0; pos < utf16.size(); ++pos) {
    const auto unit = static_cast<char32_t>(static_cast<std::uint16_t>(utf16[pos]));
    if (IsHighSurrogate(unit) && pos + 1 < utf16.size()) {
      const auto next = static_cast<char32_t>(static_cast<std::uint16_t>(utf16[pos + 1]));
      if (IsLowSurrogate(next)) {
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        ++pos;
        continue;
      }
    }
    AppendUtf8(out, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacement : unit);
  }
  return out;
}

}  // namespace quorvel
