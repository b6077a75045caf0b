/*
 * Provides the steps that script paths chain together on one LineInk, each changing it in place.
 * NormalizeLeftToRight runs most of them in order and hands back a code with the divisor of the
 * resize, which ExtractPunctuation needs later. EnsureExtent and WriteHmmPoints belong at the end,
 * once strokes are no longer moved or removed.
 */
#include "eur/frontend/scripts/shared_steps.h"

#include "core/global_preproc.h"
#include "eur/frontend/trajectory/baseline.h"
#include "eur/frontend/trajectory/direction_norm.h"
#include "eur/frontend/trajectory/size_norm.h"
#include "eur/frontend/trajectory/slant_norm.h"
#include "eur/frontend/trajectory/smoothing.h"
#include "eur/frontend/trajectory/thinning.h"

namespace HWR::frontend {

using eur::LineInk;
using namespace PreprocHMM;

int SmoothAtFullSize(LineInk& line, ReSample::KeyPoints& keys, CornerFinder addCorners,
                     const StopSignal& stop) {
  if (!ReSample::ResizeHeightByBaseLine(line, kSmoothingMargin)) return kErrGeneral;
  if (!ReSample::DelDupliPoints(line)) return kErrInk;
  // Replaces whatever the caller had in `keys`; the corners are then added to the same list.
  keys = ReSample::KeyPntDetection_YExtreme(line);
  addCorners(line, keys);
  if (ReSample::BesierInterAndResampleSmooth(line, keys, stop) != kOk) return kErrGeneral;
  if (line.PairCount() > kMaxInkPairs) return kErrGeneral;
  OffsetPntToLeftTop(line);
  return kOk;
}

bool CorrectSlant(LineInk& line) {
  // With a CoreHeight() of 39 the limit is 5 * 40 = 200, so a right edge of 199 is left alone and
  // one of 200 goes on.
  if (5 * (line.baseline.CoreHeight() + 1) > line.baseline.right) return true;
  if (line.StrokeCount() == 1 && SpecialResizeHorizonStroke(line, HorizonMode::kTest)) return true;
  const SlantResult result = SlantNorm_New(line, line.baseline.baseLine);
  if (result == SlantResult::kDone) OffsetPntToLeftTop(line);
  // Only kTooWide is a failure. Any other result than kDone leaves the ink where it is and still
  // counts as success.
  return result != SlantResult::kTooWide;
}

bool MeasureStrokes(LineInk& line) {
  line.Measure();
  return line.StrokeCount() <= kMaxCursiveStrokes;
}

Normalized NormalizeLeftToRight(LineInk& line, WithoutZone withoutZone, const StopSignal& stop) {
  if (!DirectionNorm(line)) return {kErrGeneral};
  if (!ReSample::DelDupliPoints(line)) return {kErrInk};
  // With kKeepGuess a failed estimate is no error: the line goes on with the zone it already had.
  if (!GetBaseLine(line) && withoutZone == WithoutZone::kFail) return {kErrGeneral};

  ReSample::KeyPoints keys;
  const int code = SmoothAtFullSize(line, keys, ReSample::InsertKeyPointByAngle, stop);
  if (code != kOk) return {code};
  if (!CorrectSlant(line)) return {kErrGeneral};

  const std::optional<int> divisor = Resize(line);
  if (!divisor) return {kErrGeneral};
  InterpolateAndResampleNew(line, keys);
  OffsetPntToLeftTop(line);
  // The divisor is filled in even when there are too many strokes; earlier failures leave it 0.
  return {MeasureStrokes(line) ? kOk : kErrGeneral, *divisor};
}

bool ExtractPunctuation(const PreprocSettings& settings, PreparedLine& line, int resizeDivisor) {
  if (!settings.WantsPunctuation() || line.ink.PairCount() < 6 || line.ink.StrokeCount() < 2) {
    return false;
  }
  StroTypeAnnotatingCom(line.ink, settings.area, resizeDivisor);
  // The result is true even if no full stop was found, so callers look at `fullStops` to learn
  // whether ink was taken out.
  line.fullStops = DelFStopFromPntData(line.ink, settings.fullStopRoom);
  return true;
}

bool EnsureExtent(LineInk& line) {
  return (line.baseline.right >= 2 && line.baseline.bottom >= 2) || DealSmallTrace(line);
}

bool WriteHmmPoints(PreparedLine& line) {
  // The length is tested first, so a line that is too long leaves `hmmPoints` untouched.
  return line.ink.PairCount() <= kMaxInkPairs &&
         Interpolation(line.ink.Pairs(), line.hmmPoints, kHmmPointCapacity, 1);
}

}  // namespace HWR::frontend
