// The two kinds of European character model, trained on frames whose characters are known.
#pragma once

#include <span>

#include "sampledb/clustering.h"
#include "writers/eur_models.h"

namespace orla::sampledb {

struct CharFrames {
  int model = 0;
  int first = 0;
  int count = 0;
};

struct TrainingLine {
  Matrix frames;                  // one a column
  std::vector<CharFrames> chars;  // in order; together they cover the frames
};

// What the search must multiply the HMM set's table scores by.
inline constexpr float kHmmScoreScale = 0.002F;

tools::HmmModels TrainHmms(const tools::EurAlphabet& alphabet, std::span<const TrainingLine> lines);
tools::RecurrentModels TrainNetwork(const tools::EurAlphabet& alphabet,
                                    std::span<const TrainingLine> lines);

}  // namespace orla::sampledb
