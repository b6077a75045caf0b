// What the candidate rules measure on the ink of a character, in write-area coordinates.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/byte_ink.h"
#include "scr/work_buffer.h"

namespace HWR {
namespace SCRPostproc {

// A box without points has a negative width and height.
struct REC {
  int16_t left = 10000;
  int16_t top = 10000;
  int16_t right = 0;
  int16_t bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

}  // namespace SCRPostproc

namespace scr {

enum class WritePosition { kHigh = 1, kLow = 2, kMiddle = 3 };

// An ink with at least one point, measured once. It views the pairs that it was made from.
struct AreaInk {
  // Nothing when there is no point, or too few pairs for a closed stroke.
  static std::optional<AreaInk> Measure(ByteInkView pairs);

  ByteInkView pairs;                 // with their marks
  std::vector<ByteInkView> strokes;  // the closed ones, without marks; some may be empty
  SCRPostproc::REC box;
  BytePoint first{};
  BytePoint last{};

  int Width() const { return box.Width(); }
  int Height() const { return box.Height(); }
  int StrokeCount() const { return static_cast<int>(strokes.size()); }
  // From the first point to the last.
  int TravelX() const { return last.x - first.x; }
  int TravelY() const { return last.y - first.y; }

  bool HasDrawnStrokes(int count) const;  // exactly so many, and none of them empty
  bool IsTwoTaps() const { return StrokeCount() == 2 && pairs.size() == 5; }
  // Ends far to the side of its start and at about the same height, like the space gesture.
  bool EndsLevelAndApart() const;
  // The first of the lowest points among so many pairs.
  BytePoint LowestPoint(size_t maxPairs = SIZE_MAX) const;
  std::optional<SCRPostproc::REC> FirstDotStroke(int size) const;
};

constexpr bool IsPoint(BytePoint pair) { return pair.x <= kMaxByteCoordinate; }

}  // namespace scr

namespace SCRPostproc {

// The box of an ink or of one stroke.
REC GetInkAreaRect(ByteInkView pairs);
REC GetStrokeRect(const scr::AreaInk& ink, int stroke);
int GetStrokeNum(ByteInkView pairs);
// The longest way from a stroke's start to its end along either axis: a closed loop is short.
int GetMaxStrokeLen(const scr::AreaInk& ink);
bool IsDotStroke(const scr::AreaInk& ink, int size);
scr::WritePosition SymbolWritePosition(const scr::AreaInk& ink, const scr::WorkBuffer& params);
// Whether the top and the bottom quarter hold clearly unequal amounts of ink, as in '7' and '6'.
bool IsNotEqualYWay(const scr::AreaInk& ink);

}  // namespace SCRPostproc
}  // namespace HWR
