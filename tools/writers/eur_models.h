// The acoustic models of a European database as plain values, and their stored components.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "eur/decoder/model/acoustic_model.h"

namespace orla::tools {

// A model's id is its index.
using EurAlphabet = std::vector<HWR::decoder::CharacterModel>;

// A model for each code, named so that only the two cases of a letter are taken for twins. Letters
// have the class mask 0x03, digits 0x04 and marks 0x08.
EurAlphabet MakeEurAlphabet(std::u16string_view codes);
// The output that a recurrent network needs besides its characters. No code range selects it.
HWR::decoder::CharacterModel BlankModel();

struct MixtureComponent {
  int32_t constant = 0;
  std::array<uint8_t, HWR::decoder::kFeatureDim> gaussians{};
};

// An emitting state. Its transitions are log probabilities; the last state's `forward` is the exit.
struct HmmState {
  std::vector<MixtureComponent> mixture;
  float selfLoop = 0;
  float forward = 0;
};

// Weights are a row of inputs for each output, and are the real ones times the scale.
struct BottleneckLayer {
  int32_t scale = 1;
  std::vector<int16_t> weights;
  std::vector<float> biases;
};

struct BottleneckModel {
  BottleneckLayer hidden;
  BottleneckLayer output;  // of 40
};

struct HmmModels {
  EurAlphabet alphabet;
  std::vector<std::vector<HmmState>> states;  // of each model; acoustic states are numbered in turn
  // [dimension][level]: feature value x 10,000, ascending
  std::vector<int32_t> levels =
      std::vector<int32_t>(size_t{HWR::decoder::kFeatureDim} * HWR::decoder::kFeatureLevels);
  std::vector<int16_t> prob =
      std::vector<int16_t>(size_t{HWR::decoder::kFeatureDim} * HWR::decoder::kProbEntriesPerDim);
  std::optional<BottleneckModel> bottleneck;

  int16_t& Prob(int dim, int level, int gaussian) {
    return prob[(dim * HWR::decoder::kFeatureLevels + level) * HWR::decoder::kGaussiansPerDim +
                gaussian];
  }
};

// Weights are a row of the source's width for each pre-activation. An LSTM has the rows
// 4 x unit + {input, forget, cell, output}, a GRU 3 x unit + {reset, update, candidate}.
struct NetworkEntry {
  int source = 0;
  std::vector<float> weights;
};

// The first entry sets the frame rate. An LSTM's last two hold its peepholes (three a unit) and its
// recurrent matrix, a GRU's last its recurrent matrix; their sources mean nothing.
struct NetworkLayer {
  HWR::decoder::LayerType type = HWR::decoder::LayerType::kNone;
  int width = 1;  // outputs a frame
  std::vector<NetworkEntry> entries;
  bool backward = false;
  int stackingFactor = 1;
};

// Layer 0 is the constant, whose weights are biases, and layer 1 the input.
struct RecurrentModels {
  EurAlphabet alphabet;  // with the blank
  std::vector<NetworkLayer> layers;
  std::vector<float> inputMean;       // empty: all 0
  std::vector<float> inputInvStdVar;  // empty: all 1
  std::vector<float> logPrior;        // empty: all 0
};

HWR::Image HmmSetComponent(const HmmModels& models);
HWR::Image ProbTableComponent(const HmmModels& models);
HWR::Image BottleneckComponent(const BottleneckModel& model);
HWR::Image RecurrentNetComponent(const RecurrentModels& models);

}  // namespace orla::tools
