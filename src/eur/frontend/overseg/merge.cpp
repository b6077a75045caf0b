/*
 * Reduces the proposed cuts of a line to one point for each small group of neighbours on a stroke.
 * MergeProposals breaks a proposal into its single types, shifts the cut where the type asks for
 * it, and feeds the results to a StrokeMerger made for that stroke. There a point joins the first
 * group that accepts it or starts a new one, and a group that grows too large is split in two. The
 * outcome depends on the order in which points arrive, as they are judged against the groups
 * formed so far.
 */
#include "eur/frontend/overseg/merge.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "eur/frontend/overseg/stroke_path.h"

namespace HWR::OverSegForHMM {
namespace {

// The order in which the types of one proposal are merged. A type that is not listed here would be
// dropped, since MergeProposals asks only for these.
constexpr uint16_t kMergeOrder[] = {
    kBottom, kTop, kLoopStart, kLoopEnd, kLeftTurn, kBendAtCrossing, kBetweenCrossings, kCorner};

struct Member {
  int pointIdx;
  uint16_t type;
};

struct stOverSegGroupHcr {
  SegPoint point;               // stands for the group
  std::vector<Member> members;  // in the order they joined, each at its own place
};
using Group = stOverSegGroupHcr;

// A loop that ends by turning into the next letter is cut at its end, any other a point later.
int CutAfterLoop(Stroke stroke, int end) {
  // Both steps below need a neighbour, so the first and last points of the stroke are kept away
  // from them.
  if (!InRange(end, 1, LastIndex(stroke) - 1)) return end + 1;
  const Step in = StepInto(stroke, end);
  const Step out = StepFrom(stroke, end);
  // Arrives going up and left, then leaves downward; with `out.dx > 0` below, also to the right.
  // Steps of (-2, -3) and then (1, 2) cut at `end` itself.
  const bool turnsBack = in.dx < 0 && in.dy < 0 && out.dy >= 1;
  const bool liftsOff = in.dx > 0 && in.dy == 0 && out.dy < 0;
  return out.dx > 0 && (turnsBack || liftsOff) ? end : end + 1;
}

int CutFor(Stroke stroke, int point, uint16_t type) {
  if (type == kLoopEnd) return CutAfterLoop(stroke, point);
  return type == kBendAtCrossing ? point - 1 : point;
}

// The groups of one stroke.
class StrokeMerger {
 public:
  StrokeMerger(Stroke stroke, int64_t meanStepOfLine, size_t room)
      : stroke_(stroke), progress_(stroke), meanStepOfLine_(meanStepOfLine), room_(room) {}

  // The point has a single type.
  void MergeOverSegment(const SegPoint& point) {
    for (auto group = groups_.begin(); group != groups_.end(); ++group) {
      if (std::abs(group->point.pointIdx - point.pointIdx) > 2) continue;
      const Verdict verdict = Judge(point, group->point);
      if (verdict == kApart) continue;
      if (verdict == kJoinAndLead) group->point.pointIdx = point.pointIdx;
      Join(group, {point.pointIdx, point.pointType});
      // Joining can move the group's place, and a split appends its halves at the back. The
      // upper_bound below relies on sorted groups. After a split the iterator is no longer valid,
      // so the loop must not go on.
      SortOverSegPoints();
      return;
    }
    if (groups_.size() == room_) return;
    groups_.insert(std::ranges::upper_bound(groups_, point.pointIdx, {}, PlaceOf),
                   {point, {{point.pointIdx, point.pointType}}});
  }

  void AppendTo(SegPoints& list) const {
    for (const Group& group : groups_) list.push_back(group.point);
  }

 private:
  enum Verdict { kApart, kJoin, kJoinAndLead };

  static int PlaceOf(const Group& group) { return group.point.pointIdx; }

  void SortOverSegPoints() {
    if (!std::ranges::is_sorted(groups_, {}, PlaceOf))
      std::ranges::stable_sort(groups_, {}, PlaceOf);
  }

  Verdict Judge(const SegPoint& point, const SegPoint& group) const {
    const Step gap(stroke_[group.pointIdx], stroke_[point.pointIdx]);
    const int distance = std::max(std::abs(gap.dx), std::abs(gap.dy));
    // Tops are held to a shorter reach, measured as the larger of the x and y gaps. The checks
    // below run in order, and the first that fits decides.
    if ((point.Has(kTop) && distance > 11) || (group.Has(kTop) && distance > 9)) return kApart;

    const bool later = point.pointIdx > group.pointIdx;
    const bool turns = HasTurn(stroke_, group.pointIdx, point.pointIdx, 45);
    const auto bothHave = [&](uint16_t bits) { return point.Has(bits) && group.Has(bits); };
    if (later && bothHave(kBottom | kLeftTurn)) return turns ? kApart : kJoinAndLead;
    if (later && bothHave(kLoopStart | kLeftTurn)) return kJoinAndLead;
    if (point.Has(kLoopStart) && group.Has(kBottom)) return turns ? kApart : kJoinAndLead;
    if (!later) return kJoin;

    if (point.Has(kTop) && group.Has(kBottom | kLeftTurn)) {
      // Accepts a straight distance of up to 8: a gap of (8, 0) gives 64 and joins, (6, 6) gives
      // 72 and stays apart.
      return !turns && Square(gap.dx) + Square(gap.dy) < 65 ? kJoin : kApart;
    }
    if (point.Has(kBottom) && group.Has(kTop)) return turns ? kApart : kJoin;
    const bool closesLoop = point.Has(kLoopEnd) && group.Has(kLoopStart);
    // Here the point is further along the stroke, so no distance means that the pen came back to
    // the same spot.
    return distance == 0 && !closesLoop ? kJoinAndLead : kJoin;
  }

