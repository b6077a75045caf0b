// Recognizes every span of a pre-segmented line, and scores the cut behind it.
#pragma once

#include <cstdint>
#include <vector>

#include "cjk/segment/cuts/cut_profile.h"
#include "core/request_state.h"

namespace HWR::segment {

// Fills the line's span table and core height, and draws the boxes of the request's groups in
// toward their ink. A line without groups is left as it is. Scores stay within ±2e12, so their sums
// cannot overflow.
//
// Returns kOk; kErrStopped; kErrGeneral when the groups do not match the ink.
int ScoreCuts(const CutProfile& profile, stSegGlobalInfoHcr& line, const stGlobalParamHcr& request);

// A feature that cannot be taken. The model sees it as the mean, so leave it out of the statistics.
inline constexpr int16_t kMissingFeature = 10000;

struct CutSample {
  Span span;
  std::vector<int16_t> features;  // the selected ones, not yet normalized
};

// For training: what ScoreCuts would show its model, with the same effects on the line except that
// no score is written. Over-wide spans, and a line of one group, give no sample. The request needs
// its language, which must be CJK, and a work memory with a bound recognizer.
std::vector<CutSample> CollectCutSamples(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request);

}  // namespace HWR::segment
