// Characters as the outputs of a layered network that reads a whole line: for each of its frames it
// gives the log probability of every character and of the blank.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "eur/decoder/model/acoustic_model.h"

namespace HWR {

namespace decoder {

struct LayerInput {
  int source = 0;              // an earlier layer
  PackedArray<float> weights;  // a row of the source's width for each pre-activation
};

struct Layer {
  LayerType type = LayerType::kNone;  // never an alias
  bool backward = false;
  int units = 0;      // for a stacking layer, its factor
  int gateWidth = 0;  // pre-activations a frame
  int width = 0;      // outputs a frame
  int timeScale = 1;  // input frames for each of its own
  std::vector<LayerInput> inputs;
  PackedArray<float> peepholes;  // three a unit: input, forget and output gate
  PackedArray<float> recurrent;  // a row of `width` for each pre-activation

  size_t FrameCount(size_t inputFrames) const { return (inputFrames + timeScale - 1) / timeScale; }
};

// One search's work memory for the network; it keeps its capacity from line to line.
struct ComputingEnv {
  std::vector<std::vector<float>> outputs;  // of each layer, frame by frame
  std::vector<float> gates;
};

}  // namespace decoder

// A checked view of a recurrent-network component.
struct DBLstm {
  static constexpr int kInputLayer = 1;

  std::vector<decoder::CharacterModel> models;
  std::vector<decoder::Layer> layers;  // the last is a log-softmax over the models
  std::vector<float> inputMean;
  std::vector<float> inputInvStdVar;
  std::vector<float> logPrior;
};

std::optional<DBLstm> LoadLstmAPK(Bytes component);

class Lstm final : public AMBase {
 public:
  static constexpr std::string_view kBlankName = "  ";

  explicit Lstm(DBLstm network) : AMBase(network.models), network_(std::move(network)) {}

  ComponentID GetComponentId() const override { return ComponentID::kRecurrentNet; }
  int GetStateNum() const override { return GetModelNum(); }

  int InputWidth() const { return network_.layers[DBLstm::kInputLayer].width; }
  // Input frames for each output frame.
  int GetTimeScaleFactor() const { return network_.layers.back().timeScale; }
  std::span<const float> GetInputMean() const { return network_.inputMean; }
  std::span<const float> GetInputInvStdVar() const { return network_.inputInvStdVar; }
  std::span<const float> GetLogPrior() const { return network_.logPrior; }

  decoder::ComputingEnv CreateComputingEnvHandle() const;

  // Runs the network over whole rows of InputWidth(), which `normalise` first standardises in
  // place. Gives `output` a row of GetStateNum() for each output frame and returns their number.
  int GetProbability(decoder::ComputingEnv& env, std::span<float> inputs, bool normalise,
                     std::vector<float>& output) const;

 private:
  DBLstm network_;
};

}  // namespace HWR
