// The analyzer's vocabulary: spans of a text, entity kinds and locale-free character tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace HCA {

// One character is one UTF-16 code unit; a surrogate pair is two characters of no class.
using Text = std::u16string_view;

struct Span {
  std::size_t start = 0;
  std::size_t length = 0;

  std::size_t End() const { return start + length; }
  bool Contains(Span other) const { return start <= other.start && other.End() <= End(); }
  bool operator==(const Span&) const = default;
};

using SpanList = std::vector<Span>;

enum class HCAField { kUrl, kEmail, kPhone, kMath };

// Looks like "C", and so like "(". The Latin "C" is matched as a bracket but never corrected.
inline constexpr char16_t kCyrillicEs = u'\u0421';

// 0 outside the text, on either side: an index below 0 wraps to one past the end.
constexpr char16_t At(Text text, std::size_t index) {
  return index < text.size() ? text[index] : u'\0';
}

constexpr Text Slice(Text text, Span span) { return text.substr(span.start, span.length); }

// The characters from `first` up to, not including, `last`; empty unless first < last.
constexpr Text Between(Text text, std::size_t first, std::size_t last) {
  return first < last ? text.substr(first, last - first) : Text();
}

constexpr bool IsOneOf(char16_t c, Text set) { return set.find(c) != Text::npos; }
constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr bool IsUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
constexpr bool IsLower(char16_t c) { return c >= u'a' && c <= u'z'; }
constexpr bool IsLetter(char16_t c) { return IsUpper(c) || IsLower(c); }
constexpr bool IsBlankOrLineFeed(char16_t c) { return c == u' ' || c == u'\n'; }
constexpr bool IsParenthesis(char16_t c) { return c == u'(' || c == u')'; }
constexpr bool LooksLikeOpeningBracket(char16_t c) {
  return c == u'c' || c == u'<' || c == kCyrillicEs;
}

// A letter that may be a misread digit, bracket or plus sign.
constexpr bool IsLookAlikeLetter(char16_t c) { return IsOneOf(c, u"OocTtl") || c == kCyrillicEs; }

template <typename Char>
constexpr Char ToLower(Char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

// The English ending of an ordinal number whose last character is given.
constexpr Text OrdinalSuffix(char16_t last) {
  return last == u'1' ? u"st" : last == u'2' ? u"nd" : last == u'3' ? u"rd" : u"th";
}

// Byte for byte, without decoding.
std::u16string convertToU16string(const char* bytes);

namespace HCAUtils {

template <typename String>
void ascii_tolower(String& text) {
  for (auto& c : text) c = ToLower(c);
}

// Whether the sequence begins at `position`, or ends right before it. Both ignore ASCII case.
bool containSequenceForward(Text text, Text sequence, std::size_t position);
bool containSequenceBackward(Text text, Text sequence, std::size_t position);

// Replaces the span's characters; the rest of the text moves by the difference in length.
void updateString(std::u16string& text, Span span, Text replacement);

// The text as updateString leaves it after a series of replacements, each starting at or before
// the one before it, made in one pass: what follows the last span replaced is kept reversed, so
// that the next replacement, which lands in front of it, moves nothing. A span that reaches into
// what has been written takes its first characters away, as a replacement in place would.
class BackToFrontCopy {
 public:
  explicit BackToFrontCopy(Text text) : text_(text), written_(text.size()) {}

  void Replace(Span span, Text replacement);
  std::u16string Take() &&;

 private:
  Text text_;
  std::size_t written_;      // where, in the text, the characters already written begin
  std::u16string reversed_;  // those characters, the last first
};

}  // namespace HCAUtils
}  // namespace HCA
