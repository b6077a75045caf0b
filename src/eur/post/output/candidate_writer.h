// Turns the corrected sentences into candidates, and those into the request's answer.
#pragma once

#include <optional>
#include <span>

#include "eur/post/output/candidate.h"
#include "eur/post/pass_context.h"

namespace HWR::eurpost {

// In the order of the sentences; no list when one of them is longer than any candidate may be.
// With `dropMarked` a sentence that the spacing marked as unlikely gives none.
std::optional<Candidates> WriteCandidates(std::span<const Sentence> sentences,
                                          const PassContext& context, bool dropMarked);

// The same for Latin words inside a CJK text: no address rules, no case rules and no scores.
Candidates WritePlainCandidates(std::span<const Sentence> sentences, const stGlobalParamHcr& param);

// For when no sentence gave a candidate.
Candidates FirstWordOnly(const Sentence& best);

// Writes the texts that fit the buffer, their scores, and the records of the first of them.
// Returns kOk, or kErrGeneral when the records do not fit.
[[nodiscard]] int PublishCandidates(const Candidates& candidates, stGlobalInfoEurHcr& info);

}  // namespace HWR::eurpost
