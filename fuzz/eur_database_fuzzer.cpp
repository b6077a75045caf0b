// A damaged European database of either model kind, and a recognition with it.

#include "eur/decoder/model/bottleneck.h"
#include "eur/frontend/line_frames.h"
#include "ink/seeded_random.h"
#include "support/damage.h"
#include "support/samples.h"
#include "writers/eur_database.h"

namespace orla::fuzz {
namespace {

using namespace HWR;
using namespace tools;

constexpr std::u16string_view kCodes = u"aehtTé1. ";
constexpr std::u16string_view kLines[] = {u"the", u"a 1.", u"T", u"at\nhe"};

// The values are drawn in sequence from the caller's generator, so the order of the calls decides
// what each table holds.
template <typename Value>
std::vector<Value> Noise(size_t count, double limit, SeededRandom& random) {
  std::vector<Value> values(count);
  for (Value& value : values) value = static_cast<Value>(random.Within(limit));
  return values;
}

HmmModels TinyHmms(bool withBottleneck) {
  using decoder::kFeatureDim;
  // A constant seed gives the same database in each run, without which a stored input would not
  // replay.
  SeededRandom random(1);
  HmmModels models{.alphabet = MakeEurAlphabet(kCodes)};
  for (int i = 0; i < std::ssize(models.levels); ++i) {
    // Ramps in steps of 1000 that start anew after kFeatureLevels entries and pass through 0 at
    // the middle one.
    models.levels[i] = (i % decoder::kFeatureLevels - decoder::kFeatureLevels / 2) * 1000;
  }
  models.prob = Noise<int16_t>(models.prob.size(), 8, random);
  for (uint8_t id = 0; id < kCodes.size(); ++id) {
    const HmmState state{{{-200, {id}}, {-210, {1, id}}}, -0.5F, -1};
    // The characters get one, two or three equal states in turn: ids 0 to 3 have 1, 2, 3 and 1.
    models.states.emplace_back(1 + id % 3, state);
  }
  if (withBottleneck) {
    // One weight for each pair of input and output, and one further number for each output. Braces
    // evaluate from left to right, so the draws have a fixed order.
    const auto layer = [&](size_t inputs, size_t outputs) {
      return BottleneckLayer{256, Noise<int16_t>(inputs * outputs, 99, random),
                             Noise<float>(outputs, 1, random)};
    };
    // The layers have to fit together: the first gives 8 values, which the second takes and turns
    // into kFeatureDim.
    models.bottleneck = {layer(decoder::kMaxBottleneckInputs, 8), layer(8, kFeatureDim)};
  }
  return models;
}

// It has a layer of every kind.
RecurrentModels TinyNetwork() {
  using enum decoder::LayerType;
  SeededRandom random(2);
  // The source is the position of another layer in the list below.
  const auto from = [&](int source, size_t weights) {
    return NetworkEntry{source, Noise<float>(weights, 2, random)};
  };
  RecurrentModels models{.alphabet = MakeEurAlphabet(kCodes)};
  // The blank is added before the outputs are counted, so the last layer has a score for it too.
  models.alphabet.push_back(BlankModel());
  const int outputs = static_cast<int>(models.alphabet.size());
  constexpr int kInputs = frontend::kRecurrentFrameSize;
  // Positions matter, as later entries name earlier ones by index. Stacking two frames doubles the
  // width to 2 * kInputs, which the weights from layer 2 reflect. Layers 3 and 4 have one output
  // each, so joining them gives 2, and the next layers need 2 * 2 = 4 weights. Layers 3 and 4 also
  // name themselves as a source, which makes them recurrent.
  models.layers = {{kConstant},
                   {kInput, kInputs},
                   {kStack, 2 * kInputs, {{1}}, false, 2},
                   {kLstm, 1, {from(2, 4 * 2 * kInputs), from(0, 4), from(3, 3), from(3, 4)}},
                   {kGru, 1, {from(3, 3), from(4, 3)}, true},
                   {kConcat, 2, {{3}, {4}}},
                   {kTanh, 2, {from(5, 4)}},
                   {kLogistic, 2, {from(6, 4)}},
                   {kLogSoftmax, outputs, {from(7, 2 * outputs), from(0, outputs)}}};
  return models;
}

// Both kinds of model get the same small lexicon and n-gram, so these databases differ in their
// models and options alone.
Image Tiny(decltype(EurDatabase::models) models, std::string config) {
  EurNGram ngram;
  ngram.contexts[{kLmIdWord}] = {{{kLmIdWord, -1}, {kLmIdDigits, -2}}, -0.5F};
  ngram.contexts[{kLmIdWord, kLmIdWord}] = {{{kLmIdEnd, 0}}, -0.25F};
  return WriteEurDatabase(
      {.config = std::move(config),
       .models = std::move(models),
       .lexicon = {.words = {{u"the", -1}, {u"at", -2}, {u"a", -1}, {u"hé", -3}},
                   .loops = {{u"aet"}, {u"1.", kLmIdDigits}}},
       .ngram = ngram});
}

struct Original {
  // The number at byte 4 of the image says where its first component begins, and ComponentStarts
  // follows the chain from there. The image member is declared first, because the parts are read
  // from it.
  explicit Original(Image bytes)
      : image(std::move(bytes)), parts(ComponentStarts(image, ByteReader(image).Seek(4).U32())) {
    Require(Database(image, kLangEnglishUs).accepted, "a sound database is accepted");
  }

