/*
 * Assembles small databases in memory, opens them, and checks which are accepted and what can then
 * be read. Most cases build sound components from the scripted HMM or network source, change one
 * thing, and expect the result to be refused. Exercise is the counterpart for databases that do
 * open: it walks the tree, language model and acoustic model so that a bad index would be used.
 * The alignment and corruption cases both depend on it.
 */
#include "eur/decoder/db/model_db.h"

#include <gtest/gtest.h>

#include "eur/decoder/db/user_vocabulary.h"
#include "eur/decoder/model/feature_block.h"
#include "eur/decoder/scripted_models.h"

namespace HWR {
namespace {

using namespace orla::test;
using namespace orla::tools;
using decoder::LayerType;

const EurLexicon kLexicon{.words = {{u"ab"}, {u"a"}}, .loops = {{u"ab"}}};

// Adds a context for the history 2 with two successors, and one for the history 2, 3 with one, so
// that the language model has back-off links and expansions for the table checks to damage.
EurDatabase WithTrigram(EurDatabase database) {
  database.ngram.contexts = {{{2}, {{{2, -1}, {3, -2}}}}, {{2, 3}, {{{2, -1}}}}};
  return database;
}

// The component must be present, since the search result is dereferenced directly. The reference
// lets the caller edit the image in place.
Image& Find(EurComponents& components, ComponentID id) {
  return *std::ranges::find(components, id, [](const Image& c) { return DBInfo::GetBufferCID(c); });
}

// The type of the value decides how many bytes are overwritten: one for the uint8_t faults, four
// for the int32_t damage. Copying bytes also works where the offset is not aligned for T.
template <typename T>
void Put(Image& image, size_t offset, T value) {
  std::memcpy(&image.at(offset), &value, sizeof value);
}

int64_t OffsetAt(const Image& component, int64_t field) {
  return ByteReader(component).Seek(field).I64();
}

bool Opens(const EurComponents& components, int16_t langId = kLangEnglishUs) {
  return OpenedDatabase(AssembleEurDatabase(langId, components)).model != nullptr;
}

// Reads everything that a decoder would.
void Exercise(const EurModelDB& db) {
  const DBLexTree& tree = db.Tree();
  for (int node = 0; node < tree.NodeCount(); ++node) {
    for (const int next : tree.Successors(node)) ASSERT_LT(next, tree.NodeCount());
    GetPronType(tree, node);
  }
  // The state is carried from pair to pair and not reset, so that longer histories and their
  // back-offs are visited as well as the sentence start.
  for (int first = 0, state = decoder::kLmSentenceStart; first < tree.wordEndCount; ++first) {
    for (int second = 0; second < tree.wordEndCount; ++second) {
      state = db.LanguageModel().GetTransProb(state, tree.LmId(first)).nextState;
      state = db.LanguageModel().GetTransProb(state, tree.LmId(second)).nextState;
    }
  }
  decoder::MatchWord(tree, db.AcousticModel(), u"abba");
  // The last character has no model here, so the user word also takes the path for characters that
  // cannot be spelt.
  UserDict().CreateUrTree(db, u"ba\xFFFF");
  if (const Lstm* network = db.Network()) {
    std::vector<float> inputs(5 * network->InputWidth(), 1);
    std::vector<float> output;
    auto env = network->CreateComputingEnvHandle();
    const int frames = network->GetProbability(env, inputs, true, output);
    ASSERT_EQ(output.size(), static_cast<size_t>(frames) * network->GetModelNum());
  } else {
    // Huge features drive the scoring to its numeric limits, where an unclamped index would leave
    // its table.
    const std::vector<float> frame(decoder::kFeatureDim, 1e30F);
    decoder::FeatureIndex index;
    HMMFeaData block(frame, *db.Hmms(), index, {}, true);
    // The block must be prepared and the frame begun before any state is scored, as StateScore
    // works from the index that they fill.
    block.PreCalc();
    block.FrameCalcBegin();
    for (int id = 0; id < db.Hmms()->GetModelNum(); ++id) {
      const decoder::Hmm& hmm = *db.Hmms()->GetHmmById(id);
      db.Hmms()->getProbTableState().StateScore(index, hmm.stateIds[hmm.LastEmitting()]);
    }
  }
}

TEST(ModelDB, ViewsBothKindsAtAnyAlignmentWithoutWriting) {
  for (const auto& source : {ScriptedHmms(u"ab", kLexicon, "N_TOKENS=7"),
                             ScriptedNetwork(u"ab", kLexicon, "N_TOKENS=7")}) {
    // One leading byte moves the database off its natural alignment, and the view opened below
    // starts after it. The copy taken next shows whether opening or reading wrote to the buffer.
    Image shifted = ByteWriter().U8(0).Array(WriteEurDatabase(source)).Finish();
    const Image before = shifted;
    const auto db = EurModelDB::Open(Bytes(shifted).subspan(1));
    ASSERT_TRUE(db);
    EXPECT_EQ(db->getLangID(), kLangEnglishUs);
    EXPECT_EQ(db->StoredOptions().nTokens, 7);
    EXPECT_EQ(db->Hmms() != nullptr, std::holds_alternative<HmmModels>(source.models));
    // Exactly one of the two kinds of model may be present.
    EXPECT_NE(db->Hmms() != nullptr, db->Network() != nullptr);
    Exercise(*db);
    EXPECT_EQ(shifted, before);
  }
}

TEST(ModelDB, NeedsEveryComponentOfExactlyOneKindOfModel) {
  const EurComponents hmm = MakeEurComponents(ScriptedHmms(u"ab", kLexicon));
  for (size_t dropped = 0; dropped < hmm.size(); ++dropped) {
    EurComponents rest = hmm;
    rest.erase(rest.begin() + dropped);
    EXPECT_FALSE(Opens(rest)) << dropped;
  }
  EurComponents network = MakeEurComponents(ScriptedNetwork(u"ab", kLexicon));
  network.push_back(hmm[1]);
  EXPECT_TRUE(Opens(network)) << "an HMM set without tables does not count";
  network.push_back(hmm[2]);
  EXPECT_FALSE(Opens(network));
}

TEST(ModelDB, WalksTheComponentChain) {
  EurComponents components = MakeEurComponents(ScriptedNetwork(u"ab", kLexicon, "N_TOKENS=1"));
  EXPECT_TRUE(Opens(components, kLangNumeric));
  EXPECT_FALSE(Opens(components, kLangJapanese));

  // The byte at offset 11 is the component's kind. Kind 200 is unknown and has to be stepped over
  // to reach the config text behind it.
  components.push_back(ByteWriter().Zeros(11).U8(200).Finish());
  components.push_back(ByteWriter().Zeros(11).U8(1).Array(std::string("N_TOKENS=123")).Finish());
  Image image = AssembleEurDatabase(kLangEnglishUs, components);
  // Without an end mark the chain ends with the data, so the last text has to be bounded by the
  // image size.
  image.resize(image.size() - 32);  // the end mark and the trailer
  const OpenedDatabase db(image);
  ASSERT_TRUE(db.model);
  EXPECT_EQ(db->ConfigText(), "N_TOKENS=123") << "the later text, which has no terminator";

  const std::pair<size_t, int32_t> damage[] = {{0, 42}, {0, -1},  {4, 1 << 30}, {48, 12},
                                               {60, 1}, {72, 11}, {72, 1 << 20}};
  for (const auto& [offset, value] : damage) {
    // Each change goes into a fresh copy, so it has to be refused on its own account.
    Image damaged = image;
    Put(damaged, offset, value);
    EXPECT_FALSE(EurModelDB::Open(damaged)) << offset << " = " << value;
  }
}

TEST(ModelDB, RefusesEveryBottleneckWithoutAScale) {
  const BottleneckModel sound{{1, {1, 2}, {0}},
                              {1, std::vector<int16_t>(40), std::vector<float>(40)}};
  BottleneckModel hiddenUnscaled = sound;
  hiddenUnscaled.hidden.scale = 0;
  BottleneckModel outputUnscaled = sound;
  outputUnscaled.output.scale = 0;
  const Image good = BottleneckComponent(sound);
  for (const EurDatabase& source :
       {ScriptedHmms(u"ab", kLexicon), ScriptedNetwork(u"ab", kLexicon)}) {
    const EurComponents components = MakeEurComponents(source);
    const auto with = [&](std::initializer_list<Image> bottlenecks) {
      EurComponents all = components;
      all.insert(all.end(), bottlenecks);
      return all;
    };
    EXPECT_TRUE(Opens(with({good})));
    // More than one bottleneck is allowed, which is why the bad one is tried alone, first and
    // last: no position may hide it from the check, even in a network database that does not use
    // it.
    EXPECT_TRUE(Opens(with({good, good})));
    for (const BottleneckModel& unscaled : {hiddenUnscaled, outputUnscaled}) {
      const Image bad = BottleneckComponent(unscaled);
      for (const auto& bottlenecks : {with({bad}), with({bad, good}), with({good, bad})}) {
        EXPECT_FALSE(Opens(bottlenecks));
        EXPECT_FALSE(HwrDB().mapToBuffer(AssembleEurDatabase(kLangEnglishUs, bottlenecks)));
      }
    }
  }
}

// Only the bottleneck that the model uses must fit the network's buffers; any other one is
// never read, and needs no more than its scales.
TEST(ModelDB, ChecksTheShapeOfTheBottleneckInUse) {
  constexpr int kHidden = 641;
  const BottleneckModel sound{{1, {1, 2}, {0}},
                              {1, std::vector<int16_t>(40), std::vector<float>(40)}};
  // Weights number inputs times outputs: 2 * 641 into the hidden layer and 641 * 40 out of it. The
  // shape is consistent in itself and only too wide.
  const BottleneckModel oversized{
      {1, std::vector<int16_t>(2 * kHidden), std::vector<float>(kHidden)},
      {1, std::vector<int16_t>(40 * kHidden), std::vector<float>(40)}};
  const Image good = BottleneckComponent(sound);
  const Image big = BottleneckComponent(oversized);
  const auto with = [](const EurDatabase& source, std::initializer_list<Image> bottlenecks) {
    EurComponents all = MakeEurComponents(source);
    all.insert(all.end(), bottlenecks);
    return all;
  };
  const EurDatabase hmms = ScriptedHmms(u"ab", kLexicon);
  const EurDatabase network = ScriptedNetwork(u"ab", kLexicon);
  EXPECT_TRUE(Opens(with(network, {big})));
  EXPECT_TRUE(Opens(with(network, {good, big})));
  // The last bottleneck is the one in use: big before good opens, good before big does not.
  EXPECT_TRUE(Opens(with(hmms, {big, good})));
  EXPECT_FALSE(Opens(with(hmms, {big})));
  EXPECT_FALSE(Opens(with(hmms, {good, big})));
}

TEST(ModelDB, RefusesTablesThatContradictEachOther) {
  using enum ComponentID;
  const struct {
    const char* fault;
    ComponentID id;
    int field;
    int inTable;  // when not negative, the field is an offset and this a place in its table
    uint8_t value;
  } cases[] = {
      {"largest state count too small", kHmmSet, 32, -1, 2},
      {"a state beyond the state count", kHmmSet, 20, -1, 1},
      {"no models", kHmmSet, 36, -1, 0},
      {"Gaussian 100", kProbTables, 16 + 8 + 522240, -1, 100},
      {"mixture beyond the components", kProbTables, 16 + 88 + 522240 + 4, -1, 2},
      {"default LM id unknown", kLexTree, 60, -1, 5},
      {"root above the word ends", kLexTree, 56, -1, 5},
      {"LM id unknown", kLexTree, 88, 2, 5},
      {"model unknown", kLexTree, 72, 7 * 4, 2},
      {"look-ahead beyond the nodes", kLookAhead, 12, -1, 8},
      {"start table not from 0", kNGram, 32, 0, 1},
      {"successor unknown", kNGram, 56, 0, 5},
      {"more expansions than contexts", kNGram, 1120, 0, 3},
      {"context backs off to itself", kNGram, 40, 5 * 4, 5},
      {"back-off context unknown", kNGram, 40, 5 * 4, 6},
  };
  // The unchanged components must open first, or the refusals below would prove nothing about the
  // single fault.
  const EurComponents sound = MakeEurComponents(WithTrigram(ScriptedHmms(u"ab", kLexicon)));
  ASSERT_TRUE(Opens(sound));
  for (const auto& c : cases) {
    EurComponents components = sound;
    Image& component = Find(components, c.id);
    // With a table, the field yields the table's offset within the component and inTable is added
    // to it. For example, 5 * 4 is entry 5 of a table of four-byte entries, and writing 5 there
    // makes that context its own back-off.
    Put(component, c.inTable < 0 ? c.field : OffsetAt(component, c.field) + c.inTable, c.value);
    EXPECT_FALSE(Opens(components)) << c.fault;
  }
}

TEST(ModelDB, SurvivesTheCorruptionOfAnyByte) {
  EurDatabase network = WithTrigram(ScriptedNetwork(u"ab", kLexicon, "AM_SCALE=1.5e0"));
  const std::vector<float> weights(24, 0.5F);
  // Inputs name layers by position in this list, and a recurrent layer names itself: the LSTM is
  // layer 3 and reads 3. The stack joins two 3-wide inputs into 6 values, and the concatenation
  // joins two single outputs into 2.
  std::get<RecurrentModels>(network.models).layers = {
      {LayerType::kConstant},
      {LayerType::kInput, 3},
      {LayerType::kStack, 6, {{1}}, false, 2},
      {LayerType::kLstm, 1, {{2, weights}, {0}, {3}, {3}}},
      {LayerType::kGru, 1, {{3}, {4}}, true},
      {LayerType::kConcat, 2, {{3}, {4}}},
      {LayerType::kLogSoftmax, 3, {{5, weights}}}};
  EurDatabase hmm = ScriptedHmms(u"ab", kLexicon);
  // An HMM model reads its bottleneck, so including one puts those weights under test too.
  std::get<HmmModels>(hmm.models).bottleneck = {
      {1, {1, 2}, {0}}, {1, std::vector<int16_t>(40), std::vector<float>(40)}};

  for (const EurDatabase& source : {network, hmm}) {
    Image image = WriteEurDatabase(source);
    ASSERT_TRUE(EurModelDB::Open(image));
    for (size_t at = 0; at < image.size(); ++at) {
      // The jump has to lead forward, so an image that gets this far needs at least 6500 bytes; a
      // shorter one would come back to 4000 and never finish.
      if (at == 4000) at = image.size() - 2500;  // over the bulk of the probability table
      for (const uint8_t flip : {0x01, 0x08, 0x80, 0xFF}) {
        image[at] ^= std::byte{flip};
        // Either outcome of opening is accepted. What counts is that a database which still opens
        // can be read throughout without leaving its bounds.
        if (const auto db = EurModelDB::Open(image)) Exercise(*db);
        // The same XOR again restores the byte, so that just one byte is ever wrong at a time.
        image[at] ^= std::byte{flip};
      }
    }
  }
}

}  // namespace
}  // namespace HWR
