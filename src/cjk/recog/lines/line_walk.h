// The rule-based line split walks the strokes in order and asks a list of rules whether each still
// belongs to the line. This is what the rules see, and the rules that both lists have.
#pragma once

#include <algorithm>
#include <map>
#include <span>

#include "cjk/recog/lines/page.h"

namespace HWR::cjk {

enum LineVerdict {
  kNoOpinion,  // ask the next rule
  kBreak,      // the line ends before this stroke
  kStay,
};

// Where a stroke and those that follow it begin, seen from the strokes before it.
enum class RowRelation { kBelow, kLowerHalf, kSameRow };

// Sizes with both edges counted, as those of strokes are.
constexpr int WidthOf(const RectHcr& box) { return box.Width() + 1; }
constexpr int HeightOf(const RectHcr& box) { return box.Height() + 1; }

// What holds for the whole page.
class PageStrokes {
 public:
  PageStrokes(const stPrepPageInfoHcr& page, const stGlobalParamHcr& param);

  const int strokeNum;
  const int language;
  const int unit;
  // Of strokes.
  const int maxW, maxH, maxSide;
  const int aveW, aveH, aveSide;
  const int aveDist;
  const int charSize;  // an estimate

  // All zeros behind the last one.
  const stStrokeInfoHcr& StrokeAt(int index) const;
  const RectHcr& BoxFrom(int index) const { return boxesFrom_[index]; }
  bool BeginsProjectedLine(int index) const;

  // How well `count` strokes read as one character; lower is better.
  int RecognizeStrokeGroup(int first, int count) const;
  // Each stroke end has another near it, as in a drawn figure.
  bool AreStrokeEndsPaired() const;

 private:
  const stPrepDataHcr& data_;
  const stGlobalParamHcr& param_;
  std::vector<RectHcr> boxesFrom_;
  mutable std::map<std::pair<int, int>, int> distances_;
};

struct LineWalk {
  LineWalk(const PageStrokes& pageStrokes, int firstStroke)
      : page(pageStrokes), start(firstStroke), cur(firstStroke), line(Box()), all(Box()) {}

  const PageStrokes& page;
  const int start;
  // The stroke under test. A rule may move it on; the strokes passed over join the line untested,
  // even where a projected line begins, and enter neither box.
  int cur;
  RectHcr line;  // the strokes before it
  RectHcr all;   // with it
  RowRelation rel = RowRelation::kSameRow;
  bool recogTried = false;

  // The Chinese rules: how surely the line already holds several characters, and the stroke behind
  // its most telling gap.
  int gapScore = 0;
  int breakAt = 0;
  // The Korean rules: the first stroke of the line that this one overlaps in x, or else itself.
  int overlapIdx = 0;

  const stStrokeInfoHcr& At(int offset = 0) const { return page.StrokeAt(cur + offset); }
  const RectHcr& Box(int offset = 0) const { return At(offset).box; }
  // This stroke and all that follow.
  const RectHcr& Rest() const { return page.BoxFrom(cur); }
  int Remaining() const { return page.strokeNum - cur; }
  bool IsLast() const { return Remaining() == 1; }

  // Of the line, the rest, and the two together.
  int WidestWithRest() const {
    return std::max(
        {WidthOf(Rest()), WidthOf(line), Rest().MaxX - line.MinX, line.MaxX - Rest().MinX});
  }
  int RestGap() const { return Rest().MinY - line.MaxY; }
  // How far a stroke begins below the line, and how far the pen went back to this one.
  int Drop(int offset = 0) const { return Box(offset).MinY - line.MaxY; }
  int BackJump() const { return line.MaxX - Box().MinX; }
  bool IsSmall(int offset = 0) const {
    return At(offset).width < 1.8 * page.aveW && At(offset).height < 1.8 * page.aveH;
  }
  bool IsTall() const { return At().height > 2 * At().width; }
  // The two languages round the middle differently.
  bool IsAboveMiddle(int y) const {
    return IsKorean(page.language) ? 2 * y < line.MinY + line.MaxY : y < line.CenterY();
  }
};

using LineRule = LineVerdict (*)(LineWalk& walk);

struct LineRuleSet {
  // True for a page of so few strokes, so placed, that it is one line.
  bool (*isShortPage)(const PageStrokes& page);
  std::span<const LineRule> rules;
};

extern const LineRuleSet kChineseLineRules;  // and Japanese
extern const LineRuleSet kKoreanLineRules;

// Looks at no fewer than `minimum` strokes on either side.
RowRelation GetRowRelation(const LineWalk& walk, int minimum);

// A small page that reads as one character is one line.
LineVerdict CheckWholeInkChar(LineWalk& walk, int maxStrokes);
LineVerdict CheckMeanInside(LineWalk& walk);
LineVerdict CheckTallStroke(LineWalk& walk);
LineVerdict CheckTallMark(LineWalk& walk);
LineVerdict CheckSmallPair(LineWalk& walk);
LineVerdict CheckLastSmall(LineWalk& walk);
LineVerdict CheckRiseNext(LineWalk& walk);

// The next stroke lies much further from this one than this one does from the line's end.
bool NextStrokeLeavesFar(const LineWalk& walk);
// A small stroke at the line's end, after which the pen goes back or stops.
bool IsSmallAtLineEnd(const LineWalk& walk);
// The stroke lies below the line and well to the left, and so does the next.
bool WrapsWithNext(const LineWalk& walk);
// The stroke alone lies far enough below the line and to the left of its end.
bool WrapsAlone(const LineWalk& walk);

}  // namespace HWR::cjk
