// Passes over words of digits and of the letters that look like them.
#pragma once

#include "eur/post/pass_context.h"

namespace HWR::eurpost {

// Splits a string of digits where a gap is wide against their height.
void SplitDigitWordsByGap(Sentence& sentence, const PassContext& context);

// Reads letters as digits where they stand beside or among digits, or before a percent sign.
void ConvertLookAlikesToDigits(Sentence& sentence, const PassContext& context);

// A '0' that ends low and whose upper half is a single line becomes a '6'.
void ZeroToSixByShape(Sentence& sentence, const PassContext& context);

// A dash that is the whole ink, and tiny, becomes a full stop.
void DashToDotBySize(Sentence& sentence, const PassContext& context);

}  // namespace HWR::eurpost
