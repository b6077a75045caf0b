/*
 * Opens databases with scripted HMM sets and checks the lookups, the layout of transitions, the
 * Gaussian scoring and the bottleneck network in front of it. A frame of 40 features passes
 * through HMMFeaData, optionally through the network, and FeatIdx turns it into table offsets,
 * from which ProbTableState scores a state. The tests edit the scripted source before opening it,
 * as the opened database holds the finished tables. Sources that cannot work are expected to leave
 * the database without a model.
 */
#include "eur/decoder/model/hmm_set.h"

#include <gmock/gmock.h>

#include <cmath>

#include "eur/decoder/model/feature_block.h"
#include "eur/decoder/scripted_models.h"

namespace HWR {
namespace {

using namespace orla::test;
using namespace orla::tools;
using decoder::kFeatureDim;
using testing::ElementsAre;

const EurLexicon kLexicon{.words = {{u"a"}}};

TEST(HmmSet, FindsModelsAndTheirTwins) {
  const std::u16string_view codes = u"aA2R,'éÉ";
  const OpenedDatabase db(ScriptedHmms(codes, kLexicon));
  const AMBase& models = db->AcousticModel();
  // A missing capital is -1, but a missing small letter is the model's own id: R stays 3, because
  // the codes hold no r.
  EXPECT_THAT(db->Cases().upper, ElementsAre(1, -1, -1, -1, -1, -1, 7, -1));
  EXPECT_THAT(db->Cases().lower, ElementsAre(0, 0, 2, 3, 4, 5, 6, 6));
  // In the HMM set the apostrophe resolves to the comma's model, 4; the network keeps the two
  // apart.
  EXPECT_EQ(models.GetIdByCode(u'\''), 4);
  EXPECT_EQ(OpenedDatabase(ScriptedNetwork(codes, kLexicon))->AcousticModel().GetIdByCode(u'\''),
            5);
  EXPECT_EQ(models.GetIdByCode(u'z'), -2);
  EXPECT_EQ(models.GetIdByName("d2"), 2);
  EXPECT_EQ(models.GetLangId(2), kRangeDigits);
  // Id 8 is one past the last model and -1 is before the first; both must give a fixed answer, not
  // a read outside the tables.
  EXPECT_EQ(models.GetLangId(8), 65535);
  EXPECT_EQ(models.GetCodeById(-1), 0);
}

TEST(HmmSet, ForbidsPairsByLanguage) {
  EurDatabase source = ScriptedHmms(u"abcdefghijklmnopqrst", kLexicon);
  for (const int16_t langId : {kLangArabic, kLangPersian, kLangHindi}) {
    source.langId = langId;
    const OpenedDatabase db(source);
    for (int pair = 0; pair < 400; ++pair) {
      // Of the 400 pairs one is barred, 15 followed by 18, and that for Arabic alone.
      EXPECT_EQ(db->MayFollow(pair / 20, pair % 20), langId != kLangArabic || pair != 15 * 20 + 18);
    }
  }
}

TEST(HmmSet, StoresTransitionsBackwards) {
  EurDatabase source = ScriptedHmms(u"ba", kLexicon);
  // State 1 stays at -1 and leaves at -2; state 2 stays at -3 and leaves at -4. The accessors hide
  // the reversed order, so code should go through them and not index the array. The maximum of 4
  // states counts an entry and an exit besides these two.
  std::get<HmmModels>(source.models).states[1] = {{{}, -1, -2}, {{}, -3, -4}};
  const OpenedDatabase db(source);
  const decoder::Hmm& hmm = *db->Hmms()->GetHmmById(1);
  EXPECT_THAT(hmm.transitions, ElementsAre(0, -3, -2, -1, 0, -4));
  EXPECT_THAT((std::array{hmm.Forward(0), hmm.SelfLoop(1), hmm.Forward(1), hmm.SelfLoop(2)}),
              ElementsAre(0, -1, -2, -3));
  EXPECT_THAT(hmm.stateIds, ElementsAre(testing::_, 1, 2));
  EXPECT_EQ(db->Hmms()->GetMaxNStates(), 4);
}

TEST(GaussianTables, QuantiseToTheNearestLevel) {
  const OpenedDatabase db(ScriptedHmms(u"a", kLexicon));  // level i is the value i
  const std::array features{2.5F, 2.4999F, -9.0F, 1e30F, NAN, 62.6F};
  std::array<uint32_t, features.size()> index;
  db->Hmms()->getProbTableState().FeatIdx(features, index);
  // An offset is 6400 x dimension + 100 x level, with 64 levels. A value midway between two levels
  // takes the upper one, values off the scale are clamped to level 0 or 63, and NaN takes level 0.
  EXPECT_THAT(index, ElementsAre(300, 6400 + 200, 12800, 19200 + 6300, 25600, 32000 + 6300));
}

TEST(GaussianTables, GiveUpOnAComponentThatIsBehind) {
  EurDatabase source = ScriptedHmms(u"a", kLexicon);
  auto& models = std::get<HmmModels>(source.models);
  // Gaussian 1 costs 1 in each dimension; 2 gains 100 in dimension 24, and 3 loses that in 39.
  for (int dim = 0; dim < kFeatureDim; ++dim) models.Prob(dim, 0, 1) = -1;
  models.Prob(24, 0, 2) = 100;
  models.Prob(39, 0, 3) = -100;
  const auto component = [](int32_t constant, uint8_t gaussian) {
    MixtureComponent made{constant};
    made.gaussians.fill(gaussian);
    return made;
  };
  // With zero features, Gaussian 1 sums to -40 over the 40 dimensions. In the first state the
  // other component would end at -50 + 100 = 50, but it trails until dimension 24.
  models.states[0] = {{{component(0, 1), component(-50, 2)}},
                      {{component(0, 1), component(0, 3)}},
                      {{component(INT32_MAX, 2)}},
                      {}};
  const OpenedDatabase db(source);
  const ProbTableState& scorer = db->Hmms()->getProbTableState();
  decoder::FeatureIndex index;
  scorer.FeatIdx(std::vector<float>(kFeatureDim), index);

  // StateScore drops the trailing component before its gain arrives and so returns -40, while
  // TableScore adds up everything and finds 50.
  EXPECT_EQ(scorer.StateScore(index, 0), -40);
  EXPECT_EQ(scorer.TableScore(index, 0), 50);
  EXPECT_EQ(scorer.StateScore(index, 1), -40) << "a late loss must not replace the best";
  // The constant is already the largest value, so the gain of 100 must saturate and not wrap. A
  // state without components gets the lowest score.
  EXPECT_EQ(scorer.StateScore(index, 2), INT32_MAX);
  EXPECT_EQ(scorer.StateScore(index, 3), INT32_MIN);
}

TEST(Bottleneck, SeesElevenFramesWithTheEdgesRepeated) {
  // Hidden unit 0 reads feature 0 five frames back, and unit 1 feature 39 five frames ahead.
  // Outputs 0 and 1 are those units times 2, plus 3.
  BottleneckModel network{{100, std::vector<int16_t>(2 * 440), {0, -1}},
                          {50, std::vector<int16_t>(2 * 40), std::vector<float>(40, 3)}};
  // A stored weight is divided by its layer's scale: 100 / 100 is 1 in the hidden layer and 100 /
  // 50 is 2 in the output layer. The first and last of the 11 x 40 inputs are feature 0 of the
  // oldest frame and feature 39 of the newest.
  network.hidden.weights.front() = network.hidden.weights.back() = 100;
  network.output.weights[0] = network.output.weights[3] = 100;
  EurDatabase source = ScriptedHmms(u"a", kLexicon);
  std::get<HmmModels>(source.models).bottleneck = network;
  const OpenedDatabase db(source);

  // Both counts are below eleven, so the window always overruns the block; with eight frames, t =
  // 3 and t = 4 miss frames on both sides.
  for (const int count : {1, 8}) {
    std::vector<float> frames(count * kFeatureDim);
    for (int t = 0; t < count; ++t) frames[t * 40] = frames[t * 40 + 39] = 0.5F * (t + 1);
    std::vector<float> copy(frames.size());
    decoder::FeatureIndex index;
    HMMFeaData block(frames, *db->Hmms(), index, copy, true);
    ASSERT_EQ(block.PreCalc(), count);
    block.FrameCalcBegin();
    EXPECT_EQ(index[0], 400U) << "2 x logistic(0.5) + 3 is 4.24";
    block.PostCalc();
    for (int t = 0; t < count; ++t) {
      const float behind = frames[std::max(t - 5, 0) * 40];
      // Reading feature 0 is enough here, because features 0 and 39 were given the same value.
      const float ahead = frames[std::min(t + 5, count - 1) * 40];
      EXPECT_NEAR(copy[t * 40], 3 + 2 / (1 + std::exp(-behind)), 1e-3);
      EXPECT_NEAR(copy[t * 40 + 1], 3 + 2 / (1 + std::exp(1 - ahead)), 1e-3);
    }
    // Without the network the raw 0.5 is quantised, and halfway rounds up to level 1.
    HMMFeaData plain(frames, *db->Hmms(), index, {}, false);
    plain.PreCalc();
    plain.FrameCalcBegin();
    EXPECT_EQ(index[0], 100U);
  }

  std::get<HmmModels>(source.models).bottleneck->output.scale = 0;
  EXPECT_FALSE(OpenedDatabase(source).model);
}

TEST(Bottleneck, RunsInFloatingPointFromOneArray) {
  std::vector<float> blob(492160 + 40);
  // The input 3 gives 3 x 2 - 6 = 0, whose logistic is 0.5, so output 7 is 4 x 0.5 + 1 = 3. The
  // rest of the array is zero, so a weight read from a wrong offset would show.
  blob[1] = 2;        // hidden weight of input 1
  blob[450560] = -6;  // its bias
  blob[451200 + 7] = 4;
  blob[492160 + 7] = 1;
  const PackedArray<float> packed(std::as_bytes(std::span(blob)));
  // Fewer inputs and hidden units than a block of four, every one of which counts.
  const BNModel shape{.inputCount = 2, .hiddenCount = 1};
  std::array<float, kFeatureDim> output;
  ASSERT_TRUE(feedforward_fast_multi(shape, std::array{9.0F, 3.0F}, packed, output));
  EXPECT_EQ(output[7], 4 * 0.5F + 1);

  testing::internal::CaptureStderr();
  EXPECT_FALSE(feedforward_fast_multi(shape, std::array{9.0F}, packed, output));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "sizes of matrix are not match!\n");
}

}  // namespace
}  // namespace HWR
