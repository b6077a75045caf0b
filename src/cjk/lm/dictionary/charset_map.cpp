// The 8-bit character set in which a dictionary may store its words.
#include "cjk/lm/dictionary/dict_lib.h"
#include "core/text.h"

namespace HWR {
namespace {

struct CodeRange {
  char16_t first;
  char16_t last;
};

// Their byte is their distance from the first.
constexpr CodeRange kCyrillic[] = {
    {0x0401, 0x040C}, {0x040E, 0x044F}, {0x0451, 0x045C}, {0x045E, 0x045F}, {0x0490, 0x0493},
    {0x0496, 0x0497}, {0x049A, 0x049B}, {0x04A2, 0x04A3}, {0x04AE, 0x04B3}, {0x04B6, 0x04B7},
    {0x04BA, 0x04BB}, {0x04D8, 0x04D9}, {0x04E2, 0x04E3}, {0x04E8, 0x04E9}, {0x04EE, 0x04EF},
};

// They take the bytes in turn, but leave out those from 'A' to 'z'.
constexpr CodeRange kLatin[] = {
    {0x00A1, 0x00A1}, {0x00BF, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x0113}, {0x0116, 0x011B},
    {0x011E, 0x0123}, {0x0126, 0x012B}, {0x012E, 0x0131}, {0x0136, 0x0137}, {0x0139, 0x013E},
    {0x0141, 0x0148}, {0x014A, 0x014D}, {0x0150, 0x015B}, {0x015E, 0x0161}, {0x0164, 0x0165},
    {0x0168, 0x016B}, {0x016E, 0x017E}, {0x018F, 0x018F}, {0x0218, 0x021B}, {0x0259, 0x0259},
    {0x0294, 0x0294}, {0x1EBC, 0x1EBD}, {0x1EF8, 0x1EF9},
};

std::optional<int> PlaceIn(std::span<const CodeRange> ranges, char16_t code) {
  int place = 0;
  for (const auto [first, last] : ranges) {
    if (InRange(code, first, last)) return place + code - first;
    place += last - first + 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<uint8_t> DictLib::CharSetMapW(char16_t code) {
  if (IsAsciiLetter(code)) return static_cast<uint8_t>(code);
  if (PlaceIn(kCyrillic, code)) return static_cast<uint8_t>(code - kCyrillic[0].first);
  const auto place = PlaceIn(kLatin, code);
  if (!place) return std::nullopt;
  return static_cast<uint8_t>(*place < 'A' ? *place : *place + ('z' - 'A' + 1));
}

}  // namespace HWR
