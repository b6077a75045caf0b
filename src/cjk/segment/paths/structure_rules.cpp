/*
 * Judges from its parts whether a span of groups is one character, and gives a verdict that the
 * searches use to adjust its score. The rules run in table order over a shared view of the span;
 * the first to return a verdict ends the evaluation, and an empty outcome passes the span on. Some
 * rules exist only to stop the evaluation, so that later ones may count on several groups or on a
 * last group of one stroke. Readings of the span's first or last groups are looked up, not
 * recognized anew.
 */
#include "cjk/segment/paths/structure_rules.h"

#include <optional>

#include "cjk/common/components.h"
#include "cjk/segment/small_symbols.h"
#include "core/text.h"

namespace HWR::segment {
namespace {

using enum Verdict;

// A verdict, even kNone, ends the evaluation; nothing passes to the next rule.
using Outcome = std::optional<Verdict>;

constexpr Outcome When(bool fires, Verdict verdict) {
  return fires ? Outcome(verdict) : std::nullopt;
}

// Built from its first four members; the rest are derived by their initializers, which run in
// declaration order, so slot must stay above code.
struct SpanView {
  const LineSpans& spans;
  const stGlobalParamHcr& request;
  ChineseScript script;
  Span span;
  const stTemplateInfoHcr& slot = spans.Slot(span);
  char16_t code = slot.Best();
  int coreHeight = spans.Line().coreHeight;
  int narrowGap = coreHeight >> 2;

  // Counted from the span's first group.
  const stTemplatePreSegHcr& Group(int offset) const { return spans.Group(span.first + offset); }
  const stTemplatePreSegHcr& LastGroup() const { return spans.Group(span.Last()); }
  const stStrokeInfoHcr& StrokeAt(int index) const { return spans.Line().strokeInfo[index]; }
  // Reads the group behind the span, so the span must not end the line.
  int GapAfter() const { return spans.Group(span.End()).box.MinX - slot.box.MaxX; }

