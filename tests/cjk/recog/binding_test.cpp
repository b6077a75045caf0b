/*
 * Checks how a request is bound to a CJK database and which databases and inks are refused. The
 * helpers write a valid image and then overwrite single 32-bit words of its tables, so that one
 * size or offset is wrong at a time. Binding builds the model and constructs the request from it,
 * keeping the result for the test. SetInk then makes the request ready for recognition, and may be
 * called again for the next ink.
 */
#include <gmock/gmock.h>

#include <cstring>
#include <limits>

#include "cjk/recog/model_db.h"
#include "cjk/recog/recog_cjk.h"
#include "support/ink_builder.h"
#include "support/last_error.h"
#include "writers/cjk_database.h"
#include "writers/gmm_section.h"
#include "writers/recog_library_writer.h"

namespace HWR {
namespace {

using namespace cjk;
using namespace orla::test;
using namespace orla::tools;

// The two lists mirror each other, so any single weight tells which list was taken: the first is 1
// for plain writing and 8 for overlaid.
constexpr PathWeightList kWeights = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr PathWeightList kOverlaidWeights = {8, 7, 6, 5, 4, 3, 2, 1};

Image Database(const CjkDatabase& sections = {}) { return WriteCjkDatabase(sections); }

// Carries an overlaid model as well, so the same image can be bound for both kinds of writing.
CjkDatabase Tuned(const PathWeightList& weights = kWeights) {
  return {.overlaidGmm = WriteGmmSection(NeutralGmm(kLangChineseSimplified, true)),
          .thresholds = {{1, 2, 3, 4, 5}, 6, 7},
          .tuning = SegmentTuning{.weights = {weights, kOverlaidWeights}}};
}

// The image begins with a table of 32-bit offsets, one for each section, so section n has its
// entry at byte 4 * n.
size_t StartOf(const Image& image, int section) {
  return ByteReader(image).Seek(section * sizeof(uint32_t)).U32();
}

// Takes the image by value, so the caller's stays intact and calls can be nested to change several
// words. The value is cut to 32 bits, and four bytes must be there at the offset, because nothing
// checks it.
Image WithWord(Image image, size_t offset, size_t value) {
  const auto word = static_cast<uint32_t>(value);
  std::memcpy(&image[offset], &word, sizeof word);
  return image;
}

// What is cut off falls to the next section, which nothing reads.
Image WithSegmentSectionOf(size_t size) {
  // A section ends where the next one starts, so moving that start resizes this one: a size of 13
  // leaves its first 13 bytes.
  const Image image = Database(Tuned());
  return WithWord(image, (kSegmentSection + 1) * sizeof(uint32_t),
                  StartOf(image, kSegmentSection) + size);
}

// The offset counts from the start of the language section, whose own table begins there. The
// image passed in may already be a changed one.
Image WithLanguageWord(size_t offset, size_t value, const Image& image = Database()) {
  return WithWord(image, StartOf(image, kLanguageSection) + offset, value);
}

// The order of the members matters. The model reads the image, param points to the model, and
// Construct runs while result is being initialised, so these three must be declared before result.
// As param points into the object itself, a Binding must not be copied or moved.
struct Binding {
  explicit Binding(Image bytes, bool overlaid = false)
      : image(std::move(bytes)),
        model(image),
        param{.cjkModel = &model, .Overlaid = overlaid},
        result(RECOG_CJK::Construct(param)) {}

  // Starts a new request on the same model: the point data is built afresh, and the candidate
  // buffer is laid over units again. The ink must outlive the request, which refers to the
  // caller's points.
  void SetInk(StrokePointList& ink) {
    param.RecogMode = kModeLines;
    param.CodeRange = 0x475F;
    param.CandBuf = CandidateBuffer(units);
    param.PntData = std::make_shared<GlobalPntData>();
    param.PntData->Construct(ink);
  }

