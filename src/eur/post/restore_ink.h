// Puts back what the front end kept from the decoder: full stops, lines that are a lone dot, and
// drawn symbols. They come back as characters without runs. A pass ends at the first one that
// finds no room.
#pragma once

#include "eur/post/pass_context.h"

namespace HWR::eurpost {

void InsertRemovedDotLines(Sentence& sentence, const stGlobalInfoEurHcr& info);
void InsertRemovedDots(Sentence& sentence, const stGlobalInfoEurHcr& info);
void InsertFoundSymbols(Sentence& sentence, const stGlobalInfoEurHcr& info);

// The three, as far as the request allows them.
void RestoreSetAsideInk(Sentence& sentence, const stGlobalInfoEurHcr& info, bool withDotLines);

// Of two full stops in a row, drops the one that is only the start or the end of a neighbour.
void MergeDoubleDots(Sentence& sentence, InkView points);

// Whether a full stop that was set aside has an edge within `count` characters from `first` on.
bool SpanCoversRemovedStroke(const Sentence& sentence, CharPos first, int count,
                             const stGlobalInfoEurHcr& info);

}  // namespace HWR::eurpost
