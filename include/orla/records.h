// The forms in which ink enters the engine classes and results leave them.
#pragma once

#include <cstdint>

namespace HWR {

// One (x, y) pair of a StrokePointList, the engine's ink; y grows downward. Each stroke is followed
// by kStrokeEnd and the list ends with kInkEnd. "Pairs" count these marks and "points" do not.
struct Point {
  std::uint16_t x;
  std::uint16_t y;

  friend constexpr bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
};

inline constexpr std::uint16_t kMarkX = 0xFFFF;
inline constexpr Point kStrokeEnd{kMarkX, 0};
inline constexpr Point kInkEnd{kMarkX, 0xFFFF};

// A candidate list is UTF-16, best first: each candidate is followed by kCandidateEnd and the list
// ends with kListEnd.
inline constexpr char16_t kCandidateEnd = 0xFFFF;
inline constexpr char16_t kListEnd = 0;
inline constexpr int kMaxCandidates = 10;
inline constexpr int kMaxCandidateLength = 8192;

// The room that a caller gives the engine for a text: code units, and character records.
inline constexpr int kCandidateBufferUnits = kMaxCandidates * (kMaxCandidateLength + 1) + 1;
inline constexpr int kCharRecordCapacity = kMaxCandidateLength + 1;

// A list of user words is UTF-16: each word (or phrase) is followed by kUserWordEnd.
inline constexpr char16_t kUserWordEnd = 0xFFFF;

inline constexpr int kMaxRuns = 8;

// Ties one code unit of the best candidate to the ink. A run is a stretch of consecutive strokes;
// a space or a line break has none.
struct stCharResultHwr {
  const Point* RunStart[kMaxRuns];     // into the caller's own ink
  std::int32_t RunPointNum[kMaxRuns];  // pairs, each stroke's end mark included
  std::uint16_t RunNum;
  std::uint16_t LineID;
};

static_assert(sizeof(Point) == 4 && alignof(Point) == 2);
static_assert(sizeof(stCharResultHwr) == 104);
static_assert(kCandidateBufferUnits == 81931);

}  // namespace HWR
