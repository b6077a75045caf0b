/*
 * Turns a cut into a flat vector of 16-bit features for the model. A writer appends one family of
 * values after another, so the order of the calls alone decides which index a value gets. Lengths
 * are mostly scaled by the core height, which makes large and small writing comparable. At an end
 * of the line a family still writes its full number of values, with a substitute or
 * kMissingFeature in the gaps, so that later indices do not shift. The recognition features come
 * from tables in the request memory that must be filled for the whole line beforehand.
 */
#include "cjk/segment/cuts/cut_features.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "cjk/segment/char_recog.h"
#include "cjk/segment/cuts/feature_scale.h"
#include "cjk/segment/cuts/pen_features.h"

namespace HWR {
namespace segment {
namespace {

// How much of their heights two boxes share; 1 when nothing.
int VerticalOverlap(const RectHcr& a, const RectHcr& b) {
  if (a.MaxY < b.MinY || b.MaxY < a.MinY) return 1;
  if (a.MaxY > b.MaxY && b.MinY > a.MinY) return b.Height();
  if (a.MaxY < b.MaxY && b.MinY < a.MinY) return a.Height();
  // Boxes from 0 to 50 and from 30 to 80 share min(80 - 0, 50 - 30) = 20. The two tests above take
  // the cases where one box lies strictly inside the other, which this formula would overstate.
  return std::min(b.MaxY - a.MinY, a.MaxY - b.MinY);
}

// Appends the features of one cut, a family at a time.
class FeatureWriter {
 public:
  // The position in the vector is the feature's index, so leftovers of an earlier cut would shift
  // them all.
  FeatureWriter(const Cut& cut, std::vector<int16_t>& out) : cut_(cut), out_(out) { out_.clear(); }

  bool Directions() {
    const auto features = Get32GeoFeat(line_.points, cut_.LeftStart(), cut_.LeftEnd(),
                                       line_.centerY, line_.coreHeight);
    if (features) AddAll(*features);
    // On failure nothing has been appended, and the caller must stop: the families that follow
    // would start at index 0 instead of 32.
    return features.has_value();
  }

  void Size() { Add({Scaled(box_.Width()), Scaled(box_.Height())}); }

  void Spacing() {
    const Distances centers = Across([&] { return box_.CenterX() - cut_.prevBox.CenterX(); },
                                     [&] { return cut_.rightBox.CenterX() - box_.CenterX(); });
    const Distances means = Across([&] { return cut_.MeanX() - line_.groups[first_ - 1].meanX; },
                                   [&] { return line_.groups[last_ + 1].meanX - cut_.MeanX(); });
    // The fallbacks apply when the span is the whole line and has no neighbour to measure to.
    Add({Scaled(centers.Nearer().value_or(box_.Width())),
         Scaled(BoxGaps().Nearer().value_or(line_.maxGap)),
         Scaled(means.Nearer().value_or(box_.Width()))});
  }

  void Proportions() {
    const int64_t square = Square(line_.coreHeight);
    Add({GetNormalizedFeature(Square(box_.Width()) + Square(box_.Height()), square),
         GetNormalizedFeature(box_.Width(), box_.Height() + 1),
         GetNormalizedFeature(BoxArea(), square)});
  }

  void ShapeGaps() {
    const auto outer =
        Across([&] { return line_.shapeGap[first_ - 1]; }, [&] { return line_.shapeGap[last_]; })
            .Nearer();
    Add({Scaled(cut_.maxInnerShape), Scaled(outer.value_or(line_.maxGap)),
         InnerToOuter(cut_.maxInnerShape, outer)});
  }

  void Gaps() {
    const std::optional<int> outer = OuterGap();
    std::optional<int> narrowOuter = outer;
    // With neighbours on both sides OuterGap() has a value, so the dereference holds. The ratio
    // takes it cut to 16 bits, while the other features use the full int.
    if (cut_.HasPrev() && cut_.HasNext()) narrowOuter = static_cast<int16_t>(*outer);
    Add({Scaled(cut_.innerGapSum), Scaled(cut_.maxInnerGap),
         ShareOf(cut_.maxInnerGap + 1, line_.maxGap), Scaled(outer.value_or(line_.maxGap)),
         outer ? ShareOf(*outer, line_.maxGap) : kMissingFeature,
         InnerToOuter(cut_.maxInnerGap, narrowOuter)});
  }

  void Level() { Add({Scaled(cut_.MeanY() - line_.centerY)}); }

  void NearerPenMove() {
    Add({ScaledOrMissing(PenMoves(&Point::x).Nearer()),
         ScaledOrMissing(PenMoves(&Point::y).Nearer())});
  }

