// The passes over the sentences of a recurrent model, whose words say little about spaces.
#pragma once

#include <span>

#include "eur/post/pass_context.h"
#include "eur/post/spacing/lstm_words.h"

namespace HWR::eurpost {

// Leaves the last sentence's baseline and the space estimate in the context.
void PostProc_AllSentences_LSTM(std::span<Sentence> sentences, PassContext& context);

// The context must hold the sentence's baseline.
void PostProc_FinishSentence_LSTM(Sentence& sentence, const PassContext& context,
                                  const SpacingInput& input);

}  // namespace HWR::eurpost
