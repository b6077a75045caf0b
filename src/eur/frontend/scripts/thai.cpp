#include "eur/frontend/scripts/thai.h"

#include <algorithm>
#include <optional>

#include "core/box_relations.h"
#include "eur/frontend/scripts/shared_steps.h"
#include "eur/frontend/trajectory/size_norm.h"
#include "eur/frontend/trajectory/stroke_annotation.h"

namespace HWR::frontend {
namespace {

using eur::LineInk;

// It ends in the upper half of the stroke before it, and so belongs to that one.
bool SitsInPrevious(const RectHcr& stroke, const RectHcr& previous) {
  return previous.MinY < stroke.MaxY && stroke.MaxY < previous.CenterY() &&
         stroke.MinX < previous.MaxX;
}

// Whether a later stroke takes a position from the stroke that is the best for it so far.
class Challenge {
 public:
  // `placedRight` is the right edge of the strokes before the position.
  Challenge(const LineInk& line, int best, int later, int placedRight)
      : line_(line), best_(best), later_(later), placedRight_(placedRight) {}

  bool Succeeds() const {
    return IsWithinReach() && (IsLowerOfTwoUpperMarks() || IsUpAndLeft()) && !IsHigherUpperMark() &&
           !SharesColumnOfPrevious() && !TopsAStack() && !FollowsAStack();
  }

 private:
  const RectHcr& Box(int index) const { return line_.strokes[index].box; }
  const RectHcr& Best() const { return Box(best_); }
  const RectHcr& Later() const { return Box(later_); }

  bool IsWithinReach() const {
    if (Later().MinX >= Best().MinX || Later().MinX > placedRight_) return false;
    return placedRight_ != 0 || Best().CenterY() <= Later().MaxY;
  }

  bool BothAreUpperMarks() const {
    return std::max(Best().CenterY(), Later().CenterY()) < line_.baseline.upperLine;
  }
  bool IsLowerOfTwoUpperMarks() const {
    return BothAreUpperMarks() && Later().CenterY() > Best().MaxY;
  }
  bool IsHigherUpperMark() const {
    return BothAreUpperMarks() && Later().CenterY() < Best().CenterY();
  }

  bool IsUpAndLeft() const {
    const int middle = line_.baseline.CoreMiddle();
    const int slack = (line_.baseline.CoreHeight() + 1) / 5;
    return Best().CenterX() > Later().MaxX && Best().MinX >= Later().MaxX - slack &&
           Later().MaxY < middle && Later().MaxY < Best().MinY && Best().MinY < middle + slack;
  }

  // Both belong to the stroke before the best one, at different heights.
  bool SharesColumnOfPrevious() const {
    return best_ > 0 && std::max(Best().CenterX(), Later().CenterX()) < Box(best_ - 1).MaxX &&
           (Best().MaxY < Later().CenterY() || Later().MaxY < Best().CenterY());
  }

  // It is the second mark on a consonant.
  bool TopsAStack() const {
    if (later_ < 2) return false;
    const RectHcr& base = Box(later_ - 2);
    const RectHcr& mark = Box(later_ - 1);
    return mark.MaxY < base.CenterY() && Later().MaxY < mark.CenterY() &&
           Later().MinX < std::min(mark.MaxX, base.MaxX) && Later().MaxX < mark.MaxX &&
           base.MaxX > std::max(mark.CenterX(), Later().CenterX());
  }

  // There are strokes between the two, and each sits on the one before it.
  bool FollowsAStack() const {
    for (int i = best_ + 1; i < later_; ++i) {
      if (Box(i).MaxY > Box(i - 1).CenterY()) return false;
    }
    return best_ + 1 < later_;
  }

  const LineInk& line_;
  int best_;
  int later_;
  int placedRight_;
};

// The core stroke that a mark overlaps most; the search ends once the overlap falls again.
std::optional<int> FindCarrier(const LineInk& line, const RectHcr& mark) {
  std::optional<int> carrier;
  int overlapToReach = 0;
  for (int i = 0; i < line.StrokeCount(); ++i) {
    const RectHcr& box = line.strokes[i].box;
    if (box.CenterY() <= line.baseline.upperLine || box.CenterY() >= line.baseline.baseLine)
      continue;
    const int overlap = OverlapX(box, mark);
    if (overlap >= overlapToReach) {
      carrier = i;
      overlapToReach = overlap + 1;
    } else if (overlap > 0) {
      break;
    }
  }
  return carrier;
}

int Prepare(const PreprocSettings& settings, PreparedLine& line, const StopSignal& stop) {
  LineInk& ink = line.ink;
  const auto [code, resizeDivisor] = NormalizeLeftToRight(ink, WithoutZone::kFail, stop);
  if (code != kOk) return code;

  PreprocHMM::StroTypeAnnotating(ink);
  if (ExtractPunctuation(settings, line, resizeDivisor) && !line.fullStops.empty()) {
    PreprocHMM::OffsetPntToLeftTop(ink);
  }
  OrderThaiLeftFirst(ink);
  OrderThaiLowerMarks(ink);
  return EnsureExtent(ink) && WriteHmmPoints(line) ? kOk : kErrGeneral;
}

}  // namespace

void OrderThaiLeftFirst(LineInk& line) {
  int placedRight = 0;
  for (int i = 0; i + 1 < line.StrokeCount(); ++i) {
    if (i == 0 || !SitsInPrevious(line.strokes[i].box, line.strokes[i - 1].box)) {
      int best = i;
      for (int later = i + 1; later < line.StrokeCount(); ++later) {
        if (Challenge(line, best, later, placedRight).Succeeds()) best = later;
      }
      line.MoveStroke(best, i);
    }
    placedRight = std::max(placedRight, line.strokes[i].box.MaxX);
  }
}

void OrderThaiLowerMarks(LineInk& line) {
  for (int i = 0; i < line.StrokeCount(); ++i) {
    const RectHcr mark = line.strokes[i].box;
    if (mark.CenterY() <= line.baseline.baseLine) continue;
    const std::optional<int> carrier = FindCarrier(line, mark);
    if (!carrier || i == *carrier + 1) continue;

    if (*carrier > i) {
      line.MoveStroke(i, *carrier);
    } else {
      // The stroke after the carrier stays with it unless it is an upper mark.
      const bool nextStays = line.strokes[*carrier + 1].box.MaxY > line.strokes[*carrier].box.MinY;
      line.MoveStroke(i, *carrier + (nextStays ? 2 : 1));
    }
  }
}

}  // namespace HWR::frontend

int HWR::PreprocHMMTHAI::Process(const frontend::PreprocSettings& settings,
                                 frontend::PreparedLine& line, const StopSignal& stop) {
  return frontend::RecordedAs("PreprocHMMTHAI::Process", frontend::Prepare(settings, line, stop));
}
