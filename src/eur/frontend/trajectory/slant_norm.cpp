/*
 * Measures how the down strokes lean and shears the ink so that this lean becomes vertical. The
 * slope comes from the steep falling segments alone, while the mean over the sloping falling
 * segments serves as a check on it. Lines that are short or give no clear slope are left as they
 * are.
 */
#include "eur/frontend/trajectory/slant_norm.h"

#include <cmath>
#include <optional>

#include "eur/frontend/trajectory/geometry.h"

namespace HWR::PreprocHMM {
namespace {

using namespace frontend;

constexpr double kSteepSlope = 1.19175;  // 50 degrees

// The mean slope of segments, each weighted by how far it drops.
struct SlopeMean {
  float drop = 0;
  float weighted = 0;

  void Add(float dy, float slope) {
    drop += dy;
    weighted += dy * slope;
  }
  float Value() const { return weighted / drop; }
};

// The slope dy / dx of the steep down strokes, when they are many and agree with the rest.
std::optional<float> MeasureSlant(const LineInk& line) {
  SlopeMean all;
  SlopeMean steep;
  int downStrokes = 0;
  for (const LineStroke& stroke : line.strokes) {
    bool descending = false;
    for (int i = 1; i < stroke.PointCount(); ++i) {
      const auto dx = static_cast<float>(stroke.points[i].x - stroke.points[i - 1].x);
      const auto dy = static_cast<float>(stroke.points[i].y - stroke.points[i - 1].y);
      if (!descending && dy > 0) ++downStrokes;
      // A level segment keeps a descent going, so a step in a down stroke does not count it twice.
      descending = dy >= 0;
      // A vertical segment has no finite slope and enters neither mean.
      if (!descending || dx == 0) continue;
      const float slope = dy / dx;
      all.Add(dy, slope);
      if (std::abs(slope) > kSteepSlope) steep.Add(dy, slope);
    }
  }

  if (downStrokes <= 7 || steep.drop < 0.00001 || all.drop < 0.00001) return std::nullopt;
  // Of a total drop of 1000, the steep part must make up between 50 and 700.
  if (!InRange(steep.drop, 0.05 * all.drop, 0.7 * all.drop)) return std::nullopt;
  const float slope = steep.Value();
  // Steep segments leaning both ways cancel out, so their mean can be small. Refusing that also
  // keeps the shear from dividing by nearly 0.
  if (slope * all.Value() < 0 || std::abs(slope) < 1.4) return std::nullopt;
  return slope;
}

}  // namespace

SlantResult SlantNorm_New(LineInk& line, int referenceY) {
  const int pairCount = line.PairCount();
  if (pairCount < 200) return SlantResult::kDone;
  if (line.Bounds().MaxY < referenceY) return SlantResult::kAboveReference;

  const std::optional<float> measured = MeasureSlant(line);
  if (!measured) return SlantResult::kDone;
  // A short line is corrected more cautiously.
  const float slope = pairCount <= 1000 ? static_cast<float>(1.2 * *measured) : *measured;

  // A point 30 above the reference moves by 12 at a slope of 2.5, but by 10 once a short line has
  // raised that to 3. Points below it move the other way.
  const auto shear = [=](Point p) {
    const int64_t shift = SaturatingCast<int32_t>(static_cast<float>(referenceY - p.y) / slope);
    return WidePoint{p.x + shift, p.y};
  };
  const bool fits = MapPoints(line, shear, {BoundsAfter(line, shear).min.x, 0});
  return fits ? SlantResult::kDone : SlantResult::kTooWide;
}

}  // namespace HWR::PreprocHMM