  void Join(std::vector<Group>::iterator group, Member member) {
    std::vector<Member>& members = group->members;
    // A place that is already a member only adds its type. This keeps the members' indices
    // distinct, which IsOvergrown needs for its division.
    if (std::ranges::find(members, member.pointIdx, &Member::pointIdx) == members.end()) {
      members.push_back(member);
      group->point.pointIdx = PickGroupMedian(members);
      // The newest type is not in the group's point yet, so Split has to be given it.
      if (IsOvergrown(*group)) return Split(group, member.type);
    }
    group->point.pointType |= member.type;
  }

  // The member nearest to the members' mean progress.
  int PickGroupMedian(std::span<const Member> members) const {
    int64_t sum = 0;
    for (const Member& member : members) sum += progress_[member.pointIdx];
    const int64_t mean = sum / std::ssize(members);
    const auto offMean = [&](const Member& m) { return std::abs(progress_[m.pointIdx] - mean); };
    return std::ranges::min_element(members, {}, offMean)->pointIdx;
  }

  // Of a group of two or more.
  bool IsOvergrown(const Group& group) const {
    if (group.members.size() > 4 || std::popcount(group.point.pointType) > 4) return true;
    const auto [first, last] = std::ranges::minmax(group.members, {}, &Member::pointIdx);
    const int span = last.pointIdx - first.pointIdx;
    // Compares the progress per point with the mean step, in 128ths, so 80 is 0.625 of a mean
    // step. With a mean of 10 for both line and stroke and members 2 points apart, a progress of
    // 13 gives 1664 / 20 = 83 and splits the group, while 12 gives 76 and keeps it. Both means
    // must be exceeded, so closely spaced ink stays together.
    const int64_t spread = 128 * std::abs(progress_[last.pointIdx] - progress_[first.pointIdx]);
    return spread / (meanStepOfLine_ * span) >= 81 && spread / (progress_.MeanStep() * span) >= 80;
  }

  // Both halves take the newest type, and the second half all the others too.
  void Split(std::vector<Group>::iterator place, uint16_t newestType) {
    // Moved out first, because the erase destroys the element and the push_back calls may move the
    // others.
    const Group whole = std::move(*place);
    groups_.erase(place);
    const std::span members(whole.members);
    // The halves follow the order of joining, not the place on the stroke. Two members or more
    // leave neither half empty, so PickGroupMedian can divide by the count.
    const size_t half = members.size() / 2;
    uint16_t types = newestType;
    for (const auto part : {members.first(half), members.subspan(half)}) {
      for (const Member& member : part) types |= member.type;
      const int median = PickGroupMedian(part);
      // A half is dropped when the room is used up or another group already stands at its median.
      if (groups_.size() < room_ && std::ranges::find(groups_, median, PlaceOf) == groups_.end()) {
        groups_.push_back({{whole.point.strokeIdx, median, types}, {part.begin(), part.end()}});
      }
    }
  }

  Stroke stroke_;
  Progress progress_;
  int64_t meanStepOfLine_;
  size_t room_;
  std::vector<Group> groups_;
};

int64_t MeanStepOf(const LineInk& line) {
  int64_t total = 0;
  int64_t steps = 0;
  for (const LineStroke& stroke : line.strokes) {
    total += Progress(stroke.points).Total();
    steps += stroke.PointCount() - 1;
  }
  // At least 1, because IsOvergrown divides by it.
  return std::max<int64_t>(DivOrZero(total, steps), 1);
}

}  // namespace

SegPoints MergeProposals(const LineInk& line, const SegPoints& proposals) {
  const int64_t meanStep = MeanStepOf(line);
  SegPoints merged;
  for (int i = 0; i < line.StrokeCount(); ++i) {
    const Stroke stroke = line.strokes[i].points;
    // A merger holds no more groups than its room, so `merged` never exceeds kMaxSegPoints and
    // this subtraction cannot wrap around.
    StrokeMerger merger(stroke, meanStep, kMaxSegPoints - merged.size());
    for (const SegPoint& proposal : PointsOn(proposals, i)) {
      for (const uint16_t type : kMergeOrder) {
        if (!proposal.Has(type)) continue;
        const int cut = CutFor(stroke, proposal.pointIdx, type);
        // Drops cuts that were shifted off the stroke, such as that of a loop that ends on the
        // last point or a bend on the first.
        if (InRange(cut, 0, LastIndex(stroke))) merger.MergeOverSegment({i, cut, type});
      }
    }
    merger.AppendTo(merged);
  }
  // Only neighbours are compared, which relies on strokes being taken in order and groups being
  // sorted by place. The first of equal points stays, with its own types.
  merged.erase(std::ranges::unique(merged, {}, &SegPoint::Key).begin(), merged.end());
  return merged;
}

}  // namespace HWR::OverSegForHMM
