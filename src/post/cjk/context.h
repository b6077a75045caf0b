// What the CJK rules ask about a character's neighbours.
#pragma once

#include <optional>

#include "core/text.h"
#include "post/result_editor.h"

namespace HWR::post {

enum Side { kLeft = -1, kRight = 1 };

constexpr bool IsBlankOrBreak(char16_t code) { return code == u' ' || code == u'\n'; }
constexpr bool IsNumeric(char16_t code) { return IsAsciiDigit(code) || code == u'/'; }
constexpr bool EndsOperand(char16_t code) { return IsAsciiDigit(code) || code == u')'; }
constexpr bool BeginsOperand(char16_t code) { return IsAsciiDigit(code) || code == u'('; }

constexpr bool isValidPhoneSymbol(char16_t code) {
  return IsAsciiDigit(code) || IsIn(code, u"()-./ ");
}
constexpr bool isValidActionLinkSymbol(char16_t code) {
  return isValidPhoneSymbol(code) || IsIn(code, u"+×÷");
}

// A line break, a blank, or ASCII punctuation other than "_" and "`".
constexpr bool IsAsciiBreak(char16_t code) {
  return code == u'\n' || (InRange(code, u' ', u'~') && !IsAsciiAlnum(code) && !IsIn(code, u"_`"));
}

// Those, and the signs and marks of other scripts that belong to no word.
constexpr bool IsWordBreak(char16_t code) {
  return IsAsciiBreak(code) ||
         IsIn(code,
              u"£×÷€…、"
              u"\u060C\u061B\u061F\u066A\u066B\u066C"                      // Arabic
              u"\u0901\u0902\u0903\u093C\u094D\u0964"                      // Devanagari
              u"\u0E2F\u0E3F\u0E46\u0E4C\u0E4D\u0E4E\u0E4F\u0E5A\u0E5B");  // Thai
}

// The place on that side of `i`, past one blank if there is one.
inline int PastBlank(const ResultEditor& best, int i, Side side) {
  return best[i + side] == u' ' ? i + 2 * side : i + side;
}

inline std::optional<int> HangulBeside(const ResultEditor& best, int i, Side side) {
  const int place = PastBlank(best, i, side);
  return IsHangulSyllable(best[place]) ? std::optional(place) : std::nullopt;
}

// The stretch of phone-number symbols around a place, which itself is not looked at.
struct PhoneStretch {
  int digits = 0;
  int start = 0;  // the places just outside
  int end = 0;
};

inline PhoneStretch GetValidPhoneSymbolCount(const ResultEditor& best, int i) {
  PhoneStretch stretch{.start = i - 1, .end = i + 1};
  for (; isValidPhoneSymbol(best[stretch.start]); --stretch.start) {
    stretch.digits += IsAsciiDigit(best[stretch.start]) ? 1 : 0;
  }
  for (; isValidPhoneSymbol(best[stretch.end]); ++stretch.end) {
    stretch.digits += IsAsciiDigit(best[stretch.end]) ? 1 : 0;
  }
  return stretch;
}

// The nearest character that is of full size, to compare a quotation mark with.
inline std::optional<int> getCompareIndexforQuotationAndEleven(const ResultEditor& best, int i) {
  const auto isFullSize = [&](int place) {
    return best.Has(place) && !IsIn(best[place], u" \"\n…、\u066B\u066C\u060C~;=',-.");
  };
  for (const Side side : {kLeft, kRight}) {
    if (isFullSize(i + side)) return i + side;
  }
  for (const Side side : {kLeft, kRight}) {
    if (isFullSize(i + 2 * side) && IsIn(best[i + side], u"-. ")) return i + 2 * side;
  }
  return std::nullopt;
}

}  // namespace HWR::post