  Image image;
  CjkModelDB model;
  stGlobalParamHcr param;
  int result;
  std::array<uint16_t, 256> units{};
};

// A library that answers with this one code, at distance 20000.
CjkDatabase Reading(char16_t code) {
  return {.library = WriteRecogLibrary(FixedAnswerLibrary({{code, 20000}}))};
}

// The value returned and the error recorded are separate columns because they can differ: a
// foreign language model returns 43 but records 1, and an unusable dictionary returns 44 and
// records 1. Rows with two faults fix the order of the tests. An image of 39 bytes cannot hold the
// table's word at offset 36, which ends at byte 40. The dictionary of zeros has the length it
// states, so it gets past the size test and fails on its content.
TEST(CjkBinding, RefusesADamagedDatabase) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    Image image;
    int result = 29;
    int recorded = 29;
    bool overlaid = false;
  } cases[] = {
      {"no table", Image(39)},
      {"table size", WithWord(Database(), 0, 36)},
      {"no table size", WithWord(Database(), 0, 0)},
      {"section leaves the image", WithWord(Database(), 36, 1 << 20)},
      {"negative language", Database({.langId = -2}), 30},
      // The language is refused before the sections are looked at.
      {"negative language, section leaves the image",
       WithWord(Database({.langId = -2}), 36, 1 << 20), 30},
      {"no overlaid model", Database(), 29, 29, true},
      {"short overlaid model", Database({.overlaidGmm = Image(4)}), 29, 29, true},
      {"short model", Database({.gmm = Image(4)})},
      {"short judge", Database({.engJudge = Image(4)})},
      {"too many look-alikes", Database({.lookAlikes = Image(8 * 32768)})},
      {"short thresholds", WithSegmentSectionOf(13)},
      {"weight not a number", Database(Tuned({kNan, 2, 3, 4, 5, 6, 7, 8}))},
      {"no cut spread", Database(Tuned({1, 2, 3, 0, 5, 6, 7, 8}))},
      {"no character spread", Database(Tuned({1, 2, 3, 4, 5, 0, 7, 8}))},
      {"no bigram spread", Database(Tuned({1, 2, 3, 4, 5, 6, 7, 0}))},
      {"language model leaves its section", WithLanguageWord(16, 1 << 20)},
      {"model of another language", WithLanguageWord(kTableSize, kLangJapanese), 43, 1},
      {"no language model table size", WithLanguageWord(0, 0), 43, 1},
      // The table's size and language are tested before its sub-sections are looked at.
      {"language model table size beyond its section",
       WithLanguageWord(0, 1 << 20, WithLanguageWord(4, (1 << 20) + 2)), 43, 1},
      {"model of another language that leaves its section",
       WithLanguageWord(16, 1 << 20, WithLanguageWord(kTableSize, kLangJapanese)), 43, 1},
      {"dictionary shorter than it says", Database({.dictionary = ByteWriter().U32(9).Finish()})},
      {"dictionary of zeros", Database({.dictionary = ByteWriter().U32(8).Zeros(8).Finish()}), 44,
       1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Binding(c.image, c.overlaid).result, c.result) << c.what;
    EXPECT_EQ(Recorded(), Error(c.recorded, "RECOG_CJK::Construct")) << c.what;
  }
}

// A section that starts at 0 is absent, but the size it is given still counts.
TEST(CjkBinding, TestsTheSizesOfSectionsThatStartAtZero) {
  // Without a first section the table's size is not tested, and the language is read at 0.
  const Binding bare(WithWord(WithWord(Database(), 0, 0), 4, 0));
  // With the first word at 0 the language is looked for at the very start of the image. The second
  // word is set to 0 for that reason, as it is among the bytes read there.
  EXPECT_EQ(bare.result, 0);
  EXPECT_EQ(bare.param.LangID, kLangChineseSimplified);

  const Image overlaid = Database(Tuned());
  const Binding withoutModel(WithWord(overlaid, kOverlaidGmmSection * sizeof(uint32_t), 0), true);
  // Measured from 0 to the next section's start, the size is large enough, so binding succeeds
  // without a model.
  EXPECT_EQ(withoutModel.result, 0);
  EXPECT_EQ(withoutModel.param.GmmModel, nullptr);
  // An overlaid model that ends where it starts, or before, is refused all the same.
  const size_t start = StartOf(overlaid, kOverlaidGmmSection);
  // The section's size is 0 in the first round and -1 in the second.
  for (const size_t end : {start, start - 1}) {
    const Binding bound(WithWord(overlaid, (kOverlaidGmmSection + 1) * sizeof(uint32_t), end),
                        true);
    EXPECT_EQ(bound.result, 29) << (end == start ? "empty" : "negative");
    EXPECT_EQ(Recorded(), Error(29, "RECOG_CJK::Construct"));
  }
}

