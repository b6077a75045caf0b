/*
 * Converts between UTF-8 and UTF-16, one code point at a time and without shared state. The two
 * directions treat bad input differently: decoding gives up at the first malformed sequence, while
 * encoding carries on and writes a replacement for a lone surrogate.
 */
#include "ink/utf8.h"

#include <bit>
#include <cstddef>

namespace orla::tools {
namespace {

constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kLastCode = 0x10FFFF;
constexpr char32_t kReplacement = 0xFFFD;

// By the number of bytes that follow the first.
constexpr char32_t kSmallestCode[] = {0, 0x80, 0x800, kFirstPaired};
constexpr char32_t kLeadBits[] = {0, 0xC0, 0xE0, 0xF0};

bool IsIn(char32_t surrogates, char32_t code) { return (code & ~0x3FFu) == surrogates; }
bool IsSurrogate(char32_t code) { return IsIn(kHighSurrogate, code) || IsIn(kLowSurrogate, code); }

}  // namespace

std::optional<std::u16string> DecodeUtf8(std::string_view text) {
  std::u16string decoded;
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    const int ones = std::countl_one(lead);
    // A single leading 1 marks a continuation byte, which cannot begin a character, and more than
    // four would index past the table below.
    if (ones == 1 || ones > 4) return std::nullopt;

    const int following = ones == 0 ? 0 : ones - 1;
    char32_t code = lead & (0x7F >> ones);
    for (int i = 0; i < following; ++i, ++at) {
      if (at == text.size() || (text[at] & 0xC0) != 0x80) return std::nullopt;
      code = code << 6 | (text[at] & 0x3F);
    }
    // Overlong forms end here, such as C0 80, whose two bytes give 0 where at least 0x80 is
    // needed.
    if (code < kSmallestCode[following] || code > kLastCode || IsSurrogate(code)) {
      return std::nullopt;
    }
    if (code >= kFirstPaired) {
      decoded += static_cast<char16_t>(kHighSurrogate + ((code - kFirstPaired) >> 10));
      // U+1F600 becomes 0xD83D and 0xDE00. Nothing is subtracted here, since the low ten bits of
      // 0x10000 are zero.
      code = kLowSurrogate + (code & 0x3FF);
    }
    decoded += static_cast<char16_t>(code);
  }
  return decoded;
}

std::string EncodeUtf8(std::u16string_view text) {
  std::string encoded;
  for (size_t at = 0; at < text.size();) {
    char32_t code = text[at++];
    if (IsIn(kHighSurrogate, code) && at < text.size() && IsIn(kLowSurrogate, text[at])) {
      code = kFirstPaired + ((code & 0x3FF) << 10 | (text[at++] & 0x3FF));
    } else if (IsSurrogate(code)) {
      code = kReplacement;
    }
    // The search ends at 0 at the latest, as no code is below the first entry. U+20AC stops at 2
    // and becomes E2 82 AC.
    int following = 3;
    while (code < kSmallestCode[following]) --following;
    encoded += static_cast<char>(kLeadBits[following] | code >> 6 * following);
    while (following-- > 0) encoded += static_cast<char>(0x80 | (code >> 6 * following & 0x3F));
  }
  return encoded;
}

}  // namespace orla::tools
