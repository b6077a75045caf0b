/*
 * Takes a line's ink through a fixed chain of stages that change it in place and end with the
 * trajectory in the same PreparedLine. The stages share the ink and one set of key points:
 * FindKeys fills the keys, Smooth passes them on with the ink, and ResizeAndThin uses them last.
 * The order counts: the zone must be set before the height is scaled by it, and duplicates go
 * before the keys are found.
 */
#include "eur/frontend/scripts/recurrent.h"

#include "eur/frontend/scripts/shared_steps.h"
#include "eur/frontend/trajectory/baseline.h"
#include "eur/frontend/trajectory/direction_norm.h"
#include "eur/frontend/trajectory/extremes.h"
#include "eur/frontend/trajectory/size_norm.h"
#include "eur/frontend/trajectory/smoothing.h"
#include "eur/frontend/trajectory/thinning.h"

namespace HWR::frontend {
namespace {

using eur::LineInk;
using ReSample::KeyPoints;

constexpr FunctionName kName = "hcrPreprocHmm_lstm";

// Runs the stages, which return codes, until one fails; the stop flag is read before each.
template <typename... Stages>
int RunUntilStopped(const StopSignal& stop, Stages... stages) {
  // The fold over && ends at the first code other than kOk. With the stop flag raised after two
  // stages, the third is never called and `code` is kErrStopped.
  int code = kOk;
  (void)(... && ((code = stop.IsRaised() ? kErrStopped : stages()) == kOk));
  return code;
}

int CodeOf(bool succeeded) { return succeeded ? kOk : kErrGeneral; }

int FindKeys(const LineInk& ink, KeyPoints& keys) {
  std::optional<Extremes> extremes = PreprocHMM::ExtremeKeyPntDetection(ink);
  if (!extremes) return kErrGeneral;
  keys = std::move(extremes->keys);
  // The corners join the extremes already in `keys`, so this must follow the assignment.
  ReSample::InsertKeyPointByAngle_farsi(ink, keys);
  return kOk;
}

int Smooth(LineInk& ink, KeyPoints& keys, const StopSignal& stop) {
  if (ReSample::BesierInterAndResampleSmooth(ink, keys, stop) != kOk) {
    // A failed smoothing counts as a stop whenever the flag is up by now.
    return stop.IsRaised() ? kErrStopped : kErrGeneral;
  }
  // Resampling can change the number of pairs, so the limit is checked again; exactly kMaxInkPairs
  // still passes.
  if (ink.PairCount() > kMaxInkPairs) return kErrGeneral;
  PreprocHMM::OffsetPntToLeftTop(ink);
  return kOk;
}

int ResizeAndThin(LineInk& ink, const KeyPoints& keys) {
  if (!PreprocHMM::Resize(ink)) return kErrGeneral;
  PreprocHMMARA::InterpolateAndResample(ink, keys);
  PreprocHMM::OffsetPntToLeftTop(ink);
  return kOk;
}

}  // namespace

int hcrPreprocHmm_lstm(PreparedLine& line, const StopSignal& stop) {
  LineInk& ink = line.ink;
  KeyPoints keys;
  // clang-format off
  const int code = RunUntilStopped(stop,
      [&] { return CodeOf(PreprocHMM::DirectionNorm(ink)); },
      [&] { return CodeOf(PreprocHMMARA::GetBaseLine(ink)); },
      [&] { return CodeOf(ReSample::ResizeHeightByBaseLine(ink, kSmoothingMargin).has_value()); },
      [&] { return ReSample::DelDupliPoints(ink) ? kOk : kErrInk; },
      [&] { return FindKeys(ink, keys); },
      [&] { return Smooth(ink, keys, stop); },
      [&] { return CodeOf(CorrectSlant(ink)); },
      [&] { return ResizeAndThin(ink, keys); },
      [&] { return CodeOf(MeasureStrokes(ink)); },
      [&] { return CodeOf(EnsureExtent(ink)); },
      [&] { return CodeOf(WriteHmmPoints(line)); });
  // clang-format on
  return code == kErrStopped ? Fail(kErrStopped, kName) : RecordedAs(kName, code);
}

}  // namespace HWR::frontend
