/*
 * Decides whether a small page is one line of text, so that the full search for lines can be
 * skipped. Too little ink passes at once, and a blank band through the middle rules a single line
 * out. Otherwise CoreTracker follows the strokes as written and collects those that leave the
 * line. One or two such outliers are accepted if the writing does not shift after the first and
 * each can be tied to the core.
 */
#include <algorithm>
#include <cmath>

#include "eur/frontend/lines/line_clustering.h"

namespace HWR::frontend {
namespace {

constexpr LineEquation kLevel{0, 1, 0};

double CentroidY(const InkSums& ink) {
  // An empty cluster has its centroid at zero, which avoids a division by zero.
  return ink.pointCount == 0 ? 0 : ink.y / static_cast<double>(ink.pointCount);
}

// Follows the writing and sorts its strokes into the core of a line and those that stray from it.
class CoreTracker {
 public:
  CoreTracker(double halfSize, int language)
      : halfSize_(halfSize),
        arabic_(IsArabicScript(language)),
        fitsReference_(arabic_ || language == kLangMarathi) {}

  void Follow(const SplitStroke& stroke) {
    // Flat strokes are neither core nor outlier. With a half size of 10 these are the ones up to 2
    // high.
    if (stroke.box.Height() <= 0.2 * halfSize_) return;
    // For Arabic the right edge is mirrored, so that progress grows as the writing moves left and
    // the same comparison serves both directions.
    const int progress = arabic_ ? 0xFFFF - stroke.box.MaxX : stroke.box.MinX;
    if (IsWordOffTheLine(stroke)) {
      AddStrokeToCluster(outliers, stroke);
    } else if (progress >= furthest_ - 2 * halfSize_) {
      AddStrokeToCluster(core, stroke);
      furthest_ = std::max(furthest_, progress);
    } else if (JumpsBackOffTheLine(stroke)) {
      AddStrokeToCluster(outliers, stroke);
    }
  }

  LineCluster core;
  LineCluster outliers;

 private:
  LineEquation Reference() const {
    return fitsReference_ ? FitLine(core) : LineThroughCentroid(core, kLevel);
  }

  bool IsWordOffTheLine(const SplitStroke& stroke) const {
    // The distance limit follows the core but is capped. With a half size of 10, a core residual
    // of 6 gives 24, and one of 15 gives 40 instead of 60.
    return core.turnCount > 15 && stroke.box.Width() > 2 * halfSize_ && stroke.turnCount > 7 &&
           !RectCrossesLine(stroke.box, LineThroughCentroid(core, kLevel)) &&
           RmsResidual(stroke, Reference()) > std::min(4 * OwnRmsResidual(core), 4 * halfSize_);
  }

  // Dots and bars are written back too, but are small or stay near the core.
  bool JumpsBackOffTheLine(const SplitStroke& stroke) const {
    const LineEquation reference = Reference();
    const double residual = MeanSquaredResidual(stroke, reference);
    if (std::sqrt(residual) > 8 * halfSize_) return true;

    const int height = stroke.box.Height();
    const int width = stroke.box.Width();
    // With a half size of 10, a stroke 12 high and 6 wide passes the first test. One 7 high passes
    // the second, but where the reference is fitted it must also be wider than 10.
    const bool letterSized = (height > halfSize_ && width > 0.5 * halfSize_) ||
                             (height > 0.5 * halfSize_ && (!fitsReference_ || width > halfSize_));
    // The residual is a square, so the limit is about 2.55 half sizes: 650, or a distance of 25.5,
    // for a half size of 10.
    if (!letterSized || residual <= 6.5 * halfSize_ * halfSize_) return false;
    if (stroke.turnCount < 7 && TouchesResidualBand(stroke, core)) return false;
    if (!fitsReference_) return RectOnNonNegativeSide(stroke.box, reference);
    // A stroke that hardly leaves its own best line is a bar and does not count as a jump.
    return MeanSquaredResidual(stroke, FitLine(stroke)) > 0.1 * halfSize_ * halfSize_;
  }

  double halfSize_;
  bool arabic_;
  bool fitsReference_;
  int furthest_ = 0;
};

// Between two lines, the middle of the ink is nearly blank.
bool HasBlankMiddle(StrokeTable strokes, double middleY, double halfSize) {
  int count = 0;
  int turns = 0;
  for (const SplitStroke& stroke : strokes) {
    // The band reaches 0.8 half sizes up and down: for a middle of 200 and a half size of 10,
    // strokes between 192 and 208 count.
    if (stroke.box.MinY < middleY + 0.8 * halfSize && stroke.box.MaxY > middleY - 0.8 * halfSize) {
      ++count;
      turns += stroke.turnCount;
    }
  }
  return strokes.size() > 5 && count <= 2 && turns <= 14;
}

// An outlier belongs to the line when it is near it, or is a simple stroke beside a core stroke.
bool BelongsToCore(const SplitStroke& outlier, const LineCluster& core) {
  const LineEquation fit = FitLine(core);
  const double spread = RmsResidual(core, fit);
  if (RmsResidual(outlier, fit) < 1.7 * spread) return true;
  return outlier.turnCount <= 5 && std::ranges::any_of(core.strokes, [&](const SplitStroke* other) {
           const int64_t squared = Square(other->box.CenterX() - outlier.box.CenterX()) +
                                   Square(other->box.CenterY() - outlier.box.CenterY());
           return std::sqrt(static_cast<double>(squared)) < 3.3 * spread;
         });
}

}  // namespace

bool IsSingleLine(StrokeTable strokes, double lineUnit, int language) {
  // The unit is 4.5 times the mean stroke size, so a ninth of it is half that size.
  const double halfSize = lineUnit / 9;
  const LineCluster whole = ClusterOf(strokes);
  if (whole.box.Width() < 4 * halfSize || whole.turnCount <= 13 || whole.pointCount <= 129) {
    return true;
  }
  if (HasBlankMiddle(strokes, CentroidY(whole), halfSize)) return false;

  CoreTracker tracker(halfSize, language);
  for (const SplitStroke& stroke : strokes) tracker.Follow(stroke);
  const auto& outliers = tracker.outliers.strokes;
  if (outliers.empty()) return true;

  // The clusters point into the stroke table, so the difference of the pointers is the outlier's
  // index.
  const auto firstOutlier = static_cast<size_t>(outliers.front() - strokes.data());
  const double drop = CentroidY(ClusterOf(strokes.subspan(firstOutlier))) -
                      CentroidY(ClusterOf(strokes.first(firstOutlier)));
  // Everything from the first outlier on is compared with everything before it, as a new line
  // would move the centre of the later strokes.
  if (std::abs(drop) > 2 * halfSize || outliers.size() >= 3) return false;
  return std::ranges::all_of(
      outliers, [&](const SplitStroke* outlier) { return BelongsToCore(*outlier, tracker.core); });
}

}  // namespace HWR::frontend
