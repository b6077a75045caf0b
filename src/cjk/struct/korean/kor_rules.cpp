// The shapes that speak against a Hangul syllable.
#include <algorithm>
#include <cstdlib>

#include "cjk/struct/chains/shapes.h"
#include "cjk/struct/korean/kor_char.h"

namespace HWR::structural {
namespace {

using S = StrokeShape;

// The ratios are strict, so a single point, 0 by 0, is no bar, stem or flat stroke. A stroke 30
// wide is a bar up to a height of 9 (30 > 27); a flat one must be wider than 3.5 times its height.
constexpr bool IsBar(const S& s) { return s.Width() > 3 * s.Height(); }
constexpr bool IsStem(const S& s) { return s.Height() > 3 * s.Width(); }
constexpr bool IsFlat(const S& s) { return 7 * s.Height() < 2 * s.Width(); }
constexpr bool StartsAtLeft(const S& s) { return StartInset(s) < 0.2 * s.Width(); }

// The limits scale with the stroke's own box, so a dead level or plumb stroke is never closed: one
// of its limits is 0, and no distance is below that.
bool IsClosed(const S& s) {
  return std::abs(Dx(s)) < 0.2 * s.Width() && std::abs(Dy(s)) < 0.2 * s.Height();
}

bool ReturnsToStart(const KorChar& c, int position) {
  return c.line.FarCrossPoint(c.StrokeNumber(position)) > 0;
}

// Positions count from 0, so position 2 is the stroke that the rules call stroke3.
int Turns(const KorChar& c, int position, Axis axis) {
  return CountTurningPoints(c.PointsAt(position), axis).count;
}

int FlatStrokes(const KorChar& c) {
  // The slot lists its strokes by their numbers in the line, so they are looked up there and not
  // with c.StrokeAt, which takes a position within the character.
  return static_cast<int>(std::ranges::count_if(
      c.tpl.StrokeIndices(), [&](int stroke) { return IsFlat(c.line.StrokeAt(stroke)); }));
}

// How far the pen gets between two points of a stroke.
struct Travel {
  int across = 0;
  int down = 0;

