// Judges a span of Chinese ink by how characters are built: from what the recognizer made of the
// whole and of its parts, and from a few stroke shapes.
#pragma once

#include "cjk/segment/paths/line_spans.h"
#include "core/numeric.h"
#include "core/request_state.h"

namespace HWR::segment {

// The value divides 3000 to give the change of the cut score.
enum class Verdict {
  kNone = 0,
  kSurelyOneChar = 1,
  kOneChar = 2,
  kOwnsTrailingDot = 3,
  kPerhapsOneChar = 5,
  kPartOfLargerChar = -1,
  kDetachedFullStop = -4,
  kFourLetters = -6,
  kPartsNotFound = -7,
  kThreeLetters = -8,
};

// Summed over `groups` groups before it is truncated.
constexpr int VerdictDelta(Verdict verdict, int groups = 1) {
  return DivOrZero(groups * 3000, static_cast<int>(verdict));
}

enum class ChineseScript { kSimplified, kTraditional };

// The verdict of the first rule that fires. The span's slot must have been rated.
Verdict JudgeStructure(const LineSpans& spans, Span span, ChineseScript script,
                       const stGlobalParamHcr& request);

}  // namespace HWR::segment
