#include "hca/text.h"

#include <algorithm>

namespace HCA {

std::u16string convertToU16string(const char* bytes) {
  std::u16string wide;
  for (const char byte : std::string_view(bytes)) wide += static_cast<unsigned char>(byte);
  return wide;
}

namespace HCAUtils {

bool containSequenceForward(Text text, Text sequence, std::size_t position) {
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

}  // namespace HCAUtils
}  // namespace HCA
