// A drawn picture (star, heart, circle with dot, smiley) that a symbol finder took out of a line.
#pragma once

#include <cstdint>

#include "core/rect.h"

namespace HWR {

inline constexpr int kMaxSymbols = 16;  // in one request
inline constexpr int kMaxLines = 32;

struct tagTSFinderSymInfo {
  RectHcr box;        // in ink coordinates; the European road rescales it with its line
  char16_t code = 0;  // a private code, U+F892 to U+F895
  // Consecutive strokes of the line; the European driver renumbers them for the whole request.
  int32_t startStroke = 0;
  int32_t strokeNum = 0;
  uint16_t lineIndex = kMaxLines;  // until the line is known

  // Only the European road uses these.
  uint16_t decodedLine = 0;  // the number of lines decoded before the symbol's
  bool wholeLine = false;    // its line holds nothing but symbols
  int32_t pairOffset = -1;   // for such a line, the pairs decoded before it
};

}  // namespace HWR
