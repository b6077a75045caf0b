#include "eur/post/marks/number_shapes.h"

#include <array>
#include <cmath>

#include "core/error.h"
#include "core/hwr_math.h"
#include "eur/post/code_sets.h"
#include "eur/post/marks/bows.h"
#include "eur/post/marks/mark_ink.h"

namespace HWR::eurpost {
namespace {

struct Glyph {
  InkView run;
  RectHcr box;
  std::span<const RunStroke> strokes;
  const RunStroke& main;  // holds the anchor
  const stBaselineHcr& band;

  // Whether no stroke stands apart from all others.
  bool IsConnected() const {
    return strokes.size() == 1 || std::ranges::all_of(strokes, [this](const RunStroke& stroke) {
             return std::ranges::any_of(strokes, [&](const RunStroke& other) {
               return &other != &stroke && Overlap(stroke.box, other.box);
             });
           });
  }
};

bool HasWideFoot(const Glyph& g) {
  if (g.strokes.size() != 1) return false;
  const int footTop = (g.main.box.MaxY + g.main.box.CenterY()) / 2;
  RectHcr foot;
  for (const Point point : g.main.points) {
    if (point.y >= footTop) foot.Include(point);
  }
  return foot.MinX > 0 && foot.Width() >= 0.75 * g.main.box.Width();
}

bool FallsSteadily(const Travel& travel) {
  return (travel.upwardSteps <= 1 || travel.up == 0) && travel.down > travel.up;
}

bool IsSmallRightTick(const Glyph& g) {
  const Travel travel(g.run);
  return g.strokes.size() == 1 && Extent(g.main.box) < g.band.CoreHeight() / 2 &&
         (g.run.size() < 4 || (FallsSteadily(travel) && travel.right >= travel.left));
}

bool IsLeftTick(const Glyph& g) {
  const Travel travel(g.run);
  return g.strokes.size() == 1 && g.run.size() >= 4 && FallsSteadily(travel) &&
         travel.left > travel.right;
}

bool IsSpeck(const Glyph& g) {
  if (g.strokes.size() != 1) return false;
  if (g.run.size() <= 3 || Extent(g.box) <= 2) return true;
  if (g.box.MinY <= g.band.CoreMiddle() - 3) return false;
  if (Extent(g.box) < g.band.CoreHeight() / 4) return true;
  const Point end = g.run[g.run.size() - 2];
  const int dx = end.x - g.main.First().x;
  const int dy = end.y - g.main.First().y;
  const Travel travel(g.run);
  return dx >= 0 && dy >= 0 && HWRMath::CalcTangentValue(dx, dy) >= 31 &&
         travel.right > 3 * travel.left && travel.down > 3 * travel.up;
}

bool IsTangle(const Glyph& g, size_t minStrokes, size_t minPairs) {
  return g.strokes.size() >= minStrokes && g.run.size() >= minPairs && g.IsConnected();
}

bool IsTangleFromBar(const Glyph& g) {
  return IsTangle(g, 3, 8) && g.strokes[0].box.Height() < 0.25 * g.box.Height();
}

// Where no point lies off the chord, the first point stands for the corner.
bool HasUpperRightCorner(const Glyph& g) {
  if (g.strokes.size() > 3) return false;
  const Point corner = g.main.points[FindFarthestChordPoint(g.main.points).index];
  const RectHcr& box = g.main.box;
  return box.MaxX - corner.x <= 1 && corner.y - box.MinY <= 0.25 * box.Height() &&
         4 * SquaredDistance(corner, g.main.First()) < SquaredDistance(corner, g.main.Last());
}

bool IsCross(const Glyph& g) {
  if (g.strokes.size() != 2 || !g.IsConnected()) return false;
  const RectHcr& bar = g.strokes[0].box;
  const RectHcr& stem = g.strokes[1].box;
  return bar.Width() >= bar.Height() && stem.Height() >= stem.Width() &&
         stem.Width() <= bar.Width() && bar.Height() < 0.25 * stem.Height();
}

bool IsStar(const Glyph& g) {
  return IsTangle(g, 4, 6) &&
         (CountDirectionRuns(g.run, 30, 60) > 0 || CountDirectionRuns(g.run, 120, 150) > 0);
}

bool IsBow(const Glyph& g) { return g.strokes.size() <= 2 && IsBowStroke(g.main.points); }

bool BulgesRight(const Glyph& g) {
  if (g.strokes.size() > 2 || !IsTurnBackStroke(g.run)) return false;
  const ChordPoint middle = FindNearestChordMidPoint(g.main.points);
  const int64_t minDistance2 = SquaredDistance(g.main.First(), g.main.Last()) / 24;
  return middle.index > 0 && g.main.points[middle.index].x > g.box.CenterX() &&
         middle.distance2 >= static_cast<float>(minDistance2);
}

bool IsGrid(const Glyph& g, size_t minStrokes) {
  return IsTangle(g, minStrokes, 8) && CountDirectionRuns(g.run, -15, 15) == 2 &&
         CountDirectionRuns(g.run, 75, 105) == 2;
}

// The points in four nested frames around their mean, the innermost first.
struct Rings {
  std::array<int, 4> count{};
  int total = 0;
};

std::optional<Rings> CountRings(const Glyph& g) {
  auto points = g.run | std::views::filter([](Point pair) { return !IsMark(pair); });
  Rings rings;
  int64_t sumX = 0;
  int64_t sumY = 0;
  for (const Point point : points) {
    sumX += point.x;
    sumY += point.y;
    ++rings.total;
  }
  const double meanX = static_cast<double>(sumX) / rings.total;
  const double meanY = static_cast<double>(sumY) / rings.total;
  const double ringWidth = std::max(meanX - g.box.MinX, g.box.MaxX - meanX) / 4;
  const double ringHeight = std::max(meanY - g.box.MinY, g.box.MaxY - meanY) / 4;
  if (ringWidth <= 0 || ringHeight <= 0) return std::nullopt;
  for (const Point point : points) {
    const double ring =
        std::max(std::abs(point.x - meanX) / ringWidth, std::abs(point.y - meanY) / ringHeight);
    ++rings.count[static_cast<size_t>(std::min(ring, 3.0))];
  }
  return rings;
}

bool IsHollowGrid(const Glyph& g) {
  const auto rings = IsGrid(g, 3) ? CountRings(g) : std::nullopt;
  return rings && rings->count[1] - rings->count[0] > 0.22499999999999998 * rings->total &&
         rings->count[2] - rings->count[1] < 0.1 * rings->total;
}

// Rays from a centre put as many points into each ring.
bool IsRadiant(const Glyph& g) {
  const auto rings = IsTangle(g, 1, 6) ? CountRings(g) : std::nullopt;
  if (!rings) return false;
  const double share = rings->total / 4.0;
  double deviation = 0;
  for (const int count : rings->count) deviation += std::abs(count - share);
  return deviation / 4 < 0.1 * share;
}

constexpr unsigned kInNumber = 1U << kTypeNumber;
constexpr unsigned kInPhone = 1U << kTypePhone;
constexpr unsigned kWithBrackets = kInPhone | 1U << kTypeCalculator;
constexpr unsigned kEverywhere = kInNumber | kWithBrackets;

struct ShapeRule {
  std::u16string_view on;
  unsigned textTypes;
  bool (*when)(const Glyph&);
  char16_t then;
};

// The first rule that holds decides.
constexpr ShapeRule kShapeRules[] = {
    {u"7", kEverywhere, HasWideFoot, u'2'},
    {u",", kEverywhere, IsSmallRightTick, u'.'},
    {u".", kInNumber, IsLeftTick, u','},
    {u"-", kEverywhere, IsSpeck, u'.'},
    {u"7419", kInPhone, IsTangleFromBar, u'#'},
    {u")", kEverywhere, HasUpperRightCorner, u'7'},
    {u"4", kEverywhere, IsCross, u'+'},
    {u"-1", kInPhone, IsStar, u'*'},
    {u"-1", kInPhone, [](const Glyph& g) { return IsTangle(g, 4, 8); }, u'#'},
    {u"23", kWithBrackets, [](const Glyph& g) { return IsBow(g) && IsTurnBackStroke(g.run); },
     u')'},
    {u"1", kWithBrackets, BulgesRight, u')'},
    {u"7", kWithBrackets, IsBow, u')'},
    {u"0", kInPhone, IsHollowGrid, u'#'},
    {u"0", kInPhone, IsRadiant, u'*'},
    {u"+", kInPhone, [](const Glyph& g) { return IsGrid(g, 1); }, u'#'},
};

void ReviseByShape(HwrCharHyp& character, const Point* wordStart, const PassContext& context) {
  const InkView points = context.Points();
  const auto strokes = SplitCharIntoStrokes(character);
  const auto main = std::ranges::find_if(strokes, [&](const RunStroke& stroke) {
    const int start = OffsetOf(stroke.points, points);
    return InRange(character.coreStart, start, start + stroke.PointNum() - 1);
  });
  if (main == strokes.end()) return;
  // A word's ink counts as starting with a pen-down.
  const bool opensWord = main->points.data() == wordStart;
  if (!IsIsolated(opensWord ? points.subspan(OffsetOf(main->points, points)) : points, *main)) {
    RecordError(kErrGeneral, "GetCharMainStrokeInfo");
    return;
  }

  const Glyph glyph{Run(character), character.box, strokes, *main, context.Baseline()};
  for (const ShapeRule& rule : kShapeRules) {
    if (IsIn(character.code, rule.on) && (rule.textTypes >> context.TextType() & 1U) != 0 &&
        rule.when(glyph)) {
      character.code = rule.then;
      return;
    }
  }
}

}  // namespace

void GetCharMainStrokeInfo(Sentence& sentence, const PassContext& context) {
  if (!IsNumericType(context.TextType())) return;
  for (int word = 0; word < sentence.WordNum(); ++word) {
    const Point* wordStart = Run(sentence.First(word)).data();
    for (HwrCharHyp& character : sentence.Chars(word)) ReviseByShape(character, wordStart, context);
  }
}

}  // namespace HWR::eurpost
