// The score of a word path: how likely its cuts are, how sure its characters, and how well they
// follow each other. Higher is better.
#pragma once

#include <array>
#include <cstdint>

#include "cjk/common/word_path.h"
#include "core/request_state.h"

namespace HWR::segment {

// The request's PathWeight by name. Each term is standardised to a spread of 2000.
struct PathWeights {
  explicit PathWeights(const std::array<float, 8>& stored);

  float CutTerm(float meanCutScore) const { return (meanCutScore - cutMean) * 2000 / cutSpread; }
  float CharTerm(float meanScore) const { return (meanScore - charMean) * 2000 / charSpread; }
  float BigramTerm(float meanCost) const { return (meanCost - bigramMean) * 2000 / bigramSpread; }

  float charWeight, bigramWeight;
  float cutMean, cutSpread;
  float charMean, charSpread;
  float bigramMean, bigramSpread;
};

// The languages differ in how they treat a path of one character, and in what they average over.
struct ScoreRule {
  bool cutsOfOneChar;    // whether such a path has a cut term
  int oneCharPairs;      // what its bigram cost is divided by; 0 when it has no bigram term
  bool averagesByChars;  // a longer path's cost is divided by its characters, not by its pairs
};

inline constexpr ScoreRule kJapaneseScoreRule{true, 0, true};
inline constexpr ScoreRule kKoreanScoreRule{true, 0, false};
// That of GetSumScoreNew.
constexpr ScoreRule ChineseScoreRule(int language) {
  if (language == kLangChineseSimplified) return {false, 3, true};
  return {IsTraditionalChinese(language), 0, false};
}

// With odd weights, any of these may be the largest or the smallest integer.
struct PathScore {
  int64_t charTerm = 0;
  int64_t cutTerm = 0;
  int64_t pathTerm = 0;
  int64_t totalScore = 0;

  void StoreIn(stWordPathHcr& path) const;
};

// Every slot of `path` counts as closed. A path without any scores its `cutScoreSum`.
PathScore ScorePath(const stWordPathHcr& path, ScoreRule rule, const PathWeights& weights);

// The first two also store the score and its terms in a path that has characters.
int64_t GetSumScoreNew(stWordPathHcr& path, const stGlobalParamHcr& request);
int64_t GetWeightedPathScoreJpn(stWordPathHcr& path, const stGlobalParamHcr& request);
int64_t GetWeightedPathScoreKor(const stWordPathHcr& path, const stGlobalParamHcr& request);

}  // namespace HWR::segment
