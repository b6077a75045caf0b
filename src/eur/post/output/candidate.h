// A candidate text with all that belongs to it, and the refinements of a list of them.
#pragma once

#include <string>
#include <vector>

#include "core/request_state.h"

namespace HWR::eurpost {

struct Candidate {
  std::u16string text;
  std::vector<stCharResultHwr> records;  // one for each unit of the text
  int hypothesis = 0;
  uint16_t score = 0;
};

using Candidates = std::vector<Candidate>;

// Puts behind each one-unit candidate the codes that are drawn the same way, where no candidate is
// shorter than one unit.
void AddLookAlikeCandidates(Candidates& candidates);

// Keeps what holds only digits and separators. Only the first of the list keeps its separators.
void KeepDigitCandidates(Candidates& candidates);

// Drops a Thai vowel or tone mark that repeats the one before it, except in the best candidate.
void RemoveRepeatedThaiMarks(Candidates& candidates);

void RemoveDuplicates(Candidates& candidates);

// The four, as far as the request's settings ask for them.
void RefineCandidates(Candidates& candidates, const stGlobalParamHcr& param);

}  // namespace HWR::eurpost
