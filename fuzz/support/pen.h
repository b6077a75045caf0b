// Turns bytes into ink. They steer a pen that can write text as well as draw freely, so that a
// small mutation gives ink that still looks like handwriting and reaches the rules about it.
#pragma once

#include "ink/labelled_ink.h"
#include "support/fuzzer.h"

namespace orla::fuzz {

using Strokes = std::vector<tools::PenStroke>;

enum class Hand { kAlphabet, kRightToLeft, kCjk, kKorean, kOverlaid };

// Reads up to a stop order or the end. No stroke is empty, and all coordinates are valid.
Strokes ReadStrokes(Input& input);

// The same line for ReadStrokes in two forms: mutations change the characters of the first, and the
// single points of the second.
Seed& AddText(Seed& seed, std::u16string_view text, Hand hand);
Seed& AddPoints(Seed& seed, std::u16string_view text, Hand hand);

}  // namespace orla::fuzz
