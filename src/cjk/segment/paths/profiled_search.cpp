/*
 * Cuts a line into word paths by adding one group at a time to every path's open slot and then
 * deciding whether the slot ends there. What to do depends only on the span, so all spans are
 * rated and decided once up front, and the beam pass just looks the decision up. A path in its
 * last possible slot is handled apart, since it must take the rest of the line. The profile
 * supplies the thresholds and the scorer.
 */
#include <vector>

#include "cjk/segment/paths/path_search.h"
#include "cjk/segment/paths/search_profile.h"

namespace HWR::segment {
namespace {

constexpr int kFullBeam = 62;

// Growing leaves the slot open, branching both ends it and lets it grow, closing ends it, and
// dropping gives the path up.
enum class Step { kGrow, kBranch, kClose, kDrop };

// What every path does whose open slot is a given span.
struct Decision {
  Step step;
  Verdict verdict = Verdict::kNone;
};

class ProfiledSearch {
 public:
  ProfiledSearch(stSegGlobalInfoHcr& line, const SearchProfile& profile,
                 const stGlobalParamHcr& request)
      : line_(line),
        profile_(profile),
        request_(request),
        spans_(line, request.Memory->PreSegGroups, profile.maxGroups),
        beam_(spans_, profile.scorer, request) {}

  int Run() {
    if (spans_.GroupNum() == 0) return kOk;
    // The structure rules read the core height from the line, so it must be stored before the
    // first decision.
    if (profile_.judgesStructure) line_.coreHeight = spans_.CoreHeight();
    for (const Span span : spans_.All()) {
      // Rating comes first because the structure rules look at the slot's candidates and character
      // score.
      Rate(span);
      decisions_.push_back(Decide(span));
    }

    for (int group = 0; group < spans_.GroupNum(); ++group) {
      for (beam_.BeginPass(); beam_.HasCurrent(); beam_.Advance()) {
        const Span open = beam_.Current().OpenSpan(group);
        if (beam_.Current().IsAtLastSlot()) {
          FillLastSlot(open);
        } else {
          Follow(decisions_[spans_.IndexOf(open)], group);
        }
      }
      // Follow spares the last path, so the beam runs empty only through paths lost in their last
      // slot. The line's paths then stay empty.
      if (beam_.Size() == 0) return profile_.resultWhenOutOfSlots;
      if (line_.IsStopped()) return Fail(kErrGeneral, profile_.name, kErrStopped);
    }
    line_.wordPaths = beam_.TakePaths();
    return kOk;
  }

 private:
  void Rate(Span span) {
    stTemplateInfoHcr& slot = spans_.Slot(span);
    // A span that ends the line is rated however low its cut score, as there may be no longer span
    // to take its place.
    if (spans_.CutScore(span) < profile_.minToRate && !spans_.EndsLine(span)) {
      slot.charScore = kUnreadCharScore;
      if (!profile_.unratedKeepsCandidates) slot.ClearCandidates();
      return;
    }
    RateCandidates(slot);
    if (slot.candNum > 0 && profile_.temper != nullptr)
      slot.charScore = profile_.temper(spans_, span);
  }

  Decision Decide(Span span) const {
    // Close to the stroke limit the slot ends whatever its cut score, without a structure verdict:
    // with a limit of 20, from 19 strokes on.
    if (spans_.StrokeNum(span) >= request_.MaxCharStrokeNum - 1) return {Step::kClose};
    const Step step = StepByCutScore(span);
    if (step == Step::kGrow || !profile_.judgesStructure) return {step};
    return {step, JudgeStructure(spans_, span, ChineseScript::kTraditional, request_)};
  }

  Step StepByCutScore(Span span) const {
    const int64_t score = spans_.CutScore(span);
    if (CanGrow(span)) return score >= profile_.minToBranch ? Step::kBranch : Step::kGrow;
    // With the Japanese profile a span at -15000 that cannot grow is closed, but dropped if it
    // already holds maxGroups groups.
    const int64_t needed =
        span.count == profile_.maxGroups ? profile_.minToCloseFull : profile_.minToClose;
    return score >= needed ? Step::kClose : Step::kDrop;
  }

  bool CanGrow(Span span) const {
    const stTemplateInfoHcr& slot = spans_.Slot(span);
    // Both conditions must hold: at core height 40 a slot 85 wide and 60 high is not wide, since
    // 85 is below 90.
    const bool isWide = slot.width >= 2 * spans_.CoreHeight() && slot.width >= 3 * slot.height / 2;
    return !spans_.EndsLine(span) && span.count < profile_.maxGroups &&
           spans_.StrokeNumIfGrown(span) < cjk::kMaxSlotStrokes && !isWide;
  }

  void Follow(Decision decision, int group) {
    if (decision.step == Step::kGrow) return;
    if (decision.step == Step::kBranch) {
      // If the beam is full and nothing can be dropped, no branch is made and the slot simply
      // stays open.
      if (beam_.Size() < kFullBeam || beam_.DropWorst(profile_.sparesUnclosedPaths))
        beam_.Branch(group, decision.verdict);
    } else if (decision.step == Step::kDrop && beam_.Size() > 1) {
      beam_.DropCurrent();
    } else {
      beam_.Close(group, decision.verdict);  // a poor character is better than no path
    }
  }

  // No slot can follow this one: it takes the rest of the line, or the path is lost.
  void FillLastSlot(Span open) {
    const bool endsLine = spans_.EndsLine(open);
    // Before the end of the line a viable slot is neither closed nor dropped; it waits for the
    // next group.
    const bool viable = endsLine ? spans_.CutScore(open) >= profile_.minToCloseAtLast
                                 : spans_.StrokeNumIfGrown(open) <= cjk::kMaxSlotStrokes;
    if (!viable || open.count == profile_.maxGroups) {
      beam_.DropCurrent();
    } else if (endsLine) {
      beam_.Close(open.Last());
    }
  }

  stSegGlobalInfoHcr& line_;
  const SearchProfile& profile_;
  const stGlobalParamHcr& request_;
  LineSpans spans_;
  Beam beam_;
  std::vector<Decision> decisions_;  // by span
};

}  // namespace

int SearchPaths(stSegGlobalInfoHcr& line, const SearchProfile& profile,
                const stGlobalParamHcr& request) {
  line.wordPaths.clear();
  return ProfiledSearch(line, profile, request).Run();
}

}  // namespace HWR::segment
