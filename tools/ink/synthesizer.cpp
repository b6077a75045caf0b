/*
 * Writes a text as one imagined writer would and returns the pen points with the character behind
 * each stroke. Hand draws its habits once, then Write builds the page line by line: Shape varies
 * each glyph, Place sets it along the line, and Digitize turns the finished page from ems into
 * whole pen coordinates. All randomness comes from the one generator, so the order of draws is
 * part of the result: changing it changes the ink for a given seed.
 */
#include "ink/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orla::tools {
namespace {

bool HasDotOrBar(char16_t code) { return code == u'i' || code == u'j' || code == u't'; }

// Strokes in writing order, each with its character's position in the text.
struct Draft {
  // Both vectors have the same length and are matched by index, so strokes are added through Add
  // alone.
  Figure strokes;
  std::vector<size_t> owners;

  void Add(Curve stroke, size_t owner) {
    strokes.push_back(std::move(stroke));
    owners.push_back(owner);
  }

  void TakeFrom(Draft& other) {
    for (size_t i = 0; i < other.strokes.size(); ++i) {
      Add(std::move(other.strokes[i]), other.owners[i]);
    }
    // Leaves the other draft empty, so that taking from it again adds nothing.
    other = {};
  }
};

void Move(Figure& figure, Vec2 offset) {
  MapPoints(figure, [&](Vec2 point) { return point + offset; });
}

void EnlargeTo(double smallest, Curve& stroke) {
  const Extent extent = ExtentOf(stroke);
  const double size = std::max(extent.Width(), extent.Height());
  // A dot has no size to enlarge and stays a dot. A stroke of 0.02 by 0.01 with a smallest size of
  // 0.04 is doubled about its center.
  if (size == 0 || size >= smallest) return;
  for (Vec2& point : stroke)
    point = extent.Center() + (point - extent.Center()) * (smallest / size);
}

// One writer, whose habits last for one text. Works in ems up to the last stage.
class Hand {
 public:
  Hand(const GlyphSet& glyphs, const WritingStyle& style, SeededRandom& random)
      : glyphs_(glyphs), style_(style), random_(random) {}

  SynthesizedInk Write(std::u16string_view text) {
    Draft page;
    double top = 0;
    for (size_t begin = 0; begin < text.size();) {
      // Without another line feed, find gives npos, which min brings back to the end of the text.
      const size_t end = std::min(text.find(u'\n', begin), text.size());
      Draft line = WriteLine(text, begin, end);
      if (line.strokes.empty()) {
        // A line without ink has no extent to measure, so it counts as one em high.
        top += 1 + lineGap_;
      } else {
        const Extent extent = ExtentOf(line.strokes);
        // Lines are stacked by their ink, not by baselines: the highest point of the line goes to
        // `top`.
        Move(line.strokes, {0, top - extent.top});
        top += extent.Height() + lineGap_;
        page.TakeFrom(line);
      }
      begin = end + 1;
    }
    return {{std::u16string(text), Digitize(std::move(page.strokes))}, std::move(page.owners)};
  }

 private:
  Draft WriteLine(std::u16string_view text, size_t begin, size_t end) {
    Draft line;
    Draft postponed;
    double reached = 0;  // how far the line has come, in its own direction
    double gap = 0;
    for (size_t at = begin; at < end; ++at) {
      if (text[at] == u' ') {
        // A space ends the word, so its dots and bars are written now. With any other late setting
        // they wait for the end of the line.
        if (style_.dotsAndBars == DotsAndBars::kAfterWord) line.TakeFrom(postponed);
        reached += space_;
        // The space takes the place of the gap between letters instead of adding to it.
        gap = 0;
        continue;
      }
      Figure shape = Shape(text[at]);
      reached = Place(shape, reached + gap);
      gap = gap_ * (1 + random_.Within(style_.gapJitter));

      const bool postpones = style_.dotsAndBars != DotsAndBars::kAtOnce && HasDotOrBar(text[at]);
      // The longest stroke counts as the stem and is written at once; the others wait. A letter of
      // one stroke therefore has nothing to postpone. Lengths are compared before the loop moves
      // strokes away.
      const auto stem = std::ranges::max_element(shape, {}, LengthOf);
      for (auto stroke = shape.begin(); stroke != shape.end(); ++stroke) {
        (postpones && stroke != stem ? postponed : line).Add(std::move(*stroke), at);
      }
    }
    // Takes what is still waiting, including the last word's strokes, as no space follows it.
    line.TakeFrom(postponed);
    // Points on y = 1 stay put, and with a slant of 0.2 those on y = 0 move 0.2 to the right.
    // Leaning the line after placing keeps the slant out of the widths that Place measures, and
    // takes postponed strokes along with their stems.
    MapPoints(line.strokes, [&](Vec2 p) { return Vec2{p.x + slant_ * (1 - p.y), p.y}; });
    return line;
  }

