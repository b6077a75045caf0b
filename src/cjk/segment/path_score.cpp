/*
 * Turns a path into one number from three terms: the mean cut score, the mean character score and
 * the cost of the cheapest text. ScorePath does the arithmetic and leaves the path alone, while a
 * ScoreRule says which terms a language uses and what the text cost is divided by. The slots must
 * already hold their `pathScores`, because the text cost is read from the last one. The Chinese
 * and Japanese entry points write the terms back into the path, and the Korean one only returns
 * the total.
 */
#include "cjk/segment/path_score.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/numeric.h"

namespace HWR::segment {
namespace {

// Lies below kUnreachableCost, so a slot with only unreachable candidates ends up here too. It
// also converts to float exactly, which the larger constant does not.
constexpr int64_t kCostOfNoCandidate = 4294967040;

// By strokes. The order of the sum decides the last bit, and so the order of close paths.
float MeanCharScore(std::span<const stTemplateInfoHcr> chars) {
  int strokes = 0;
  for (const auto& character : chars) strokes += character.strokeNum;
  float mean = 0;
  for (const auto& character : chars) {
    // Two strokes at 600 and six at 800 give 150 + 600 = 750.
    mean += static_cast<float>(character.charScore) * static_cast<float>(character.strokeNum) /
            static_cast<float>(strokes);
  }
  return mean;
}

float MeanCutScore(const stWordPathHcr& path) {
  if (path.cutNum <= 0) return 0;
  return static_cast<float>(path.cutScoreSum) / static_cast<float>(path.cutNum);
}

// Of the cheapest text that ends with one of the slot's candidates.
float LeastCost(const stTemplateInfoHcr& slot) {
  int64_t least = kCostOfNoCandidate;
  for (const int64_t cost : std::span(slot.pathScores).first(slot.Count())) {
    if (cost >= 0) least = std::min(least, cost);
  }
  return static_cast<float>(least);
}

int64_t ScoreAndStore(stWordPathHcr& path, ScoreRule rule, const stGlobalParamHcr& request) {
  const PathScore score = ScorePath(path, rule, PathWeights(request.PathWeight));
  if (!path.chars.empty()) score.StoreIn(path);
  return score.totalScore;
}

}  // namespace

PathWeights::PathWeights(const std::array<float, 8>& stored)
    : charWeight(stored[0]),
      bigramWeight(stored[1]),
      cutMean(stored[2]),
      cutSpread(stored[3]),
      charMean(stored[4]),
      charSpread(stored[5]),
      bigramMean(stored[6]),
      bigramSpread(stored[7]) {}

void PathScore::StoreIn(stWordPathHcr& path) const {
  path.charTerm = charTerm;
  path.cutTerm = cutTerm;
  path.pathTerm = pathTerm;
  path.totalScore = totalScore;
}

PathScore ScorePath(const stWordPathHcr& path, ScoreRule rule, const PathWeights& weights) {
  const int charNum = path.CharNum();
  if (charNum == 0) return {.totalScore = path.cutScoreSum};

  const bool oneChar = charNum == 1;
  // For four characters the cost is divided by 4 under the Simplified Chinese rule and by 3 under
  // the Traditional one. For one character these give 3 and 0, and the 0 switches the bigram term
  // off before it could become a divisor.
  const int pairs = oneChar ? rule.oneCharPairs : rule.averagesByChars ? charNum : charNum - 1;
  const float cuts = !oneChar || rule.cutsOfOneChar ? weights.CutTerm(MeanCutScore(path)) : 0;
  const float chars = weights.CharTerm(MeanCharScore(path.chars));
  const float bigrams =
      pairs > 0 ? weights.BigramTerm(LeastCost(path.chars.back()) / static_cast<float>(pairs)) : 0;
  // The total is cuts + charWeight * chars - bigramWeight * bigrams, and the cut term has no
  // weight of its own. Each fma rounds once, so separate multiplications and additions could
  // change the last bit and with it the order of close paths.
  const float total =
      std::fma(-weights.bigramWeight, bigrams, std::fma(weights.charWeight, chars, cuts));
  return {.charTerm = SaturatingCast<int64_t>(chars),
          .cutTerm = SaturatingCast<int64_t>(cuts),
          .pathTerm = SaturatingCast<int64_t>(-bigrams),
          .totalScore = SaturatingCast<int64_t>(total)};
}

int64_t GetSumScoreNew(stWordPathHcr& path, const stGlobalParamHcr& request) {
  return ScoreAndStore(path, ChineseScoreRule(request.LangID), request);
}

int64_t GetWeightedPathScoreJpn(stWordPathHcr& path, const stGlobalParamHcr& request) {
  return ScoreAndStore(path, kJapaneseScoreRule, request);
}

int64_t GetWeightedPathScoreKor(const stWordPathHcr& path, const stGlobalParamHcr& request) {
  return ScorePath(path, kKoreanScoreRule, PathWeights(request.PathWeight)).totalScore;
}

}  // namespace HWR::segment
