// Turns the paths of a line into ranked strings by a search over words.
#pragma once

#include "cjk/common/post_line.h"
#include "cjk/lm/post_params.h"
#include "core/request_state.h"
#include "core/two_phase.h"

namespace HWR {

struct WordLMLimits {
  static constexpr FunctionName kClassName = "WordLM";
  static constexpr FunctionName kConstructName = "WordLM::Construct";

  int columns = 0;
};

// Both searches return 1, or -1 before Construct(). A line that gets no string is marked empty.
class WordLM : public TwoPhase<WordLMLimits> {
 public:
  // A lattice has one column more than its path has characters; longer paths are passed over.
  int Construct(int columns = cjk::kMaxPathChars + 1);

  // For Japanese and Korean, with the database's dictionary if it has one.
  int ProcessForWord2LM(const stPostGlobalInfoHcr& post, stLineCandBufHcr& line,
                        const PostProcParam& params, const stGlobalParamHcr& param) const;

  // For Chinese with a user dictionary, whose words are marked in the strings. Returns 0, with the
  // line untouched, when the database has no character bigram table.
  int ProcessChnResLM(const stPostGlobalInfoHcr& post, stLineCandBufHcr& line, char16_t prevChar,
                      const PostProcParam& params, const stGlobalParamHcr& param) const;
};

}  // namespace HWR