  // The character at its size and height.
  Figure Shape(char16_t code) {
    Figure shape = Distorted(glyphs_.Draw(code, random_), style_.distortion, random_);
    if (!IsFullWidth(code)) {
      // Among ideographs, letters stand a little above the bottom of the square.
      constexpr Vec2 kAnchor = {0.5, 0.7};
      MapPoints(shape, [&](Vec2 p) { return kAnchor + (p - kAnchor) * style_.narrowScale; });
    }
    const double size = 1 + random_.Within(style_.sizeJitter);
    const Vec2 pivot = {0.5, style_.sizePivot};
    const Vec2 stray = {0, random_.Within(style_.placeJitter)};
    MapPoints(shape, [&](Vec2 p) { return pivot + stray + (p - pivot) * size; });
    // The limit is in pen units, so it is divided by the em, and applied last, since the scaling
    // above could make a stroke too small again.
    for (Curve& stroke : shape) EnlargeTo(style_.smallestStroke / em_, stroke);
    return shape;
  }

  // Puts the character `start` ems along the line, and tells where it ends.
  double Place(Figure& shape, double start) {
    const Extent extent = ExtentOf(shape);
    switch (style_.advance) {
      case Advance::kRightward:
        Move(shape, {start - extent.left, 0});
        break;
      case Advance::kLeftward:
        // The right edge lands on -start: with start 2 and width 0.6 the ink runs from -2.6 to -2.
        // Digitize later shifts the page out of the negative range.
        Move(shape, {-start - extent.right, 0});
        break;
      case Advance::kOverlaid:
        // Characters lie on top of each other around x = 0, so `start` does not matter here.
        Move(shape, {random_.Within(style_.placeJitter) - extent.Center().x, 0});
        break;
    }
    return start + extent.Width();
  }

  // What a digitizer would report.
  std::vector<PenStroke> Digitize(Figure page) const {
    const Extent extent = ExtentOf(page);
    const Vec2 corner = {extent.left, extent.top};
    // The top left corner of the ink becomes the origin before scaling, so coordinates are not
    // negative, whichever way the line ran.
    MapPoints(page, [&](Vec2 point) { return (point - corner) * em_; });

    std::vector<PenStroke> strokes;
    for (Curve& curve : page) {
      PenStroke& stroke = strokes.emplace_back();
      // Spacing is in pen units, so this must follow the scaling.
      for (const Vec2 exact : Resampled(std::move(curve), pointSpacing_)) {
        const PenPoint point = {Coordinate(exact.x), Coordinate(exact.y)};
        // Rounding can bring neighbours to the same point, which is kept once. The first point
        // always stays, so each curve yields one stroke and the owners still match.
        if (stroke.empty() || point != stroke.back()) stroke.push_back(point);
      }
    }
    return strokes;
  }

  int Coordinate(double exact) const {
    const double value = std::round(exact) + style_.margin;
    // Written as a negation so that NaN is refused too, before the cast to int.
    if (!(value >= 0 && value <= kMaxPenCoordinate)) throw InkError("the ink leaves the page");
    return static_cast<int>(value);
  }

  const GlyphSet& glyphs_;
  const WritingStyle& style_;
  SeededRandom& random_;

  // Members are initialized in the order of declaration, so these draws happen in this order,
  // after the references they use. Reordering them changes the writing for a given seed.
  const double em_ = random_.Uniform(style_.em);
  const double pointSpacing_ = random_.LogUniform(style_.pointSpacing);
  const double slant_ = random_.Uniform(style_.slant);
  const double gap_ = random_.Uniform(style_.gap);
  const double space_ = random_.Uniform(style_.space);
  const double lineGap_ = random_.Uniform(style_.lineGap);
};

}  // namespace

// Gives indices in writing order. A space or line feed owns no strokes and gets an empty list.
std::vector<size_t> SynthesizedInk::StrokesOf(size_t position) const {
  std::vector<size_t> numbers;
  for (size_t i = 0; i < owners.size(); ++i) {
    if (owners[i] == position) numbers.push_back(i);
  }
  return numbers;
}

SynthesizedInk Synthesize(std::u16string_view text, const GlyphSet& glyphs,
                          const WritingStyle& style, SeededRandom& random) {
  return Hand(glyphs, style, random).Write(text);
}

}  // namespace orla::tools
