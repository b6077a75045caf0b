/*
 * Searches for word paths by asking, before each group, whether it joins the slot that ends just
 * before it, starts a new one, or both. Slots are rated first, then the structure rules shift the
 * cut scores, and only then does the beam run, since its decisions read the shifted scores. After
 * the last group every open slot is closed.
 */
#include "cjk/segment/path_score.h"
#include "cjk/segment/paths/beam.h"
#include "cjk/segment/paths/path_search.h"

namespace HWR::segment {
namespace {

constexpr int kFullBeam = 64;

void ApplyStructureRules(LineSpans& spans, const stGlobalParamHcr& request) {
  for (const Span span : spans.All()) {
    const bool hopeless = spans.CutScore(span) < -19999 ||
                          spans.Slot(span).width > 2 * spans.CoreHeight() ||
                          spans.StrokeNum(span) > cjk::kMaxSlotStrokes;
    // Single groups are judged however poor they are; longer spans are skipped when their score,
    // width or stroke count rules them out.
    if (span.count > 1 && hopeless) continue;
    spans.AddToCutScore(
        span, VerdictDelta(JudgeStructure(spans, span, ChineseScript::kSimplified, request)));
  }
}

enum class Step { kCut, kJoin, kBranch };

// What becomes of the group that follows the open slot.
Step Decide(const LineSpans& spans, Span open, bool atLastSlot) {
  if (open.count == kMaxSpanGroups) return Step::kCut;
  // The open slot ends before an existing group, so the grown span stays inside the line.
  const Span joined = open.Grown();
  const int width = spans.Slot(joined).width;
  const int height = spans.Slot(joined).height;
  const bool isWide = width > 2 * spans.CoreHeight();
  // With core height 40, a joined slot 90 wide and 60 high is cut off (180 <= 180), but at height
  // 61 it is not.
  if ((isWide && 3 * height <= 2 * width) || spans.StrokeNum(joined) > cjk::kMaxSlotStrokes ||
      spans.CutScore(joined) < -70000) {
    return Step::kCut;
  }
  // An open slot this poor is not worth closing, provided that the next group leaves a reasonable
  // shape.
  const bool needsMore = spans.CutScore(open) < -50000 && !isWide && 3 * height >= 2 * width;
  return atLastSlot || needsMore ? Step::kJoin : Step::kBranch;
}

void OfferGroup(Beam& beam, const LineSpans& spans, int group) {
  const bool atLastSlot = beam.Current().IsAtLastSlot();
  switch (Decide(spans, beam.Current().OpenSpan(group - 1), atLastSlot)) {
    case Step::kJoin:
      break;
    case Step::kCut:
      // Cutting would need another slot, which this path does not have.
      if (atLastSlot) {
        beam.DropCurrent();
      } else {
        beam.Close(group - 1);
      }
      break;
    case Step::kBranch:
      beam.Branch(group - 1);
      // Trimming right after the branch keeps the beam below its full size for the next one.
      if (beam.Size() == kFullBeam) beam.DropWorst(/*spareUnclosed=*/true);
      break;
  }
}

}  // namespace

void SearchSimplifiedPaths(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) {
  line.wordPaths.clear();
  LineSpans spans(line, request.Memory->PreSegGroups, kMaxSpanGroups);
  if (spans.GroupNum() == 0) return;

  for (const Span span : spans.All()) {
    stTemplateInfoHcr& slot = spans.Slot(span);
    slot.extra1 = spans.Group(span.first).firstStroke;
    slot.extra2 = span.first;
    RateCandidates(slot);
  }
  if (spans.GroupNum() >= 2 && !request.Overlaid) ApplyStructureRules(spans, request);

  Beam beam(spans, GetSumScoreNew, request);
  // Starts at the second group: each round settles the slot that ends at group - 1.
  for (int group = 1; group < spans.GroupNum(); ++group) {
    for (beam.BeginPass(); beam.HasCurrent(); beam.Advance()) OfferGroup(beam, spans, group);
  }
  for (beam.BeginPass(); beam.HasCurrent(); beam.Advance()) beam.Close(spans.GroupNum() - 1);

  line.wordPaths = beam.TakePaths();
  for (stWordPathHcr& path : line.wordPaths) {
    if (path.CharNum() == 1) SegBigram(request).SearchPartCandSingleChar(path, 0);
  }
}

}  // namespace HWR::segment
