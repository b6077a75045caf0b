// Ranks finished word paths.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "cjk/segment/path_score.h"

namespace HWR::segment {

// Best first. With `keepFirst`, the first item keeps its place and is not scored; nor is an item
// that has no rival. A selection sort, because its order of ties shows in the results.
template <typename Item, typename Scorer>
void SortByScore(std::span<Item> items, bool keepFirst, Scorer scoreOf) {
  if (keepFirst && !items.empty()) items = items.subspan(1);
  if (items.size() < 2) return;
  std::vector<int64_t> scores;
  scores.reserve(items.size());
  for (Item& item : items) scores.push_back(scoreOf(item));
  for (size_t place = 0; place + 1 < items.size(); ++place) {
    size_t best = place;
    for (size_t other = place + 1; other < items.size(); ++other) {
      if (scores[other] > scores[best]) best = other;
    }
    if (best == place) continue;
    std::swap(items[place], items[best]);
    std::swap(scores[place], scores[best]);
  }
}

// By GetSumScoreNew.
void SortMultiPathByPathScoreForChn(std::span<stWordPathHcr> paths, const stGlobalParamHcr& request,
                                    bool keepFirst);

// Lets a path of one character in second place overtake the best path, where its ink speaks for it.
void AdjustPathOrder(std::span<stWordPathHcr> paths, const stGlobalParamHcr& request);

// Whether both have a best candidate at a distance above 0, and a runner-up.
bool HaveRunnersUp(const cjk::CandidateList& a, const cjk::CandidateList& b);

// Compares a line read as one character with the same line read as two, by cuts and characters
// alone: the bigram term of the two is not comparable.
bool OneCharOutscoresTwo(const stWordPathHcr& one, const stWordPathHcr& two,
                         const PathWeights& weights);

}  // namespace HWR::segment
