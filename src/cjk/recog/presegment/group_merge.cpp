/*
 * Turns a line's stroke groups into larger ones and takes the line's statistics from the result. A
 * run starts at one group and tries the following ones in order; a test chosen by language
 * accepts, passes or stops, and everything up to the last accepted group becomes one group. The
 * next run starts right behind that group, so groups that were passed in vain get their own
 * chance. The statistics come afterwards, when distances and then sizes are measured and written
 * to `SegParam`.
 */
#include "cjk/recog/presegment/group_merge.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "cjk/common/word_path.h"
#include "cjk/recog/presegment/cuts.h"
#include "core/language.h"

namespace HWR::cjk::presegment {
namespace {

using Group = stTemplatePreSegHcr;

constexpr int kMergeWindow = 10;  // groups, the first included

// The box measures from edge to edge, while these sizes count both edges: from 10 to 19 the width
// is 10. Has to be called again whenever the box changes.
void SetSizeFromBox(Group& group) {
  group.width = group.box.Width() + 1;
  group.height = group.box.Height() + 1;
}

// The mean is truncated after each group, so it is not quite that of the strokes.
Group MergeGroups(std::span<const Group> run) {
  // The copy keeps the first group's `firstStroke`, which stays right because the groups of a run
  // are consecutive.
  Group merged = run.front();
  for (const Group& group : run.subspan(1)) {
    // Weighted by points: a mean of 10 from 30 points and one of 20 from 10 points give 500 / 40,
    // cut to 12. It reads `merged.pointNum`, so both means must be computed before that count is
    // raised.
    const auto mean = [&](int64_t own, int64_t other) {
      return static_cast<int32_t>(DivOrZero(own * merged.pointNum + other * group.pointNum,
                                            merged.pointNum + group.pointNum));
    };
    merged.meanX = mean(merged.meanX, group.meanX);
    merged.meanY = mean(merged.meanY, group.meanY);
    merged.strokeNum += group.strokeNum;
    merged.pointNum += group.pointNum;
    merged.box.Include(group.box);
  }
  SetSizeFromBox(merged);
  return merged;
}

// A group that is passed is merged all the same when a later one is accepted.
enum class Answer { kAccept, kPass, kStop };

// `grown` also holds the groups passed since `last`, so it can be larger than `box` and the
// candidate together.
struct MergeRun {
  StrokeRecords strokes;
  std::span<const Group> groups;
  LineSizes sizes;

  int first = 0;
  int last = 0;     // the last group accepted
  int current = 0;  // the candidate
  RectHcr box;      // up to the last group accepted
  RectHcr grown;    // up to and with the candidate

  const Group& Candidate() const { return groups[current]; }
  const Group& Previous() const { return groups[current - 1]; }
  const Group& Last() const { return groups[last]; }

