// What the two symbol finders measure on the strokes that might be a drawn picture.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/global_preproc.h"
#include "core/stroke_info.h"

namespace HWR {

inline constexpr char16_t kStar = u'☆';
inline constexpr char16_t kCircledDot = u'⌾';
inline constexpr char16_t kSmiley = u'☺';
inline constexpr char16_t kHeart = u'♡';

// The group that crosses this count may still be part of a picture.
inline constexpr int kMaxPictureStrokes = 10;
inline constexpr int kErrGroupTableFull = 1302;

// Consecutive strokes of about a character's size.
struct stSymGroupHcr {
  RectHcr box;
  int32_t strokeNum = 0;
  int32_t height = 0;  // both edges counted
  int32_t width = 0;
  int32_t meanX = 0;  // of the points
  int32_t meanY = 0;
  int32_t pointNum = 0;
  int32_t firstStroke = 0;

  // Of the strokes `first` to `last`.
  static stSymGroupHcr Of(StrokeRecords strokes, int first, int last);
};

using SymbolGroups = std::span<const stSymGroupHcr>;

// The height of the line's characters, even where it slopes. A picture has at least a fifth of it.
int ReferenceHeight(SymbolGroups groups);

// The index behind the last group that a picture may hold when it starts at group `first`.
size_t PictureReach(SymbolGroups groups, size_t first);

// Writes each stroke's number of turns over its `type`. Stops after a stroke that is a scribble.
void StoreTurnCounts(std::span<stStrokeInfoHcr> strokes, InkView ink);
constexpr int TurnCount(const stStrokeInfoHcr& stroke) { return static_cast<int>(stroke.type); }
int TurnSum(StrokeRecords strokes);

// Each stroke with its end mark.
StrokePointList GatherStrokes(StrokeRecords strokes, InkView ink);

// The first and the last point of each stroke.
std::vector<Point> StrokeEnds(StrokeRecords strokes);
int RoundedDistance(Point a, Point b);

struct PictureOutline {
  ShapeOutline sides;
  GlobalPreproc::ClosedBoundary fill;

  // Nothing for a shape that is lopsided or too long; see checkSymmetricAndBoundary.
  static std::optional<PictureOutline> Trace(InkView pairs, const RectHcr& box, int factor,
                                             bool strict);

  bool HasFewGaps() const;
  // Three quarters of the rows and columns have room inside: taken together, or each by themselves.
  bool IsHollowOverall() const;
  bool IsHollowBothWays() const;
  bool IsSmooth(int turns) const;
};

// Only the rows of a heart's two lobes are crossed more than twice.
bool HasHeartCrossings(InkView pairs);

}  // namespace HWR
