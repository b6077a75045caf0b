/*
 * Builds databases and the frames to decode with them, so that a script of characters fixes every
 * acoustic score. ScriptedHmms belongs with HmmFrames and ScriptedNetwork with NetworkFrames. Both
 * halves of a pair take a character's place in the codes as its model number, so they must be
 * given the same codes.
 */
#include "eur/decoder/scripted_models.h"

#include <stdexcept>

namespace orla::test {

using HWR::decoder::kFeatureDim;
using HWR::decoder::kFeatureLevels;
using HWR::decoder::LayerType;

namespace {

// The first match counts, so a code listed twice would leave its second model out of reach.
// Throwing keeps npos from being used as an index into the frames.
size_t ModelOf(std::u16string_view codes, char16_t code) {
  const size_t id = codes.find(code);
  if (id == codes.npos) throw std::invalid_argument("the script has a character without a model");
  return id;
}

}  // namespace

tools::EurDatabase ScriptedHmms(std::u16string_view codes, tools::EurLexicon lexicon,
                                std::string config, int emittingStates) {
  // Each model is told apart by a feature level of its own, so there can be no more models than
  // levels.
  if (codes.size() > kFeatureLevels) throw std::invalid_argument("more models than levels");
  tools::HmmModels models{.alphabet = tools::MakeEurAlphabet(codes)};
  for (size_t i = 0; i < models.levels.size(); ++i) {
    models.levels[i] = static_cast<int32_t>(i % kFeatureLevels) * 10000;
  }
  for (uint8_t id = 0; id < codes.size(); ++id) {
    const tools::MixtureComponent component{.gaussians = {id}};
    // All states of a model share one mixture, so their number changes the path through the model
    // but not the score of a frame.
    models.states.emplace_back(emittingStates, tools::HmmState{{component}});
    for (int level = 0; level < kFeatureLevels; ++level) {
      models.Prob(0, level, id) = level == id ? 0 : kScriptedMismatch;
    }
  }
  return {.config = std::move(config), .models = std::move(models), .lexicon = std::move(lexicon)};
}

std::vector<float> HmmFrames(std::u16string_view codes, std::u16string_view script) {
  std::vector<float> frames(script.size() * kFeatureDim);
  for (size_t i = 0; i < script.size(); ++i) {
    frames[i * kFeatureDim] = static_cast<float>(ModelOf(codes, script[i]));
  }
  return frames;
}

tools::EurDatabase ScriptedNetwork(std::u16string_view codes, tools::EurLexicon lexicon,
                                   std::string config, int timeScale) {
  tools::RecurrentModels models{.alphabet = tools::MakeEurAlphabet(codes)};
  // The blank must come last, because NetworkFrames writes its logit at codes.size().
  models.alphabet.push_back(tools::BlankModel());
  const int width = static_cast<int>(models.alphabet.size());
  const int stackedWidth = width * timeScale;

  models.layers = {{LayerType::kConstant}, {LayerType::kInput, width}};
  if (timeScale > 1) {
    models.layers.push_back({LayerType::kStack, stackedWidth, {{1}}, false, timeScale});
  }
  // The source is the last layer so far: 1, the input, or 2, the stack. Its weights have a row for
  // each output and a 1 in the column of the same number, which lies in the first stacked frame.
  // Width 3 and scale 2 put the ones at 0, 7 and 14 of 18.
  tools::NetworkEntry identity{static_cast<int>(models.layers.size()) - 1};
  identity.weights.resize(static_cast<size_t>(width) * stackedWidth);
  for (int i = 0; i < width; ++i) identity.weights[i * stackedWidth + i] = 1;
  models.layers.push_back({LayerType::kLogSoftmax, width, {identity}});
  return {.config = std::move(config), .models = std::move(models), .lexicon = std::move(lexicon)};
}

std::vector<float> NetworkFrames(std::u16string_view codes, std::u16string_view script,
                                 float elsewhere) {
  const size_t width = codes.size() + 1;
  std::vector<float> frames(script.size() * width, elsewhere);
  for (size_t i = 0; i < script.size(); ++i) {
    frames[i * width + (script[i] == u'_' ? codes.size() : ModelOf(codes, script[i]))] = 0;
  }
  return frames;
}

}  // namespace orla::test
