// All that distinguishes the cut scoring of one segmenter from that of another.
#pragma once

#include <cstdint>
#include <span>

#include "cjk/segment/span_table.h"
#include "core/error.h"

namespace HWR::segment {

struct CutProfile {
  FunctionName name;                  // for the error record
  std::span<const uint8_t> selected;  // the features that the model sees, ascending
  int64_t wideScore;                  // of a span too wide to be a character
  bool overlaid = false;
  bool joinsKoreanBars = false;

  constexpr int MaxGroups() const { return overlaid ? kMaxOverlaidSpanGroups : kMaxSpanGroups; }
};

extern const CutProfile kSimplifiedCuts;
extern const CutProfile kSimplifiedOverlaidCuts;
extern const CutProfile kTraditionalCuts;
extern const CutProfile kTraditionalOverlaidCuts;
extern const CutProfile kJapaneseCuts;
extern const CutProfile kKoreanCuts;

// Null for a language that is not CJK. Only Chinese can be overlaid.
const CutProfile* CutProfileFor(int language, bool overlaid);

}  // namespace HWR::segment