  void PenRises() {
    const Distances rises = PenMoves(&Point::y);
    // Both sides are kept here, the next one first, unlike in NearerPenMove(), which reduces them
    // to one value.
    Add({ScaledOrMissing(rises.next), ScaledOrMissing(rises.prev)});
  }

  // Against the previous box, then against the next. Where one is missing, the other stands in.
  void Alignment() {
    if (cut_.HasPrev() || cut_.HasNext()) {
      // Inside the line this compares with the previous box, then the next. The first span
      // compares with the next box twice, and the last with the previous box twice. Each call
      // writes five values, which makes the ten that the branch below fills in.
      AlignWith(/*prev=*/cut_.HasPrev());
      AlignWith(/*prev=*/!cut_.HasNext());
    } else {
      out_.insert(out_.end(), 10, kMissingFeature);
    }
  }

  // The surest span that competes for the same ink, then this one.
  void Recognition(const SpanTable& spans, const stGlobalMemoryHcr& memory) {
    const auto confidence = [&](Span span) {
      // Compared as 16-bit signed values, the type in which they also reach the model.
      return static_cast<int16_t>(memory.SpanConfidence[spans.RecordIndex(span)]);
    };
    int16_t rivalConfidence = 0;
    // If no rival has a confidence above 0, the pair stays at what unrecognized ink gets.
    int16_t rivalDist = CharRecognition().bestDist;
    const int reach = spans.MaxGroups() - 1;
    for (int first = std::max(first_ - reach, 0); first <= last_; ++first) {
      // A rival starts at the shortest length that reaches first_, so that it shares at least one
      // group with the span. If spans had at most 4 groups, reach would be 3: for groups 5 to 6,
      // first runs from 2 to 6, and the rival from 2 begins with 4 groups, 2 to 5. One from 6 may
      // extend to group 8.
      for (Span rival{first, std::max(first_ - first, 0) + 1};
           spans.Contains(rival) && rival.Last() < last_ + reach; rival = rival.Grown()) {
        // Only a strictly higher confidence replaces the rival, so on a tie the one met first
        // stays.
        if (rival == cut_.span || confidence(rival) <= rivalConfidence) continue;
        rivalConfidence = confidence(rival);
        rivalDist = memory.SpanBestDist[spans.RecordIndex(rival)];
      }
    }
    const int own = spans.RecordIndex(cut_.span);
    Add({ToFeature(rivalConfidence), ToFeature(rivalDist), ToFeature(confidence(cut_.span)),
         ToFeature(memory.SpanBestDist[own])});
    AddAll(memory.SpanSCRBytes[own]);
  }

  void StrokeDistances() {
    StrokeDistance(cut_.HasPrev(), cut_.LeftStart());
    StrokeDistance(cut_.HasNext(), cut_.RightStart());
  }

  // A missing left one borrows the right one; the reverse happens only in normal writing.
  void Curvatures(bool rightBorrows) {
    const int16_t left = cut_.HasPrev()
                             ? GetCurvatureFeature(line_.points, cut_.PrevEnd(), cut_.LeftStart())
                             : kMissingFeature;
    const int16_t right = cut_.HasNext()
                              ? GetCurvatureFeature(line_.points, cut_.LeftEnd(), cut_.RightStart())
                              : kMissingFeature;
    // Both look at the values as measured, not at the borrowed ones. With no neighbour on either
    // side, both therefore stay missing.
    Add({left == kMissingFeature ? right : left,
         right == kMissingFeature && rightBorrows ? left : right});
  }

  void InkBitmap() {
    // The strokes come from the resampled ink, not from line_.points, so they are addressed by
    // stroke and not by point index.
    const auto ink = line_.resampled.OfStrokes(line_.groups[first_].firstStroke,
                                               line_.groups[last_].EndStroke());
    AddAll(SgmntStrokeInfo::GetCurBitMap(ink, line_.bitmapScale, box_));
  }

  // Where the span lies in the square that all characters share, and how far its neighbours reach.
  void PlaceInSquare() {
    const int lineRight = line_.rightEdgeUpTo.back();
    const int lineLeft = line_.leftEdgeFrom.front();
    const int nextLeft = cut_.HasNext() ? cut_.rightBox.MinX : lineLeft;
    // Positive when the neighbours overlap: a previous box ending at 60 and a next one starting at
    // 50 give 10. At the line's start the span's own right edge replaces the previous box, at its
    // end the span's left edge replaces the next box, and a span that is the whole line gives the
    // line's width.
    const int reach = cut_.HasPrev() ? cut_.prevBox.MaxX - (cut_.HasNext() ? nextLeft : box_.MinX)
                                     : (cut_.HasNext() ? box_.MaxX : lineRight) - nextLeft;
    Add({Scaled(4 * (cut_.MeanX() - line_.centerX)), Scaled(4 * (box_.CenterX() - line_.centerX)),
         Scaled(lineRight - nextLeft), Scaled(reach)});
  }

