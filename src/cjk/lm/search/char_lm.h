// Turns the paths of a Chinese line into ranked strings, character by character.
//
// Call ProcessForCharBigramLM with an empty list, NDictSearch if that leaves it empty, and then
// CombineCandidates.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "cjk/common/post_line.h"
#include "cjk/lm/post_params.h"
#include "cjk/lm/search/ranked_list.h"
#include "core/request_state.h"

namespace HWR {

// One reading of a path.
struct stCandWordHcr {
  int64_t score = 0;           // lower is better
  std::vector<uint8_t> ranks;  // the candidate taken from each slot
  int path = 0;
};

using stPostprocCandHcr = lm::RankedList<stCandWordHcr, cjk::kMaxLineStrings>;

class CharLM {
 public:
  // A beam search by bigram costs and distances; adds nothing without a bigram table. `prevChar` is
  // the character before the line, or 0.
  static void ProcessForCharBigramLM(const stPostGlobalInfoHcr& post, stPostprocCandHcr& list,
                                     char16_t prevChar, const PostProcParam& params,
                                     const stGlobalParamHcr& param);

  // By distances alone: each path's best reading, its nearest variants, and, while there is room,
  // the candidates that the thresholds dropped.
  static void NDictSearch(const stPostGlobalInfoHcr& post, stPostprocCandHcr& list);

  // Merges two lists into at most `wanted` different strings; `listA` wins a tie.
  static void CombineCandidates(const stPostGlobalInfoHcr& post, const stPostprocCandHcr& listA,
                                const stPostprocCandHcr& listB, int wanted, stLineCandBufHcr& line);

  // Gives the letters whose two cases look alike the case of the rest of their word.
  static void GramCorrelation(std::span<char16_t> text, const stGlobalParamHcr& param);
};

}  // namespace HWR
