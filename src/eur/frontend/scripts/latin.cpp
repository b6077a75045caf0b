/*
 * Prepares a line of a left-to-right script: it normalizes the ink, ranks and annotates the
 * strokes, takes out punctuation, brings late letters forward and writes the trajectory. The
 * annotation has to precede the ordering, which reads its flags, and the trajectory comes last so
 * that it follows the final order.
 */
#include "eur/frontend/scripts/latin.h"

#include "eur/frontend/scripts/shared_steps.h"
#include "eur/frontend/trajectory/geometry.h"
#include "eur/frontend/trajectory/size_norm.h"
#include "eur/frontend/trajectory/stroke_annotation.h"

namespace HWR::frontend {
namespace {

// Of equal steps, the first. A single point is repeated.
void HalveLongestStep(std::vector<Point>& points) {
  // Needs at least one point. If no step has any length, this copy of the first point goes in
  // right behind it.
  Point middle = points.front();
  int position = 1;
  int longest = 0;
  for (int i = 1; i < std::ssize(points); ++i) {
    const Point from = points[i - 1];
    const int dx = points[i].x - from.x;
    const int dy = points[i].y - from.y;
    if (std::abs(dx) + std::abs(dy) > longest) {
      longest = std::abs(dx) + std::abs(dy);
      // The shift rounds down, so a step of 3 is halved to 1 and one of -3 to -2.
      middle = ClampedPoint(from.x + (dx >> 1), from.y + (dy >> 1));
      position = i;
    }
  }
  points.insert(points.begin() + position, middle);
}

int Prepare(const PreprocSettings& settings, PreparedLine& line, const StopSignal& stop) {
  LineInk& ink = line.ink;
  const auto [code, resizeDivisor] = NormalizeLeftToRight(ink, WithoutZone::kKeepGuess, stop);
  if (code != kOk) return code;

  PreprocHMM::StroXRanking(ink);
  PreprocHMM::StroTypeAnnotating(ink);
  if (ExtractPunctuation(settings, line, resizeDivisor)) {
    if (IsAnyOf(settings.language, kLangMalay, kLangTurkish, kLangIndonesian)) {
      CompleteShortStrokes(ink);
    }
    // The full stops taken out may have been the leftmost or topmost ink, so the rest is moved to
    // the origin again.
    if (!line.fullStops.empty()) PreprocHMM::OffsetPntToLeftTop(ink);
  }
  OrderLettersLeftToRight(ink);
  return EnsureExtent(ink) && WriteHmmPoints(line) ? kOk : kErrGeneral;
}

}  // namespace

void CompleteShortStrokes(LineInk& line) {
  for (LineStroke& stroke : line.strokes) {
    while (stroke.PointCount() < 6) HalveLongestStep(stroke.points);
  }
}

void OrderLettersLeftToRight(LineInk& line) {
  const int leastHeight = (line.baseline.CoreHeight() + 1) / 5;
  for (int i = 0; i + 1 < line.StrokeCount(); ++i) {
    // A tiny stroke keeps its place, though letters can still be moved past it from behind.
    if (line.strokes[i].Has(kStrokeTiny)) continue;
    int leftmost = i;
    for (int k = i + 1; k < line.StrokeCount(); ++k) {
      const LineStroke& later = line.strokes[k];
      // Compares with the best find so far: for a stroke from 40 to 60, one from 10 to 46 takes
      // over, and then one from 20 to 26, as it ends before the centre at 28.
      if (later.box.MaxX < line.strokes[leftmost].box.CenterX() &&
          !later.Has(kStrokeDelayedMark | kStrokeHighMark) && later.box.Height() > leastHeight) {
        leftmost = k;
      }
    }
    line.MoveStroke(leftmost, i);
  }
}

int hcrPreprocHmm_latin(const PreprocSettings& settings, PreparedLine& line,
                        const StopSignal& stop) {
  return RecordedAs("hcrPreprocHmm_latin", Prepare(settings, line, stop));
}

}  // namespace HWR::frontend
