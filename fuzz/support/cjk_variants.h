// CJK databases made from a sample's trained sections, to reach what the samples do not.
#pragma once

#include "support/samples.h"

namespace orla::fuzz {

// With small tables of every kind, those that no sample has included.
HWR::Image WithAllTables(const Sample& sample);

// The same, and it reads every shape that the sample knows as one of `codes`. Most rules wait for a
// code that no sample can give.
HWR::Image Answering(const Sample& sample, std::u16string_view codes);

// The offsets in the section table that begins at `start`, from the start of the image.
std::vector<size_t> TableAt(const HWR::Image& image, size_t start);

}  // namespace orla::fuzz
