// Damages a sound image. An input holds only the changes, so it stays small and every mutation
// counts, and it places them from the start of a part, where the counts and offsets are.
#pragma once

#include "core/byte_writer.h"
#include "support/fuzzer.h"

namespace orla::fuzz {

// `parts` are offsets into the image; there is at least one. Reads up to the end of the input. The
// result has no spare capacity, so that the sanitizer sees a read just beyond it.
HWR::Image Damaged(HWR::Image image, std::span<const size_t> parts, Input& input);

// One harmless change in a part, for mutations to start from.
Seed& AddDamage(Seed& seed, size_t part);

// Where the components of a European image begin, from the one at `first` on.
std::vector<size_t> ComponentStarts(const HWR::Image& image, size_t first);

}  // namespace orla::fuzz
