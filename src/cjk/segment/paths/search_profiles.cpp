/*
 * Holds the settings of the five searches that decide behind each group, together with the
 * functions that temper character scores. Tempering pulls a score toward 100 when the ink is too
 * slight, or too entangled with its neighbours, for the recognizer's opinion to count fully. The
 * search calls these functions only for rated slots with at least one candidate, so reading the
 * best candidate is valid. The thresholds are cut scores, compared inclusively.
 */
#include "cjk/segment/path_score.h"
#include "cjk/segment/paths/path_search.h"
#include "cjk/segment/paths/search_profile.h"

namespace HWR::segment {
namespace {

// These shrink a character score's distance from the neutral 100.
constexpr int64_t ToHalf(int64_t score) { return score / 2 + 50; }
// 100 stays 100 (33 + 67), while 130 becomes 110.
constexpr int64_t ToThird(int64_t score) { return score / 3 + 67; }
// 100 stays 100 (25 + 75), while 130 becomes 107.
constexpr int64_t ToQuarter(int64_t score) { return score / 4 + 75; }

// Both sides must be below the size, so a long thin stroke does not count as small.
bool IsSmallerThan(const stTemplateInfoHcr& slot, int size) {
  return slot.width < size && slot.height < size;
}

// Where a real 一 stands: one stroke, clear of the line's top and bottom.
bool IsMidLineStroke(const LineSpans& spans, const stTemplateInfoHcr& slot) {
  const int margin = spans.CoreHeight() / 3;
  return slot.strokeNum == 1 && slot.box.MaxY < spans.Bottom() - margin &&
         slot.box.MinY > spans.Top() + margin;
}

// Looks only at the groups directly before and after the span, and only horizontally. Touching
// edges do not overlap.
bool OverlapsNeighbour(const LineSpans& spans, Span span) {
  const RectHcr& box = spans.Slot(span).box;
  return (span.first > 0 && spans.Group(span.first - 1).box.MaxX > box.MinX) ||
         (!spans.EndsLine(span) && spans.Group(span.End()).box.MinX < box.MaxX);
}

int64_t TemperTraditional(const LineSpans& spans, Span span) {
  const stTemplateInfoHcr& slot = spans.Slot(span);
  const bool isSlight = slot.strokeNum <= 2 || IsSmallerThan(slot, spans.CoreHeight() / 3);
  return isSlight ? ToHalf(slot.charScore) : slot.charScore;
}

int64_t TemperSimplifiedOverlaid(const LineSpans& spans, Span span) {
  const stTemplateInfoHcr& slot = spans.Slot(span);
  const int third = spans.CoreHeight() / 3;
  // Tested before the stroke count, which would otherwise give a one-stroke 一 a third whatever its
  // place in the line.
  if (slot.Best() == u'一') {
    return slot.width > third && IsMidLineStroke(spans, slot) ? ToHalf(slot.charScore)
                                                              : ToQuarter(slot.charScore);
  }
  if (slot.strokeNum < 3 || IsSmallerThan(slot, third)) return ToThird(slot.charScore);
  return IsSmallerThan(slot, spans.CoreHeight() / 2) ? ToHalf(slot.charScore) : slot.charScore;
}

int64_t TemperJapanese(const LineSpans& spans, Span span) {
  const stTemplateInfoHcr& slot = spans.Slot(span);
  // Ink that stands clear of its neighbours keeps its full score, however small it is.
  if (!OverlapsNeighbour(spans, span)) return slot.charScore;
  if (slot.Best() == u'一')
    return IsMidLineStroke(spans, slot) ? ToHalf(slot.charScore) : ToThird(slot.charScore);
  const int third = spans.CoreHeight() / 3;
  if (IsSmallerThan(slot, third)) return ToThird(slot.charScore);
  // At core height 60 a slot of 15 by 15 has already been cut to a third; 25 by 25 and 15 by 50
  // are halved here.
  const bool isSlight =
      slot.width < third || slot.height < third || IsSmallerThan(slot, spans.CoreHeight() / 2);
  return isSlight ? ToHalf(slot.charScore) : slot.charScore;
}

// The profile stores a plain function pointer, which needs this exact signature with a mutable
// path.
int64_t ScoreKorean(stWordPathHcr& path, const stGlobalParamHcr& request) {
  return GetWeightedPathScoreKor(path, request);
}

}  // namespace

// A span at -15000 may not branch, so it grows while it can and closes once it cannot.
constexpr SearchProfile kTraditionalSearch = {
    .name = "SgmntGmmChnT::CreateMultiPath",
    .maxGroups = kMaxSpanGroups,
    .minToRate = -10000,
    .minToBranch = -10000,
    .minToClose = -19999,
    .minToCloseFull = -10000,
    .minToCloseAtLast = -19999,
    .unratedKeepsCandidates = false,
    .temper = TemperTraditional,
    .judgesStructure = true,
    .scorer = GetSumScoreNew,
};

// Branching, like rating, is allowed down to -20000, and a span below that keeps its candidates
// although its character score counts as unread.
constexpr SearchProfile kSimplifiedOverlaidSearch = {
    .name = "SgmntGmmChnOL::CreateMultiPath",
    .maxGroups = kMaxOverlaidSpanGroups,
    .minToRate = -20000,
    .minToBranch = -20000,
    .minToClose = -29999,
    .minToCloseFull = -20000,
    .minToCloseAtLast = -29999,
    .temper = TemperSimplifiedOverlaid,
    .scorer = GetSumScoreNew,
    .sparesUnclosedPaths = true,
};

// A span that cannot grow needs -19999 with or without the full number of groups, yet one at
// -25000 with fewer groups may still end the line in a path's last slot.
constexpr SearchProfile kTraditionalOverlaidSearch = {
    .name = "SgmntGmmChnTOL::CreateMultiPath",
    .maxGroups = kMaxOverlaidSpanGroups,
    .minToRate = -20000,
    .minToBranch = -20000,
    .minToClose = -19999,
    .minToCloseFull = -19999,
    .minToCloseAtLast = -29999,
    .unratedKeepsCandidates = false,
    .temper = TemperTraditional,
    .scorer = GetSumScoreNew,
};

// The thresholds equal those of kTraditionalSearch, but no structure rules apply and unrated spans
// keep their candidates.
constexpr SearchProfile kJapaneseSearch = {
    .name = "SgmntGmmJpn::CreateMultiPath",
    .maxGroups = kMaxSpanGroups,
    .minToRate = -10000,
    .minToBranch = -10000,
    .minToClose = -19999,
    .minToCloseFull = -10000,
    .minToCloseAtLast = -19999,
    .temper = TemperJapanese,
    .scorer = GetWeightedPathScoreJpn,
};

// Closing is far easier than branching: a span at -20000 that can grow has to grow, but is
// accepted when it cannot. Character scores are not tempered.
constexpr SearchProfile kKoreanSearch = {
    .name = "SgmntGmmKor::CreateMultiPath",
    .maxGroups = kMaxSpanGroups,
    .minToRate = -75000,
    .minToBranch = -18500,
    .minToClose = -74999,
    .minToCloseFull = -74999,
    .minToCloseAtLast = -74999,
    .scorer = ScoreKorean,
    .resultWhenOutOfSlots = kErrTooManyChars,
};

}  // namespace HWR::segment
