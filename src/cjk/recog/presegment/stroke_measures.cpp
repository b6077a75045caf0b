/*
 * Measures each stroke of a processed line and sorts it into dot, horizontal, vertical or a type
 * found from its direction. AnalyzeStrokes makes three passes whose order matters. The first fills
 * the records and gathers the line's statistics in the shared SegParam, the second judges each
 * stroke's size with the help of these statistics, and the third counts the waves of wide strokes.
 * ClassifyByEnds shares only the size test and works on records that were measured earlier.
 */
#include "cjk/recog/presegment/stroke_measures.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/error.h"
#include "core/hwr_math.h"
#include "core/mean.h"
#include "core/stroke_common.h"

namespace HWR::cjk::presegment {
namespace {

constexpr int kMaxMeasuredStrokes = 8192;

// In single precision, which long strokes do exceed: the cut models were trained on these values.
void SetMeanPoint(Stroke points, stStrokeInfoHcr& stroke) {
  // The sums are exact in 64 bits and round only when they become floats. An empty stroke would
  // divide by zero, so GetStrkStrucInfo turns it away first.
  int64_t sumX = 0;
  int64_t sumY = 0;
  for (const Point point : points) {
    sumX += point.x;
    sumY += point.y;
  }
  const auto count = static_cast<float>(points.size());
  stroke.meanX = static_cast<int32_t>(static_cast<float>(sumX) / count);
  stroke.meanY = static_cast<int32_t>(static_cast<float>(sumY) / count);
}

// A long thin tail should not make a stroke reach into its neighbour.
void AdjustBox(stStrokeInfoHcr& stroke) {
  // Half the distance between centre and mean is cut from the side away from the mean. With a box
  // from 0 to 100, centre 50 and mean 30, MaxX becomes 90; with mean 70, lean is -20 and MinX
  // becomes 10.
  const int lean = stroke.centerX - stroke.meanX;
  stroke.adjBox = stroke.box;
  (lean < 1 ? stroke.adjBox.MinX : stroke.adjBox.MaxX) -= lean / 2;
  stroke.adjWidth = stroke.adjBox.Width() + 1;
}

void SetLineAverages(StrokeRecords strokes, SegParam& seg) {
  Mean points, top, bottom, stepX, stepY, verticalGap;
  const stStrokeInfoHcr* previous = nullptr;
  for (const stStrokeInfoHcr& stroke : strokes) {
    points.Add(stroke.pointNum);
    top.Add(stroke.box.MinY);
    bottom.Add(stroke.box.MaxY);
    if (previous != nullptr) {
      stepX.Add(std::abs(stroke.meanX - previous->meanX));
      stepY.Add(std::abs(stroke.meanY - previous->meanY));
      // At most one of the two differences is positive, whichever stroke is the upper one. Heights
      // 0 to 10 and then 25 to 40 give max(-40, 15) = 15; strokes that overlap in height add
      // nothing to the mean.
      const int gap =
          std::max(previous->box.MinY - stroke.box.MaxY, stroke.box.MinY - previous->box.MaxY);
      if (gap > 0) verticalGap.Add(gap);
    }
    previous = &stroke;
  }

  if (points.Known()) {
    seg.SetAvePointNum(points.Times(0.8));
    seg.SetAveTop(static_cast<int16_t>(top.Times(1)));
    seg.SetAveBottom(static_cast<int16_t>(bottom.Times(1)));
  }
  // Steps exist only from the second stroke on. For a single stroke these setters are skipped and
  // SegParam keeps what it held.
  if (stepX.Known()) {
    seg.SetDistGravX(static_cast<int16_t>(stepX.Times(1.3)));
    seg.SetDistGravY(static_cast<int16_t>(stepY.Times(1.3)));
  }
  if (verticalGap.Known()) seg.SetDistHeight(static_cast<int16_t>(verticalGap.Times(2.3)));
  MTCStrokeCommon::AdjustSegParamAverageInfo(seg);
}

bool GetStrkStrucInfo(stSegGlobalInfoHcr& line) {
  const int room = std::min(line.StrokeNum(), kMaxMeasuredStrokes);
  int count = 0;
  for (const Stroke points : Strokes(line.points)) {
    const int start = OffsetOf(points, line.points);
    if (start + std::ssize(points) == line.PointNum()) break;  // never closed
    // This test follows the break, so an unclosed tail needs no record. On failure the records
    // before this one are already rewritten, but the averages are not set.
    if (count == room || points.empty()) return Fail(kErrGeneral, "GetStrkStrucInfo", false);

    stStrokeInfoHcr& stroke = line.strokeInfo[count];
    MeasureStroke(points, stroke);
    SetMeanPoint(points, stroke);
    AdjustBox(stroke);
    stroke.start = start;
    // CountWaves writes only the strokes that pass its size test, so the others depend on this
    // zero.
    stroke.waveNum = 0;
    CountStroke(stroke.adjBox, count++, *line.segParam);
  }
  SetLineAverages(line.strokeInfo.first(count), *line.segParam);
  return true;
}

// False when the size says nothing, and the direction must decide.
bool ClassifyBySize(stStrokeInfoHcr& stroke, const SegParam& seg) {
  // The first match wins, so a stroke that passes as a dot is not tried as a line. The width is
  // the adjusted one, the height is not.
  if (MTCStrokeCommon::IsDot(stroke.adjWidth, stroke.height, seg)) {
    stroke.type = StrokeType::kDot;
  } else if (MTCStrokeCommon::IsHori(stroke.adjWidth, stroke.height, seg)) {
    stroke.type = StrokeType::kHorizontal;
  } else if (MTCStrokeCommon::IsVert(stroke.adjWidth, stroke.height, seg)) {
    stroke.type = StrokeType::kVertical;
  } else {
    return false;
  }
  return true;
}

void SetStrokeTypes(stSegGlobalInfoHcr& line) {
  for (stStrokeInfoHcr& stroke : line.strokeInfo) {
    if (ClassifyBySize(stroke, *line.segParam)) continue;
    MTCStrokeCommon::SetStrokeType(stroke, stroke.firstX, stroke.firstY, stroke.lastX, stroke.lastY,
                                   stroke.centerX, stroke.centerY, false);
  }
}

// The alternating tops and bottoms of a stroke; a top and the bottom after it are one swing.
class Swings {
 public:
  // The first point counts as a top. From then on there are as many tops as bottoms or one more,
  // which is how LastWasTop tells what came last.
  explicit Swings(Point first) : tops_{first} {}

