/*
 * Runs the network over one line of input. GetProbability() standardises the rows if asked, then
 * gives each layer a LayerPass in index order; a pass reads the outputs of earlier layers from the
 * ComputingEnv and writes its own there. Simple layers sum their weighted inputs straight into
 * their output, while the recurrent ones gather them in the shared `gates` and then step through
 * the frames, forwards or backwards. The last layer's output is swapped out to the caller.
 */
#include "eur/decoder/model/recurrent_net.h"

#include <algorithm>

#include "core/hwr_math.h"
#include "eur/decoder/model/kernels.h"

namespace HWR {

using decoder::ComputingEnv;
using decoder::Layer;
using decoder::LayerType;

namespace {

constexpr auto Logistic = HWRMath::Logistic;
constexpr auto Tanh = HWRMath::Tanh;

// Softmax ignores a shift common to the row, so centring it first leaves the result unchanged and
// keeps large scores far from the -1e10 that stands for the log of zero. {1000, 1002} becomes {-1,
// 1}, whose log sum is about 1.127, giving about {-2.127, -0.127}.
void LogSoftmax(std::span<float> row) {
  const auto [low, high] = std::ranges::minmax(row);
  const float midpoint = (low + high) / 2;
  double logSum = -1e10;
  for (float& value : row) {
    value -= midpoint;
    logSum = TMMath::LogAdd(logSum, value);
  }
  for (float& value : row) value -= static_cast<float>(logSum);
}

// One layer over one line, once the layers before it have run.
class LayerPass {
 public:
  LayerPass(std::span<const Layer> layers, size_t index, size_t inputFrames, ComputingEnv& env)
      : layers_(layers),
        layer_(layers[index]),
        frames_(layer_.FrameCount(inputFrames)),
        width_(layer_.width),
        env_(env),
        output_(env.outputs[index]) {}

  void Run(std::span<const float> lineInput);

 private:
  void WeighInputs(std::vector<float>& sums) const;
  void Concatenate();
  void RunLstm();
  void RunGru();

  size_t FrameAt(size_t step) const { return layer_.backward ? frames_ - 1 - step : step; }
  std::span<float> OutputRow(size_t frame) {
    return std::span(output_).subspan(frame * width_, width_);
  }
  std::span<float> GateRow(size_t frame) {
    return std::span(env_.gates).subspan(frame * layer_.gateWidth, layer_.gateWidth);
  }