TEST(CjkBinding, TakesTheWeightsOfItsKindOfWriting) {
  EXPECT_EQ(Binding(Database(Tuned())).param.PathWeight, kWeights);
  EXPECT_EQ(Binding(Database(Tuned()), true).param.PathWeight, kOverlaidWeights);
}

// Seven thresholds of two bytes take 14 bytes, which is the least that binds. The weights are
// taken from 144 bytes on, and one byte less leaves the built-in 0.5 in place instead of a
// half-read list. The first five thresholds fill the front of SegThres, while 6 and 7 go to its
// last two places.
TEST(CjkBinding, KeepsTheBuiltInWeightsUnlessAllTheTuningIsThere) {
  for (const size_t size : {14, 16, 17, 143, 144}) {
    const Binding bound(WithSegmentSectionOf(size));
    EXPECT_EQ(bound.result, 0) << size;
    EXPECT_THAT(bound.param.SegThres, testing::ElementsAre(1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 6, 7));
    EXPECT_EQ(bound.param.PathWeight[0], size < 144 ? 0.5F : kWeights[0]) << size;
    EXPECT_EQ(bound.param.TuningParam.empty(), size < 144) << size;
  }
}

// An empty dictionary is accepted and changes nothing in the result. The other begins with its
// language as a 16-bit number, which must match the database's.
TEST(CjkBinding, RefusesTheUserDictionaryOfAnotherLanguage) {
  Binding bound(Database());
  EXPECT_EQ(RECOG_CJK::LoadUserDict({}, bound.param), 0);
  const Image blob = ByteWriter().I16(kLangJapanese).Zeros(6).Finish();
  EXPECT_EQ(RECOG_CJK::LoadUserDict(blob, bound.param), 43);
  EXPECT_EQ(Recorded(), Error(1, "RECOG_CJK::LoadDB"));
}

// A database without a library binds, and only the request itself fails with 29. After a
// successful reading the request still refers to the caller's points, at the same address.
TEST(CjkRequest, NeedsALibraryButNoCutModel) {
  StrokePointList ink = MakeInk({Line(0, 60, 200, 60), Line(100, 0, 100, 200),
                                 Line(100, 60, 0, 180), Line(100, 60, 200, 180)});
  Binding bare(Database());
  ASSERT_EQ(bare.result, 0);
  bare.SetInk(ink);
  EXPECT_EQ(RECOG_CJK::Recog(bare.param, {}, nullptr), 29);
  EXPECT_EQ(RECOG_CJK::RecogChar(bare.param), 29);

  Binding reading(Database(Reading(u'木')));
  reading.SetInk(ink);
  EXPECT_EQ(RECOG_CJK::Recog(reading.param, {}, nullptr), 0);
  EXPECT_EQ(reading.param.CandBuf.Best(), u"木");
  EXPECT_EQ(reading.param.Ink().data(), ink.data());
}

// The inks have, in turn, an end mark with only x set, an end of ink in the middle, a lone 0xFFFF
// as y, an x of 32767, and a stroke without points. One Binding serves them in turn, so a refusal
// must not spoil the next request.
TEST(CjkRequest, RefusesMalformedInkAndLeavesItInPlace) {
  constexpr Point kPoint{10, 10};
  StrokePointList inks[] = {
      {kPoint, {0xFFFF, 7}, kPoint, kStrokeEnd, kInkEnd},
      {kPoint, kStrokeEnd, kInkEnd, kPoint, kStrokeEnd, kInkEnd},
      {kPoint, {10, 0xFFFF}, kStrokeEnd, kInkEnd},
      {kPoint, {32767, 10}, kStrokeEnd, kInkEnd},
      {kPoint, kStrokeEnd, kStrokeEnd, kInkEnd},  // found only by the line split
  };
  Binding bound(Database(Reading(u'木')));
  for (StrokePointList& ink : inks) {
    bound.SetInk(ink);
    EXPECT_EQ(RECOG_CJK::Recog(bound.param, {}, nullptr), 21);
    // Even after a refusal the request must show the caller's ink, at full length.
    EXPECT_EQ(bound.param.Ink().data(), ink.data());
    EXPECT_EQ(bound.param.Ink().size(), ink.size());
    int distance = 0;
    // No reading was made, so no template can be found for the code, although the library knows
    // it.
    EXPECT_EQ(RECOG_CJK::GetTemplateID(bound.param, u'木', distance), -1);
  }
}

}  // namespace
}  // namespace HWR