  int64_t InkArea() const {
    return GetGroupArea(line_.points.subspan(cut_.LeftStart()), line_.groups[first_], box_.Width(),
                        box_.Height());
  }

  // In 256ths of a box.
  void Coverage(int64_t area, int width, int height) {
    // The division by the width truncates before the multiplication by 4. Regrouping the terms
    // would change the values that the model sees.
    Add({ToFeature(DivOrZero(DivOrZero(area * kFeatureUnit, width) * 4, height))});
  }

  void Overlaps() {
    int64_t shared = 0;
    for (int group = first_; group < last_; ++group) {
      shared += VerticalOverlap(line_.groups[group].box, line_.groups[group + 1].box);
    }
    // The sum over adjacent pairs is weighted with the first shape gap alone. Pairs that share 20
    // and 30 with a gap of 4 give 200; a negative gap counts as 0.
    shared *= std::max(line_.shapeGap[first_], 0);
    // The sign is the reverse of that in BoxGaps(): here a positive value is an overlap, so
    // Nearer() picks the smaller overlap.
    const Distances overlaps = Across([&] { return cut_.prevBox.MaxX - box_.MinX; },
                                      [&] { return box_.MaxX - cut_.rightBox.MinX; });
    Add({first_ < last_ ? GetNormalizedFeature(shared, BoxArea() + 1) : kMissingFeature,
         ShareOf(cut_.maxOverlap + 1, line_.lineMaxOverlap),
         InnerToOuter(cut_.maxOverlap, overlaps.Nearer())});
  }

  void Bottom() { Add({Scaled(box_.MaxY - line_.centerY)}); }

 private:
  // Across the two ends of the span. There is none at an end of the line.
  struct Distances {
    std::optional<int> prev;
    std::optional<int> next;

    std::optional<int> Nearer() const {
      // The smaller signed value wins, not the smaller magnitude: of a move by -30 and one by 5,
      // this returns -30.
      if (prev && next) return std::min(prev, next);
      return prev ? prev : next;
    }
  };

  // Takes callables, not values, so that a neighbour is read only after it is known to exist.
  // Passing the distances directly would index groups and points outside the line.
  template <typename ToPrev, typename ToNext>
  Distances Across(ToPrev toPrev, ToNext toNext) const {
    Distances distances;
    if (cut_.HasPrev()) distances.prev = toPrev();
    if (cut_.HasNext()) distances.next = toNext();
    return distances;
  }

  Distances BoxGaps() const {
    return Across([&] { return box_.MinX - cut_.prevBox.MaxX; },
                  [&] { return cut_.rightBox.MinX - box_.MaxX; });
  }

  Distances PenMoves(uint16_t Point::*axis) const {
    // The coordinates are unsigned 16-bit values, but promotion to int lets a difference between
    // them be negative.
    const auto at = [&](int index) { return line_.points[index].*axis; };
    return Across([&] { return at(cut_.LeftStart()) - at(cut_.PrevEnd()); },
                  [&] { return at(cut_.RightStart()) - at(cut_.LeftEnd()); });
  }

  // To all the other ink of the line.
  std::optional<int> OuterGap() const {
    if (cut_.HasPrev() && cut_.HasNext()) {
      // The running edges cover all groups on a side, not just the adjacent one. If group 0 ends
      // at 90 and group 1 at 70, a span starting at 100 has a gap of 10, not 30.
      return std::min(box_.MinX - line_.rightEdgeUpTo[first_ - 1],
                      line_.leftEdgeFrom[last_ + 1] - box_.MaxX);
    }
    if (cut_.HasPrev()) return line_.GapAfter(first_ - 1);
    if (cut_.HasNext()) return line_.GapAfter(last_);
    return std::nullopt;
  }

  void AlignWith(bool prev) {
    const RectHcr& other = prev ? cut_.prevBox : cut_.rightBox;
    Add({Scaled(box_.MinY - other.MinY), Scaled(box_.MaxY - other.MaxY),
         Scaled(box_.MaxY - other.MinY), Scaled(other.MaxY - box_.MinY),
         Scaled(prev ? box_.MaxX - other.MinX : other.MaxX - box_.MinX)});
  }

