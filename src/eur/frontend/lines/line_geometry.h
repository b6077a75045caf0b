// Sets of strokes, and the straight lines that are fitted to them. Fits and residuals come from
// running sums in constant time; only projections walk the points.
#pragma once

#include <cfloat>
#include <cstdint>
#include <span>
#include <vector>

#include "core/ink.h"
#include "core/language.h"

namespace HWR::frontend {

// a x + b y + c = 0. Every line made here is normalised: (a, b) is a unit vector with a > 0 or
// b > 0, so that the left side is the signed distance from the line.
struct LineEquation {
  double a = 0;
  double b = 1;
  double c = 0;

  double DistanceTo(double x, double y) const { return a * x + b * y + c; }
  double Slope() const { return -a / b; }
};

// The x range of the feet of the perpendiculars from some points onto a line.
struct Extent {
  double low = DBL_MAX;
  double high = -DBL_MAX;

  double Length() const { return high - low; }
};

// What a stroke and a set of strokes have in common. The sums are whole numbers below 2^53, so the
// order of adding does not matter.
struct InkSums {
  double x = 0;
  double y = 0;
  double xx = 0;
  double yy = 0;
  double xy = 0;
  int64_t pointCount = 0;
  int turnCount = 0;
  RectHcr box;  // never mirrored, even where the sums are: the thresholds were tuned that way

  void Add(const InkSums& other);
};

struct SplitStroke : InkSums {
  // Right-to-left ink is mirrored by negating x.
  SplitStroke(Stroke stroke, int writingIndex, bool mirrored);

  double XOf(Point point) const { return xSign * point.x; }

  Stroke points;
  int index;  // in writing order
  int xSign;
};

// Strokes in writing order. Clusters point into the table.
using StrokeTable = std::span<const SplitStroke>;

struct LineCluster : InkSums {
  std::vector<const SplitStroke*> strokes;  // in the order they were added

  int StrokeCount() const { return static_cast<int>(strokes.size()); }
};

constexpr bool IsEnglishLine(int language) {
  return IsAnyOf(language, kLangEnglishUs, kLangEnglishUk, kLangEnglishAustralia,
                 kLangEnglishCanada);
}

void AddStrokeToCluster(LineCluster& cluster, const SplitStroke& stroke);
void MergeCluster(LineCluster& target, const LineCluster& source);
LineCluster Merged(LineCluster first, const LineCluster& second);
LineCluster ClusterOf(StrokeTable strokes);
void SortInWritingOrder(std::span<const SplitStroke*> strokes);

// 2 plus the reversals of the vertical direction; 1 for fewer than three points.
int CountVerticalTurns(Stroke points);
inline int ClusterTurnCount(const LineCluster& cluster) { return cluster.turnCount; }

// Least squares of y on x. Vertical or empty ink gets the level line through the middle of its box.
LineEquation FitLine(const InkSums& ink);
// Parallel to `direction`.
LineEquation LineThroughCentroid(const InkSums& ink, const LineEquation& direction);
LineEquation OffsetLine(const LineEquation& line, double offset);
// The direction of the lines that are not too steep, each weighted by its squared length.
LineEquation MeanTextDirection(std::span<const LineCluster> lines);

// The mean squared vertical distance of the points from the line; never negative or NaN.
double MeanSquaredResidual(const InkSums& ink, const LineEquation& line);
double RmsResidual(const InkSums& ink, const LineEquation& line);
// About the ink's own fitted line.
inline double OwnRmsResidual(const InkSums& ink) { return RmsResidual(ink, FitLine(ink)); }

// Across `direction`.
double CentroidOffsetDistance(const InkSums& first, const InkSums& second,
                              const LineEquation& direction);
// Whether `first` lies above `second`, for text that runs along `direction`.
bool CompareByCentroidOffset(const LineEquation& direction, const InkSums& first,
                             const InkSums& second);

Extent ProjectStrokeExtent(const LineEquation& line, const SplitStroke& stroke);
Extent ProjectClusterExtent(const LineEquation& line, const LineCluster& cluster);
// By the low ends, and by the high ends where those agree.
bool CompareExtent(const Extent& first, const Extent& second);

bool RectCrossesLine(const RectHcr& box, const LineEquation& line);
bool RectOnNonNegativeSide(const RectHcr& box, const LineEquation& line);
// Whether the box of `ink` comes within 1.6 residuals of the line fitted to `reference`.
bool TouchesResidualBand(const InkSums& ink, const InkSums& reference);
// False when the two overlap strongly along the line.
bool AreSideBySide(const LineCluster& first, const LineCluster& second, const LineEquation& line,
                   int language);

}  // namespace HWR::frontend