  bool IsDot(int stroke) const { return strokes[stroke].type == StrokeType::kDot; }
  bool FollowsLoneDot() const { return Previous().strokeNum == 1 && IsDot(Previous().firstStroke); }
  bool GrowsTooWide() const { return grown.Width() > 2.5 * sizes.aveWidth; }
};

// No language merges across a wide gap, or into a long flat shape.
bool IsOutOfReach(const MergeRun& run) {
  return run.Candidate().box.MinX - run.box.MaxX > run.sizes.aveWidth >> 1 ||
         DivOrZero(run.grown.Width() + 1, run.grown.Height() + 1) > 3;
}

// A dot low in the candidate's box is punctuation that the candidate happens to cover.
bool CoversLowDot(const MergeRun& run) {
  // Y grows downwards. In a box from 0 to 100, a dot whose top is at 65 counts as low.
  const RectHcr& box = run.Candidate().box;
  const int dotTop = run.Previous().box.MinY;
  return run.FollowsLoneDot() &&
         (box.MaxY - dotTop < 0.3 * box.Height() || dotTop - box.MinY > 0.6 * box.Height());
}

// The order matters: a stop for position or width outweighs everything else, and a candidate that
// encloses the run is settled before its retreat is looked at.
Answer AskChineseOrKorean(const MergeRun& run) {
  const LineSizes& sizes = run.sizes;
  const RectHcr& box = run.Candidate().box;
  const RectHcr& last = run.Last().box;
  const bool farBelowLeft =
      box.MaxY - last.MinY > 1.8 * sizes.maxHeight && last.MaxX - box.MinX > 2.5 * sizes.maxWidth;
  if (farBelowLeft || run.GrowsTooWide()) return Answer::kStop;
  if (Inside(run.box, box)) return CoversLowDot(run) ? Answer::kStop : Answer::kAccept;

  // Positive when the candidate's mean lies left of that of the last accepted group, so the
  // writing went back.
  const int retreat = run.Last().meanX - run.Candidate().meanX;
  const bool besideLast = InsideY(box, last) && retreat > 0.1 * sizes.distGravX;
  const bool strokeUnderRun = Between(retreat, 0, sizes.aveWidth >> 2) &&
                              run.Candidate().strokeNum <= 1 && run.box.MaxY < box.MinY &&
                              box.MaxY - run.box.MinY < 1.8 * sizes.maxHeight &&
                              run.box.MaxX - box.MinX < 2 * sizes.maxWidth;
  return besideLast || strokeUnderRun ? Answer::kAccept : Answer::kPass;
}

// Two dots end a kana; what lies lower than the second is the next one.
bool FollowsVoicingMark(const MergeRun& run) {
  const int dot = run.Previous().firstStroke;
  // `current > 1` puts a group before the dot's own, so that `dot - 1` is a stroke of the line. It
  // has to be tested before the index is used.
  return run.current > 1 && run.FollowsLoneDot() && run.IsDot(dot - 1) &&
         run.Candidate().meanY > run.strokes[dot].box.MaxY;
}

// One stroke that sticks out at the lower right of a full-sized character.
bool IsTrailingPunctuation(const MergeRun& run) {
  // The centre is that of the box with the candidate in it, so a stroke that sticks out far also
  // moves the centre towards itself.
  const RectHcr& box = run.Candidate().box;
  const Group& previous = run.Previous();
  return run.Candidate().strokeNum == 1 && box.MinY > run.grown.CenterY() &&
         box.MinX > run.grown.CenterX() && previous.box.MaxY - box.MaxY < run.sizes.aveWidth &&
         (box.MaxX > previous.box.MaxX || box.MaxY > previous.box.MaxY) &&
         std::min(previous.height, previous.width) >
             std::max(run.sizes.aveHeight, run.sizes.aveWidth);
}

// Expects boxes that overlap or touch on both axes, as `AskJapanese` ensures. Otherwise two
// negative extents could multiply to a positive shared area.
bool OverlapsEnough(const MergeRun& run) {
  const Group& group = run.Candidate();
  const Group& previous = run.Previous();
  // Counts both edges like `Group::width`, so that a fully covered bar shares exactly its own
  // width and the comparisons for equality below can hold.
  const int sharedWidth = OverlapX(group.box, run.box) + 1;
  const int sharedHeight = OverlapY(group.box, run.box) + 1;
  const int64_t area = int64_t{group.width} * group.height;
  const int64_t runArea = int64_t{run.box.Width()} * run.box.Height();

  const auto isCoveredUpright = [&](const Group& bar) {
    return bar.height >= 5 * bar.width && sharedWidth == bar.width;
  };
  const auto isHalfCoveredFlat = [&](const Group& bar, int aspect) {
    return bar.width > aspect * bar.height && sharedHeight == bar.height &&
           sharedWidth > bar.width / 2;
  };
  // Less than a fifth of the run's area and short both ways: 15 by 10 is small enough for a run of
  // 800, but not for one of 700.
  const bool smallStroke = group.strokeNum == 1 && 5 * area < runArea &&
                           std::max(group.width, group.height) < run.sizes.aveWidth;
  return Inside(run.box, group.box) || Inside(group.box, run.box) || smallStroke ||
         isCoveredUpright(group) || isCoveredUpright(previous) || isHalfCoveredFlat(group, 1) ||
         isHalfCoveredFlat(previous, 2) ||
         3 * int64_t{sharedWidth} * sharedHeight > 2 * std::min(area, runArea);
}

Answer AskJapanese(const MergeRun& run) {
  const Group& group = run.Candidate();
  const bool apart = OverlapX(group.box, run.box) < 0 || OverlapY(group.box, run.box) < 0;
  const bool tooWide =
      run.GrowsTooWide() && !IsAnyOf(run.grown.Width(), group.width, run.groups[run.first].width);
  if (apart || tooWide || FollowsVoicingMark(run) || IsTrailingPunctuation(run)) {
    return Answer::kStop;
  }
  return OverlapsEnough(run) ? Answer::kAccept : Answer::kPass;
}

// Leaves the end of the run that starts at `run.first` in `run.last`.
void GrowRun(MergeRun& run, Answer (*ask)(const MergeRun&)) {
  const int windowEnd = std::min(run.first + kMergeWindow, static_cast<int>(run.groups.size()));
  run.last = run.first;
  run.box = run.grown = run.Last().box;
  int strokeNum = run.Last().strokeNum;
  for (run.current = run.first + 1; run.current < windowEnd; ++run.current) {
    // Passed groups count as well, since a later accept would take them in. Reaching the limit
    // therefore ends the run at the last accepted group, not at the candidate.
    strokeNum += run.Candidate().strokeNum;
    run.grown.Include(run.Candidate().box);
    if (strokeNum > kMaxSlotStrokes || IsOutOfReach(run)) return;

    const Answer answer = ask(run);
    if (answer == Answer::kStop) return;
    if (answer == Answer::kAccept) {
      run.last = run.current;
      run.box = run.grown;
    }
  }
}

// Draws in the edge that lies further from the mean.
void CentreOn(int mean, int32_t& low, int32_t& high) {
  // With mean 40 and edges 20 and 100, the high edge moves to 60. The mean has to lie between the
  // edges, or they would cross.
  if (2 * mean < low + high) {
    high = 2 * mean - low;
  } else {
    low = 2 * mean - high;
  }
}

// Between neighbours that are both of some width. Reads AveWidth as the strokes left it.
void MeasureDistances(std::span<const Group> groups, SegParam& seg) {
  const double minWidth = 0.3 * seg.GetAveWidth();
  int pairs = 0;
  int gaps = 0;
  int stepsX = 0;
  int stepsY = 0;
  for (size_t i = 1; i < groups.size(); ++i) {
    const Group& left = groups[i - 1];
    const Group& right = groups[i];
    // A narrow group drops the pairs on both its sides, and its two neighbours are not measured
    // against each other instead.
    if (std::min(left.width, right.width) < minWidth) continue;
    ++pairs;
    // An overlap counts as no gap but stays in the average: gaps of 12 and -4 give 12 / 2 = 6.
    gaps += std::max(right.box.MinX - left.box.MaxX, 0);
    stepsX += std::abs(right.meanX - left.meanX);
    stepsY += std::abs(right.meanY - left.meanY);
  }
  // Without a usable pair, the distances already in `seg` stay in force.
  if (pairs == 0) return;
  seg.SetDistChar(static_cast<int16_t>(gaps / pairs));
  seg.SetDistGravX(static_cast<int16_t>(static_cast<int>(stepsX * 0.7 / pairs)));
  seg.SetDistGravY(static_cast<int16_t>(stepsY / pairs));
  seg.SetAveDist(seg.GetDistChar());
}

// Small groups add nothing to the sums, but are counted all the same.
void MeasureSizes(std::span<const Group> groups, SegParam& seg) {
  int maxHeight = 0;
  int maxWidth = 0;
  int heights = 0;
  int widths = 0;
  int points = 0;
  for (const Group& group : groups) {
    maxHeight = std::max(maxHeight, group.height);
    maxWidth = std::max(maxWidth, group.width);
    // The maxima are those so far, so the order matters: heights 10, 100 both pass this part of
    // the test, while in 100, 10 the second fails it.
    if (group.height > 0.3 * maxHeight && group.width > 0.3 * maxWidth) {
      heights += group.height;
      widths += group.width;
    }
    points += group.pointNum;
  }
  seg.SetMaxHeight(static_cast<int16_t>(maxHeight));
  seg.SetMaxWidth(static_cast<int16_t>(maxWidth));
  // An empty line has its maxima set to 0 but keeps its earlier averages.
  if (groups.empty()) return;
  const int count = static_cast<int>(groups.size());
  seg.SetAveHeight(static_cast<int16_t>(heights / count));
  seg.SetAveWidth(static_cast<int16_t>(widths / count));
  seg.SetAvePointNum(static_cast<int>(points * 0.8 / count));
}

}  // namespace

// Each stroke's mean is weighted by its point count, so a long stroke pulls the group's mean more
// than a dot. The sums are 64 bits wide because coordinates times counts add up over all the
// strokes.
Group MakeGroup(StrokeRecords strokes, int first, int end) {
  Group group{.strokeNum = end - first, .firstStroke = first};
  int64_t sumX = 0;
  int64_t sumY = 0;
  for (const stStrokeInfoHcr& stroke : strokes.subspan(first, end - first)) {
    group.box.Include(stroke.adjBox);
    group.pointNum += stroke.pointNum;
    sumX += int64_t{stroke.meanX} * stroke.pointNum;
    sumY += int64_t{stroke.meanY} * stroke.pointNum;
  }
  group.meanX = static_cast<int32_t>(DivOrZero(sumX, group.pointNum));
  group.meanY = static_cast<int32_t>(DivOrZero(sumY, group.pointNum));
  SetSizeFromBox(group);
  return group;
}

void MergeNeighbours(StrokeRecords strokes, const SegParam& seg, int language,
                     sgWORDPATHHCR& groups) {
  std::vector<Group> merged;
  // `run.groups` views the caller's vector, so the results are collected apart and moved in only
  // when no run reads it any more.
  MergeRun run{.strokes = strokes, .groups = groups.groups, .sizes = LineSizes(seg)};
  // A run holds at least its first group, so the loop advances even when nothing merges.
  for (; run.first < groups.GroupNum(); run.first = run.last + 1) {
    GrowRun(run, IsJapanese(language) ? AskJapanese : AskChineseOrKorean);
    merged.push_back(MergeGroups(run.groups.subspan(run.first, run.last - run.first + 1)));
  }
  groups.groups = std::move(merged);
}

void UpdateGroupStatistics(SegParam& seg, sgWORDPATHHCR& groups, int language) {
  if (!IsJapanese(language)) {
    for (Group& group : groups.groups) {
      // The boxes are narrowed before anything is measured, so the gaps and sizes below are those
      // of the centred boxes.
      CentreOn(group.meanX, group.box.MinX, group.box.MaxX);
      CentreOn(group.meanY, group.box.MinY, group.box.MaxY);
      SetSizeFromBox(group);
    }
  }
  // Distances come first, because `MeasureSizes` overwrites the average width that they are
  // filtered by.
  MeasureDistances(groups.groups, seg);
  MeasureSizes(groups.groups, seg);

  // Characters are about square, whatever their parts are.
  if (seg.GetAveHeight() > 2 * seg.GetAveWidth()) seg.SetAveWidth(seg.GetAveHeight());
  // At most one of the two corrections applies: a height of 90 with a width of 40 makes the width
  // 90, and then this test fails.
  if (seg.GetAveWidth() > 2 * seg.GetAveHeight()) seg.SetAveHeight(seg.GetAveWidth());
}

}  // namespace HWR::cjk::presegment