  Image image;
  std::vector<size_t> parts;
};

const std::vector<Original>& Originals() {
  // Every option is named, so that a change of one digit can set it.
  static const std::string options =
      "MAIN_BEAMWIDTH=080;WE_BEAMWIDTH=060;INS_PENALTY=-01;LM_SCALE=1.0;AM_SCALE=0.1;TP_RATE=0.1;"
      "TP_LIMIT=010;PBP_MARGIN=050;REX_PENALTY=-03;MAX_MODEL=020;N_TOKENS=03;MAX_CHAR_SEG=08;"
      "IS_CHARLOOP=0;OUTPUT_LAT=0;LAT_REX_MARK=0;SEG_PRUNE=1;SPACE_CODE=32";
  // The seeds refer to these by position: two small HMM databases, without and with a bottleneck,
  // two small recurrent ones, then two trained samples.
  static const std::vector<Original> originals = {
      Original(Tiny(TinyHmms(false), options)), Original(Tiny(TinyHmms(true), "")),
      Original(Tiny(TinyNetwork(), options)),   Original(Tiny(TinyNetwork(), "")),
      Original(EuropeanSamples()[0].Image()),   Original(EuropeanSamples()[1].Image())};
  return originals;
}

}  // namespace

std::vector<Seed> Seeds() {
  std::vector<Seed> seeds;
  for (size_t index = 0; const Original& original : Originals()) {
    for (size_t part = 0; part < original.parts.size(); ++part) {
      // The part number also goes in as the choice of the line. The zero after it leaves the user
      // words out, and the rest is a damage record.
      AddDamage(seeds.emplace_back().U8(index).U8(part).U8(0), part);
    }
    ++index;
  }
  return seeds;
}

void Run(Input& input) {
  const Original& original = input.Pick(Originals());
  const Request request = Request::Plain(Request::kLines, input.Pick(kLines), Hand::kAlphabet);
  // Read before the damage, which takes all the input that is left.
  const bool withUserWords = input.Flag();
  Database database(Damaged(original.image, original.parts, input), kLangEnglishUs);

  // Two entries, "hat" and "Te a", each closed by 0xFFFF.
  constexpr uint16_t kWords[] = {'h', 'a', 't', 0xFFFF, 'T', 'e', ' ', 'a', 0xFFFF};
  // Declared after the database, whose address Construct receives, so it is destroyed before it.
  UserDB words;
  if (withUserWords) words.Construct(&database.db, kWords, std::size(kWords));
  CheckRequest(request, database, words.GetUserDB());
}

}  // namespace orla::fuzz
