// What the character search and the word search score alike.
#pragma once

#include <algorithm>
#include <cstdint>

#include "cjk/common/char_bigram.h"
#include "cjk/common/word_path.h"
#include "cjk/common/work_memory.h"
#include "core/request_state.h"
#include "core/text.h"

namespace HWR::lm {

inline constexpr int kBeamWidth = 64;
// Beyond so many extensions in one step, each hypothesis goes on with the first candidate only.
inline constexpr int kExtensionBudget = 512;

// Toward zero. Weights come from files, so the result is held where no sum of a line can overflow.
inline int64_t Truncated(float score) {
  constexpr int64_t kLimit = int64_t{1} << 48;
  return std::clamp(SaturatingCast<int64_t>(score), -kLimit, kLimit);
}

inline bool IsSpace(const stTemplateInfoHcr& slot) { return slot.Best() == u' '; }

inline int NonSpaceCount(const stWordPathHcr& path) {
  return path.CharNum() - static_cast<int>(std::ranges::count_if(path.chars, IsSpace));
}

// Emptied paths are not.
inline bool IsSearchable(const stWordPathHcr& path) {
  return InRange(path.CharNum(), 1, cjk::kMaxPathChars) &&
         std::ranges::all_of(path.chars, [](const auto& slot) { return slot.candNum >= 1; });
}

// The character bigram costs of one path of a line.
class PairCosts {
 public:
  PairCosts(const stGlobalParamHcr& param, const stWordPathHcr& path, int pathRank)
      : table_(param.Memory->LMBuf),
        language_(param.LangID),
        groupCount_(param.Memory->PreSegGroups.GroupNum()),
        isLoneCharacter_(pathRank == 0 && path.CharNum() == 1) {}

  // When the best path is one character, its context counts for little.
  int64_t operator()(char16_t previous, char16_t next) const {
    const int64_t cost = LMTool::GetBigramProbS(previous, next, language_, groupCount_, table_);
    return isLoneCharacter_ ? cost >> 4 : cost;
  }

 private:
  const CharBigramTable* table_;
  int language_;
  int groupCount_;
  bool isLoneCharacter_;
};

// What precedes a line, given the character before it or 0.
constexpr char16_t ContextOf(char16_t prevChar) {
  return prevChar != 0 ? prevChar : cjk::kTextStartCode;
}

// Simplified Chinese favours readings with a long number in them.
class DigitRun {
 public:
  void Add(const cjk::CandidateList& slot, int rank) {
    const char16_t code = slot.codes[rank];
    const bool continues = (IsAsciiDigit(code) || IsIn(code, u",-.")) && rank <= 6 &&
                           slot.dists[rank] - slot.dists[0] <= 649;
    length_ = continues ? length_ + 1 : 0;
    longest_ = std::max(longest_, length_);
  }
  void End() { length_ = 0; }

  int Bonus() const { return longest_ >= 2 ? 30 * longest_ : 0; }

 private:
  int length_ = 0;
  int longest_ = 0;
};

// Whether a neighbour of 一 makes it a minus sign (1) or not (-1), by its first `count` candidates.
inline int MinusVote(const cjk::CandidateList& neighbour, int count) {
  for (int rank = 0; rank < count; ++rank) {
    if (IsAsciiDigit(neighbour.codes[rank]) && neighbour.dists[rank] <= neighbour.dists[0] + 9) {
      return 1;
    }
  }
  return -1;
}

}  // namespace HWR::lm
