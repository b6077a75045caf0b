// The n-gram's quantised probabilities as scores, under one decoder's LM scale.
#pragma once

#include <cmath>

#include "eur/decoder/db/ngram.h"

namespace HWR::decoder {

class LanguageScores {
 public:
  struct Transition {
    float score = 0;
    int nextState = kLmNoHistory;
  };

  LanguageScores(const NGram& model, float scale) : model_(model), table_(model.GetNGramQTable()) {
    NGram::ApplyLmScaleNGram(table_, scale, 0);
    zeroGram_ = NGram::GetZeroNGramScore(table_);
  }

  void Rescale(float oldScale, float newScale) {
    const bool wasWipedOut = std::abs(oldScale) <= 1e-5F;
    if (wasWipedOut) table_ = model_.GetNGramQTable();
    NGram::ApplyLmScaleNGram(table_, wasWipedOut ? newScale : newScale / oldScale, 0);
  }

  float LookAhead(uint8_t index) const { return table_.scores[index]; }
  float ZeroGram() const { return zeroGram_; }

  // Into the word's LM id, together with the word's own probability within that id.
  Transition ToWord(int state, uint8_t lmId, uint8_t wordIndex) const {
    const LmTransition transition = model_.GetTransProb(state, lmId);
    return {table_.scores[table_.Combine(transition.index, wordIndex)], transition.nextState};
  }

 private:
  const NGram& model_;
  NGQTable table_;
  float zeroGram_ = 0;
};

}  // namespace HWR::decoder
