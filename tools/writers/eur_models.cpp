#include "writers/eur_models.h"

#include <algorithm>
#include <stdexcept>

#include "core/language.h"
#include "core/text.h"
#include "writers/eur_component.h"

namespace orla::tools {

using HWR::ByteWriter;
using HWR::ComponentID;
using HWR::Image;
using HWR::InRange;
using HWR::decoder::CharacterModel;
using HWR::decoder::LayerType;

namespace {

// The capitals of Latin-1, Greek and Cyrillic whose small letters lie 32 above them.
bool IsOtherCapital(int code) {
  return (InRange(code, 0xC0, 0xDE) && code != 0xD7) || InRange(code, 0x391, 0x3A9) ||
         InRange(code, 0x410, 0x42F);
}

// Twins are found by the case of a name's first byte, so no two kinds share a first letter.
CharacterModel ModelFor(char16_t code, std::u16string_view codes) {
  const auto ascii = static_cast<char>(code);
  if (HWR::IsAsciiLetter(code)) return {{ascii}, code, HWR::kRangeLetters};
  if (HWR::IsAsciiDigit(code)) return {{'d', ascii}, code, HWR::kRangeDigits};
  if (code < 0x80) return {{'p', ascii}, code, HWR::kRangePunctuation};

  const size_t small = IsOtherCapital(code) ? codes.find(code + HWR::kCaseOffset) : codes.npos;
  const bool hasSmall = small != codes.npos;
  const auto serial = static_cast<char>((hasSmall ? small : codes.find(code)) + 1);
  return {{hasSmall ? 'E' : 'e', serial}, code, HWR::kRangeLetters};
}

ByteWriter& WriteName(ByteWriter& out, std::string name) {
  name.resize(HWR::decoder::kModelNameSize);
  return out.Array(name);
}

void WriteHmm(ByteWriter& out, const CharacterModel& model, std::span<const HmmState> states,
              size_t firstState) {
  WriteName(out, model.name).U8(states.size() + 2).U16(model.code);
  out.U8(states.size() + 1).U8(model.classMask).I16(-1);
  for (size_t i = 0; i < states.size(); ++i) out.U16(firstState + i);

  out.F32(0).F32(states.back().selfLoop);
  for (size_t i = states.size() - 1; i-- > 0;) out.F32(states[i].forward).F32(states[i].selfLoop);
  out.F32(0).F32(states.back().forward);
}

int GateWidth(const NetworkLayer& layer) {
  if (layer.type == LayerType::kLstm) return 4 * layer.width;
  return layer.type == LayerType::kGru ? 3 * layer.width : layer.width;
}

void WriteLayer(ByteWriter& out, const NetworkLayer& layer, std::vector<float>& weightBlob) {
  out.Write(layer.type).I32(layer.backward ? -1 : 1);
  out.I32(layer.type == LayerType::kStack ? layer.stackingFactor : layer.width);
  out.I32(GateWidth(layer)).I32(layer.width).U32(layer.entries.size());
  for (const NetworkEntry& entry : layer.entries) {
    out.U8(entry.source).Zeros(3).U32(weightBlob.size());
    weightBlob.insert(weightBlob.end(), entry.weights.begin(), entry.weights.end());
  }
}

std::vector<float> FilledUp(std::vector<float> values, size_t count, float filler) {
  values.resize(count, filler);
  return values;
}

}  // namespace

EurAlphabet MakeEurAlphabet(std::u16string_view codes) {
  if (codes.size() > HWR::decoder::kJunctionNode) {
    throw std::invalid_argument("a lexical tree can name at most 253 models");
  }
  EurAlphabet alphabet;
  for (const char16_t code : codes) alphabet.push_back(ModelFor(code, codes));
  return alphabet;
}

CharacterModel BlankModel() { return {"  ", 0, 0}; }

Image HmmSetComponent(const HmmModels& models) {
  size_t stateCount = 0;
  size_t mostStates = 0;
  for (const auto& states : models.states) {
    if (states.empty()) throw std::invalid_argument("a model needs an emitting state");
    stateCount += states.size();
    mostStates = std::max(mostStates, states.size() + 2);
  }

  ByteWriter out = HWR::decoder::StartComponent(ComponentID::kHmmSet);
  out.Zeros(8).U32(stateCount).Write<int64_t>(-1).U32(mostStates).U32(models.alphabet.size());
  OffsetFields(out, 1).Next();
  OffsetFields records(out, models.alphabet.size());
  for (size_t id = 0, firstState = 0; id < models.alphabet.size(); ++id) {
    WriteHmm(records.Next(), models.alphabet[id], models.states.at(id), firstState);
    firstState += models.states[id].size();
  }
  return HWR::decoder::FinishComponent(out);
}

Image ProbTableComponent(const HmmModels& models) {
  std::vector<int32_t> constants;
  std::vector<uint8_t> gaussians;
  std::vector<uint16_t> mixtureStart;
  std::vector<uint8_t> mixtureCount;
  for (const HmmState& state : models.states | std::views::join) {
    mixtureStart.push_back(static_cast<uint16_t>(constants.size()));
    mixtureCount.push_back(static_cast<uint8_t>(state.mixture.size()));
    for (const MixtureComponent& component : state.mixture) {
      constants.push_back(component.constant);
      gaussians.insert(gaussians.end(), component.gaussians.begin(), component.gaussians.end());
    }
  }

  ByteWriter out = HWR::decoder::StartComponent(ComponentID::kProbTables);
  out.U32(constants.size()).Array(constants).Array(models.prob).Array(models.levels);
  out.Array(gaussians).U32(mixtureStart.size() * sizeof(uint16_t)).Array(mixtureStart);
  out.U32(mixtureCount.size()).Array(mixtureCount);
  return HWR::decoder::FinishComponent(out);
}

Image BottleneckComponent(const BottleneckModel& model) {
  const size_t hidden = model.hidden.biases.size();
  ByteWriter out = HWR::decoder::StartComponent(ComponentID::kBottleneck);
  out.Zeros(4).I32(model.hidden.scale).U32(HWR::DivOrZero(model.hidden.weights.size(), hidden));
  out.U32(hidden).I32(model.output.scale);
  OffsetFields tables(out, 4);
  tables.Next().Array(model.hidden.weights);
  tables.Next().Array(model.output.weights);
  tables.Next().Array(model.hidden.biases);
  tables.Next().Array(model.output.biases);
  return HWR::decoder::FinishComponent(out);
}

Image RecurrentNetComponent(const RecurrentModels& models) {
  ByteWriter out = HWR::decoder::StartComponent(ComponentID::kRecurrentNet);
  out.U32(models.layers.size()).U32(models.alphabet.size()).Zeros(4);
  OffsetFields tables(out, 6);

  OffsetFields records(tables.Next(), models.layers.size());
  std::vector<float> weightBlob;
  for (const NetworkLayer& layer : models.layers) WriteLayer(records.Next(), layer, weightBlob);

  tables.Next();
  for (const CharacterModel& model : models.alphabet) {
    WriteName(out, model.name).U8(model.classMask).U16(model.code).Zeros(2);
  }
  const size_t inputWidth = models.layers.at(1).width;
  tables.Next().Array(weightBlob);
  tables.Next().Array(FilledUp(models.inputMean, inputWidth, 0));
  tables.Next().Array(FilledUp(models.inputInvStdVar, inputWidth, 1));
  tables.Next().Array(FilledUp(models.logPrior, models.alphabet.size(), 0));
  return HWR::decoder::FinishComponent(out);
}

}  // namespace orla::tools