  std::span<const Layer> layers_;
  const Layer& layer_;
  size_t frames_;
  size_t width_;
  ComputingEnv& env_;
  std::vector<float>& output_;
};

void LayerPass::Run(std::span<const float> lineInput) {
  // The zeros matter as well as the size: stacking may leave its tail unwritten, and the first
  // step of a GRU reads its own row as the previous one.
  output_.assign(frames_ * width_, 0);
  switch (layer_.type) {
    case LayerType::kConstant:
      std::ranges::fill(output_, 1.0F);
      break;
    case LayerType::kInput:
      std::ranges::copy(lineInput, output_.begin());
      break;
    case LayerType::kLogistic:
      WeighInputs(output_);
      HWRMath::sigmoid_lookup(output_);
      break;
    case LayerType::kTanh:
      WeighInputs(output_);
      std::ranges::transform(output_, output_.begin(), Tanh);
      break;
    case LayerType::kLogSoftmax:
      WeighInputs(output_);
      for (size_t frame = 0; frame < frames_; ++frame) LogSoftmax(OutputRow(frame));
      break;
    case LayerType::kStack:  // the same values in longer rows, the last filled up with zeros
      std::ranges::copy(env_.outputs[layer_.inputs.front().source], output_.begin());
      break;
    case LayerType::kConcat:
      Concatenate();
      break;
    case LayerType::kLstm:
      RunLstm();
      break;
    case LayerType::kGru:
      RunGru();
      break;
    default:
      break;
  }
}

void LayerPass::WeighInputs(std::vector<float>& sums) const {
  // MatMul_asm() adds to what is there, so the sums start at zero. A constant source, one value of
  // 1 a frame, turns its weights into biases.
  sums.assign(frames_ * layer_.gateWidth, 0);
  for (const auto& [source, weights] : layer_.inputs) {
    MatMul_asm(env_.outputs[source], weights, sums, layers_[source].width, frames_,
               layer_.gateWidth);
  }
}

void LayerPass::Concatenate() {
  auto next = output_.begin();
  for (size_t frame = 0; frame < frames_; ++frame) {
    for (const auto& input : layer_.inputs) {
      const size_t width = layers_[input.source].width;
      const auto row = std::span(env_.outputs[input.source]).subspan(frame * width, width);
      next = std::ranges::copy(row, next).out;
    }
  }
}

void LayerPass::RunLstm() {
  WeighInputs(env_.gates);
  std::vector<float> cells(width_);
  for (size_t step = 0; step < frames_; ++step) {
    const auto gates = GateRow(FrameAt(step));
    const auto output = OutputRow(FrameAt(step));
    if (step > 0) Dot_asm(OutputRow(FrameAt(step - 1)), layer_.recurrent, gates);

    for (size_t unit = 0; unit < width_; ++unit) {
      const auto x = gates.subspan(4 * unit, 4);  // input gate, forget gate, cell, output gate
      const auto peephole = layer_.peepholes.subspan(3 * unit, 3);
      float& cell = cells[unit];
      // Both gates look at the cell as the last step left it, the output gate below at the new
      // value, so these lines cannot change places.
      const float admit = Logistic(x[0] + cell * peephole[0]);
      const float keep = Logistic(x[1] + cell * peephole[1]);
      cell = keep * cell + admit * Tanh(x[2]);
      output[unit] = Tanh(cell) * Logistic(x[3] + cell * peephole[2]);
    }
  }
}

void LayerPass::RunGru() {
  WeighInputs(env_.gates);
  std::vector<float> fedBack;
  for (size_t step = 0; step < frames_; ++step) {
    const auto gates = GateRow(FrameAt(step));
    const auto output = OutputRow(FrameAt(step));
    const auto previous = step > 0 ? OutputRow(FrameAt(step - 1)) : output;  // which is still zero
    // The fed-back part stays apart from the input sums, because the reset gate scales it alone.
    fedBack.assign(gates.size(), 0);
    if (step > 0) Dot_asm(previous, layer_.recurrent, fedBack);

    for (size_t unit = 0; unit < width_; ++unit) {
      const auto x = gates.subspan(3 * unit, 3);  // reset gate, update gate, candidate
      const auto back = std::span(fedBack).subspan(3 * unit, 3);
      const float reset = Logistic(x[0] + back[0]);
      const float update = Logistic(x[1] + back[1]);
      // An update of 0.25 with a previous output of 0.8 and a candidate of 0.4 gives 0.75 * 0.8 +
      // 0.25 * 0.4 = 0.7.
      output[unit] = (1 - update) * previous[unit] + update * Tanh(x[2] + reset * back[2]);
    }
  }
}

}  // namespace

ComputingEnv Lstm::CreateComputingEnvHandle() const {
  return {std::vector<std::vector<float>>(network_.layers.size())};
}

int Lstm::GetProbability(ComputingEnv& env, std::span<float> inputs, bool normalise,
                         std::vector<float>& output) const {
  const size_t width = InputWidth();
  const size_t frames = inputs.size() / width;
  // A part row at the end is dropped: 100 values at width 30 make 3 frames. Fewer values than one
  // row give no frames and a return of 0.
  inputs = inputs.first(frames * width);
  if (normalise) {
    for (size_t i = 0; i < inputs.size(); ++i) {
      inputs[i] = (inputs[i] - network_.inputMean[i % width]) * network_.inputInvStdVar[i % width];
    }
  }

  // Has to come before the passes, which hold references into this vector.
  env.outputs.resize(network_.layers.size());
  for (size_t index = 0; index < network_.layers.size(); ++index) {
    LayerPass(network_.layers, index, frames, env).Run(inputs);
  }
  // Leaves the caller's old buffer in the environment for reuse; Run() overwrites it next time.
  output.swap(env.outputs.back());
  return static_cast<int>(network_.layers.back().FrameCount(frames));
}

}  // namespace HWR
