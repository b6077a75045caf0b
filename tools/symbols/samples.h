// Training ink for the symbol models: the ways to draw a character, each distorted many times.
#pragma once

#include <vector>

#include "ink/glyph_set.h"
#include "ink/seeded_random.h"
#include "scr/direction_features.h"

namespace orla::tools {

inline constexpr int kVariantsPerClass = 16;
inline constexpr int kSamplesPerVariant = 40;

using Samples = std::vector<HWR::scr::RawFeatures>;

// The samples of each of a character's variants. These are its drawings as they are, and then the
// same with other directions, starting points and stroke counts.
std::vector<Samples> SampleVariants(char16_t code, const GlyphSet& glyphs, SeededRandom& random);

// One distorted writing of a figure.
HWR::scr::RawFeatures Sample(const Figure& figure, SeededRandom& random);

}  // namespace orla::tools
