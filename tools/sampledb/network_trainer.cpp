// A bidirectional LSTM, trained frame by frame: the first frame of a character is labelled blank
// and the others with the character, so that double letters separate and ranges come out exact.

#include <array>
#include <cmath>

#include "ink/seeded_random.h"
#include "sampledb/eur_trainers.h"
#include "sampledb/parallel.h"

namespace orla::sampledb {
namespace {

using Eigen::Index;
using HWR::decoder::LayerType;

constexpr Index kInputs = 3;
constexpr Index kUnits = 32;  // in each direction
constexpr int kStepsPerModel = 60;
constexpr size_t kLinesPerStep = 8;
constexpr float kFirstRate = 0.01F;
constexpr float kLargestGradient = 10;

// The rows of a direction's weights come in these blocks.
enum Gate { kAdmit, kKeep, kCell, kShow, kGateCount };

// A direction's columns take the input, the previous output and 1; those of kOutput take the
// outputs of both directions and 1.
enum Layer { kForward, kBackward, kOutput, kLayerCount };
using Weights = std::array<Matrix, kLayerCount>;

// Gate g owns rows 32g to 32g + 31, so kCell is rows 64 to 95. The result is a view, and assigning
// to it writes into the column.
auto BlockOf(auto&& column, Gate gate) { return column.segment(gate * kUnits, kUnits).array(); }

// One direction over one line, with all that its gradient needs.
class LstmPass {
 public:
  // The whole forward pass runs here. Column t of seen_ holds frame t in rows 0 to 2, the output
  // of frame t - 1 in rows 3 to 34 and a 1 in row 35; the extra column takes the last output. The
  // frames are copied, but the weights are only referenced and must outlive the pass and stay
  // unchanged until Gradient is done.
  LstmPass(const Matrix& weights, const Matrix& frames)
      : weights_(weights),
        length_(frames.cols()),
        seen_(Matrix::Zero(weights.cols(), length_ + 1)),
        gates_(weights.rows(), length_),
        cells_(Matrix::Zero(kUnits, length_ + 1)) {
    seen_.topLeftCorner(kInputs, length_) = frames;
    seen_.bottomRows(1).setOnes();
    for (Index t = 0; t < length_; ++t) {
      auto gates = gates_.col(t);
      gates.noalias() = weights * seen_.col(t);
      for (const Gate gate : {kAdmit, kKeep, kShow})
        BlockOf(gates, gate) = BlockOf(gates, gate).logistic();
      BlockOf(gates, kCell) = BlockOf(gates, kCell).tanh();
      // The old cell is scaled by kKeep and the new content by kAdmit. The result goes to column t
      // + 1, which leaves column t as the state before the frame, as Gradient needs it.
      cells_.col(t + 1) = BlockOf(gates, kKeep) * cells_.col(t).array() +
                          BlockOf(gates, kAdmit) * BlockOf(gates, kCell);
      // Writing into the next column is what feeds this output back: the next turn of the loop
      // multiplies it as the previous output.
      seen_.col(t + 1).segment(kInputs, kUnits) =
          cells_.col(t + 1).array().tanh() * BlockOf(gates, kShow);
    }
  }

  Matrix Outputs() const { return seen_.block(kInputs, 1, kUnits, length_); }

  // Of the weights, given that of the outputs.
  Matrix Gradient(const Matrix& ofOutputs) const {
    using Units = Eigen::Array<float, kUnits, 1>;
    // The gradient of the sums before squashing is gathered frame by frame, from the last to the
    // first, since each frame also affects the later ones. One product with the inputs then turns
    // it into that of the weights.
    Matrix ofSums(gates_.rows(), length_);
    Units ofCell = Units::Zero();
    Vector fedBack = Vector::Zero(kUnits);
    for (Index t = length_ - 1; t >= 0; --t) {
      const auto gates = gates_.col(t);
      const Units admit = BlockOf(gates, kAdmit);
      const Units keep = BlockOf(gates, kKeep);
      const Units news = BlockOf(gates, kCell);
      const Units show = BlockOf(gates, kShow);
      const Units squashed = cells_.col(t + 1).array().tanh();
      // An output acts on the loss directly and through the sums of the next frame. The second
      // part is zero at the last frame.
      const Units ofOutput = ofOutputs.col(t) + fedBack;
      // This adds to what later frames passed back through the cell. The last factor is the
      // derivative of tanh.
      ofCell += ofOutput * show * (1 - squashed.square());

      auto sums = ofSums.col(t);
      // The derivative of a logistic value s is s * (1 - s), at most 0.25; kCell, squashed by
      // tanh, has 1 - news² instead.
      BlockOf(sums, kAdmit) = ofCell * news * admit * (1 - admit);
      BlockOf(sums, kKeep) = ofCell * cells_.col(t).array() * keep * (1 - keep);
      BlockOf(sums, kCell) = ofCell * admit * (1 - news.square());
      BlockOf(sums, kShow) = ofOutput * squashed * show * (1 - show);
      // Only now, after the sums have used it, does the gradient move to the cell before this
      // frame, which is the one that frame t - 1 left.
      ofCell *= keep;
      fedBack.noalias() = weights_.middleCols(kInputs, kUnits).transpose() * sums;
    }
    // The last column of seen_ is left out because no frame multiplies it.
    return ofSums * seen_.leftCols(length_).transpose();
  }

