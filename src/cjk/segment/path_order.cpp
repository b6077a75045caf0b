/*
 * Sorts finished paths by score and then decides whether a reading as one character should
 * overtake the winner. The sort has to come first, because AdjustPathOrder looks only at the first
 * two places. There it weighs cut scores, the lead of the best candidate over its runner-up, and a
 * score without the bigram term, and swaps the two paths if one of these tests favours the single
 * character.
 */
#include "cjk/segment/path_order.h"

#include "core/numeric.h"

namespace HWR::segment {
namespace {

// Whether `score` falls short of `rival`: by a margin when that is negative, else to a fraction.
bool FallsShort(int64_t score, int64_t rival, int margin, int fraction) {
  // With a margin of 300 and a fraction of 3, a rival of 900 asks for a score below 300, and a
  // rival of -1000 for one below -1300. Dividing a negative rival would raise the bar instead of
  // lowering it.
  return score < (rival < 0 ? rival - margin : rival / fraction);
}

bool CutFavoursOneChar(const stWordPathHcr& one, const stWordPathHcr& best, int language) {
  const stTemplateInfoHcr& whole = one.chars.front();
  const int64_t firstCut = best.chars.front().charScore2;
  const bool bestHasTwo = best.CharNum() == 2;
  if (language == kLangChineseSimplified) {
    const bool compact = whole.width < 1.2 * whole.height;
    // The second test holds for a best path of any length, and so asks for a larger shortfall than
    // the first.
    return (bestHasTwo && FallsShort(firstCut, whole.charScore2, 300, 3)) ||
           (compact && FallsShort(firstCut, whole.charScore2, 500, 5));
  }
  return IsTraditionalChinese(language) && bestHasTwo && firstCut < whole.charScore2 / 10;
}

// Whether the best candidate of `whole` leads its runner-up by twice the factor that `part`'s does.
bool IsFarClearer(const cjk::CandidateList& whole, const cjk::CandidateList& part) {
  // The ratios are cross-multiplied to stay in integers. Distances of 100 and 300 for `whole`
  // against 200 and 280 for `part` give 60000 > 56000, so a lead of 3 beats twice 1.4.
  return HaveRunnersUp(whole, part) &&
         int64_t{part.dists[0]} * whole.dists[1] > int64_t{2} * part.dists[1] * whole.dists[0];
}

int64_t CutAndCharScore(const stWordPathHcr& path, float charScore, const PathWeights& weights) {
  const float meanCut = static_cast<float>(path.cutScoreSum) / static_cast<float>(path.cutNum);
  return SaturatingCast<int64_t>(weights.CutTerm(meanCut) + 2 * weights.CharTerm(charScore));
}

}  // namespace

void SortMultiPathByPathScoreForChn(std::span<stWordPathHcr> paths, const stGlobalParamHcr& request,
                                    bool keepFirst) {
  SortByScore(paths, keepFirst, [&](stWordPathHcr& path) { return GetSumScoreNew(path, request); });
}

void AdjustPathOrder(std::span<stWordPathHcr> paths, const stGlobalParamHcr& request) {
  if (paths.size() < 2 || paths[0].chars.empty() || paths[1].CharNum() != 1) return;
  stWordPathHcr& best = paths[0];
  stWordPathHcr& one = paths[1];
  // `cutNum` counts groups, so this means two characters made of at most three groups.
  const bool fewGroupsInTwo = best.CharNum() == 2 && best.cutNum <= 3;
  if (CutFavoursOneChar(one, best, request.LangID) ||
      (fewGroupsInTwo && (IsFarClearer(one.chars[0], best.chars[0]) ||
                          OneCharOutscoresTwo(one, best, PathWeights(request.PathWeight))))) {
    std::swap(best, one);
  }
}

bool HaveRunnersUp(const cjk::CandidateList& a, const cjk::CandidateList& b) {
  const auto hasRunnerUp = [](const cjk::CandidateList& list) {
    return list.candNum >= 2 && list.Best() != cjk::kNoCode && list.dists[0] != 0;
  };
  return hasRunnerUp(a) && hasRunnerUp(b);
}

bool OneCharOutscoresTwo(const stWordPathHcr& one, const stWordPathHcr& two,
                         const PathWeights& weights) {
  const stTemplateInfoHcr& whole = one.chars.front();
  int64_t scoreByStrokes = 0;
  for (const stTemplateInfoHcr& slot : two.chars) scoreByStrokes += slot.strokeNum * slot.charScore;
  // Divides by the strokes of the single character, which covers the same line. Slots of 4 strokes
  // at 900 and 6 at 700 give 7800 / 10 = 780.
  const float meanOfTwo = static_cast<float>(scoreByStrokes) / static_cast<float>(whole.strokeNum);
  return CutAndCharScore(one, static_cast<float>(whole.charScore), weights) >
         CutAndCharScore(two, meanOfTwo, weights);
}

}  // namespace HWR::segment
