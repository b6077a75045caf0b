// The places where strokes cross: one bar through two stems is cut between them.
#include <algorithm>
#include <cstdlib>

#include "eur/frontend/overseg/proposals.h"
#include "eur/frontend/overseg/stroke_path.h"

namespace HWR::OverSegForHMM {
namespace {

constexpr size_t kMaxCrossings = 128;
constexpr size_t kMaxCrossingsOfStroke = 32;

// Points cross when their squared distance is less than 21, which leaves at most 4 in x and in y.
constexpr int kCrossingGap = 21;
constexpr int kCrossingReach = 4;

struct stStrokeCrossHcr {
  int strokeA;
  int pointA;
  int strokeB;  // the earlier one
  int pointB;

  bool IsSameAs(const stStrokeCrossHcr& other) const {
    return strokeA == other.strokeA && strokeB == other.strokeB &&
           (std::abs(pointA - other.pointA) <= 3 || std::abs(pointB - other.pointB) <= 3);
  }
};

bool AreWithinReach(const RectHcr& a, const RectHcr& b) {
  return std::max({a.MinX - b.MaxX, b.MinX - a.MaxX, a.MinY - b.MaxY, b.MinY - a.MaxY}) <=
         kCrossingReach;
}

std::vector<stStrokeCrossHcr> FindCrossings(const LineInk& line) {
  std::vector<stStrokeCrossHcr> crossings;
  std::vector<RectHcr> boxes;
  for (int a = 0; a < line.StrokeCount(); ++a) {
    const Stroke stroke = line.strokes[a].points;
    boxes.push_back(BoxOf(stroke));
    std::vector<int> nearby;
    for (int b = 0; b < a; ++b) {
      if (AreWithinReach(boxes[a], boxes[b])) nearby.push_back(b);
    }
    for (int i = 1; i < LastIndex(stroke); ++i) {
      for (const int b : nearby) {
        const Stroke earlier = line.strokes[b].points;
        for (int k = 1; k < LastIndex(earlier); ++k) {
          if (SquaredDistance(stroke[i], earlier[k]) >= kCrossingGap) continue;
          const stStrokeCrossHcr crossing{a, i, b, k};
          const auto same = [&](const stStrokeCrossHcr& known) { return known.IsSameAs(crossing); };
          if (std::ranges::none_of(crossings, same)) crossings.push_back(crossing);
          if (crossings.size() == kMaxCrossings) return crossings;
        }
      }
    }
  }
  return crossings;
}

std::vector<int> CrossedPoints(std::span<const stStrokeCrossHcr> crossings, int stroke) {
  std::vector<int> points;
  for (const stStrokeCrossHcr& crossing : crossings) {
    if (crossing.strokeA == stroke) points.push_back(crossing.pointA);
    if (crossing.strokeB == stroke) points.push_back(crossing.pointB);
    if (points.size() == kMaxCrossingsOfStroke) break;
  }
  return points;
}

bool IsStraightBar(const LineStroke& stroke) {
  const int width = stroke.box.Width();
  const int height = stroke.box.Height();
  const int count = stroke.PointCount();
  return height < 12 && width >= 4 * height && width > count && count >= 5 &&
         IsSmooth(stroke.points, 1, count - 2, 45);
}

}  // namespace

void ProposeAtCrossings(const LineInk& line, SegPoints& proposals) {
  const std::vector<stStrokeCrossHcr> crossings = FindCrossings(line);
  for (int i = 0; i < line.StrokeCount(); ++i) {
    const LineStroke& stroke = line.strokes[i];
    const std::vector<int> crossed = CrossedPoints(crossings, i);
    if (crossed.empty()) continue;

    const int first = crossed.front();
    const bool wide = !stroke.Has(kStrokeNarrowBody | kStrokeTiny);
    if (stroke.Has(kStrokeThinMark) || (wide && IsStraightBar(stroke))) {
      int previous = first;
      for (const int point : crossed) {
        if (point <= previous + 3) continue;
        InsertOverSegment({i, (previous + point) / 2, kBetweenCrossings}, proposals);
        previous = point;
      }
    } else if (wide && HasTurn(stroke.points, std::max(0, first - 3), first + 4, 30)) {
      InsertOverSegment({i, first, kBendAtCrossing}, proposals);
    }
  }
}

}  // namespace HWR::OverSegForHMM
