#include "core/stroke_common.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "core/box_relations.h"
#include "core/error.h"

namespace HWR {
namespace {

constexpr size_t kMaxHeightWindows = 8;

void OpenRecord(stPrepDataHcr& data, int index, int firstPair, ScanMode mode) {
  if (index >= std::ssize(data.strokes)) return;
  stStrokeInfoHcr& record = data.strokes[index];
  (mode == ScanMode::kPage ? record.pageStart : record.start) = firstPair;
  const Point first = firstPair < data.PointNum() ? data.points[firstPair] : kInkEnd;
  record.firstX = first.x;
  record.firstY = first.y;
}

// 0 upper left, 1 upper right, 2 lower left, 3 lower right.
int Quadrant(int dx, int dy) { return (dx > 0 ? 1 : 0) + (dy > 0 ? 2 : 0); }

using enum StrokeType;

// By the quadrant of the first point, then that of the last.
constexpr StrokeType kDirectionClasses[4][4] = {
    {kWithinUpperLeft, kUpperLeftToUpperRight, kUpperLeftToLowerLeft, kUpperLeftToLowerRight},
    {kUpperRightToUpperLeft, kWithinUpperRight, kUpperRightToLowerLeft, kUpperRightToLowerRight},
    {kLowerLeftToUpperLeft, kLowerLeftToUpperRight, kWithinLowerLeft, kLowerLeftToLowerRight},
    {kLowerRightToUpperLeft, kLowerRightToUpperRight, kLowerRightToLowerLeft, kWithinLowerRight},
};

}  // namespace

void MeasureStroke(Stroke points, stStrokeInfoHcr& stroke) {
  int64_t sumX = 0;
  int64_t sumY = 0;
  stroke.box = {};
  for (const Point point : points) {
    stroke.box.Include(point);
    sumX += point.x;
    sumY += point.y;
  }
  stroke.pointNum = static_cast<int32_t>(points.size());
  stroke.width = stroke.box.Width() + 1;
  stroke.height = stroke.box.Height() + 1;
  stroke.centerX = stroke.box.CenterX();
  stroke.centerY = stroke.box.CenterY();
  stroke.meanX = static_cast<int32_t>(sumX / stroke.pointNum);
  stroke.meanY = static_cast<int32_t>(sumY / stroke.pointNum);
  stroke.firstX = points.front().x;
  stroke.firstY = points.front().y;
  stroke.lastX = points.back().x;
  stroke.lastY = points.back().y;
  stroke.type = kUnclassified;
}

std::vector<stStrokeInfoHcr> MeasureStrokes(InkView ink) {
  std::vector<stStrokeInfoHcr> records;
  for (const Stroke stroke : Strokes(ink)) {
    if (stroke.empty()) continue;
    MeasureStroke(stroke, records.emplace_back());
    records.back().start = OffsetOf(stroke, ink);
  }
  return records;
}

void CountStroke(const RectHcr& box, int index, SegParam& seg) {
  const int width = box.Width() + 1;
  const int height = box.Height() + 1;
  if (width > seg.GetMaxWidth()) seg.SetMaxWidth(static_cast<int16_t>(width));
  if (height > seg.GetMaxHeight()) seg.SetMaxHeight(static_cast<int16_t>(height));

  // Only a stroke's longer side says something about the size of the writing.
  if (height > width) {
    seg.SetSumHeight(seg.GetSumHeight() + height);
    seg.SetStrokeHeight(static_cast<int16_t>(seg.GetStrokeHeight() + 1));
  } else if (width > height) {
    seg.SetSumWidth(seg.GetSumWidth() + width);
    seg.SetStrokeWidth(static_cast<int16_t>(seg.GetStrokeWidth() + 1));
  }

  if (const int gap = box.MinX - seg.GetRightDist(); index >= 2 && gap > 1) {
    seg.SetSumDist(seg.GetSumDist() + gap);
    seg.SetStrokeDist(static_cast<int16_t>(seg.GetStrokeDist() + 1));
  }
  if (box.MaxX > seg.GetRightDist()) seg.SetRightDist(static_cast<int16_t>(box.MaxX));
}

int MTCStrokeCommon::GetStrokeInfo(stPrepDataHcr& data, SegParam& seg, int limit, ScanMode mode) {
  const auto fail = [](int result) { return Fail(kErrGeneral, "GetStrokeInfo", result); };
  data.strokeNum = 0;
  int count = 0;
  int start = 0;
  OpenRecord(data, count, start, mode);
  for (int at = 0; at < data.PointNum(); ++at) {
    if (!IsMark(data.points[at])) continue;
    if (count >= limit) return fail(kErrTooManyStrokes);
    if (at == start) return fail(kErrEmptyStroke);
    if (count >= std::ssize(data.strokes)) return fail(kErrTooManyStrokes);

    MeasureStroke(data.points.subspan(start, at - start), data.strokes[count]);
    CountStroke(data.strokes[count].box, count, seg);
    if (++count >= limit) return fail(kErrTooManyStrokes);
    start = at + 1;
    OpenRecord(data, count, start, mode);
  }
  data.strokeNum = count;
  AdjustSegParamAverageInfo(seg);
  return kOk;
}

void MTCStrokeCommon::AdjustSegParamAverageInfo(SegParam& seg) {
  const auto mean = [](int64_t sum, int count, int16_t otherwise) {
    return count > 0 ? static_cast<int16_t>(sum / count) : otherwise;
  };
  seg.SetAveDist(mean(seg.GetSumDist(), seg.GetStrokeDist(), 2));
  seg.SetAveHeight(mean(seg.GetSumHeight(), seg.GetStrokeHeight(), seg.GetMaxHeight()));
  seg.SetAveWidth(mean(seg.GetSumWidth(), seg.GetStrokeWidth(), seg.GetMaxWidth()));
}

MTCStrokeCommon::LineExtent MTCStrokeCommon::GetLineInfoForCoreHeight(StrokeRecords strokes) {
  LineExtent extent;
  for (const stStrokeInfoHcr& stroke : strokes) {
    extent.left = std::min(extent.left, stroke.box.MinX);
    extent.right = std::max(extent.right, stroke.box.MaxX);
    extent.widest = std::max(extent.widest, stroke.box.Width());
  }
  return extent;
}

int MTCStrokeCommon::GetCoreHeight(StrokeRecords strokes) {
  const auto [left, right, widest] = GetLineInfoForCoreHeight(strokes);
  if (right - left >= 3 * widest) {
    return GetCoreHeightOfLongLine(strokes, left, right, 2 * widest, widest);
  }
  return BoxOf(strokes).Height() + 1;
}

int MTCStrokeCommon::GetCoreHeightOfLongLine(StrokeRecords strokes, int left, int right, int window,
                                             int step) {
  std::vector<RectHcr> boxes;
  boxes.reserve(strokes.size());
  for (const stStrokeInfoHcr& stroke : strokes) boxes.push_back(stroke.box);
  std::ranges::sort(boxes, {}, &RectHcr::MinX);

  std::vector<int> heights;
  auto first = boxes.begin();
  for (int end = left + window; first != boxes.end(); end += std::max(step, 1)) {
    while (first != boxes.end() && first->MinX < end - window) ++first;
    RectHcr seen;
    for (auto box = first; box != boxes.end() && box->MinX <= end; ++box) seen.Include(*box);
    if (!seen.IsEmpty()) heights.push_back(seen.Height());
    if (heights.size() == kMaxHeightWindows || (end >= right && !heights.empty())) break;
  }

  const int threshold = heights.empty() ? 0 : 2 * std::ranges::max(heights) / 3;
  std::erase_if(heights, [&](int height) { return height <= threshold; });
  if (heights.empty()) return threshold + 1;
  return std::accumulate(heights.begin(), heights.end(), 0) / static_cast<int>(heights.size()) + 1;
}

bool MTCStrokeCommon::IsDot(int width, int height, const SegParam& seg) {
  return height < seg.GetAveHeight() / 2 && width < seg.GetAveWidth() / 2;
}

bool MTCStrokeCommon::IsHori(int width, int height, const SegParam& seg) {
  return width > 3 * height && (2 * width > seg.GetAveWidth() || width > 10 * height);
}

bool MTCStrokeCommon::IsVert(int width, int height, const SegParam& seg) {
  return height > 3 * width &&
         (height > seg.GetAveHeight() || 2 * width < seg.GetAveWidth() || height > 10 * width);
}

void MTCStrokeCommon::SetStrokeType(stStrokeInfoHcr& stroke, int firstX, int firstY, int lastX,
                                    int lastY, int centerX, int centerY, bool foldUpperRow) {
  if (IsAnyOf(centerX, firstX, lastX) || IsAnyOf(centerY, firstY, lastY)) return;
  stroke.type = kDirectionClasses[Quadrant(firstX - centerX, firstY - centerY)]
                                 [Quadrant(lastX - centerX, lastY - centerY)];
  if (foldUpperRow && stroke.type == kUpperRightToUpperLeft) stroke.type = kUpperLeftToUpperRight;
}

int PreprocUtilCJK::GetNearestDist(const RectHcr& a, const RectHcr& b) {
  if (OverlapX(a, b) >= 0 && OverlapY(a, b) >= 0) return 0;

  const int dx = b.MinX > a.MaxX ? b.MinX - a.MaxX : a.MinX - b.MaxX;
  const int dy = b.MinY > a.MaxY ? b.MinY - a.MaxY : a.MinY - b.MaxY;
  return OverlapX(a, b) > 0 || (dy >= dx && OverlapY(a, b) <= 0) ? dy : dx;
}

int PreprocUtilCJK::GetCenterDist(const RectHcr& a, const RectHcr& b) {
  const int dx = std::abs(a.MinX + a.MaxX - b.MinX - b.MaxX);
  const int dy = std::abs(a.MinY + a.MaxY - b.MinY - b.MaxY);
  return std::max(dx, dy) >> 1;
}

}  // namespace HWR
