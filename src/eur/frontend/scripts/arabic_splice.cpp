#include "eur/frontend/scripts/arabic_splice.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "eur/frontend/trajectory/geometry.h"

namespace HWR::frontend {
namespace {

struct DelayedStrokeMove {
  Stroke points;
  int pointIndex;  // in the body
};

// A stroke that stays, and what goes into it.
struct Body {
  int strokeIndex;
  RectHcr bounds;
  std::vector<DelayedStrokeMove> moves{};
};

// It starts well right of an earlier stroke, and is either flat or ends within that stroke.
bool IsDelayed(const LineInk& line, int index) {
  const RectHcr& box = line.strokes[index].box;
  const bool isLow = 3 * box.Height() <= line.baseline.CoreHeight();
  return std::any_of(line.strokes.begin(), line.strokes.begin() + index, [&](const auto& earlier) {
    return box.MinX > earlier.box.MinX + 12 && (isLow || box.MaxX <= earlier.box.MaxX + 12);
  });
}

int DistanceToBox(Point point, const RectHcr& box) {
  const Point nearest = ClampedPoint(std::clamp<int>(point.x, box.MinX, box.MaxX),
                                     std::clamp<int>(point.y, box.MinY, box.MaxY));
  return WideSqrt(SquaredDistance(point, nearest));
}

// Distances are rounded, and of equal ones the first wins.
void AttachToNearest(Stroke mark, const LineInk& line, std::vector<Body>& bodies) {
  const Point middle = mark[(mark.size() - 1) / 2];
  Body* nearest = &bodies.front();
  int pointIndex = 0;
  int least = std::numeric_limits<int>::max();
  for (Body& body : bodies) {
    if (DistanceToBox(middle, body.bounds) >= least) continue;
    const Stroke points = line.strokes[body.strokeIndex].points;
    for (int i = 0; i < std::ssize(points); ++i) {
      if (const int distance = WideSqrt(SquaredDistance(middle, points[i])); distance < least) {
        least = distance;
        nearest = &body;
        pointIndex = i;
      }
    }
  }
  nearest->moves.push_back({mark, pointIndex});
}

struct Connector {
  Point from;
  Point to;

  // -1, 0 or 1.
  int SideOf(Point p) const {
    const int64_t cross =
        int64_t{to.x - from.x} * (p.y - from.y) - int64_t{to.y - from.y} * (p.x - from.x);
    return static_cast<int>(std::clamp<int64_t>(cross, -1, 1));
  }
  bool Holds(Point p) const {
    return SideOf(p) == 0 && InRange(p.x, std::min(from.x, to.x), std::max(from.x, to.x)) &&
           InRange(p.y, std::min(from.y, to.y), std::max(from.y, to.y));
  }
  bool Separates(const Connector& other) const { return SideOf(other.from) * SideOf(other.to) < 0; }
  bool Meets(const Connector& other) const {
    return (Separates(other) && other.Separates(*this)) || Holds(other.from) || Holds(other.to) ||
           other.Holds(from) || other.Holds(to);
  }
};

std::vector<Point> Spliced(Stroke body, std::vector<DelayedStrokeMove> moves) {
  std::ranges::stable_sort(moves, {}, &DelayedStrokeMove::pointIndex);
  const int count = static_cast<int>(body.size());
  std::vector<Point> out;
  int copied = 0;
  for (const auto& [mark, pointIndex] : moves) {
    // While the body lasts, at least one of its points comes between two marks.
    const int end = std::min(std::max(pointIndex, copied) + 1, count);
    out.insert(out.end(), body.begin() + copied, body.begin() + end);
    copied = end;

    const int next = std::min(copied, count - 1);
    const Connector leaving{body[std::max(next - 1, 0)], mark.front()};
    if (leaving.Meets({body[next], mark.back()})) {
      out.insert(out.end(), mark.rbegin(), mark.rend());
    } else {
      out.insert(out.end(), mark.begin(), mark.end());
    }
  }
  out.insert(out.end(), body.begin() + copied, body.end());
  return out;
}

}  // namespace

void SpliceDelayedStrokes(LineInk& line) {
  std::vector<Body> bodies;
  for (int i = 0; i < line.StrokeCount(); ++i) {
    const Stroke points = line.strokes[i].points;
    if (IsDelayed(line, i)) {
      AttachToNearest(points, line, bodies);
    } else {
      bodies.push_back({i, BoxOf(points)});
    }
  }

  std::vector<LineStroke> strokes;
  for (Body& body : bodies) {
    LineStroke& stroke = strokes.emplace_back(std::move(line.strokes[body.strokeIndex]));
    stroke.points = Spliced(stroke.points, std::move(body.moves));
  }
  line.strokes = std::move(strokes);
}

}  // namespace HWR::frontend
