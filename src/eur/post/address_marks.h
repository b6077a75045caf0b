// Repairs the small marks of an e-mail or web address: the "://" of its scheme, and the dots behind
// "www" and before its suffix. Word boundaries stay.
#pragma once

#include "eur/post/pass_context.h"

namespace HWR::eurpost {

void RepairEmailUrlMarks(Sentence& sentence, const PassContext& context);

// Makes a '.' of a small stroke that ends the character or starts the next one, and says where.
std::optional<CharPos> SplitDotFromChar(Sentence& sentence, const PassContext& context,
                                        CharPos pos);

}  // namespace HWR::eurpost
