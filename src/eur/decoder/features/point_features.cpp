/*
 * Derives movement, direction and turn at a point from its neighbours in the stroke, in integers.
 * Headings come from tables over small vectors, so longer steps are first scaled down. Points near
 * the ends have fewer neighbours and get their own cases.
 */
#include "eur/decoder/features/point_features.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace HWR::HMMFeature {
namespace {

constexpr int kTableSize = 21;
constexpr int kHalfTurn = 65536;
constexpr int kFullTurn = 2 * kHalfTurn;

// Of the vector (a, b) in the first quadrant.
struct Tables {
  int cosine[kTableSize][kTableSize] = {};
  int angle[kTableSize][kTableSize] = {};

  Tables() {
    for (int a = 0; a < kTableSize; ++a) {
      // Skips (0, 0), which would divide by zero; its entries stay 0, so a step without movement
      // has heading 0.
      for (int b = a == 0 ? 1 : 0; b < kTableSize; ++b) {
        cosine[a][b] = static_cast<int>(127 * a / std::sqrt(a * a + b * b));
        angle[a][b] = static_cast<int>(std::atan2(b, a) * kHalfTurn / std::numbers::pi);
      }
    }
  }
};

struct Heading {
  int cosine;
  int sine;
  int angle;  // clockwise on the page, up to kFullTurn
};

Heading HeadingOf(Point from, Point to) {
  static const Tables tables;
  // Keeps both parts within the table's 0 to 20: a distance of 20 is kept, 21 is halved to 10.
  // Small parts can vanish, as (42, 2) becomes (14, 0).
  const int shrink = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / kTableSize + 1;
  const int dx = (to.x - from.x) / shrink;
  const int dy = (to.y - from.y) / shrink;
  const int a = std::abs(dx);
  const int b = std::abs(dy);
  const int fromRight = dx < 0 ? kHalfTurn - tables.angle[a][b] : tables.angle[a][b];
  return {.cosine = dx < 0 ? -tables.cosine[a][b] : tables.cosine[a][b],
          .sine = dy < 0 ? -tables.cosine[b][a] : tables.cosine[b][a],
          .angle = dy < 0 ? kFullTurn - fromRight : fromRight};
}

int LastIndex(Stroke stroke) { return static_cast<int>(stroke.size()) - 1; }

}  // namespace

std::array<int32_t, 2> ExtractFeatureDelta(Stroke stroke, int i) {
  const int last = LastIndex(stroke);
  i = std::min(i, last - 1);  // the last point repeats the one before it
  const auto movement = [&](uint16_t Point::*axis) {
    const auto at = [&](int offset) -> int { return stroke[i + offset].*axis; };
    if (i == 0) return at(1) - at(0);
    if (i == 1 || i == last - 1) return at(1) - at(-1);
    // Spans more than the cases above: at a steady 4 pixels a step the first point gives 4, the
    // second 8 and inner ones 12.
    return (at(1) + at(2) - at(-1) - at(-2)) / 2;
  };
  return {movement(&Point::x), movement(&Point::y)};
}

std::array<int32_t, 3> ExtractFeatureDirection(Stroke stroke, int i) {
  if (stroke.size() < 3) return {};
  i = std::clamp(i, 1, LastIndex(stroke) - 1);
  const Heading heading = HeadingOf(stroke[i - 1], stroke[i + 1]);
  const int fromRight = std::min(heading.angle, kFullTurn - heading.angle);
  // Runs from 0 for right to 8 for left. Up and down both give 4, and only the sine tells them
  // apart.
  return {heading.cosine, heading.sine, 8 * fromRight / kHalfTurn};
}

std::array<int32_t, 3> ExtractFeatureCurvature(Stroke stroke, int i) {
  if (stroke.size() < 3) return {127, 0, 0};
  if (i == 0 || i == LastIndex(stroke)) return {};
  const Heading in = HeadingOf(stroke[i - 1], stroke[i]);
  const Heading out = HeadingOf(stroke[i], stroke[i + 1]);
  // Adding a full turn keeps the remainder from going negative. Right then down gives sector 12,
  // right then up gives 4.
  const int turn = (in.angle - out.angle + kFullTurn) % kFullTurn;
  // The shift rounds down, so a right angle has sine 126 one way and -127 the other.
  return {(out.sine * in.sine + out.cosine * in.cosine) >> 7,
          (in.cosine * out.sine - out.cosine * in.sine) >> 7, 16 * turn / kFullTurn};
}

}  // namespace HWR::HMMFeature
