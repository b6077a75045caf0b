/*
 * Builds four small databases in memory through the writers, afresh on each call. The two CJK ones
 * start from the same TinyCjk and then each add a part of their own, an overlaid segmentation
 * model or a dictionary, before the whole is written out. The two European ones differ in their
 * character models alone and hand these to TinyEur, which gives both the same configuration,
 * lexicon and n-gram.
 */
#include "hostile/tiny_databases.h"

#include "writers/cjk_database.h"
#include "writers/cjk_dictionary.h"
#include "writers/cjk_tables.h"
#include "writers/eur_database.h"
#include "writers/gmm_section.h"
#include "writers/recog_library_writer.h"

namespace orla::test {
namespace {

using namespace HWR;
using namespace tools;
using decoder::LayerType;

Image OneComponentGmm(int language, bool overlaid) {
  SegmentationGmm model = NeutralGmm(language, overlaid);
  // Both get the same single component, so no ink fits one better than the other. The feature mean
  // doubles as the inverse variance, which gives the two vectors the same length.
  model.seg = model.conj = {{.mean = model.featureMean, .inverseVariance = model.featureMean}};
  return WriteGmmSection(model);
}

CjkDatabase TinyCjk(int16_t language) {
  return {.langId = language,
          .library = WriteRecogLibrary(FixedAnswerLibrary(
              {{u'大', 20000}, {u'人', 21000}, {u'a', 22000}}, LibraryKindFor(language))),
          .lookAlikes = WriteSimilarCharTable({{u'人', u'人', 0xFFFF}, {u'人', u'入', 0xFFFF}}),
          .gmm = OneComponentGmm(language, false),
          .tuning = PlainSegmentTuning(),
          .charBigrams = WriteCharBigramTable({{u'大', {{u'人', 100}}}}, 1000)};
}

Image TinyEur(decltype(EurDatabase::models) models) {
  return WriteEurDatabase({.config = "LM_SCALE=1;N_TOKENS=2;MAIN_BEAMWIDTH=80",
                           .models = std::move(models),
                           .lexicon = {.words = {{u"a"}, {u"ab"}}, .loops = {{u"ab"}}},
                           .ngram = {.contexts = {{{kLmIdStart}, {{{kLmIdWord, -1}}}},
                                                  {{kLmIdStart, kLmIdWord}, {{{kLmIdEnd, -1}}}}}}});
}

NetworkEntry From(int source, size_t weights) { return {source, std::vector<float>(weights)}; }

}  // namespace

Image TinyChineseDatabase() {
  CjkDatabase database = TinyCjk(kLangChineseSimplified);
  database.overlaidGmm = OneComponentGmm(kLangChineseSimplified, true);
  return WriteCjkDatabase(database);
}

Image TinyJapaneseDatabase() {
  CjkDatabase database = TinyCjk(kLangJapanese);
  database.dictionary =
      WriteDictionaryBlob({.words = {{u"大", {900}}, {u"人", {900}}, {u"大人", {500}}},
                           .bigrams = {{{u"大", u"人"}, 2000}}});
  return WriteCjkDatabase(database);
}

Image TinyHmmDatabase() {
  constexpr size_t kOutputs = decoder::kFeatureDim;
  const std::vector<HmmState> states(2, {.mixture = {{}}, .selfLoop = -1, .forward = -1});
  // One list of states for each of the two letters. The bottleneck has a single hidden unit, hence
  // one hidden bias and kOutputs output weights.
  return TinyEur(HmmModels{
      .alphabet = MakeEurAlphabet(u"ab"),
      .states = {states, states},
      .bottleneck =
          BottleneckModel{.hidden = {.weights = std::vector<int16_t>(11 * kOutputs), .biases = {0}},
                          .output = {.weights = std::vector<int16_t>(kOutputs),
                                     .biases = std::vector<float>(kOutputs)}}});
}

Image TinyRecurrentDatabase() {
  RecurrentModels models{.alphabet = MakeEurAlphabet(u"ab")};
  models.alphabet.push_back(BlankModel());
  // Sources are indices into this list. The stack turns 3 inputs into 2 * 3 = 6 values, and the
  // LSTM's 24 weights are 4 for each of these. In the last layer the weights from the GRU are zero
  // and those from the constant layer are 1, 0, 0, so output 0 leads whatever the ink.
  models.layers = {{LayerType::kConstant},
                   {LayerType::kInput, 3},
                   {LayerType::kStack, 6, {{1}}, false, 2},
                   {LayerType::kLstm, 1, {From(2, 24), From(0, 4), From(0, 3), From(0, 4)}},
                   {LayerType::kGru, 1, {From(3, 3), From(0, 3), From(0, 3)}, true},
                   {LayerType::kLogSoftmax, 3, {From(4, 3), {0, {1, 0, 0}}}}};
  return TinyEur(std::move(models));
}

}  // namespace orla::test
