/*
 * Scales, moves and inflates a line's ink while keeping its zone (box, upper line and base line)
 * in step with the points. Each scaling derives a factor from the core height, falls back on
 * another measure when the core is thin beside the whole ink, and maps the points before it writes
 * the zone. The second scaling reads right and bottom as width and height, so it needs a line that
 * already lies at the origin.
 */
#include "eur/frontend/trajectory/size_norm.h"

#include "core/error.h"
#include "eur/frontend/trajectory/geometry.h"

namespace HWR {
namespace {

using namespace frontend;

constexpr int kSmoothingCoreHeight = 100;
constexpr int kModelCoreHeight = 32;

// Scales so that `length` becomes the models' core height.
bool ScaleToModel(LineInk& line, int length) {
  const auto scaled = [length](int value) { return int64_t{value} * kModelCoreHeight / length; };
  if (!MapPoints(line, [&](Point p) { return WidePoint{scaled(p.x), scaled(p.y)}; })) return false;
  stBaselineHcr& zone = line.baseline;
  // Left and top are not scaled, which is right only while both are 0.
  for (int32_t* field : {&zone.right, &zone.bottom, &zone.upperLine, &zone.baseLine}) {
    *field = SaturatingCast<int32_t>(scaled(*field));
  }
  return true;
}

// Moves the first of the points that reach furthest along an axis 2 further.
void StretchOutermost(LineInk& line, uint16_t Point::*axis) {
  Point* outermost = &line.strokes.front().points.front();
  for (LineStroke& stroke : line.strokes) {
    for (Point& point : stroke.points) {
      if (point.*axis > outermost->*axis) outermost = &point;
    }
  }
  outermost->*axis += 2;
}

bool Inflate(LineInk& line) {
  const stBaselineHcr& box = line.baseline;
  // Adds 0, 1 or 2 along an even width: with right = 10, half is 5, so x = 5 drops by 1 and x = 10
  // by 2. A level line thus becomes 2 high.
  if (box.right >= 2) {
    const int half = box.right >> 1;
    if (!MapPoints(line, [=](Point p) { return WidePoint{p.x, p.y + p.x / half}; })) return false;
  } else if (box.bottom >= 2) {
    const int half = box.bottom >> 1;
    if (!MapPoints(line, [=](Point p) { return WidePoint{p.x + p.y / half, p.y}; })) return false;
    PreprocHMM::OffsetPntToLeftTop(line);
    // `box` refers to the line's own zone, so this reads the width just renewed. Ink that leaned
    // the other way, such as (1,0) to (0,10), is still only 1 wide here and goes on to be doubled.
    if (box.right >= 2) return true;
  }
  // Ink on a single spot stays there however it is multiplied.
  if (box.right == 0 && box.bottom == 0) return false;

  if (!MapPoints(line, [](Point p) { return WidePoint{p.x + p.x, p.y + p.y}; })) return false;
  PreprocHMM::OffsetPntToLeftTop(line);
  // Doubling turns an extent of 1 into 2 but leaves 0 at 0; moving one point by 2 covers that
  // case.
  if (box.right < 2) StretchOutermost(line, &Point::x);
  if (box.bottom < 2) StretchOutermost(line, &Point::y);
  PreprocHMM::OffsetPntToLeftTop(line);
  return true;
}

}  // namespace

std::optional<float> ReSample::ResizeHeightByBaseLine(LineInk& line, int offset) {
  const stBaselineHcr old = line.baseline;
  const int width = old.right - old.left;
  const int height = old.bottom - old.top;
  int coreHeight = old.CoreHeight() + 1;
  // With a height of 120 and a core of 20, 120 > 100, so 80 is taken instead and the ink becomes
  // 150 high rather than 600.
  if (height + 1 > 5 * coreHeight) coreHeight = 2 * (height + 1) / 3;

  float scale = 1;
  // Ink less than 6 high keeps its size, unless it would then pass the largest coordinate.
  if (height + 1 >= 6 || offset + std::max(width, height) > kMaxCoordinate) {
    if (coreHeight <= 0) return std::nullopt;
    scale = kSmoothingCoreHeight / static_cast<float>(coreHeight);
  }

  const auto scaled = [scale](int length) { return static_cast<float>(length) * scale; };
  const auto placed = [&](int length) {
    return SaturatingCast<int32_t>(static_cast<float>(offset) + scaled(length));
  };
  const auto place = [&](Point p) {
    return WidePoint{placed(p.x - old.left), placed(p.y - old.top)};
  };
  if (!MapPoints(line, place)) return std::nullopt;

  const auto edge = [&](int length) { return offset + SaturatingCast<int32_t>(scaled(length)); };
  line.baseline = {.bottom = edge(height),
                   .top = offset,
                   .right = edge(width),
                   .left = offset,
                   .upperLine = edge(old.upperLine - old.top),
                   .baseLine = edge(old.baseLine - old.top)};
  return 1 / scale;
}

void PreprocHMM::OffsetPntToLeftTop(LineInk& line) {
  if (line.strokes.empty()) return;
  stBaselineHcr& zone = line.baseline;
  const RectHcr box = ShiftToOrigin(line);
  // The box is that from before the move, which is why its minimum is subtracted from the zone
  // lines below.
  if (box.MinX == 0 && box.MinY == 0 &&
      box == RectHcr{zone.left, zone.right, zone.top, zone.bottom}) {
    RecordError(kErrGeneral, "OffsetPntToLeftTopInside");  // a note, not a failure
    return;
  }
  zone = {.bottom = box.Height(),
          .right = box.Width(),
          .upperLine = std::max(zone.upperLine - box.MinY, 0),
          .baseLine = std::clamp(zone.baseLine - box.MinY, 0, box.MaxY)};
}

bool PreprocHMM::SpecialResizeHorizonStroke(LineInk& line, HorizonMode mode) {
  const int width = line.baseline.right - line.baseline.left + 1;
  const Stroke points = line.strokes.front().points;
  int64_t sixteenths = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    sixteenths += DistanceInSixteenths(points[i - 1], points[i]);
  }
  // The path may be at most one and a half times the width: for a width of 100, a length of 150
  // passes and 151 does not.
  if (int64_t{3} * width < 2 * ((sixteenths + 8) >> 4)) return false;
  return mode == HorizonMode::kTest || ScaleToModel(line, width);
}

std::optional<int> PreprocHMM::Resize(LineInk& line) {
  const stBaselineHcr zone = line.baseline;
  const int width = zone.right;
  const int height = zone.bottom;
  if (line.StrokeCount() == 1 && width >= 5 * height && height != 0 && width >= 33 &&
      SpecialResizeHorizonStroke(line, HorizonMode::kScale)) {
    return 0;
  }
  if (zone.bottom - zone.top < 5) return kModelCoreHeight;

  // A core that is thin beside the whole ink is no reason to enlarge.
  const int core = zone.CoreHeight() + 1;
  // Enlarging is refused if the ink would pass 160. A core of 16 in a height of 60 is doubled; in
  // a height of 100 it is left alone, as 16 < 25. From a height of 4 on, the first test also
  // catches a core of 0 before the division.
  if (core < kModelCoreHeight && (core < (height >> 2) || height * kModelCoreHeight / core > 160)) {
    return kModelCoreHeight;
  }
  if (!ScaleToModel(line, core)) return std::nullopt;
  return core;
}

bool PreprocHMM::DealSmallTrace(LineInk& line) {
  // Inflating starts from the first point of the first stroke, so there must be one.
  if (!line.strokes.empty() && Inflate(line)) return true;
  return Fail(kErrGeneral, "DealSmallTraceInside", false);
}

}  // namespace HWR