  // A reading of the first, or the last, `groups` groups.
  char16_t Head(int groups, int rank = 0) const {
    // Stretches that are too long yield the "not recognized" entry, so rules may ask without
    // checking.
    return spans.Reading({span.first, groups}).codes[rank];
  }
  char16_t Tail(int groups, int rank = 0) const {
    return spans.Reading({span.End() - groups, groups}).codes[rank];
  }
  bool HeadMayBe(int groups, char16_t part) const {
    return IsAnyOf(part, Head(groups), Head(groups, 1));
  }
  bool TailMayBe(int groups, char16_t part) const {
    return IsAnyOf(part, Tail(groups), Tail(groups, 1));
  }
};

bool IsIsolated(const SpanView& v) {
  // The start and the end of the line count as clear; elsewhere the gap must exceed a quarter of
  // the core height.
  const bool clearBefore =
      v.span.first == 0 || v.slot.box.MinX - v.Group(-1).box.MaxX > v.narrowGap;
  return clearBefore && (v.spans.EndsLine(v.span) || v.GapAfter() > v.narrowGap);
}

Outcome Symbol(const SpanView& v) {
  // A single round stroke or full stop is accepted even with close neighbours; other symbols must
  // be isolated.
  if (v.slot.strokeNum == 1 && IsIn(v.code, u"。0Oo")) return kOneChar;
  return When(IsIsolated(v) && SomeSymbol(v.slot, v.spans.Line(), v.request), kOneChar);
}

// Of the span grown by one group and by two, the reading that stands first among the water
// characters.
const stTempRecInfor* WaterCharAround(const SpanView& v) {
  const stTempRecInfor* found = nullptr;
  size_t foundAt = std::u16string_view::npos;
  for (const Span grown : {v.span.Grown(), v.span.Grown().Grown()}) {
    const stTempRecInfor& reading = v.spans.Reading(grown);
    // A failed search gives npos, which is not below the initial npos, so other characters are
    // passed over. On a tie the shorter span wins.
    if (const size_t at = cjk::WaterLeftChars.find(reading.codes[0]); at < foundAt) {
      found = &reading;
      foundAt = at;
    }
  }
  return found;
}

// A narrow 三 or "i" close to the next group is rather the water radical.
Outcome LoneWaterRadical(const SpanView& v) {
  if (v.spans.EndsLine(v.span) || 3 * v.slot.width >= v.coreHeight) return std::nullopt;
  // At core height 42 a gap of 6 passes and a gap of 7 does not.
  if (v.coreHeight <= 6 * v.GapAfter()) return std::nullopt;
  const bool looksLikeIt =
      (v.slot.strokeNum == 3 && v.code == u'三') || (v.slot.strokeNum == 2 && v.code == u'i');
  if (!looksLikeIt) return std::nullopt;
  const stTempRecInfor* whole = WaterCharAround(v);
  if (whole == nullptr || whole->Count() < 3 || v.slot.candNum < 3) return std::nullopt;
  // Compares third to first distance without dividing: 100 and 180 for the whole against 100 and
  // 150 for the slot favours the larger character. The counts tested above make sure that a third
  // distance exists.
  return When(
      int64_t{whole->dists[2]} * v.slot.dists[0] >= int64_t{v.slot.dists[2]} * whole->dists[0],
      kPartOfLargerChar);
}

// All later rules compare the groups of a span.
Outcome SingleGroup(const SpanView& v) { return When(v.span.count == 1, kNone); }

Outcome JadeOnBothSides(const SpanView& v) {
  // In traditional writing two groups are not enough; the span then needs three or four.
  const int fewestGroups = v.script == ChineseScript::kSimplified ? 2 : 3;
  return When(InRange(v.span.count, fewestGroups, 4) && IsIn(v.code, u"斑班") &&
                  v.HeadMayBe(1, u'王') && v.TailMayBe(1, u'王'),
              kSurelyOneChar);
}

Outcome DoorOrHeartInThreeGroups(const SpanView& v) {
  // Fixes the stroke pattern of the last two groups; the first group is examined only for 心.
  if (v.span.count != 3 || v.Group(1).strokeNum != 2 || v.Group(2).strokeNum != 1)
    return std::nullopt;
  return When((IsIn(v.code, u"扪们") && v.Tail(2) == u'门') ||
                  (v.code == u'心' && v.Group(0).strokeNum == 1),
              kSurelyOneChar);
}

Outcome SeparateLetters(const SpanView& v) {
  if (!InRange(v.span.count, 3, 4)) return std::nullopt;
  for (int group = v.span.first; group < v.span.End(); ++group) {
    const char16_t code = v.spans.Reading({group, 1}).codes[0];
    if (v.spans.Group(group).strokeNum != 1 || !(IsAsciiLower(code) || IsAsciiDigit(code)))
      return std::nullopt;
    // Letters may touch but not overlap, as overlapping strokes more likely belong together.
    if (group > v.span.first && v.spans.GapBefore(group) < 0) return std::nullopt;
  }
  return v.span.count == 4 ? kFourLetters : kThreeLetters;
}

// The first group is the radical's left dot, and the next stroke its stem.
Outcome HeartRadical(const SpanView& v) {
  const stTemplatePreSegHcr& dot = v.Group(0);
  const stStrokeInfoHcr& stem = v.StrokeAt(v.Group(1).firstStroke);
  // In a slot 60 wide and 60 high the dot must be less than 30 high and 20 wide.
  const bool isDot =
      dot.strokeNum == 1 && 2 * dot.height < v.slot.height && 3 * dot.width < v.slot.width;
  // For a dot 5 wide and 16 high the stem must be more than 24 high, and also over twice as high
  // as its own width.
  const bool isStem = stem.height > 2 * dot.width && 3 * dot.height < 2 * stem.height &&
                      stem.height > 2 * stem.adjWidth;
  return When(isDot && isStem && v.slot.charScore >= 121 && v.slot.width < 2 * v.slot.height &&
                  IsIn(v.code, cjk::HeartLeftChars),
              kSurelyOneChar);
}

// Two falling dots and a rising stroke, all in the left half.
Outcome WaterRadical(const SpanView& v) {
  using enum StrokeType;
  // Also guarantees that the third stroke read below belongs to the span.
  if (v.slot.strokeNum < 4) return std::nullopt;
  const int first = v.Group(0).firstStroke;
  const int centerX = (v.slot.box.MinX + v.slot.box.MaxX) >> 1;
  const auto isLeftDot = [&](const stStrokeInfoHcr& stroke) {
    return IsAnyOf(stroke.type, kUpperLeftToLowerRight, kDot) && stroke.box.MaxX < centerX;
  };
  const stStrokeInfoHcr& third = v.StrokeAt(first + 2);
  // Y grows downward, so a stroke that rises ends at a smaller Y than it began.
  const bool rises =
      IsAnyOf(third.type, kVertical, kDot, kLowerLeftToUpperRight) && third.lastY < third.firstY;
  return When(isLeftDot(v.StrokeAt(first)) && isLeftDot(v.StrokeAt(first + 1)) && rises &&
                  third.centerX < centerX && v.slot.charScore >= 126 &&
                  IsIn(v.code, cjk::WaterLeftChars),
              kSurelyOneChar);
}

Outcome DoorFamily(const SpanView& v) {
  return When(v.span.count == 2 && v.Group(0).strokeNum == 2 && IsIn(v.code, cjk::DoorRadicalChars),
              kOneChar);
}

// Some cut into halves of at most three groups reads as the two parts.
bool SplitsInto(const SpanView& v, cjk::LeftAndRight parts) {
  if (v.span.count > 5) return false;
  for (int left = 1; left <= 3; ++left) {
    const int right = v.span.count - left;
    // Five groups can be cut as 2 + 3 or 3 + 2; a left half of one would leave four on the right
    // and is skipped.
    if (InRange(right, 1, 3) && v.HeadMayBe(left, parts.left) && v.TailMayBe(right, parts.right))
      return true;
  }
  return false;
}

bool ShowsNeitherPart(const SpanView& v, cjk::LeftAndRight parts) {
  // For two groups the right part is sought in the whole span; the scores are tuned to that.
  if (v.span.count == 2) return v.Head(1) != parts.left && v.Head(2) != parts.right;
  // Spans here have at least three groups, so none of these heads and tails reaches beyond the
  // span.
  for (int groups = 1; groups <= 3; ++groups) {
    if (v.HeadMayBe(groups, parts.left) || v.TailMayBe(groups, parts.right)) return false;
  }
  return true;
}

Outcome LeftRightChar(const SpanView& v) {
  const auto parts = cjk::FindLeftRightParts(v.code);
  if (!parts || v.slot.width > 2 * v.coreHeight) return std::nullopt;
  // Finding both parts is the strongest evidence, so it is tried before clarity and shape are
  // weighed.
  if (SplitsInto(v, *parts)) return kSurelyOneChar;

  // The best distance must be under four fifths of the fifth: 100 against 130 passes (500 < 520),
  // 100 against 125 does not.
  const bool isClear = v.slot.candNum > 4 && 5 * v.slot.dists[0] < 4 * v.slot.dists[4];
  const bool showsOnePart =
      IsAnyOf(parts->right, v.Tail(1), v.Tail(2)) || IsAnyOf(parts->left, v.Head(1), v.Head(2));
  if (isClear && 3 * v.slot.height > 2 * v.slot.width && showsOnePart) return kPerhapsOneChar;
  // Reached also by unclear readings. Unless the slot is wide and shows neither part, the
  // component rules still get their turn.
  return When(v.slot.width > 1.2 * v.slot.height && ShowsNeitherPart(v, *parts), kPartsNotFound);
}

// Seeks the component at one end of a span of up to four groups, among best readings first.
Outcome ComponentAt(const SpanView& v, char16_t (SpanView::*end)(int, int) const,
                    std::optional<char16_t> component) {
  if (!component || v.span.count > 4) return std::nullopt;
  // All lengths are tried at the first rank before the second, so a best reading over two groups
  // outweighs a second-best reading over one.
  for (const int rank : {0, 1}) {
    for (int groups = 1; groups < v.span.count; ++groups) {
      if ((v.*end)(groups, rank) == *component) return rank == 0 ? kOneChar : kPerhapsOneChar;
    }
  }
  return std::nullopt;
}

Outcome LeftComponent(const SpanView& v) {
  return ComponentAt(v, &SpanView::Head, cjk::FindLeftComponent(v.code));
}

Outcome RightComponent(const SpanView& v) {
  return ComponentAt(v, &SpanView::Tail, cjk::FindRightComponent(v.code));
}

Outcome ThreePartChar(const SpanView& v) {
  const auto tail = cjk::FindThreePartTail(v.code);
  if (!tail || v.span.count > 4) return std::nullopt;
  for (int group = v.span.first + 1; group < v.span.End(); ++group) {
    // One wide gap anywhere inside the span rules out the three-part reading.
    if (v.spans.GapBefore(group) >= v.narrowGap) return std::nullopt;
  }
  // With four groups the tail is sought as the best reading of the last three, then of the last
  // two, and finally as the second reading of the last three.
  const int rest = v.span.count - 1;
  if (v.Tail(rest) == *tail) return kOneChar;
  // With two groups a shorter tail would be empty.
  if (rest == 1) return std::nullopt;
  if (v.Tail(rest - 1) == *tail) return kOneChar;
  return When(v.Tail(rest, 1) == *tail, kPerhapsOneChar);
}

// The remaining rules are about a last group of one stroke.
Outcome LongLastGroup(const SpanView& v) { return When(v.LastGroup().strokeNum > 1, kNone); }

Outcome TrailingDot(const SpanView& v) {
  const stTemplatePreSegHcr& dot = v.LastGroup();
  const int size = std::max(dot.width, dot.height);
  // The two forms differ through integer division: at core height 50 a dot of size 16 is small for
  // simplified (48 < 50) but not for traditional (16 < 16).
  const bool isSmall =
      v.script == ChineseScript::kSimplified ? 3 * size < v.coreHeight : size < v.coreHeight / 3;
  if (!isSmall || v.spans.GapBefore(v.span.Last()) >= v.narrowGap) return std::nullopt;

  if (dot.box.MinY > v.slot.box.MinY) {
    if (IsIn(v.code, cjk::BottomDotsChars)) return kOwnsTrailingDot;
    // Unlike the bottom dots, this kind must also end above the lower edge of the slot.
    if (dot.box.MaxY < v.slot.box.MaxY && IsIn(v.code, cjk::LowerDotChars)) return kOwnsTrailingDot;
  }
  return When(dot.box.MaxY < v.slot.box.CenterY() && IsIn(v.code, cjk::UpperRightDotChars),
              kOneChar);
}

// The gap must be positive: a full stop that touches or overlaps the ink before it is left without
// a verdict.
Outcome DetachedFullStop(const SpanView& v) {
  return When(v.Tail(1) == u'。' && v.spans.GapBefore(v.span.Last()) > 0, kDetachedFullStop);
}

struct Rule {
  Outcome (*judge)(const SpanView&);
  bool simplifiedOnly = false;
};

// Order matters: SingleGroup and LongLastGroup protect the rules below them, and specific
// characters come before the general searches for parts.
constexpr Rule kRules[] = {
    {.judge = Symbol},
    {.judge = LoneWaterRadical, .simplifiedOnly = true},
    {.judge = SingleGroup},
    {.judge = JadeOnBothSides},
    {.judge = DoorOrHeartInThreeGroups},
    {.judge = SeparateLetters},
    {.judge = HeartRadical, .simplifiedOnly = true},
    {.judge = WaterRadical, .simplifiedOnly = true},
    {.judge = DoorFamily},
    {.judge = LeftRightChar},
    {.judge = LeftComponent},
    {.judge = RightComponent},
    {.judge = ThreePartChar},
    {.judge = LongLastGroup},
    {.judge = TrailingDot},
    {.judge = DetachedFullStop},
};

}  // namespace

Verdict JudgeStructure(const LineSpans& spans, Span span, ChineseScript script,
                       const stGlobalParamHcr& request) {
  const SpanView view{spans, request, script, span};
  for (const Rule& rule : kRules) {
    // Skipped rules do not end the evaluation, so traditional spans go on to the next one.
    if (rule.simplifiedOnly && script != ChineseScript::kSimplified) continue;
    if (const Outcome outcome = rule.judge(view)) return *outcome;
  }
  // No rule had an opinion, which reads the same to the caller as a rule that ended with kNone.
  return kNone;
}

}  // namespace HWR::segment
