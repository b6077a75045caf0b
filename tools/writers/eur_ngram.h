// Builds the n-gram of a European database. Every word carries one LM id, so it is in effect a
// model of word classes.
#pragma once

#include <map>
#include <vector>

#include "core/byte_writer.h"

namespace orla::tools {

// The LM ids of the databases that are written here.
enum EurLmId : uint8_t { kLmIdStart, kLmIdEnd, kLmIdWord, kLmIdLetters, kLmIdDigits };

// Scores are stored in eighths, from 0 at this index down to -31.625 at index 2. The scores that
// meet in one transition must not add up to less, or their sum wraps to a good one.
inline constexpr uint8_t kZeroScoreIndex = 255;
uint8_t QuantiseScore(float logProbability);

struct NGramContext {
  std::map<uint8_t, float> successors;  // log probabilities by LM id
  float backOffWeight = 0;
};

struct EurNGram {
  std::vector<float> unigrams = {0, 0, 0, -6, -3};  // by LM id
  // By their history of one or two ids; none makes a unigram model. A history of two must also be
  // a successor in the context of its first.
  std::map<std::vector<uint8_t>, NGramContext> contexts;
};

HWR::Image NGramComponent(const EurNGram& model);

}  // namespace orla::tools