 private:
  const Matrix& weights_;
  Index length_;
  Matrix seen_;  // what the weights multiply at each frame
  Matrix gates_;
  Matrix cells_;  // before each frame, and after the last
};

// Of the line's cross-entropy.
Weights GradientOf(const Weights& weights, const Matrix& frames,
                   std::span<const CharFrames> chars) {
  const LstmPass forward(weights[kForward], frames);
  // This pass reads the line from its end. Its outputs are turned round again below, so that
  // column t of `hidden` describes frame t in both directions.
  const LstmPass backward(weights[kBackward], frames.rowwise().reverse());
  Matrix hidden(2 * kUnits + 1, frames.cols());
  hidden << forward.Outputs(), backward.Outputs().rowwise().reverse(),
      Matrix::Ones(1, frames.cols());

  Matrix errors = weights[kOutput] * hidden;
  for (auto frame : errors.colwise()) {
    // Subtracting the largest score keeps the exponentials at 1 or less, so they cannot overflow,
    // and does not change the quotients. Scores 1000 and 998 become 1 and 0.135, then 0.88 and
    // 0.12.
    frame = (frame.array() - frame.maxCoeff()).exp();
    frame /= frame.sum();
  }
  const Index blank = errors.rows() - 1;
  // For softmax with cross-entropy, the gradient of the scores is the probabilities less 1 at the
  // label. A character of 4 frames from frame 10 has the blank at 10 and its model at 11 to 13;
  // one of a single frame gets its model there, as it would otherwise leave no trace.
  for (const auto [model, first, count] : chars) {
    for (int t = 0; t < count; ++t) --errors(t == 0 && count > 1 ? blank : model, first + t);
  }

  // The row for the constant input gets a gradient too, but nothing lies behind it, so it is
  // dropped. The backward half is reversed to match the order in which that pass saw the frames.
  const Matrix ofHidden = weights[kOutput].transpose() * errors;
  return {forward.Gradient(ofHidden.topRows(kUnits)),
          backward.Gradient(ofHidden.middleRows(kUnits, kUnits).rowwise().reverse()),
          errors * hidden.transpose()};
}

// Keeps running averages of one matrix's gradient and of its square, and divides one by the root
// of the other. The averages take their size from the first update, so each layer needs its own
// instance.
class Adam {
 public:
  void Update(Matrix& weights, Matrix gradient, float rate) {
    if (steps_++ == 0) mean_ = square_ = Matrix::Zero(weights.rows(), weights.cols());
    // A gradient with norm 40 is scaled by 0.25, and one of norm 10 or less stays as it is. This
    // comes before the averages, so that a single wild step cannot dominate them.
    gradient *= kLargestGradient / std::max(gradient.norm(), kLargestGradient);
    mean_ += 0.1F * (gradient - mean_);
    square_ += 0.001F * (gradient.cwiseAbs2() - square_);
    // The averages start at zero and are too small at first. After step 1 this is sqrt(0.001) /
    // 0.1 = 0.32, which makes the first change about `rate` for each weight. steps_ is already 1
    // here, so the divisor is not zero.
    const double unbiased = std::sqrt(1 - std::pow(0.999, steps_)) / (1 - std::pow(0.9, steps_));
    weights.array() -=
        rate * static_cast<float>(unbiased) * mean_.array() / (square_.array().sqrt() + 1e-8F);
  }

