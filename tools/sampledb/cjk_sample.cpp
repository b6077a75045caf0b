/*
 * Builds a recognition database from glyphs and a word list in two stages. The character library
 * is trained and written first, because the cut model is learned with a recognizer that already
 * holds it. The cut scores and the number of classes then set the path weights, and the final
 * database joins the library with mixtures, tuning, bigrams and, except for Chinese, a dictionary.
 * The trainers and the costs share one class string, so they agree on the number of classes.
 */
#include <cmath>
#include <set>

#include "cjk/lm/post_params.h"
#include "cjk/recog/recog_cjk.h"
#include "sampledb/cut_trainer.h"
#include "sampledb/library_trainer.h"
#include "writers/cjk_database.h"
#include "writers/cjk_dictionary.h"
#include "writers/cjk_tables.h"

namespace orla::sampledb {
namespace {

using namespace HWR;

// Hangul letters only serve to write the syllables of the word list.
std::u16string ClassesOf(const Material& material) {
  const std::u16string drawn = Those(material.glyphs.Characters(),
                                     [](char16_t code) { return !InRange(code, u'ㄱ', u'ㆎ'); });
  // The set drops duplicates and sorts by code, so the same material gives the same order of
  // classes. The characters of words are added unfiltered.
  std::set<char16_t> classes(drawn.begin(), drawn.end());
  for (const std::u16string& word : material.words) classes.insert(word.begin(), word.end());
  return {classes.begin(), classes.end()};
}

uint16_t CostOf(double probability) {
  // Certainty costs 0, and each halving of the probability adds about 347. A probability of 0 has
  // no finite logarithm, so callers must stay above it.
  return SaturatingCast<uint16_t>(-500 * std::log(probability));
}

// Half of all pairs are taken to come from the word list, and half from chance.
uint16_t PairCost(double shareInWords, size_t classCount) {
  // The chance half keeps the cost of an unseen pair finite: with 1000 classes its probability is
  // 0.0005 and it costs about 3800.
  return CostOf(shareInWords / 2 + 0.5 / static_cast<double>(classCount));
}

Image CharBigrams(const Material& material, size_t classCount) {
  // A multiset keeps repeats, so count() tells how often a pair occurs and size() how often the
  // first character is followed by anything.
  std::map<char16_t, std::multiset<char16_t>> followers;
  for (const std::u16string& word : material.words) {
    for (size_t i = 1; i < word.size(); ++i) followers[word[i - 1]].insert(word[i]);
  }
  // A short list overrates what it happens to hold.
  constexpr double kUnseenFollowers = 10;
  tools::CharBigramCosts costs;
  for (const auto& [first, seconds] : followers) {
    for (const char16_t second : seconds) {
      // Five followers, three of them the same character, give 3 / 15 = 0.2 and not 0.6. With 1000
      // classes that pair costs about 1149.
      const double share = static_cast<double>(seconds.count(second)) /
                           (static_cast<double>(seconds.size()) + kUnseenFollowers);
      costs[first][second] = PairCost(share, classCount);
    }
  }
  return tools::WriteCharBigramTable(costs, PairCost(0, classCount));
}

// Every word is as likely as any other, and every character is a word.
Image Dictionary(const Material& material, std::u16string_view classes) {
  const uint16_t cost = CostOf(1 / static_cast<double>(material.words.size() + classes.size()));
  tools::CjkDictionary dictionary;
  for (const std::u16string& word : material.words) dictionary.Add(word, {cost});
  for (const char16_t code : classes) {
    // Capitals A to Z get no entry of their own here, though the cost above counts them among the
    // classes.
    if (!InRange(code, u'A', u'Z')) dictionary.words[{code}] = {cost};
  }
  return WriteDictionaryBlob(dictionary);
}

// A database that brings path weights must bring these too.
cjk::TuningBlock PresetsOf(const Material& material, bool overlaid) {
  PostProcParam presets;
  presets.Construct();
  presets.SetAllPostprocParam(material.langId, overlaid, material.codeRange);
  return {presets.GetDefaultLMFreq(),       presets.GetMaxWordPathNum(),
          presets.GetCheckWordFactor(),     presets.GetCharFreqFactor(),
          presets.GetSymbolDistanceThres(), presets.GetRecogDistanceThres(),
          presets.GetSegmentConst(),        presets.GetLMScoreThres(),
          presets.GetRecogScoreFactor(),    presets.GetSegmentScoreFactor()};
}

// The built-in weights, on the scale of this database's own cut scores and bigram costs.
cjk::PathWeightList WeightsOf(const Material& material, bool overlaid, const CutModel& cuts,
                              size_t classCount) {
  stGlobalParamHcr request;
  request.LangID = material.langId;
  request.Overlaid = overlaid;
  RECOG_CJK::SetSegmentParam(request);
  // These come after SetSegmentParam, which fills in the built-in weights and would otherwise
  // replace them.
  request.PathWeight[2] = cuts.meanScore;
  request.PathWeight[3] = cuts.spread;
  request.PathWeight[6] = PairCost(0, classCount);
  return request.PathWeight;
}

}  // namespace

Image TrainCjkDatabase(const Material& material) {
  const std::u16string classes = ClassesOf(material);
  tools::CjkDatabase database{.langId = material.langId,
                              .library = WriteRecogLibrary(TrainLibrary(material, classes))};
  const Image libraryAlone = WriteCjkDatabase(database);
  const CjkModelDB recognizer(libraryAlone);

  cjk::SegmentTuning tuning{};
  for (const bool overlaid : {false, true}) {
    // Slot 0 is for normal writing and slot 1 for overlaid, which only Chinese gets. For other
    // languages slot 1 stays as it was initialised.
    if (overlaid && !IsChinese(material.langId)) break;
    const CutModel cuts = TrainCutModel(material, classes, recognizer, overlaid);
    (overlaid ? database.overlaidGmm : database.gmm) = cuts.section;
    tuning.weights[overlaid ? 1 : 0] = WeightsOf(material, overlaid, cuts, classes.size());
    tuning.blocks[overlaid ? 1 : 0] = PresetsOf(material, overlaid);
  }
  database.tuning = tuning;

  database.charBigrams = CharBigrams(material, classes.size());
  if (!IsChinese(material.langId)) database.dictionary = Dictionary(material, classes);
  return WriteCjkDatabase(database);
}

}  // namespace orla::sampledb
