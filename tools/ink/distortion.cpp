/*
 * Makes a glyph look handwritten by shaking its points at random, by amounts set in a Distortion.
 * Distorted moves each stroke by itself, bends the whole glyph, slants and turns it, and last
 * joins some strokes. All steps draw from one generator in a fixed order, so adding, dropping or
 * reordering a draw changes the ink that every seed gives. Lengths are in ems.
 */
#include "ink/distortion.h"

#include <numbers>
#include <utility>

namespace orla::tools {
namespace {

// The rational form of a rotation needs no sine. Up to 15 degrees it is off by less than 0.1.
Vec2 Turned(Vec2 point, double degrees) {
  // Half the angle in radians stands in for its tangent. For 10 degrees it is 0.0873, giving a
  // cosine of 0.9849 and a sine of 0.1732. Their squares add up to 1, so lengths are kept.
  const double half = degrees * std::numbers::pi / 360;
  const double cosine = (1 - half * half) / (1 + half * half);
  const double sine = 2 * half / (1 + half * half);
  return {point.x * cosine - point.y * sine, point.x * sine + point.y * cosine};
}

Vec2 RandomOffset(double deviation, SeededRandom& random) {
  // Braces fix the order of the two draws, x before y. As arguments in parentheses they could be
  // drawn in either order, and a seed would no longer fix the ink.
  return {random.Bell(deviation), random.Bell(deviation)};
}

void JostleStroke(Curve& stroke, const Distortion& amount, SeededRandom& random) {
  const Vec2 center = ExtentOf(stroke).Center();
  const Vec2 shift = RandomOffset(amount.strokeShift, random);
  const double turn = random.Bell(amount.strokeTurn);
  const double size = 1 + random.Bell(amount.strokeSize);
  // One shift, turn and size serve the whole stroke, so it moves without bending. Turning and
  // scaling about its own center leaves that center displaced by the shift alone.
  for (Vec2& point : stroke) point = center + shift + Turned(point - center, turn) * size;
}

// Gives long segments the points at which they can bend.
Curve Subdivided(const Curve& curve) {
  constexpr double kLongestSegment = 0.1;
  // The curve must have at least one point; a curve of just one comes back unchanged.
  Curve out = {curve.front()};
  for (size_t i = 1; i < curve.size(); ++i) {
    const Curve segment = Resampled({curve[i - 1], curve[i]}, kLongestSegment);
    // Skips the first point of each segment, which is already there as the end of the one before.
    out.insert(out.end(), segment.begin() + 1, segment.end());
  }
  return out;
}

// A random quadratic field, whose mean square over the em is about that of one coefficient.
void Warp(Figure& glyph, double deviation, SeededRandom& random) {
  const Vec2 center = ExtentOf(glyph).Center();
  const Vec2 alongX = RandomOffset(deviation, random);
  const Vec2 alongY = RandomOffset(deviation, random);
  const Vec2 twist = RandomOffset(deviation, random);
  // A straight stroke may have only its two end points. Without points between them it would stay
  // straight however the field bends.
  for (Curve& stroke : glyph) stroke = Subdivided(stroke);
  MapPoints(glyph, [&](Vec2 point) {
    // Across a glyph one em wide, u runs from -1 to 1. The term 2 * u * u - 1 is then 1 at both
    // edges and -1 in the middle, which bows the strokes.
    const auto [u, v] = (point - center) * 2;
    return point + alongX * (2 * u * u - 1) + alongY * (2 * v * v - 1) + twist * (u * v);
  });
}

void Skew(Figure& glyph, const Distortion& amount, SeededRandom& random) {
  const Vec2 center = ExtentOf(glyph).Center();
  const double stretch = 1 + random.Bell(amount.aspect) / 2;
  const double shear = random.Bell(amount.shear);
  const double rotation = random.Bell(amount.rotation);
  MapPoints(glyph, [&](Vec2 point) {
    const auto [x, y] = point - center;
    // Width is multiplied and height divided by the same factor, so a stretch of 1.25 goes with a
    // height of 0.8 and the area stays the same.
    return center + Turned({x * stretch - y * shear, y / stretch}, rotation);
  });
}

Figure WithJoins(Figure glyph, double chance, SeededRandom& random) {
  Figure joined;
  for (Curve& stroke : glyph) {
    if (!joined.empty() && random.Chance(chance)) {
      // The end of one stroke and the start of the next become neighbours in one curve, so the pen
      // draws a straight link between them. Several strokes in a row can merge this way.
      joined.back().insert(joined.back().end(), stroke.begin(), stroke.end());
    } else {
      joined.push_back(std::move(stroke));
    }
  }
  return joined;
}

}  // namespace

Figure Distorted(Figure glyph, const Distortion& amount, SeededRandom& random) {
  for (Curve& stroke : glyph) JostleStroke(stroke, amount, random);
  Warp(glyph, amount.warp, random);
  Skew(glyph, amount, random);
  // Joining comes last, so that each stroke is jostled by itself and the links are not bent by the
  // warp.
  return WithJoins(std::move(glyph), amount.joinChance, random);
}

}  // namespace orla::tools