  // The pen's move to the stroke at `start`, and the level from which it came.
  void StrokeDistance(bool exists, int start) {
    if (!exists) return Add({kMissingFeature, kMissingFeature});
    // The point at start - 1 is the stroke end, so start - 2 is where the pen was lifted.
    const Point lifted = line_.points[start - 2];
    Add({Scaled(line_.points[start].x - lifted.x), Scaled(line_.centerY - lifted.y)});
  }

  int64_t BoxArea() const { return int64_t{box_.Width()} * box_.Height(); }
  int16_t Scaled(int length) const { return GetNormalizedFeature(length, line_.coreHeight); }
  int16_t ScaledOrMissing(std::optional<int> length) const {
    return length ? Scaled(*length) : kMissingFeature;
  }
  static int16_t ShareOf(int length, int whole) {
    return whole == 0 ? kMissingFeature : GetNormalizedFeature(length, whole);
  }
  // A span that is the whole line is measured against half the core height.
  int16_t InnerToOuter(int inner, std::optional<int> outer) const {
    return outer ? GetGapDistanceRatio(*outer, inner) : Scaled(2 * inner);
  }

  void Add(std::initializer_list<int16_t> values) { out_.insert(out_.end(), values); }
  template <typename T, size_t N>
  void AddAll(const std::array<T, N>& values) {
    for (const T value : values) out_.push_back(static_cast<int16_t>(value));
  }

  // Must be declared ahead of line_, box_, first_ and last_, whose initializers read it. The last
  // two are copies, so a writer is good for one state of the cut and not after it joins another
  // group.
  const Cut& cut_;
  const LineLayout& line_ = cut_.layout;
  const RectHcr& box_ = cut_.leftBox;
  const int first_ = cut_.span.first;
  const int last_ = cut_.span.Last();
  std::vector<int16_t>& out_;
};

}  // namespace

bool ReadsShapeGaps(const CutProfile& profile) {
  // In normal writing shape gaps feed indices 40 to 42 alone. Simplified Chinese selects 40 and
  // Japanese 40 and 41, while Traditional Chinese and Korean select none. Overlaid writing has
  // them elsewhere, and its 40 to 42 are alignment values. A change to the order of the families
  // must be matched here.
  return profile.overlaid ||
         std::ranges::any_of(profile.selected, [](int index) { return InRange(index, 40, 42); });
}

}  // namespace segment

bool SgmntStructFeature::SetGmmFeatures(const segment::Cut& cut,
                                        std::vector<int16_t>& features) const {
  // Adding, dropping or moving a family renumbers those behind it, and with them the meaning of
  // the indices in the profiles.
  segment::FeatureWriter out(cut, features);
  if (!out.Directions()) return false;    // 0-31
  out.Size();                             // 32-33
  out.Spacing();                          // 34-36
  out.Proportions();                      // 37-39
  out.ShapeGaps();                        // 40-42
  out.Gaps();                             // 43-48
  out.Level();                            // 49
  out.NearerPenMove();                    // 50-51
  out.Alignment();                        // 52-61
  out.Recognition(spans_, memory_);       // 62-73
  out.StrokeDistances();                  // 74-77
  out.Curvatures(/*rightBorrows=*/true);  // 78-79
  out.InkBitmap();                        // 80-88
  return true;
}

bool SgmntStructFeature::SetGmmFeaturesOL(const segment::Cut& cut,
                                          std::vector<int16_t>& features) const {
  segment::FeatureWriter out(cut, features);
  if (!out.Directions()) return false;  // 0-31
  const int64_t area = out.InkArea();
  const int coreHeight = cut.layout.coreHeight;
  const RectHcr& box = cut.leftBox;

  out.Size();                                             // 32-33
  out.Proportions();                                      // 34-36
  out.Level();                                            // 37
  out.PenRises();                                         // 38-39
  out.Alignment();                                        // 40-49
  out.Recognition(spans_, memory_);                       // 50-61
  out.StrokeDistances();                                  // 62-65
  out.Curvatures(/*rightBorrows=*/false);                 // 66-67
  out.InkBitmap();                                        // 68-76
  out.PlaceInSquare();                                    // 77-80
  // The same ink is measured twice: here against a square of the core height, so a small span
  // scores low, and at the end against the span's own box, which tells how densely that box is
  // filled.
  out.Coverage(area, coreHeight, coreHeight);             // 81
  out.ShapeGaps();                                        // 82-84
  out.Overlaps();                                         // 85-87
  out.Bottom();                                           // 88
  out.Coverage(area, box.Width() + 1, box.Height() + 1);  // 89
  return true;
}

}  // namespace HWR