  void AddTopTurn(Point point) {
    if (LastWasTop()) {
      // Y grows downwards. Of several tops in a row the highest stays, and a top after a bottom
      // counts only if it lies above that bottom.
      if (point.y < tops_.back().y) tops_.back() = point;
    } else if (point.y < bottoms_.back().y) {
      DropLastSwing();
      tops_.push_back(point);
    }
  }

  void AddBottomTurn(Point point) {
    if (LastWasTop()) {
      if (point.y > tops_.back().y) bottoms_.push_back(point);
    } else if (point.y > bottoms_.back().y) {
      bottoms_.back() = point;
    }
  }

  // Only if it is flat or tiny.
  void DropLastSwing() {
    if (bottoms_.empty()) return;
    const Point bottom = bottoms_.back();
    // Paired by index, because a newer top may still be waiting for its bottom.
    const Point top = tops_[bottoms_.size() - 1];
    const int length = HWRMath::FastSqrt2(static_cast<uint32_t>(SquaredDistance(top, bottom)));
    // A swing 10 across and 5 down is flat, as 5 * 1.6 = 8 is less than 10, and goes; 10 across
    // and 7 down gives 11.2 and stays.
    if (std::abs(bottom.y - top.y) * 1.6 < std::abs(bottom.x - top.x) || length < 3) {
      tops_.pop_back();
      bottoms_.pop_back();
    }
  }

  size_t Count() const { return bottoms_.size(); }

 private:
  bool LastWasTop() const { return tops_.size() > bottoms_.size(); }

  std::vector<Point> tops_;
  std::vector<Point> bottoms_;
};

size_t WavesOf(Stroke points) {
  // The last window of five reaches the end mark, whose y takes part like a point's.
  const auto y = [&](size_t i) { return i < points.size() ? points[i].y : kStrokeEnd.y; };
  // Needs two points or more, or the unsigned subtraction wraps; CountWaves sees to that.
  const size_t last = points.size() - 2;
  Swings swings(points.front());
  for (size_t i = 2; i <= last; ++i) {
    // The heights 0, 4, 8, 4, 0, 4, 8, 4, with x moving by 1, give two waves: bottoms at the two
    // eights and a top at the zero between them. In a level window the point passes as a top.
    const auto [highest, lowest] = std::minmax({y(i - 2), y(i - 1), y(i), y(i + 1), y(i + 2)});
    if (y(i) == highest) {
      swings.AddTopTurn(points[i]);
    } else if (y(i) == lowest) {
      swings.AddBottomTurn(points[i]);
    }
  }
  // The stroke may end on its way down without a turn, so its last but one point is offered as a
  // bottom to close the swing.
  swings.AddBottomTurn(points[last]);
  swings.DropLastSwing();
  return swings.Count();
}

void CountWaves(stSegGlobalInfoHcr& line) {
  // Taken from the finished line statistics. With a maximum height of 41 the limit is 20, so a
  // stroke 21 high qualifies once its adjusted width reaches 32.
  const int minHeight = line.segParam->GetMaxHeight() >> 1;
  for (stStrokeInfoHcr& stroke : line.strokeInfo) {
    const Stroke points = stroke.PointsIn(line.points);
    if (stroke.adjWidth > 1.5 * stroke.height && stroke.height > minHeight && points.size() >= 2) {
      stroke.waveNum = static_cast<uint16_t>(WavesOf(points));
    }
  }
}

}  // namespace

bool AnalyzeStrokes(stSegGlobalInfoHcr& line) {
  if (!GetStrkStrucInfo(line)) return Fail(kErrGeneral, "StrkSegment", false);
  SetStrokeTypes(line);
  CountWaves(line);
  return true;
}

void ClassifyByEnds(stStrokeInfoHcr& stroke, Stroke points, const SegParam& seg) {
  // Without points the old type stays. The size test reads adjWidth and height from the record,
  // which must therefore be up to date.
  if (ClassifyBySize(stroke, seg) || points.empty()) return;
  MTCStrokeCommon::SetStrokeType(stroke, points.front().x, points.front().y, points.back().x - 1,
                                 points.back().y, stroke.centerX, stroke.centerY, true);
}

}  // namespace HWR::cjk::presegment
