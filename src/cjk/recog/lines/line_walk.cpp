/*
 * Cuts a page of CJK strokes into lines in one pass over their order. LineSegCJK::Process starts
 * each line where the one before ended, and SegmentOneLine steps a LineWalk forward until a
 * projected line begins, a rule answers kBreak or the strokes run out. At each step the rules of
 * the language are asked in turn, and the first one with an opinion decides. The rules share the
 * walk's boxes, scores and index, and may change them. PageStrokes is built once per page and
 * holds the measures and the cached recognizer results.
 */
#include "cjk/recog/lines/line_walk.h"

#include <algorithm>
#include <cstdlib>

#include "core/hwr_math.h"

namespace HWR {
namespace cjk {
namespace {

constexpr int kResultLineTooLong = 13;

int Distance(Point a, Point b) {
  return HWRMath::FastSqrt2(static_cast<uint32_t>(SquaredDistance(a, b)));
}

// Of the stroke before this one, against the line as the step before left it: a stroke that a rule
// kept has not widened it, so the gap before that stroke shows.
void ScoreGap(LineWalk& walk) {
  const int left = walk.Box(-1).MinX;
  const int gap = left - walk.line.MaxX;
  if (gap <= 0) return;
  const bool wide = gap > walk.page.maxW || gap > walk.page.aveDist * 9 / 10;
  // A wide gap raises the score by one and so moves breakAt in any case. A narrower one scores its
  // distance from the line's start in character sizes: with MinX 100, left 220 and charSize 40
  // that is 3, which counts only if the score was below 3.
  const int score = wide ? walk.gapScore + 1 : (left - walk.line.MinX) / walk.page.charSize;
  if (score > walk.gapScore) {
    walk.gapScore = score;
    walk.breakAt = walk.cur - 1;
  }
}

LineVerdict Ask(std::span<const LineRule> rules, LineWalk& walk) {
  for (const LineRule rule : rules) {
    if (const LineVerdict verdict = rule(walk); verdict != kNoOpinion) return verdict;
  }
  return kNoOpinion;
}

// Returns the index behind the line's last stroke.
int SegmentOneLine(const PageStrokes& page, int start, const LineRuleSet& set) {
  if (set.isShortPage(page)) return page.strokeNum;

  LineWalk walk(page, start);
  while (++walk.cur < page.strokeNum && !page.BeginsProjectedLine(walk.cur)) {
    // Has to run before `line` catches up with `all`, which would close the gap it looks for.
    ScoreGap(walk);
    walk.line = walk.all;
    walk.all.Include(walk.Box());
    const LineVerdict verdict = Ask(set.rules, walk);
    if (verdict == kBreak) break;
    if (verdict == kNoOpinion) walk.line.Include(walk.Box());
  }
  return std::min(walk.cur, page.strokeNum);
}

LineVerdict StayAndGrow(LineWalk& walk) {
  // The wider box matters to the next ScoreGap, which then sees no gap before this stroke. After
  // that, `line` is set from `all` anyway.
  walk.line.Include(walk.Box());
  return kStay;
}

LineVerdict StayWithNextTwo(LineWalk& walk) {
  // The loop's own increment comes on top: from stroke 7 the index goes to 9, and stroke 10 is
  // tested next.
  walk.cur += 2;
  return kStay;
}

// The fifth stroke from here goes on with the line, high up and to its right.
LineVerdict StayIfLineGoesOn(const LineWalk& walk) {
  const RectHcr& later = walk.Box(4);
  return walk.Remaining() > 4 && walk.IsAboveMiddle(later.MinY) && later.MaxX > walk.line.MaxX
             ? kStay
             : kNoOpinion;
}

}  // namespace

PageStrokes::PageStrokes(const stPrepPageInfoHcr& page, const stGlobalParamHcr& param)
    : strokeNum(page.data.strokeNum),
      language(param.LangID),
      unit(static_cast<int16_t>(param.UnitSize)),
      maxW(page.segParam->GetMaxWidth()),
      maxH(page.segParam->GetMaxHeight()),
      maxSide(std::max(maxW, maxH)),
      aveW(page.segParam->GetAveWidth()),
      aveH(page.segParam->GetAveHeight()),
      aveSide(std::max(aveW, aveH)),
      aveDist(page.segParam->GetAveDist()),
      charSize(std::max({1, maxH, 2 * aveW})),
      data_(page.data),
      param_(param),
      boxesFrom_(strokeNum + 1) {
  for (int i = strokeNum - 1; i >= 0; --i)
    boxesFrom_[i] = Union(boxesFrom_[i + 1], StrokeAt(i).box);
}

// Only the upper end is guarded, so Box(-1) needs a stroke before the current one.
const stStrokeInfoHcr& PageStrokes::StrokeAt(int index) const {
  static constexpr stStrokeInfoHcr kNone{.box = {0, 0, 0, 0}};
  return index < strokeNum ? data_.strokes[index] : kNone;
}

bool PageStrokes::BeginsProjectedLine(int index) const {
  return std::ranges::binary_search(param_.PntData->GetMappedData()->LineStart, index);
}

int PageStrokes::RecognizeStrokeGroup(int first, int count) const {
  // Stored by first stroke and count, so that asking again, even from another line, does not run
  // the recognizer twice.
  const auto [known, isNew] = distances_.try_emplace({first, count});
  if (isNew) {
    const stStrokeInfoHcr& last = StrokeAt(first + count - 1);
    // The tail is cut first, so the first stroke's pageStart still fits as an offset. With a last
    // stroke of 9 points at 40 and a first stroke at 20, pairs 20 to 49 are read, one more than
    // the points.
    const InkView pairs = data_.points.first(last.pageStart + last.pointNum + 1);
    known->second = DistanceAsOneCharacter(pairs.subspan(StrokeAt(first).pageStart), param_);
  }
  return known->second;
}

bool PageStrokes::AreStrokeEndsPaired() const {
  int64_t inkLength = 0;
  std::vector<Point> ends;
  for (const Stroke stroke : Strokes(data_.points)) {
    for (size_t i = 1; i < stroke.size(); ++i) inkLength += Distance(stroke[i - 1], stroke[i]);
    ends.insert(ends.end(), {stroke.front(), stroke.back()});
  }

  // Each round takes the closest two ends left, which may belong to one stroke, and gives up when
  // they are more than a tenth of the ink length apart, so over 100 for 1000 units of ink. Each
  // stroke adds two ends, so no odd one remains.
  for (std::span rest(ends); !rest.empty(); rest = rest.subspan(2)) {
    size_t first = 0;
    size_t second = 1;
    for (size_t i = 0; i < rest.size(); ++i) {
      for (size_t j = i + 1; j < rest.size(); ++j) {
        if (Distance(rest[i], rest[j]) < Distance(rest[first], rest[second]))
          std::tie(first, second) = std::pair(i, j);
      }
    }
    if (static_cast<float>(Distance(rest[first], rest[second])) >
        0.1F * static_cast<float>(inkLength))
      return false;
    // As `first` is below `second`, this swap cannot displace the second end.
    std::swap(rest[0], rest[first]);
    std::swap(rest[1], rest[second]);
  }
  return true;
}

RowRelation GetRowRelation(const LineWalk& walk, int minimum) {
  const int reach = 2 * walk.page.charSize;
  const RectHcr& box = walk.Box();

  RectHcr before;
  bool near = true;
  // Takes `minimum` strokes however far they lie, then goes on only while every stroke so far
  // began less than `reach` to the left. Once lost, `near` does not come back.
  for (int back = 1; back <= walk.cur - walk.start; ++back) {
    near = near && box.MinX - walk.Box(-back).MinX < reach;
    if (!near && back > minimum) break;
    before.Include(walk.Box(-back));
  }

  int top = box.MinY;
  near = true;
  for (int ahead = 1; ahead < walk.Remaining(); ++ahead) {
    near = near && walk.Box(ahead).MaxX - box.MaxX < reach;
    if (!near && ahead > minimum) break;
    top = std::min(top, walk.Box(ahead).MinY);
  }

  // Y grows downwards. With charSize 40 the slack is 5: if what follows begins at 100, a centre of
  // 96 gives kSameRow, while a centre of 90 gives kLowerHalf for a bottom of 105 and kBelow for
  // one of 95.
  if (before.CenterY() >= top - (reach >> 4)) return RowRelation::kSameRow;
  return before.MaxY >= top ? RowRelation::kLowerHalf : RowRelation::kBelow;
}

LineVerdict CheckWholeInkChar(LineWalk& walk, int maxStrokes) {
  if (walk.recogTried || walk.page.strokeNum > maxStrokes ||
      walk.WidestWithRest() > 3 * walk.page.charSize)
    return kNoOpinion;

  // Set only after the size tests have passed, so one walk makes one attempt at most, but not
  // necessarily at its first tested stroke.
  walk.recogTried = true;
  if (walk.page.RecognizeStrokeGroup(0, walk.page.strokeNum) > 5000) return kNoOpinion;
  walk.cur = walk.page.strokeNum;
  return kBreak;
}

// The stroke's weight lies within the line.
LineVerdict CheckMeanInside(LineWalk& walk) {
  return InRange(walk.At().meanY, walk.line.MinY, walk.line.MaxY) ? StayAndGrow(walk) : kNoOpinion;
}

// Strokes that reach below the line although the character they belong to does not begin there.
LineVerdict CheckTallStroke(LineWalk& walk) {
  const PageStrokes& page = walk.page;
  const RectHcr& line = walk.line;
  const RectHcr& box = walk.Box();
  if (box.MinY <= line.MinY && box.MaxY >= line.MaxY) return StayAndGrow(walk);

  // The last stroke needs a test of its own, as Box(1) would be all zeros and pass for a stroke
  // far to the left.
  const bool isTail = walk.IsLast()
                          ? walk.Drop() < walk.At().height
                          : walk.Box(1).MaxX + page.aveW < box.MinX || box.MinY > walk.Box(1).MaxY;
  if (walk.At().height < page.aveH && isTail) return kStay;

  if (walk.IsTall() && walk.Remaining() > 3) {
    if (walk.IsAboveMiddle(walk.Box(3).MinY)) return StayWithNextTwo(walk);

    const bool nextLineFollows = walk.Drop(3) > 0 && line.MaxX - walk.Box(3).MinX > 4 * page.aveW;
    if (nextLineFollows && walk.Drop() < 0 && walk.Drop(1) < 0) {
      if (line.MaxX <= box.MaxX) return kNoOpinion;
      // The two halves differ for odd distances: with aveDist 9 and a drop of 4, Korean compares 8
      // with 9 and accepts, while the others compare 4 with 4 and refuse.
      const bool close = IsKorean(page.language) ? 2 * walk.Drop(2) < page.aveDist
                                                 : walk.Drop(2) < page.aveDist >> 1;
      if (walk.Drop(2) < 0 || (walk.At(2).width > 2 * walk.At(2).height && close))
        return StayWithNextTwo(walk);
    }
  }
  return box.MaxY < line.MaxY && box.MaxX < line.MaxX ? StayIfLineGoesOn(walk) : kNoOpinion;
}

// An upright mark that begins inside the line and ends it.
LineVerdict CheckTallMark(LineWalk& walk) {
  const bool endsLine = walk.IsLast() || walk.Box(1).MaxX + walk.page.aveW < walk.Box().MinX;
  return walk.IsTall() && walk.Drop() < 0 && endsLine ? kStay : kNoOpinion;
}

// Two small strokes close under the line, at the page's end or just before the pen goes back.
LineVerdict CheckSmallPair(LineWalk& walk) {
  const bool endsLine =
      walk.Remaining() == 2 ||
      (walk.Remaining() > 3 && walk.Box(2).MaxX - walk.Box(3).MinX > 3.5 * walk.page.aveW);
  return endsLine && walk.IsSmall() && walk.IsSmall(1) &&
                 std::max(walk.Drop(), walk.Drop(1)) < walk.page.aveDist
             ? kStay
             : kNoOpinion;
}

// A small last stroke that begins inside the line.
LineVerdict CheckLastSmall(LineWalk& walk) {
  const bool small =
      walk.At().height < 1.2 * walk.page.aveH && walk.At().width < 2 * walk.page.aveW;
  return walk.IsLast() && small && walk.Drop() < 0 && walk.BackJump() > 0 ? kStay : kNoOpinion;
}

// It begins inside the line, and one of the next two rises above the middle.
LineVerdict CheckRiseNext(LineWalk& walk) {
  // The record behind the last stroke has a MinY of 0 and could pass for a high one, hence the
  // count check.
  const auto rises = [&](int offset) {
    return offset < walk.Remaining() && walk.IsAboveMiddle(walk.Box(offset).MinY);
  };
  return walk.Drop() < 0 && (rises(1) || rises(2)) ? kStay : kNoOpinion;
}

bool NextStrokeLeavesFar(const LineWalk& walk) {
  return 4 * std::abs(walk.Box().MaxX - walk.line.MaxX) <
         std::abs(walk.Box(1).MaxX - walk.Box().MinX);
}

bool IsSmallAtLineEnd(const LineWalk& walk) {
  const int slack = 2 * walk.page.aveW;
  return walk.IsSmall() && walk.Drop() < 0 && walk.BackJump() < slack &&
         (walk.IsLast() || walk.Box(1).MinX < walk.Box().MinX - slack);
}

bool WrapsWithNext(const LineWalk& walk) {
  const PageStrokes& page = walk.page;
  const RectHcr& box = walk.Box();
  const RectHcr& next = walk.Box(1);
  // The next stroke may begin neither much higher nor much further right. With aveH 20 it must
  // also end more than 60 below the line's top.
  return walk.Drop() >= 0 && walk.Box(-1).MinX - box.MaxX > 1.2 * page.aveDist &&
         walk.line.MaxX - box.MaxX > 4 * page.aveDist && !walk.IsLast() &&
         box.MaxY - next.MinY < page.aveDist && next.MinX - box.MinX < page.aveW &&
         next.MaxY - walk.line.MinY > 3 * page.aveH;
}

bool WrapsAlone(const LineWalk& walk) {
  return walk.line.MaxX - walk.Box().MaxX > 3 * walk.page.aveW && walk.Drop() >= 0 &&
         walk.Box().MaxY - walk.line.MinY > 3 * walk.page.aveH;
}

}  // namespace cjk

int LineSegCJK::Process(stPrepPageInfoHcr& page, const stGlobalParamHcr& param) {
  constexpr FunctionName kName = "LineSegCJK::Process";
  page.lineEnd.clear();
  if (!IsCjk(param.LangID)) return Fail(kErrGeneral, kName, kErrNotCjk);

  const cjk::PageStrokes strokes(page, param);
  const auto& rules = IsKorean(param.LangID) ? cjk::kKoreanLineRules : cjk::kChineseLineRules;
  for (int start = 0; start < strokes.strokeNum; start = page.lineEnd.back()) {
    // The last line that the limit allows takes all remaining strokes, so the count stays within
    // kMaxLines.
    const bool lastPossible = page.LineNum() == kMaxLines - 1;
    page.lineEnd.push_back(lastPossible ? strokes.strokeNum
                                        : cjk::SegmentOneLine(strokes, start, rules));
    // Checked after the push, so a failure leaves the lines found so far, with the long one last.
    // 512 strokes pass, 513 do not.
    if (page.lineEnd.back() - start > kMaxLineStrokes)
      return Fail(kErrGeneral, kName, cjk::kResultLineTooLong);
  }
  return kOk;
}

}  // namespace HWR
