/*
 * Decides for consecutive strokes whether a character ends between them, measuring against one
 * frame around all the strokes and the mean stroke sizes. A StrokePair bundles two neighbours with
 * these measures, and the small tests read from it. DecideOverlaidCuts walks the pairs in writing
 * order and stores the decision after stroke i in cuts[i]. Tests for a cut go before tests for a
 * join, and a pair that neither settles keeps the entry it came with.
 */
#include "cjk/recog/presegment/overlaid_cuts.h"

#include <cstdlib>

#include "cjk/common/word_path.h"
#include "core/language.h"

namespace HWR::cjk::presegment {
namespace {

// Two consecutive strokes in the box that all the characters share. These rules use plain boxes.
struct StrokePair {
  const stStrokeInfoHcr& before;
  const stStrokeInfoHcr& after;
  const RectHcr& frame;
  const LineSizes& sizes;

  int Advance() const { return after.centerX - before.centerX; }
  // Y grows downwards, so a move from centre 80 to centre 50 is a rise of 30. Downward moves are
  // negative and pass HardlyRises as well.
  int Rise() const { return before.centerY - after.centerY; }
  bool HardlyRises() const { return Rise() < 0.25 * sizes.aveHeight; }
  bool BothSmallerThan(double width, double height) const {
    return std::max(before.width, after.width) < width &&
           std::max(before.height, after.height) < height;
  }
  // The sum of the frame's edges, twice its centre: the rules measure from the origin.
  int SumX() const { return frame.MinX + frame.MaxX; }
  int SumY() const { return frame.MinY + frame.MaxY; }
};

bool StepsRight(const StrokePair& p) {
  const bool nested = Spans(p.after.box, p.before.box) || Spans(p.before.box, p.after.box);
  const bool plain = IsAnyOf(p.after.type, StrokeType::kHorizontal, StrokeType::kVertical,
                             StrokeType::kUpperRightToLowerRight);
  return p.Advance() > 0 && p.Advance() < 0.5 * p.frame.Width() && p.HardlyRises() &&
         (nested || !plain);
}

bool AreSmallAndLevel(const StrokePair& p) {
  const int width = p.frame.Width();
  const int height = p.frame.Height();
  // The second half lets in steeper rises when the frame is tall against the mean stroke: with a
  // frame height of 400 and an aveHeight of 100, a rise of 40 fails the first limit of 25 but
  // passes the second of 50.
  return (p.BothSmallerThan(0.5 * width, 0.5 * height) && p.HardlyRises()) ||
         (p.BothSmallerThan(width >> 1, height >> 1) && std::abs(p.Rise()) < height >> 3);
}

bool ShareOneSide(const StrokePair& p) {
  const RectHcr both = Union(p.before.box, p.after.box);
  return p.BothSmallerThan(0.7 * p.frame.Width(), 0.7 * p.frame.Height()) &&
         (both.MaxX < 0.4 * p.SumX() || both.MinX > 0.6 * p.SumX() || both.MaxY < 0.4 * p.SumY() ||
          both.MinY > 0.65 * p.SumY());
}

bool BelongTogether(const StrokePair& p) {
  return StepsRight(p) || p.Advance() > p.sizes.aveWidth || AreSmallAndLevel(p) || ShareOneSide(p);
}

// `minRetreat` is in mean stroke widths.
bool ReturnsLeft(const StrokePair& p, double minRetreat) {
  const int centerX = p.frame.CenterX();
  const int centerY = p.frame.CenterY();
  return -p.Advance() > minRetreat * p.sizes.aveWidth &&
         (p.before.box.MaxX - p.after.box.MinX > 0.7 * p.sizes.aveWidth ||
          (p.after.firstX < centerX && p.after.firstY <= centerY) ||
          (p.after.lastX < centerX && p.after.lastY >= centerY));
}

// From the lower right quarter to the upper left one.
bool JumpsAcrossCentre(const StrokePair& p) {
  const int centerX = p.frame.CenterX();
  const int centerY = p.frame.CenterY();
  return p.before.box.MinX > 0.3 * p.SumX() && p.after.box.MaxX < 0.7 * p.SumX() &&
         p.before.lastX > centerX && p.before.lastY > centerY && p.after.firstX < centerX &&
         p.after.firstY < centerY;
}

bool JumpsCornerToCorner(const StrokePair& p) {
  const int centerX = p.frame.CenterX();
  const int centerY = p.frame.CenterY();
  return p.before.lastY > centerY + (p.frame.Height() >> 2) &&
         p.before.lastX > centerX + (p.frame.Width() >> 2) && p.after.firstY < 0.75 * centerY &&
         p.after.firstX < 0.75 * centerX;
}

}  // namespace

void DecideOverlaidCuts(StrokeRecords strokes, const SegParam& seg, int language, Cuts& cuts) {
  const RectHcr frame = BoxOf(strokes);
  const LineSizes sizes(seg);
  // A negative value accepts a slight advance as a retreat: with an aveWidth of 100, simplified
  // Chinese allows any advance below 5, while traditional needs a move of more than 10 to the
  // left. ReturnsLeft still asks for one of its position tests.
  const double minRetreat = IsTraditionalChinese(language) ? 0.1 : -0.05;

  int runLength = 1;
  // Stops before the last stroke, whose entry the caller has set.
  for (size_t i = 0; i + 1 < strokes.size(); ++i) {
    const StrokePair pair{strokes[i], strokes[i + 1], frame, sizes};
    if (runLength == kMaxSlotStrokes || ReturnsLeft(pair, minRetreat) || JumpsAcrossCentre(pair) ||
        JumpsCornerToCorner(pair)) {
      cuts[i] = Cut::kYes;
    } else if (BelongTogether(pair)) {
      cuts[i] = Cut::kNo;
    }
    // An undecided entry restarts the count as a cut does; only kNo lengthens the run.
    runLength = cuts[i] == Cut::kNo ? runLength + 1 : 1;
  }
}

}  // namespace HWR::cjk::presegment
