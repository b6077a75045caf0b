// Lets the n best paths of the HMM decoder vote. Their common word boundaries cut the utterance
// into segments, by which the post-processing lines up their words. Paths that hardly share a
// boundary are aligned word by word, and ranked again by how far they agree.
#pragma once

#include <vector>

#include "eur/decoder/result/best_paths.h"

namespace HWR::decoder {

// Sets each word's segment and may reorder the paths, which come best first. Their arcs must have
// no consensus posterior yet.
void ApplyConsensus(std::vector<CompletePath>& paths, float wordPenalty);

// The same lexicon entry in the same case, or the same characters in any case.
bool IsSameWordArc(const LatticeArc& a, const LatticeArc& b);

}  // namespace HWR::decoder
