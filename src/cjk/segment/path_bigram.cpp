/*
 * Finds the cheapest chain of character pairs along a path, one slot at a time. The `pathScores`
 * of a slot hold, per candidate, the least cost of a text that ends there, and the next slot
 * builds on them. So SearchPartCand has to run for the slots in order, as each is closed. A line
 * of one character has no pair and is costed against the text's start and end instead.
 */
#include "cjk/segment/path_bigram.h"

#include <algorithm>

#include "cjk/common/work_memory.h"

namespace HWR {
namespace {

using segment::PathCosts;

constexpr PathCosts kAllUnreachable =
    cjk::FilledArray<cjk::kSlotCandidates>(segment::kUnreachableCost);
constexpr char16_t kTextEndCode = 0xFFFF;
// Overlaid writing never counts as a short line, whose costs would be capped.
constexpr int kOverlaidGroupCount = 10000;

float CloseFactor(int language, bool overlaid) {
  if (language == kLangChineseSimplified) return overlaid ? 1.1f : 2.0f;
  if (IsKorean(language)) return 1.23f;
  return IsTraditionalChinese(language) ? 1.15f : 1.5f;
}

}  // namespace

SegBigram::SegBigram(const stGlobalParamHcr& request)
    : table_(request.Memory->LMBuf),
      language_(request.LangID),
      groupCount_(request.Overlaid ? kOverlaidGroupCount : request.Memory->PreSegGroups.GroupNum()),
      closeFactor_(CloseFactor(request.LangID, request.Overlaid)) {}

void SegBigram::SearchPartCand(stWordPathHcr& path, int slot) const {
  stTemplateInfoHcr& current = path.chars[slot];
  if (slot < 1 || slot < path.CharNum() - 1) {
    current.pathScores = {};
    return;
  }
  const stTemplateInfoHcr& previous = path.chars[slot - 1];
  // The first slot adds no cost of its own, so slot 1 starts from zeros whatever that slot has
  // stored.
  current.pathScores = Extend(previous, slot == 1 ? PathCosts{} : previous.pathScores, current);
}

void SegBigram::SearchPartCandSingleChar(stWordPathHcr& path, int slot) const {
  path.chars[slot].pathScores = Alone(path.chars[slot]);
}

PathCosts SegBigram::Extend(const cjk::CandidateList& previous, const PathCosts& previousCosts,
                            const cjk::CandidateList& next) const {
  const int previousCount = CloseCandidates(previous);
  const int nextCount = CloseCandidates(next);
  PathCosts costs = kAllUnreachable;
  for (int to = 0; to < nextCount; ++to) {
    for (int from = 0; from < previousCount; ++from) {
      const int64_t cost = previousCosts[from] + Cost(previous.codes[from], next.codes[to]);
      // A negative sum is passed over. A sum built on an unreachable cost cannot get below the
      // initial value, so such a candidate stays unreachable.
      if (cost >= 0) costs[to] = std::min(costs[to], cost);
    }
  }
  return costs;
}

PathCosts SegBigram::Alone(const cjk::CandidateList& character) const {
  const int count = CloseCandidates(character);
  PathCosts costs = kAllUnreachable;
  for (int rank = 0; rank < count; ++rank) {
    const char16_t code = character.codes[rank];
    costs[rank] = Cost(cjk::kTextStartCode, code) + Cost(code, kTextEndCode);
  }
  return costs;
}

// Callers take the result as the length of a prefix, so `dists` must ascend. The limit itself is
// excluded: with a factor of 2 and a best distance of 100, 199 takes part and 200 does not. A best
// distance of 0 makes the limit 0, and then no candidate takes part.
int SegBigram::CloseCandidates(const cjk::CandidateList& list) const {
  const auto limit = static_cast<int32_t>(closeFactor_ * list.dists[0]);
  return static_cast<int>(std::count_if(list.dists.begin(), list.dists.begin() + list.Count(),
                                        [&](uint16_t dist) { return dist < limit; }));
}

int64_t SegBigram::Cost(char16_t first, char16_t second) const {
  return LMTool::GetBigramProbS(first, second, language_, groupCount_, table_);
}

}  // namespace HWR
