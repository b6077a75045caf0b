/*
 * Compares the recurrent network with a plain reference in double precision, then checks refused
 * layer lists and the low-level kernels. EveryLayer scripts a network in which the layers name
 * earlier ones as sources by index, and the reference computes the same layers one after another
 * from the same weights. LSTMFeaData does the real work in PreCalc, after which FrameCalcBegin
 * exposes the scores row by row until PostCalc withdraws them. The kernels are checked for exact
 * equality, the whole network within a small tolerance.
 */
#include "eur/decoder/model/recurrent_net.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>

#include "eur/decoder/model/feature_block.h"
#include "eur/decoder/model/kernels.h"
#include "eur/decoder/scripted_models.h"

namespace HWR {
namespace {

using namespace orla::test;
using namespace orla::tools;
using enum decoder::LayerType;

using Row = std::vector<double>;
using Rows = std::vector<Row>;

std::vector<float> Random(size_t count) {
  // The count is also the seed, so arrays of equal length hold equal values and a failure can be
  // repeated. Values lie between -1 and 1.
  std::mt19937 generator(count);
  std::vector<float> values(count);
  for (float& value : values) value = static_cast<float>(generator() % 2001) / 1000 - 1;
  return values;
}

double Sigmoid(double x) { return 1 / (1 + std::exp(-x)); }

void AddProduct(Row& sums, const std::vector<float>& weights, const Row& x) {
  // The weights hold one row per output, as long as x. The first call creates zeros and later ones
  // keep the sums, so several sources add up in the same row.
  sums.resize(weights.size() / x.size());
  for (size_t i = 0; i < weights.size(); ++i) sums[i / x.size()] += weights[i] * x[i % x.size()];
}

// The formulas of the layers that have weights, written plainly.
Rows PlainLayer(const NetworkLayer& layer, const std::vector<Rows>& earlier) {
  // An LSTM ends with its peephole weights and its recurrent weights, a GRU with its recurrent
  // ones, where the comparison counts as 1; the other types have sources alone.
  const size_t inputs = layer.entries.size() - (layer.type == kLstm ? 2 : layer.type == kGru);
  Rows rows(earlier[layer.entries[0].source].size());
  Row h(layer.width);
  Row c(layer.width);
  for (size_t step = 0; step < rows.size(); ++step) {
    // A backward layer starts with the last frame but stores its result at t, so its rows stay in
    // time order for the layers above.
    const size_t t = layer.backward ? rows.size() - 1 - step : step;
    Row x;
    Row u;
    for (size_t k = 0; k < inputs; ++k) {
      AddProduct(x, layer.entries[k].weights, earlier[layer.entries[k].source][t]);
    }
    // This must come before the loop over j, which overwrites h: the recurrent part needs the
    // whole previous output.
    if (inputs < layer.entries.size()) AddProduct(u, layer.entries.back().weights, h);
    double sumOfExps = 0;
    for (const double value : x) sumOfExps += std::exp(value);

    for (size_t j = 0; j < h.size(); ++j) {
      if (layer.type == kLstm) {
        const auto gate = [&](size_t k) { return x[4 * j + k] + u[4 * j + k]; };
        const float* p = &layer.entries[inputs].weights[3 * j];
        // The first two gates look at the old cell and the output gate below at the new one, so
        // c[j] has to be updated before h[j].
        c[j] = Sigmoid(gate(1) + c[j] * p[1]) * c[j] +
               Sigmoid(gate(0) + c[j] * p[0]) * std::tanh(gate(2));
        h[j] = std::tanh(c[j]) * Sigmoid(gate(3) + c[j] * p[2]);
      } else if (layer.type == kGru) {
        const double r = Sigmoid(x[3 * j] + u[3 * j]);
        const double z = Sigmoid(x[3 * j + 1] + u[3 * j + 1]);
        // The reset gate scales the finished recurrent product, not the previous output before the
        // multiplication.
        h[j] = (1 - z) * h[j] + z * std::tanh(x[3 * j + 2] + r * u[3 * j + 2]);
      } else if (layer.type == kLogSoftmaxAlias2) {
        h[j] = x[j] - std::log(sumOfExps);
      } else {
        h[j] = layer.type == kTanh ? std::tanh(x[j]) : Sigmoid(x[j]);
      }
    }
    rows[t] = h;
  }
  return rows;
}

// Row t joins `group` rows of each source; those beyond a source's end are zero.
Rows Joined(const NetworkLayer& layer, const std::vector<Rows>& earlier) {
  const size_t group = layer.stackingFactor;
  const size_t frames = earlier[layer.entries[0].source].size();
  // Rounds up: 23 frames in pairs make 12 rows, the last of which holds a single frame until the
  // resize below fills it with zeros.
  Rows rows((frames + group - 1) / group);
  for (size_t t = 0; t < frames; ++t) {
    for (const NetworkEntry& entry : layer.entries) {
      std::ranges::copy(earlier[entry.source][t], std::back_inserter(rows[t / group]));
    }
  }
  rows.back().resize(layer.width);
  return rows;
}

// Every kind of layer, in widths that are no multiple of a kernel's block.
EurDatabase EveryLayer() {
  EurDatabase database = ScriptedNetwork(u"ab", {.words = {{u"a"}}});
  auto& models = std::get<RecurrentModels>(database.models);
  models.inputMean = {1, 2, 3};
  models.inputInvStdVar = {0.5F, 0.25F, 2};
  models.logPrior = {-1, -2, -3};
  // Weight counts follow from the widths. The first LSTM has width 5 on an input of 6: 4 x 5 x 6 =
  // 120, then 20 for the constant source 0, which acts as a bias, 3 x 5 = 15 peepholes and 20 x 5
  // = 100 recurrent weights. The last two entries name the layer itself as their source.
  models.layers = {
      {kConstant},
      {kInput, 3},
      {kStack, 6, {{1}}, false, 2},
      {kLstm, 5, {{2, Random(120)}, {0, Random(20)}, {3, Random(15)}, {3, Random(100)}}},
      {kLstm, 2, {{2, Random(48)}, {4, Random(6)}, {4, Random(16)}}, true},
      {kConcat, 7, {{3}, {4}}},
      {kGru, 3, {{5, Random(63)}, {0, Random(9)}, {6, Random(27)}}, true},
      {kStack, 6, {{6}}, false, 2},
      {kTanh, 9, {{7, Random(54)}}},
      {kLogisticAlias, 2, {{8, Random(18)}, {0, Random(2)}}},
      {kLogSoftmaxAlias2, 3, {{9, Random(6)}, {8, Random(27)}}}};
  return database;
}

TEST(RecurrentNet, AgreesWithItsFormulas) {
  const EurDatabase source = EveryLayer();
  const auto& models = std::get<RecurrentModels>(source.models);
  const OpenedDatabase db(source);
  const Lstm& network = *db->Network();
  // Two stacks by 2 follow each other, so 23 input frames become 12 and then 6 rows.
  EXPECT_EQ(network.GetTimeScaleFactor(), 4);
  auto env = network.CreateComputingEnvHandle();

  // One environment serves all three lengths, so nothing left by the 23 frames may leak into the
  // shorter inputs.
  for (const size_t frames : {23, 1, 8}) {
    std::vector<float> inputs = Random(3 * frames);
    std::vector<Rows> plain{Rows(frames, {1}), Rows(frames)};
    for (size_t i = 0; i < inputs.size(); ++i) {
      plain[1][i / 3].push_back((inputs[i] - models.inputMean[i % 3]) *
                                models.inputInvStdVar[i % 3]);
    }
    // The constant and the normalised input already stand at indices 0 and 1, so each result lands
    // at the index by which later layers name it.
    for (const NetworkLayer& layer : std::span(models.layers).subspan(2)) {
      const bool joins = IsAnyOf(layer.type, kStack, kConcat);
      plain.push_back(joins ? Joined(layer, plain) : PlainLayer(layer, plain));
    }

    std::span<const float> scores;
    LSTMFeaData block(inputs, network, 0.5F, env, scores, true);
    ASSERT_EQ(block.PreCalc(), std::ssize(plain.back()));
    for (const Row& row : plain.back()) {
      block.FrameCalcBegin();
      for (size_t j = 0; j < 3; ++j)
        EXPECT_NEAR(scores[j], (row[j] - models.logPrior[j]) / 2, 1e-4);
      block.FrameCalcEnd();
    }
    block.PostCalc();
    EXPECT_TRUE(scores.empty());
  }
}

TEST(RecurrentNet, RefusesLayersThatDoNotFit) {
  // The number is the index of the layer to replace. Among the faults are a missing input layer, a
  // concatenation of 5 + 5 into 7, a stack that reads itself, an LSTM without peepholes and a last
  // layer that has the wrong width or is no softmax.
  const std::pair<size_t, NetworkLayer> replacements[] = {
      {1, {kConstant}},
      {5, {decoder::LayerType{13}, 7, {{3}, {4}}}},
      {5, {kConcat, 7, {{3}, {3}}}},
      {5, {kNone}},
      {7, {kStack, 6, {{7}}, false, 1}},
      {7, {kStack, 6, {{6}}, false, 0}},
      {9, {kLogistic, 2, {{0, Random(2)}, {8, Random(18)}}}},  // its second source is too short
      {9, {kLstm, 2, {{8, Random(72)}, {9, Random(16)}}}},
      {10, {kLogSoftmax, 2, {{9, Random(4)}}}},
      {10, {kTanh, 3, {{9, Random(6)}}}},
      {10, {kLogSoftmax, 3, {{8}}}},  // its weights would leave the component
  };
  for (const auto& c : replacements) {
    EurDatabase source = EveryLayer();
    std::get<RecurrentModels>(source.models).layers[c.first] = c.second;
    EXPECT_FALSE(OpenedDatabase(source).model) << &c - replacements;
  }
}

TEST(Kernels, AddInOneOrderOnEveryProcessor) {
  for (size_t width = 1; width <= 21; ++width) {
    const std::vector<float> x = Random(width);
    const std::vector<float> weights = Random(6 * width);
    // The kernel adds to what y holds, hence the 1 in the expected value.
    std::vector<float> y(6, 1);
    Dot_asm(x, PackedArray<float>(std::as_bytes(std::span(weights))), y);
    for (size_t row = 0; row < y.size(); ++row) {
      std::array<float, 4> lanes{};
      size_t i = 0;
      for (; i < width / 4 * 4; ++i) lanes[i % 4] += x[i] * weights[row * width + i];
      // Floating-point sums depend on their order, so the four lanes are joined in these pairs and
      // the tail of up to three products is added last. The comparison is exact, and a kernel that
      // adds in another order would fail it.
      float sum = (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
      for (; i < width; ++i) sum += x[i] * weights[row * width + i];
      EXPECT_EQ(y[row], 1 + sum) << width;
    }

    // Each product is 2^30, so two of them already exceed a signed 32-bit sum.
    const std::vector<int16_t> lowest(width, INT16_MIN);
    std::array<int64_t, 1> product;
    arraymultiply_tiled_int_asm(lowest, PackedArray<int16_t>(std::as_bytes(std::span(lowest))),
                                product);
    EXPECT_EQ(product[0], std::ssize(lowest) << 30);
  }
}

TEST(Kernels, IntegerProductsAgreeWithThePlainLoopAtAnyWidth) {
  std::minstd_rand random(1);
  const auto anyWord = [&] { return static_cast<int16_t>(random()); };
  // The widths lie around multiples of 16 and 256, where a kernel that works in blocks changes its
  // path, and include an empty input.
  for (const size_t width : {0, 1, 15, 16, 17, 255, 256, 257, 700}) {
    std::vector<int16_t> a(width, -1);  // with the lowest weights, the largest sum of low bytes
    std::vector<int16_t> b(width, INT16_MIN);
    for (int round = 0; round < 2; ++round) {
      std::array<int64_t, 1> product;
      arraymultiply_tiled_int_asm(a, PackedArray<int16_t>(std::as_bytes(std::span(b))), product);
      // The 64-bit start value makes the plain loop add in 64 bits; an int there would overflow.
      EXPECT_EQ(product[0], std::inner_product(a.begin(), a.end(), b.begin(), int64_t{0})) << width;
      std::ranges::generate(a, anyWord);
      std::ranges::generate(b, anyWord);
    }
  }
}

}  // namespace
}  // namespace HWR
