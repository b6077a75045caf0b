/*
 * Widens bytes to characters, compares sequences at a position and splices replacements into text.
 * The backward comparison is the forward one begun a sequence's length earlier. BackToFrontCopy
 * builds its result from the end, so Take comes last and reverses everything once.
 */
#include "hca/text.h"

#include <algorithm>
#include <utility>

namespace HCA {

std::u16string convertToU16string(const char* bytes) {
  std::u16string wide;
  // Without the cast, a byte above 127 would be sign-extended where char is signed: 0xE9 would
  // become 0xFFE9.
  for (const char byte : std::string_view(bytes)) wide += static_cast<unsigned char>(byte);
  return wide;
}

namespace HCAUtils {
namespace {

void AppendReversed(std::u16string& to, Text from) { to.append(from.rbegin(), from.rend()); }

}  // namespace

bool containSequenceForward(Text text, Text sequence, std::size_t position) {
  // substr throws past the end; nearer the end it yields a shorter piece, which compares unequal.
  return position <= text.size() &&
         std::ranges::equal(text.substr(position, sequence.size()), sequence,
                            [](char16_t a, char16_t b) { return ToLower(a) == ToLower(b); });
}

bool containSequenceBackward(Text text, Text sequence, std::size_t position) {
  return position >= sequence.size() &&
         containSequenceForward(text, sequence, position - sequence.size());
}

void updateString(std::u16string& text, Span span, Text replacement) {
  text.replace(span.start, span.length, replacement);
}

void BackToFrontCopy::Replace(Span span, Text replacement) {
  if (span.End() <= written_) {
    AppendReversed(reversed_, Between(text_, span.End(), written_));
  } else {
    // The characters in place there are the first ones written.
    reversed_.resize(reversed_.size() - std::min(span.End() - written_, reversed_.size()));
  }
  AppendReversed(reversed_, replacement);
  written_ = span.start;
}

std::u16string BackToFrontCopy::Take() && {
  AppendReversed(reversed_, text_.substr(0, written_));
  std::ranges::reverse(reversed_);
  return std::move(reversed_);
}

}  // namespace HCAUtils
}  // namespace HCA
