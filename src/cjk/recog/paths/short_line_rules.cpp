/*
 * Adds and reorders paths where a line has so few strokes that its geometry can be checked
 * directly. ProcessTwoChars2ForChn first offers the coarser and finer cuts that the list lacks,
 * and then looks for two characters made of uprights. Korean lines get a similar offer by groups,
 * and CorrectTwoStrokeChar edits the candidates of one slot instead of the paths. Offered paths
 * mostly carry no candidates, so their slots must pass through RecognizeTemplate before they can
 * be read.
 */
#include <algorithm>
#include <cstdlib>

#include "cjk/recog/paths/path_rules.h"
#include "core/box_relations.h"
#include "core/numeric.h"

namespace HWR::cjk {
namespace {

// Two strokes read as one of these may well be two characters.
bool MayBeTwoUprights(const Slot& slot) {
  // The stroke count comes first because callers go on to read both stroke indices of the slot.
  return slot.strokeNum == 2 && IsAnyOf(slot.Best(), u'"', u'B');
}

bool IsNarrow(const Slot& slot) { return slot.width < 2 * slot.height; }

// A character of these strokes, measured as `part` is: a stroke or a group.
Slot SlotLike(const auto& part, int firstStroke, int strokeNum) {
  // The strokes must follow one another in the line, as they are numbered on from the first. The
  // slot gets no candidates.
  Slot slot;
  slot.box = part.box;
  slot.height = part.height;
  slot.width = part.width;
  slot.meanX = part.meanX;
  slot.meanY = part.meanY;
  slot.pointNum = part.pointNum;
  for (int i = 0; i < strokeNum; ++i) slot.AddStroke(firstStroke + i);
  return slot;
}

void OfferBothAsOne(const LinePaths& line) {
  const Path& best = line.Best();
  // Acts only when the segmenter left no choice at all: a single path of two characters.
  if (line.Count() != 1 || best.CharNum() != 2) return;
  const Slot& left = best.chars[0];
  const Slot& right = best.chars[1];
  if (left.strokeNum + right.strokeNum >= line.param.MaxCharStrokeNum) return;

  Path merged{.cutNum = best.cutNum,
              .cutScoreSum = best.cutScoreSum / 2,
              .chars = MergedIntoOneChar(best).chars};
  // Each half is rounded down before adding, so scores of 5 and 7 give 2 + 3 = 5.
  merged.chars[0].charScore = left.charScore / 2 + right.charScore / 2;
  line.paths.push_back(std::move(merged));
}

// Adds up horizontal and vertical steps, so a move of 3 across and 4 down counts 7. A stroke of
// one point, or none, has length 0.
int64_t InkLength(Stroke stroke) {
  int64_t length = 0;
  for (size_t i = 1; i < stroke.size(); ++i) {
    length += std::abs(stroke[i].x - stroke[i - 1].x) + std::abs(stroke[i].y - stroke[i - 1].y);
  }
  return length;
}

// Short, straight strokes, none of them far from the others.
bool AreStrokesCompact(const LinePaths& line) {
  int size = 0;
  for (const auto& stroke : line.strokes) size = std::max({size, stroke.height, stroke.width});
  return std::ranges::all_of(line.strokes, [&](const stStrokeInfoHcr& stroke) {
    std::optional<int> nearest;
    for (const auto& other : line.strokes) {
      const int gap = GapX(stroke.box, other.box);
      // Only strokes with clear room between them count. One that overlaps all the others has no
      // nearest gap and passes with 0.
      if (gap > 0) nearest = std::min(gap, nearest.value_or(gap));
    }
    // With a largest extent of 40, the ink may be 60 long. A diagonal of 40 by 40 counts 80 and
    // fails, straight as it is.
    return nearest.value_or(0) <= size &&
           InkLength(stroke.PointsIn(line.line.points)) <= 3 * size / 2;
  });
}

void OfferAllAsOne(const LinePaths& line) {
  // A one-character path that exists already is never doubled. It moves to the front only for this
  // one character.
  if (const auto one = line.FirstWithChars(1)) {
    if (line.paths[*one].chars[0].Best() == u'心' && AreStrokesCompact(line))
      line.MoveToFront(*one);
    return;
  }
  line.paths.push_back({.cutNum = line.Best().cutNum,
                        .cutScoreSum = FollowingCutScore(line.paths.back().cutScoreSum),
                        .chars = MergedIntoOneChar(line.Best()).chars});
}

void OfferOneCharPerStroke(const LinePaths& line) {
  const int strokeNum = line.line.StrokeNum();
  // Every stroke has to lie wholly to the right of the one written before it. Touching boxes end
  // the rule.
  for (int i = 1; i < strokeNum; ++i) {
    if (GapBetween(line.strokes[i - 1].box, line.strokes[i].box) <= 0) return;
  }

  if (const auto finest = line.FirstWithChars(strokeNum)) {
    const Path& best = line.Best();
    const int tall = 4 * TallestOf(best) / 7;
    // Counts characters that hide two tall strokes. If the tallest is 70, both strokes must be
    // higher than 40. With three strokes, a best path of two characters and one hidden pair gives
    // 2 + 1 = 3, and the finest path wins.
    const auto hidden = std::ranges::count_if(best.chars, [&](const Slot& slot) {
      return MayBeTwoUprights(slot) && line.strokes[slot.strokes[0]].height > tall &&
             line.strokes[slot.strokes[1]].height > tall;
    });
    if (best.CharNum() + hidden == strokeNum) line.MoveToFront(*finest);
    return;
  }
  std::vector<Slot> chars;
  chars.reserve(strokeNum);
  for (int i = 0; i < strokeNum; ++i) chars.push_back(SlotLike(line.strokes[i], i, 1));
  line.AppendFinestPath(std::move(chars));
}

// Left to right; the first may sweep to the lower left.
bool AreThreeUprights(const stStrokeInfoHcr& left, const stStrokeInfoHcr& middle,
                      const stStrokeInfoHcr& right) {
  return IsAnyOf(left.type, StrokeType::kVertical, StrokeType::kUpperRightToLowerLeft) &&
         middle.type == StrokeType::kVertical && right.type == StrokeType::kVertical &&
         GapBetween(left.box, middle.box) >= 0 && GapBetween(middle.box, right.box) >= 0;
}

void PreferChuan(const LinePaths& line) {
  const StrokeRecords strokes = line.strokes;
  // Asks the segmenter how it reads all groups of the best path as one character, whether or not
  // such a path is in the list.
  const stTempRecInfor whole = line.LeadingSpan(line.Best().cutNum);
  const bool tall = std::ranges::all_of(
      strokes, [&](const auto& stroke) { return stroke.height > line.param.UnitSize; });
  // As a runner-up behind the dots, the character counts only if all three strokes are higher than
  // the unit, which real dots would hardly be.
  const bool hidden = whole.codes[0] == u'…' && IsAnyOf(u'川', whole.codes[1], whole.codes[2]);
  if (whole.codes[0] != u'川' && !(hidden && tall)) return;

  const auto one = line.FirstWithChars(1);
  const int sweep = strokes[0].firstX - strokes[0].lastX;
  // The first stroke must lean to the left by more than a sixteenth of its height: at 80 high, a
  // sweep of 5 is too little and 6 is enough. An upright or right-leaning one fails.
  if (!one || line.Best().cutNum != 3 || !line.HasRoom() ||
      !AreThreeUprights(strokes[0], strokes[1], strokes[2]) || strokes[0].height >= 16 * sweep ||
      !IsNarrow(line.paths[*one].chars[0])) {
    return;
  }
  line.MoveToFront(*one);
  // Taken after the move, since the front slot was another one before it.
  Slot& slot = line.Best().chars[0];
  if (slot.Best() != u'…') return;
  if (const int rank = slot.FindIncludingDropped(u'川'); InRange(rank, 1, 2)) {
    slot.ExchangeCodes(0, rank);
  }
}

// Three uprights, each with a dot before it.
bool LooksLikeZhou(StrokeRecords strokes) {
  // Strokes are read in pairs as written, a dot and then its upright, so the count must be even,
  // and the last line needs six. Each dot has to start below the top of its upright and end above
  // its foot.
  for (size_t dot = 0; dot < strokes.size(); dot += 2) {
    const RectHcr& box = strokes[dot].box;
    const RectHcr& upright = strokes[dot + 1].box;
    if (box.MinY <= upright.MinY || box.MaxY >= upright.MaxY) return false;
    if (dot > 0 && GapBetween(strokes[dot - 2].box, box) < 0) return false;
  }
  return AreThreeUprights(strokes[1], strokes[3], strokes[5]);
}

void PreferZhou(const LinePaths& line) {
  if (line.LeadingSpan(line.Best().cutNum).codes[0] != u'州' || line.Count() < 2 ||
      !LooksLikeZhou(line.strokes)) {
    return;
  }
  // The first one-character path with this reading decides. If it is too wide, the list stays as
  // it is and no merged path is added.
  for (int i = 1; i < line.Count(); ++i) {
    const Path& path = line.paths[i];
    if (path.CharNum() != 1 || path.chars[0].Best() != u'州') continue;
    if (IsNarrow(path.chars[0])) line.MoveToFront(i);
    return;
  }
  // No such path exists, so one is built from the best path's ink and put in front, even if that
  // pushes the last path out of a full list.
  Path merged = MergedIntoOneChar(line.Best());
  merged.cutScoreSum = FollowingCutScore(merged.cutScoreSum);
  line.PushFront(std::move(merged));
}

bool GroupsStandApart(const LinePaths& line, int count) {
  for (int i = 1; i < count; ++i) {
    const stTemplatePreSegHcr& left = line.groups[i - 1];
    const stTemplatePreSegHcr& right = line.groups[i];
    if (GapBetween(left.box, right.box) <= 0) return false;
    // Groups of one stroke each are also checked by the boxes of the strokes themselves.
    if (left.strokeNum == 1 && right.strokeNum == 1 &&
        GapBetween(line.strokes[left.firstStroke].box, line.strokes[right.firstStroke].box) <= 0) {
      return false;
    }
  }
  return true;
}

// The characters of the best path, with two tall groups that were read as one counted as two.
int CountWithHiddenUprights(const LinePaths& line) {
  const Path& best = line.Best();
  const int tallest = TallestOf(best);
  int count = best.CharNum();
  for (const Slot& slot : best.chars) {
    if (!MayBeTwoUprights(slot)) continue;
    // Finds the group that begins with the character's first stroke. The next check covers both a
    // search without result and a last group that has no neighbour to its right.
    const auto group =
        std::ranges::find(line.groups, slot.strokes[0], &stTemplatePreSegHcr::firstStroke);
    if (line.groups.end() - group < 2) continue;
    const stStrokeInfoHcr& first = line.strokes[slot.strokes[0]];
    // For a tallest character of 70, both groups must be higher than 40 and more than 23 apart.
    if (std::min(group[0].height, group[1].height) > 4 * tallest / 7 &&
        first.height > 2 * first.width && GapBetween(group[0].box, group[1].box) > tallest / 3) {
      ++count;
    }
  }
  return count;
}

}  // namespace

void ProcessTwoChars2ForChn(const LinePaths& line) {
  // Runs before the rest, which then sees the added path. The best path is looked up afresh in
  // each condition below, because an offer may have moved another one to the front.
  OfferBothAsOne(line);

  const int strokeNum = line.line.StrokeNum();
  if (InRange(strokeNum, 2, 4)) {
    if (line.HasRoom() && line.Best().CharNum() >= 2) OfferAllAsOne(line);
    if (line.HasRoom() && line.Best().CharNum() < strokeNum && line.Best().cutNum == strokeNum) {
      OfferOneCharPerStroke(line);
    }
  }

  if (line.Best().cutNum < 2 || line.Best().CharNum() < 2) return;
  // The exact stroke counts matter: both rules index the strokes directly.
  if (strokeNum == 3) PreferChuan(line);
  if (strokeNum == 6) PreferZhou(line);
}

void CorrectTwoStrokeChar(const LinePaths& line, Slot& slot) {
  const stStrokeInfoHcr& first = line.strokes[0];
  const stStrokeInfoHcr& second = line.strokes[1];
  const int leftwards = first.firstX - first.lastX;
  const int downwards = first.lastY - first.firstY;
  const bool secondIsShort =
      2 * std::max(second.height, second.width) <= std::max(first.height, first.width);
  // For a first stroke that falls by 100, a sweep of 26 to the left is enough, 22 only if the
  // second stroke is at most half as large, and 20 never.
  if (4 * leftwards <= downwards && (5 * leftwards <= downwards || secondIsShort)) return;

  constexpr size_t kNone = std::u16string_view::npos;
  const size_t bu = slot.Codes().rfind(u'卜');
  const size_t ren = slot.Codes().rfind(u'人');
  // A missing character has the largest position. So this also returns when "卜" is absent, and
  // goes on when only "人" is.
  if (bu >= ren) return;
  slot.codes[bu] = u'人';
  // Where "人" was no candidate, "卜" moves down a place and replaces the one there: 卜, X, Y becomes
  // 人, 卜, Y. The distances stay with their places.
  if (ren == kNone && bu + 1 < slot.Codes().size()) slot.codes[bu + 1] = u'卜';
}

void OfferOneCharPerGroup(const LinePaths& line) {
  const int groupNum = line.Best().cutNum;
  const int strokeNum = line.line.StrokeNum();
  // The best path must have joined some groups, and at most one stroke more than there are groups
  // is allowed. The upper bound keeps the access to the first `groupNum` groups within the list.
  if (!InRange(strokeNum, 3, 5) || groupNum <= line.Best().CharNum() ||
      !InRange(groupNum, strokeNum - 1, std::ssize(line.groups)) ||
      !GroupsStandApart(line, groupNum)) {
    return;
  }

  if (const auto finest = line.FirstWithChars(groupNum)) {
    // An existing path is preferred only if the best one comes to the same count once its hidden
    // uprights are told apart.
    if (CountWithHiddenUprights(line) == groupNum) line.MoveToFront(*finest);
  } else if (line.HasRoom()) {
    std::vector<Slot> chars;
    for (const stTemplatePreSegHcr& group : std::span(line.groups).first(groupNum)) {
      chars.push_back(SlotLike(group, group.firstStroke, group.strokeNum));
    }
    line.AppendFinestPath(std::move(chars));
  }
}

}  // namespace HWR::cjk