  // Across must exceed 2.5 times down: 10 by 3 is sideways (20 > 15), 10 by 4 is not (20 > 20). No
  // travel at all is neither sideways nor steep.
  bool IsSideways() const { return 2 * across > 5 * down; }
  bool IsSteep() const { return 5 * across < 2 * down; }
};

// No way at all when the stroke lacks one of the points.
Travel Between(Stroke points, int from, int to) {
  if (from < 0 || to >= std::ssize(points)) return {};
  return {std::abs(points[to].x - points[from].x), std::abs(points[to].y - points[from].y)};
}

// The quarter rounds down: 10 points give the way from point 0 to point 2, and fewer than 4 points
// give no travel.
Travel FirstQuarter(Stroke points) {
  return Between(points, 0, static_cast<int>(points.size()) / 4);
}

Travel LastSteps(Stroke points, int steps) {
  const int last = static_cast<int>(points.size()) - 1;
  return Between(points, last - steps, last);
}

bool EndsSideways(const KorChar& c, int steps) {
  // The longest look back, ten steps in the rule for 누, needs 11 points; a shorter stroke never
  // counts as ending sideways.
  return c.strokeLast.pointNum >= 11 && LastSteps(c.PointsAt(c.strokeNum - 1), steps).IsSideways();
}

bool EndsInUpperHalf(const KorChar& c) { return c.strokeLast.endY - c.top < 0.5 * c.Height(); }

// 던 closes with ㄴ, so its last stroke should reach the foot. Ending in the top 40 percent speaks
// against it, and so does another stroke that goes lower.
bool LacksFinalAtFoot(const KorChar& c) {
  return c.strokeLast.endY - c.top < 0.4 * c.Height() || c.bottom > c.strokeLast.bottom;
}

bool HasZigzagUnderBar(const KorChar& c) {
  return c.strokeNum - c.dotNum == 3 && IsBar(c.stroke2) && Turns(c, 2, &Point::x) >= 2;
}

bool BeginsWithRing(const KorChar& c) { return IsClosed(c.stroke1) || ReturnsToStart(c, 0); }

bool BeginsWithRingOfSomeLength(const KorChar& c) {
  return IsClosed(c.stroke1) || (c.stroke1.pointNum >= 5 && ReturnsToStart(c, 0));
}

// As in ㅈ; the second stroke of ㄷ and ㅌ starts at the left.
bool SecondStartsAtRightOfBar(const KorChar& c) {
  return IsBar(c.stroke1) && c.stroke2.startX - c.stroke1.left > 0.6 * c.stroke1.Width();
}

bool HasZigzagFromRightOfBar(const KorChar& c) {
  const bool endsWithPlainBar = c.strokeNum == 3 && IsBar(c.stroke3) && StartsAtLeft(c.stroke3);
  return c.strokeNum >= 3 && SecondStartsAtRightOfBar(c) && Turns(c, 1, &Point::x) >= 2 &&
         !endsWithPlainBar;
}

bool HasSlantFromRightOfBar(const KorChar& c) {
  return c.strokeNum >= 2 && SecondStartsAtRightOfBar(c) &&
         c.stroke2.Width() < 3 * c.stroke2.Height();
}

// In 르 the bar stands free of the ㄹ above it, so a crossing with the stroke before speaks against
// the syllable. The check for two strokes keeps the second position from going negative.
bool LastBarIsTouched(const KorChar& c) {
  return c.strokeNum >= 2 && IsBar(c.strokeLast) && c.dotNum == 0 &&
         c.StrokesCross(c.strokeNum - 1, c.strokeNum - 2);
}

bool PenComesToLastBarFromLeft(const KorChar& c) {
  return c.strokeNum >= 3 && IsBar(c.strokeLast) &&
         c.StrokeAt(c.strokeNum - 2).endX - c.strokeLast.left < 0.25 * c.strokeLast.Width();
}

bool HasBareBarInMiddle(const KorChar& c) {
  if (c.strokeNum != 3 || !IsBar(c.stroke2) || c.stroke1.right - c.stroke1.endX > 1) return false;
  const Stroke bar = c.PointsAt(1);
  return StartsAtLeft(c.stroke2) || FirstQuarter(bar).IsSteep() ||
         (bar.size() > 1 && bar[1].x < bar[0].x);
}

bool SecondLiesFlatBelow(const KorChar& c) {
  return c.strokeNum >= 2 && IsFlat(c.stroke2) && c.stroke2.bottom > c.stroke1.bottom;
}

// Compares the last point with the one four steps before it. As y grows downward, a smaller y at
// the end means that the pen was rising. Six points keep the index in range.
bool StemEndsUpward(const KorChar& c) {
  const Stroke stem = c.PointsAt(1);
  return c.strokeNum == 2 && IsStem(c.stroke2) && stem.size() >= 6 &&
         stem.back().y < stem[stem.size() - 5].y;
}

bool EndsWithBareStem(const KorChar& c) {
  return c.strokeNum == 2 && IsStem(c.strokeLast) &&
         StartDepth(c.strokeLast) < 0.2 * c.strokeLast.Height();
}

// In 눈 and 운 a ㅜ drawn in one stroke ends by going down. Over the last two steps, 12 across with 3
// down is no drop (9 < 12), but 12 with 4 is one.
bool MiddleStrokeLacksDrop(const KorChar& c) {
  if (c.strokeNum != 3) return false;
  const Travel end = LastSteps(c.PointsAt(1), 2);
  return c.stroke2.Width() > 4 * c.stroke2.Height() ||
         (c.stroke2.pointNum >= 4 && 3 * end.down < end.across);
}

bool ThirdRunsSidewaysFromLeft(const KorChar& c) {
  return c.strokeNum == 3 && EndsSideways(c, 8) &&
         c.stroke3.left - c.stroke2.left < 0.25 * c.stroke2.Width();
}

bool SecondStartsLeftOfBar(const KorChar& c) {
  return c.strokeNum >= 2 && IsBar(c.stroke1) && c.stroke2.startX < c.stroke1.startX;
}

bool LastStaysAtUpperRight(const KorChar& c) {
  const S& last = c.strokeLast;
  return c.strokeNum <= 4 && std::max(last.startY, last.endY) - c.top < 0.5 * c.Height() &&
         c.right - last.endX < 0.3 * c.Width();
}

// Speaks against an initial ㅇ: in a stem 40 high, the pen starts less than 10 below the top and
// ends less than 10 above the bottom, where a ring would come back to its start.
bool BeginsWithDownStroke(const KorChar& c) {
  const S& s = c.stroke1;
  return IsStem(s) && StartDepth(s) < 0.25 * s.Height() && s.bottom - s.endY < 0.25 * s.Height();
}

bool ThirdIsNoPlainStem(const KorChar& c) {
  const S& s = c.stroke3;
  return c.strokeNum == 3 && 5 * s.Width() > 2 * s.Height() && StartDepth(s) > 0.2 * s.Height();
}

// 이 is a ring and a stem alone. A flat stroke among three, or a last stroke that ends high up near
// the right edge, points to a branch as in ㅏ.
bool HasBranchOnStem(const KorChar& c) {
  return (c.strokeNum == 3 && FlatStrokes(c) >= 1 && c.stroke1.bottom < c.stroke2.bottom) ||
         (EndsInUpperHalf(c) && c.right - c.strokeLast.endX < 0.25 * c.Width());
}

bool BeginsWithWave(const KorChar& c) {
  const S& s = c.stroke1;
  return 5 * s.Height() > 2 * s.Width() && EndInset(s) > 0.5 * s.Width() &&
         Turns(c, 0, &Point::y) >= 3;
}

bool LastSpansWidth(const KorChar& c) {
  return c.strokeNum >= 3 && c.strokeLast.left - c.left < 0.3 * c.Width() &&
         c.right - c.strokeLast.right < 0.3 * c.Width();
}

bool EndsWithBarAndStraightStem(const KorChar& c) {
  return c.strokeNum == 4 && 5 * c.stroke3.Height() < 2 * c.stroke3.Width() &&
         IsStem(c.strokeLast) && Turns(c, 3, &Point::y) <= 1;
}

// A second stroke of fewer than 4 points has no travel in its first quarter. That is not steep, so
// such a stroke does not stop the rule.
bool SecondSetsOffAcrossFromStem(const KorChar& c) {
  return c.strokeNum >= 2 && IsStem(c.stroke1) && c.stroke2.Height() < 3 * c.stroke2.Width() &&
         !FirstQuarter(c.PointsAt(1)).IsSteep();
}

// The final ㅇ of 명 should close. Its ends must lie more than 40 percent of the stroke's size apart
// both across and down; a gap in one direction alone does not make it open.
bool FinalIsOpen(const KorChar& c) {
  const S& s = c.strokeLast;
  return s.bottom == c.bottom && s.Height() < 0.7 * c.Height() &&
         std::abs(Dx(s)) > 0.4 * s.Width() && std::abs(Dy(s)) > 0.4 * s.Height() &&
         !ReturnsToStart(c, c.strokeNum - 1);
}

// A ring, or a stem whose top the next stroke takes up, as in ㅁ.
bool InitialIsClosed(const KorChar& c) {
  const S& s = c.stroke1;
  if (c.strokeNum < 2) return false;
  if (IsStem(s)) return c.stroke2.startY - s.startY < s.Height() / 2;
  // These quarters are whole numbers, rounded down, so a stroke less than 4 wide or high cannot
  // pass by its ends, and the crossing decides. IsClosed uses fractions and a limit of a fifth
  // instead.
  return (std::abs(Dx(s)) < s.Width() / 4 && std::abs(Dy(s)) < s.Height() / 4) ||
         ReturnsToStart(c, 0);
}

bool HasBarAfterWideInitial(const KorChar& c) {
  return c.strokeNum == 3 && 5 * c.stroke1.Width() >= 2 * c.stroke1.Height() && IsBar(c.stroke2);
}

// U+0C61 and U+0138 are no Hangul, but the rules have always listed them.
constexpr KorRule kKorRules[] = {
    {u"던", LacksFinalAtFoot},
    {u"은", HasZigzagUnderBar},
    {u"글는늘들클", BeginsWithRingOfSomeLength},
    {u"도", HasZigzagFromRightOfBar},
    {u"르", LastBarIsTouched},
    {u"토", HasSlantFromRightOfBar},
    {u"누", [](const KorChar& c) { return EndsSideways(c, 10); }},
    {u"르", PenComesToLastBarFromLeft},
    {u"논", HasBareBarInMiddle},
    {u"게긔기끼내네는늬니대데듸디세시케키히", BeginsWithRing},
    {u"이", SecondLiesFlatBelow},
    {u"긔", [](const KorChar& c) { return c.strokeNum == 2 && Turns(c, 0, &Point::x) <= 1; }},
    {u"지", StemEndsUpward},
    {u"러", EndsWithBareStem},
    {u"눈운", MiddleStrokeLacksDrop},
    {u"우", ThirdRunsSidewaysFromLeft},
    {u"가", SecondStartsLeftOfBar},
    {u"기", EndsInUpperHalf},
    {u"해햐히", LastStaysAtUpperRight},
    {u"바사", [](const KorChar& c) { return IsBar(c.stroke1); }},
    {u"\u0C61아안여연오우이인", BeginsWithDownStroke},
    {u"시", ThirdIsNoPlainStem},
    {u"게어에", [](const KorChar& c) { return FlatStrokes(c) >= 2; }},
    {u"이", HasBranchOnStem},
    {u"기", BeginsWithWave},
    {u"노", [](const KorChar& c) { return Between(c.PointsAt(0), 0, 5).IsSideways(); }},
    {u"하", LastSpansWidth},
    {u"안", [](const KorChar& c) { return 5 * c.stroke1.Height() < 2 * c.stroke1.Width(); }},
    {u"\u0138새시", EndsWithBarAndStraightStem},
    {u"간안연", SecondSetsOffAcrossFromStem},
    {u"명", FinalIsOpen},
    {u"년", InitialIsClosed},
    {u"노", HasBarAfterWideInitial},
};
// The array takes its size from its entries, so adding or dropping a rule stops the build until
// this number is changed too. A syllable may stand in several entries, as 기 does in three.
static_assert(std::size(kKorRules) == 33);

}  // namespace

std::span<const KorRule> GetKorRuleTable() { return kKorRules; }

}  // namespace HWR::structural
