// Reads a recurrent-network component, and checks that its layers fit one another.
#include <algorithm>

#include "core/numeric.h"
#include "eur/decoder/model/recurrent_net.h"

namespace HWR {

using decoder::Layer;
using decoder::LayerType;

namespace {

constexpr int kMaxLayers = 256;  // a source is named by a byte
// Joining and stacking widen a layer without costing the file a weight, so the file's size does not
// bound the work memory. These do.
constexpr int kMaxWidth = 1 << 14;
constexpr int kMaxTimeScale = 1 << 14;

// Read straight from the file, so the order and sizes of the fields must stay. The entries in a
// layer that name no input use only the offset.
struct StoredEntry {
  uint8_t source;
  std::array<uint8_t, 3> padding;
  int32_t weightOffset;  // in floats
};

LayerType WithoutAlias(LayerType type) {
  using enum LayerType;
  if (type == kLogisticAlias) return kLogistic;
  return IsAnyOf(type, kLogSoftmaxAlias1, kLogSoftmaxAlias2) ? kLogSoftmax : type;
}

// The entries at the end of a record that name no input, only a block of weights.
int OwnEntryCount(LayerType type) {
  // The recurrent weights come last in both types; an LSTM has its peepholes just before them.
  if (type == LayerType::kLstm) return 2;
  return type == LayerType::kGru ? 1 : 0;
}

bool HasWeights(LayerType type) { return !IsAnyOf(type, LayerType::kStack, LayerType::kConcat); }

bool HasFittingWidths(const Layer& layer, std::span<const Layer> earlier) {
  int64_t inputWidth = 0;
  for (const auto& input : layer.inputs) inputWidth += earlier[input.source].width;
  const int64_t units = layer.units;

  using enum LayerType;
  // Only constant and input layers go without inputs. The check also makes sure that front() below
  // has an element to return.
  if (layer.inputs.empty() != IsAnyOf(layer.type, kConstant, kInput)) return false;
  switch (layer.type) {
    case kConstant:
      return layer.width == 1;
    case kInput:
      // Each input layer copies the same line, so one that comes after kInputLayer must have its
      // width.
      return layer.width == units && (earlier.size() <= DBLstm::kInputLayer ||
                                      layer.width == earlier[DBLstm::kInputLayer].width);
    case kLogistic:
    case kTanh:
    case kLogSoftmax:
      // These layers sum their inputs straight into the output, which has room for one
      // pre-activation a value.
      return layer.gateWidth == layer.width;
    case kLstm:
      return layer.width == units && layer.gateWidth == 4 * units;
    case kGru:
      return layer.width == units && layer.gateWidth == 3 * units;
    case kStack:
      return layer.width == units * earlier[layer.inputs.front().source].width;
    case kConcat:
      return layer.width == inputWidth;
    default:
      return false;
  }
}

// The first input sets the frame rate, and no other may be slower.
bool SetTimeScale(Layer& layer, std::span<const Layer> earlier) {
  if (layer.inputs.empty()) return true;
  const int sourceScale = earlier[layer.inputs.front().source].timeScale;
  // HasFittingWidths() has to run first: it leaves a stacking factor of at most kMaxWidth, so the
  // product fits an int.
  layer.timeScale = sourceScale * (layer.type == LayerType::kStack ? layer.units : 1);
  // A slower source would have too few rows for this layer. With 100 input frames, a first input
  // at scale 2 asks for 50 rows, and a source at scale 4 has only 25.
  return layer.timeScale <= kMaxTimeScale &&
         std::ranges::all_of(layer.inputs, [&](const decoder::LayerInput& input) {
           return earlier[input.source].timeScale <= sourceScale;
         });
}

std::optional<Layer> ReadLayer(ByteReader in, Bytes weightBlob, std::span<const Layer> earlier) {
  Layer layer;
  layer.type = WithoutAlias(in.Read<LayerType>());
  // An empty slot keeps its place, so that the numbers of later layers still hold, but no layer
  // may name it as a source.
  if (in.ok() && layer.type == LayerType::kNone) return layer;
  const int32_t step = in.I32();
  layer.backward = step < 0;
  layer.units = in.I32();
  layer.gateWidth = in.I32();
  layer.width = in.I32();
  if (layer.type == LayerType::kLogistic) layer.gateWidth = layer.width;
  const auto entries = in.Array<StoredEntry>(in.I32());
  // An LSTM with one entry gives -1 and is refused below, so entries.size() - 1 cannot wrap round
  // when the recurrent weights are fetched.
  const auto inputCount = std::ssize(entries) - OwnEntryCount(layer.type);
  if (!in.ok() || !IsAnyOf(step, 1, -1) || !InRange(layer.width, 1, kMaxWidth) || inputCount < 0) {
    return std::nullopt;
  }

  ByteReader blob(weightBlob);
  // Offsets count floats from the start of the blob: 100 means byte 400. The products are taken in
  // 64 bits, since 32 could overflow.
  const auto weights = [&](size_t entry, int64_t rows, int64_t columns) {
    const int64_t offset = entries[entry].weightOffset * int64_t{sizeof(float)};
    return blob.Seek(offset).Array<float>(rows * columns);
  };
  for (int i = 0; i < inputCount; ++i) {
    const uint8_t source = entries[i].source;
    // Sources must come earlier, which rules out cycles and lets one pass in index order run the
    // network.
    if (source >= earlier.size() || earlier[source].type == LayerType::kNone) return std::nullopt;
    auto& input = layer.inputs.emplace_back(decoder::LayerInput{source});
    if (HasWeights(layer.type)) input.weights = weights(i, layer.gateWidth, earlier[source].width);
  }
  if (layer.type == LayerType::kLstm) layer.peepholes = weights(inputCount, layer.width, 3);
  if (OwnEntryCount(layer.type) > 0) {
    layer.recurrent = weights(entries.size() - 1, layer.gateWidth, layer.width);
  }

  const bool sound = blob.ok() && HasFittingWidths(layer, earlier) && SetTimeScale(layer, earlier);
  return sound ? std::optional(layer) : std::nullopt;
}

decoder::CharacterModel ReadModel(ByteReader& in) {
  decoder::CharacterModel model;
  model.name = decoder::TextIn(in.Take(decoder::kModelNameSize));
  model.classMask = in.U8();
  model.code = in.U16();
  in.Skip(2);
  return model;
}

}  // namespace

// One reader walks the header field by field while the other jumps to the offsets found there, so
// the reads from `in` must keep their order. Layer offsets count from the start of the component,
// those of weights from the blob.
std::optional<DBLstm> LoadLstmAPK(Bytes component) {
  ByteReader in(component);
  ByteReader data(component);
  const int32_t layerCount = in.Skip(decoder::kComponentHeaderSize).I32();
  const int32_t modelCount = in.I32();
  if (!InRange(layerCount, 1, kMaxLayers) || !InRange(modelCount, 1, decoder::kMaxModels)) {
    return std::nullopt;
  }

  DBLstm network;
  const auto layerOffsets = data.Seek(in.Skip(4).I64()).Array<int64_t>(layerCount);
  data.Seek(in.I64());
  for (int id = 0; id < modelCount; ++id) network.models.push_back(ReadModel(data));
  const Bytes weightBlob = data.Seek(in.I64()).Rest();
  for (const int64_t offset : layerOffsets.Values()) {
    auto layer = ReadLayer(ByteReader(component).Seek(offset), weightBlob, network.layers);
    if (!layer) return std::nullopt;
    network.layers.push_back(std::move(*layer));
  }
  if (network.layers.size() <= DBLstm::kInputLayer) return std::nullopt;

  const Layer& input = network.layers[DBLstm::kInputLayer];
  const Layer& output = network.layers.back();
  network.inputMean = data.Seek(in.I64()).Array<float>(input.width).ToVector();
  network.inputInvStdVar = data.Seek(in.I64()).Array<float>(input.width).ToVector();
  network.logPrior = data.Seek(in.I64()).Array<float>(modelCount).ToVector();
  // The last layer must give one output for each model, since its outputs are matched to the
  // models by position.
  if (!in.ok() || !data.ok() || input.type != LayerType::kInput ||
      output.type != LayerType::kLogSoftmax || output.width != modelCount) {
    return std::nullopt;
  }
  return network;
}

}  // namespace HWR