 private:
  int steps_ = 0;
  Matrix mean_;
  Matrix square_;
};

Weights FirstWeights(Index outputs, tools::SeededRandom& random) {
  const Matrix direction(kGateCount * kUnits, kInputs + kUnits + 1);
  Weights weights = {direction, direction, Matrix(outputs, 2 * kUnits + 1)};
  for (Matrix& layer : weights) {
    for (float& weight : layer.reshaped()) weight = static_cast<float>(random.Within(0.15));
  }
  for (const Layer layer : {kForward, kBackward}) {
    // The last column multiplies the constant 1. With the other weights small, the keep gate
    // starts near logistic(1) = 0.73, so cells hold their content and gradients reach back over
    // several frames from the start.
    BlockOf(weights[layer].col(kInputs + kUnits), kKeep) = 1;
  }
  return weights;
}

std::vector<float> RowByRow(const Matrix& matrix) {
  const auto values = matrix.reshaped<Eigen::RowMajor>();
  return {values.begin(), values.end()};
}

std::vector<tools::NetworkLayer> StoredLayers(const Weights& weights) {
  // These are positions in `layers`, so the layers must be added in exactly this order.
  enum Source { kConstantLayer, kInputLayer, kForwardLayer, kBackwardLayer };
  std::vector<tools::NetworkLayer> layers = {{LayerType::kConstant}, {LayerType::kInput, kInputs}};
  for (const Layer layer : {kForward, kBackward}) {
    Matrix byUnit = weights[layer];  // The stored form keeps the four gates of a unit together.
    for (Index row = 0; row < byUnit.rows(); ++row) {
      // Row 5 is gate 1 of unit 1 and comes from row 1 * 32 + 1 = 33. It is read from the original
      // weights, because byUnit is being overwritten.
      byUnit.row(row) = weights[layer].row(row % kGateCount * kUnits + row / kGateCount);
    }
    // The columns are split as in seen_: inputs, previous outputs, constant. The third entry is
    // filled with zeros, since LstmPass trains nothing for it.
    layers.push_back({.type = LayerType::kLstm,
                      .width = kUnits,
                      .entries = {{kInputLayer, RowByRow(byUnit.leftCols(kInputs))},
                                  {kConstantLayer, RowByRow(byUnit.rightCols(1))},
                                  {.weights = std::vector<float>(3 * kUnits)},
                                  {.weights = RowByRow(byUnit.middleCols(kInputs, kUnits))}},
                      .backward = layer == kBackward});
  }
  const Matrix& output = weights[kOutput];
  layers.push_back({.type = LayerType::kLogSoftmax,
                    .width = static_cast<int>(output.rows()),
                    .entries = {{kForwardLayer, RowByRow(output.leftCols(kUnits))},
                                {kBackwardLayer, RowByRow(output.middleCols(kUnits, kUnits))},
                                {kConstantLayer, RowByRow(output.rightCols(1))}}});
  return layers;
}

}  // namespace

// Each step computes the gradients of eight neighbouring lines against the same weights, sums them
// and updates every layer once. `lines` must not be empty, and the model numbers in their chars
// must be positions in `alphabet`.
tools::RecurrentModels TrainNetwork(const tools::EurAlphabet& alphabet,
                                    std::span<const TrainingLine> lines) {
  Vector mean = Vector::Zero(kInputs);
  Vector meanSquare = Vector::Zero(kInputs);
  for (const TrainingLine& line : lines) {
    mean += line.frames.rowwise().mean() / lines.size();
    meanSquare += line.frames.cwiseAbs2().rowwise().mean() / lines.size();
  }
  // The inverse standard deviation of each input: a variance of 4 gives 0.5. The lower bound keeps
  // an input that hardly varies from being divided by zero and limits its scale to 1000.
  const Vector scale = (meanSquare - mean.cwiseAbs2()).cwiseMax(1e-6F).cwiseSqrt().cwiseInverse();

  tools::SeededRandom random(1);
  Weights weights = FirstWeights(std::ssize(alphabet) + 1, random);
  std::array<Adam, kLayerCount> optimisers;
  const int stepCount = kStepsPerModel * static_cast<int>(alphabet.size());
  for (int step = 0; step < stepCount; ++step) {
    const size_t first = random.Below(lines.size());
    const auto gradients = InParallel(kLinesPerStep, [&](size_t i) {
      // The index wraps round, so a start near the end, or fewer than eight lines, still gives a
      // full batch. With 5 lines and first = 3, the batch is 3, 4, 0, 1, 2, 3, 4, 0.
      const TrainingLine& line = lines[(first + i) % lines.size()];
      return GradientOf(weights, scale.asDiagonal() * (line.frames.colwise() - mean), line.chars);
    });
    // The rate falls in a straight line from 0.01 to 0.01 / stepCount at the last step.
    const float rate =
        kFirstRate * static_cast<float>(stepCount - step) / static_cast<float>(stepCount);
    for (int layer = 0; layer < kLayerCount; ++layer) {
      Matrix sum = Matrix::Zero(weights[layer].rows(), weights[layer].cols());
      // Summing in job order rather than as jobs finish keeps the rounding, and so the trained
      // weights, the same in each run.
      for (const Weights& gradient : gradients) sum += gradient[layer];
      optimisers[layer].Update(weights[layer], sum, rate);
    }
  }

  // Mean and scale go along with the weights, which only fit frames normalized by them.
  tools::RecurrentModels models{alphabet, StoredLayers(weights), RowByRow(mean), RowByRow(scale)};
  // The blank comes last, to match the extra last output row that GradientOf uses for it.
  models.alphabet.push_back(tools::BlankModel());
  return models;
}

}  // namespace orla::sampledb
