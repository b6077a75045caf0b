// Accumulates the costs of character pairs along a word path.
#pragma once

#include <array>
#include <cstdint>

#include "cjk/common/char_bigram.h"
#include "cjk/common/word_path.h"
#include "core/request_state.h"

namespace HWR {
namespace segment {

// For each candidate of a slot, the cost of the cheapest text that ends with it.
using PathCosts = std::array<int64_t, cjk::kSlotCandidates>;

inline constexpr int64_t kUnreachableCost = 4294967295;

}  // namespace segment

// Made for one line, after pre-segmentation. Only candidates close to the best one take part.
class SegBigram {
 public:
  explicit SegBigram(const stGlobalParamHcr& request);

  // Fills the `pathScores` of a slot; `path` holds its closed slots only. Unless that slot is the
  // last and has one before it, they are all 0.
  void SearchPartCand(stWordPathHcr& path, int slot) const;
  // The same for a character that is the whole line.
  void SearchPartCandSingleChar(stWordPathHcr& path, int slot) const;

 private:
  segment::PathCosts Extend(const cjk::CandidateList& previous,
                            const segment::PathCosts& previousCosts,
                            const cjk::CandidateList& next) const;
  segment::PathCosts Alone(const cjk::CandidateList& character) const;
  int CloseCandidates(const cjk::CandidateList& list) const;
  int64_t Cost(char16_t first, char16_t second) const;

  const CharBigramTable* table_;
  int language_;
  int groupCount_;
  float closeFactor_;
};

}  // namespace HWR
