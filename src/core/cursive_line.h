// The geometry of a European line and the records of its strokes.
#pragma once

#include <cstdint>

#include "core/rect.h"

namespace HWR {

struct stBaselineHcr {
  // The box of the ink. Once it is moved to the origin, bottom and right are its height and width.
  int32_t bottom = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t left = 0;
  // The core zone, which small letters fill.
  int32_t upperLine = 0;
  int32_t baseLine = 0;

  constexpr int32_t CoreHeight() const { return baseLine - upperLine; }
  constexpr int32_t CoreMiddle() const { return (baseLine + upperLine) / 2; }
};

// Bits of stCursiveStrokeHcr::strokeType.
inline constexpr uint16_t kStrokeWrittenBack = 0x0001;  // after a stroke that reaches further right
inline constexpr uint16_t kStrokeDelayedMark = 0x0002;  // a small mark that was written back
inline constexpr uint16_t kStrokeHighMark = 0x0004;     // a small mark above the middle, in order
inline constexpr uint16_t kStrokeThinMark = 0x0008;     // small, over three times as high as wide
inline constexpr uint16_t kStrokeNarrowBody = 0x0010;
inline constexpr uint16_t kStrokeWideBody = 0x0020;
inline constexpr uint16_t kStrokeTiny = 0x0040;
inline constexpr uint16_t kStrokeFullStop = 0x0200;
inline constexpr uint16_t kStrokeComma = 0x0400;
inline constexpr uint16_t kStrokeDash = 0x0800;
inline constexpr uint16_t kStrokeApostrophe = 0x1000;
inline constexpr uint16_t kStrokeHeadline = 0x2000;  // Devanagari; never combined with another
inline constexpr uint16_t kStrokePunctuation =
    kStrokeFullStop | kStrokeComma | kStrokeDash | kStrokeApostrophe;

// One stroke of a line, or one piece cut from a stroke.
struct stCursiveStrokeHcr {
  int32_t left = 0;
  int32_t right = 0;
  int32_t top = 0;
  int32_t bottom = 0;
  int32_t pointNum = 0;    // without the end mark
  int32_t strokeIdx = 0;   // its place in the current stroke order
  int32_t firstPoint = 0;  // pair index in the line
  uint16_t strokeType = 0;
  int32_t srcStrokeIdx = 0;  // the written stroke that it comes from
  int32_t piecePos = 0;      // where it starts in that stroke, in 1/1024 of its points

  constexpr int32_t Width() const { return right - left; }
  constexpr int32_t Height() const { return bottom - top; }
  constexpr RectHcr Box() const { return {left, right, top, bottom}; }
};

}  // namespace HWR
