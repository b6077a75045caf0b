// The measures of strokes and of a line that the structural rules decide by.
#pragma once

#include <cstdint>

#include "core/stroke_info.h"

namespace HWR {

// One stroke. A default record, all zeros, stands in for a stroke that a character does not have.
struct stStruPostGlobalHcr {
  int32_t left = 0;
  int32_t right = 0;
  int32_t top = 0;
  int32_t bottom = 0;
  int32_t endX = 0;
  int32_t endY = 0;
  int32_t startX = 0;
  int32_t startY = 0;
  int32_t firstPoint = 0;  // pair index in the processed line
  int32_t pointNum = 0;    // without the end mark
  bool mark = false;       // found to be an accent; this carries over from path to path

  static constexpr stStruPostGlobalHcr Of(const stStrokeInfoHcr& stroke) {
    return {.left = stroke.box.MinX,
            .right = stroke.box.MaxX,
            .top = stroke.box.MinY,
            .bottom = stroke.box.MaxY,
            .endX = stroke.lastX,
            .endY = stroke.lastY,
            .startX = stroke.firstX,
            .startY = stroke.firstY,
            .firstPoint = stroke.start,
            .pointNum = stroke.pointNum};
  }

  // Between the edges.
  constexpr int32_t Width() const { return right - left; }
  constexpr int32_t Height() const { return bottom - top; }
  constexpr RectHcr Box() const { return {left, right, top, bottom}; }
};

namespace cjk {

// Below any ink: the top of a band that nothing has been added to.
inline constexpr int32_t kUnsetTop = 16384;

}  // namespace cjk

// The band that all strokes of the line fill.
struct stWordHgtHcr {
  int32_t top = cjk::kUnsetTop;
  int32_t bottom = 0;

  constexpr int32_t Height() const { return bottom - top; }
};

// The band of the small letters that have neither ascender nor descender, or of a tall capital.
struct stBseLineHcr {
  static constexpr int32_t kSetByLatinCapital = -1;
  static constexpr int32_t kSetByOtherCapital = -2;

  int32_t top = cjk::kUnsetTop;
  int32_t bottom = 0;
  int32_t height =
      0;  // the mean of those small letters, one of the two values above, or 0: not set
};

}  // namespace HWR
