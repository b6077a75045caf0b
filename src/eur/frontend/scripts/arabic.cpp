#include "eur/frontend/scripts/arabic.h"

#include "eur/frontend/scripts/arabic_splice.h"
#include "eur/frontend/scripts/shared_steps.h"
#include "eur/frontend/trajectory/baseline.h"
#include "eur/frontend/trajectory/direction_norm.h"
#include "eur/frontend/trajectory/geometry.h"
#include "eur/frontend/trajectory/size_norm.h"
#include "eur/frontend/trajectory/thinning.h"

namespace HWR::frontend {
namespace {

struct ScriptGroup {
  int leastDownStrokes;
  CornerFinder addCorners;
};

constexpr ScriptGroup kArabicGroup{3, ReSample::InsertKeyPointByAngle};
constexpr ScriptGroup kPersianGroup{5, ReSample::InsertKeyPointByAngle_farsi};

int Prepare(const ScriptGroup& group, PreparedLine& line, const StopSignal& stop) {
  LineInk& ink = line.ink;
  if (!PreprocHMMARA::DirectionNormByDownStroke(ink, group.leastDownStrokes)) return kErrGeneral;
  if (!PreprocHMMARA::GetBaseLine(ink)) return kErrGeneral;

  ReSample::KeyPoints keys;
  if (const int code = SmoothAtFullSize(ink, keys, group.addCorners, stop); code != kOk)
    return code;
  if (!PreprocHMM::Resize(ink)) return kErrGeneral;
  PreprocHMMARA::InterpolateAndResample(ink, keys);
  AddShortStrokeTails(ink);
  PreprocHMM::OffsetPntToLeftTop(ink);
  if (!MeasureStrokes(ink) || !EnsureExtent(ink) || !WriteHmmPoints(line)) return kErrGeneral;

  SpliceDelayedStrokes(ink);
  ink.Measure();
  return kOk;
}

}  // namespace

void AddShortStrokeTails(LineInk& line) {
  for (LineStroke& stroke : line.strokes) {
    const int count = stroke.PointCount();
    const Point last = stroke.points.back();
    const auto add = [&](int dx, int dy) {
      stroke.points.push_back(ClampedPoint(last.x + dx, last.y + dy));
    };
    if (count < 4) add(1, 1);
    if (count == 2) add(2, 2);
    if (count == 1) {
      add(1, 2);
      add(0, 3);
    }
  }
}

}  // namespace HWR::frontend

int HWR::PreprocHMMARA::Process(const frontend::PreprocSettings& settings,
                                frontend::PreparedLine& line, const StopSignal& stop) {
  using namespace frontend;
  const bool isPersian = IsAnyOf(settings.language, kLangPersian, kLangUrdu);
  return RecordedAs("PreprocHMMARA::Process",
                    Prepare(isPersian ? kPersianGroup : kArabicGroup, line, stop));
}
