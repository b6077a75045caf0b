/*
 * Prepares a Devanagari line in three stages: it levels the ink and finds the core zone, smooths
 * it at full size, then scales it and puts the strokes in reading order. The headline guides the
 * levelling and the zone, and its flagged strokes leave the ink only after scaling. They go to the
 * front of the trajectory, and the ordered letters are appended behind them. The key points found
 * while smoothing are needed again for resampling.
 */
#include "eur/frontend/scripts/devanagari.h"

#include <algorithm>
#include <optional>

#include "eur/frontend/scripts/deva_headline.h"
#include "eur/frontend/scripts/deva_order.h"
#include "eur/frontend/scripts/deva_zone.h"
#include "eur/frontend/scripts/shared_steps.h"
#include "eur/frontend/trajectory/baseline.h"
#include "eur/frontend/trajectory/direction_norm.h"
#include "eur/frontend/trajectory/size_norm.h"
#include "eur/frontend/trajectory/stroke_annotation.h"
#include "eur/frontend/trajectory/thinning.h"

namespace HWR::frontend {
namespace {

using eur::LineInk;
using eur::LineStroke;
using namespace PreprocHMM;

int LevelAndFindZone(LineInk& ink) {
  if (!DirectionNorm(ink)) return kErrGeneral;
  if (!ReSample::DelDupliPoints(ink)) return kErrInk;
  if (!MeasureStrokes(ink)) return kErrGeneral;
  // The caller leaves the zone unset, with its upper line below its base line. The headline search
  // needs one that covers the whole height.
  ink.baseline.upperLine = 0;
  ink.baseline.baseLine = ink.baseline.bottom;

  FindHeadlines(ink);
  if (!StraightenAlongHeadline(ink)) return kErrGeneral;
  // This first guess has to come after the levelling, and the next step revises it with the
  // headline and the row counts.
  GetBaseLine(ink);
  EstimateDevanagariZone(ink);
  return kOk;
}

bool BringToModelSize(LineInk& ink, const ReSample::KeyPoints& keys) {
  if (!CorrectSlant(ink) || !Resize(ink)) return false;
  InterpolateAndResampleNew(ink, keys);
  // The headline is still in the ink here, so it and the letters are shifted together and keep
  // their relative position in the trajectory.
  OffsetPntToLeftTop(ink);
  return true;
}

// Adds the gapless form of `pairs` in place of the trajectory's end mark.
bool AppendTrajectory(StrokePointList& trajectory, InkView pairs) {
  // An end mark left in the middle would cut the trajectory off before the new strokes.
  if (!trajectory.empty() && IsInkEnd(trajectory.back())) trajectory.pop_back();
  StrokePointList added;
  const int room = kHmmPointCapacity - static_cast<int>(trajectory.size());
  const bool fits = Interpolation(pairs, added, room, 1);
  trajectory.insert(trajectory.end(), added.begin(), added.end());
  return fits;
}

// Moves the headline strokes into the trajectory and returns their mean height. Of a line that is
// all headline, the last stroke also stays.
std::optional<int> TakeOutHeadline(PreparedLine& line) {
  std::vector<LineStroke>& strokes = line.ink.strokes;
  int64_t sum = 0;
  int64_t count = 0;
  for (const LineStroke& stroke : strokes) {
    if (!IsHeadline(stroke)) continue;
    StrokePointList pairs;
    AppendStroke(pairs, stroke.points);
    pairs.push_back(kInkEnd);
    AppendTrajectory(line.hmmPoints, pairs);
    for (const Point point : stroke.points) sum += point.y;
    count += stroke.PointCount();
  }
  if (count == 0) return std::nullopt;

  // With its flag cleared, the last stroke survives the erasure, so the later steps do not get an
  // empty line.
  if (std::ranges::all_of(strokes, IsHeadline)) strokes.back().strokeType = 0;
  std::erase_if(strokes, IsHeadline);
  // Rounds to the nearest row, with longer strokes weighing more: a sum of 101 over 2 points gives
  // 51.
  return static_cast<int>((sum + count / 2) / count);
}

// The annotation sets flags that the later steps read. Low marks are flagged before the letters
// move and placed when these have their final order, which decides the slots. Without a headline,
// the upper line serves as the top and low marks get no treatment of their own.
void OrderForReading(LineInk& ink, std::optional<int> headline) {
  if (ink.StrokeCount() >= 2) StroXRanking(ink);
  StroTypeAnnotating(ink);
  if (headline) FlagLowMarks(ink, *headline);
  OrderStrokesDeva(ink, headline.value_or(ink.baseline.upperLine));
  if (headline) PlaceLowMarks(ink, *headline);
}

bool Finish(PreparedLine& line, const ReSample::KeyPoints& keys) {
  LineInk& ink = line.ink;
  if (!BringToModelSize(ink, keys)) return false;
  const std::optional<int> headline = TakeOutHeadline(line);
  // Taking strokes out and resampling leave the old measurements out of date, and the ordering
  // relies on the boxes.
  if (!MeasureStrokes(ink)) return false;
  OrderForReading(ink, headline);
  return EnsureExtent(ink) && ink.PairCount() <= kMaxInkPairs &&
         AppendTrajectory(line.hmmPoints, ink.Pairs());
}

}  // namespace
}  // namespace HWR::frontend

namespace HWR {

int PreprocHMMHINDI::Process(frontend::PreparedLine& line, const StopSignal& stop) {
  using namespace frontend;
  constexpr FunctionName kName = "PreprocHMMHINDI::Process";
  if (const int code = LevelAndFindZone(line.ink)) return RecordedAs(kName, code);

  ReSample::KeyPoints keys;
  // A stop during smoothing is also reported as a general error, under a name of its own.
  if (SmoothAtFullSize(line.ink, keys, ReSample::InsertKeyPointByAngle, stop) != kOk) {
    return Fail(kErrGeneral, "PreprocHMMHINDI::Process (BezierSmooth part)");
  }
  return Finish(line, keys) ? kOk : Fail(kErrGeneral, kName);
}

}  // namespace HWR
