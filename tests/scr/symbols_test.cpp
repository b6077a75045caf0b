/*
 * Tests the two symbol classifiers, one for European text and one for Chinese, Japanese and
 * Korean, and the model checks behind them. Pictures drawn afresh must be accepted and letters
 * must not be taken for pictures. The fixture calls either classifier with a copy of the ink and
 * expects success. The CJK one also works on the fixture's buffer, which keeps its state between
 * calls within a test. The remaining tests probe arguments, thresholds and damaged model data.
 */
#include <gtest/gtest.h>

#include "bound_library.h"
#include "core/language.h"
#include "ink/marked_ink.h"
#include "ink/synthesizer.h"
#include "scr/symbols/symbol_classifier.h"
#include "scr/symbols/symbol_model.h"
#include "support/last_error.h"
#include "support/pictures.h"
#include "support/sample_glyphs.h"
#include "writers/symbol_blocks.h"

namespace HWR::SCRRecog {
namespace {

using namespace orla::test;
using namespace orla::tools;

// GoogleTest builds a new fixture for each test, so changes to the buffer do not reach the next
// one.
struct SymbolClassifiers : testing::Test {
  KQW_RECOG_CANDI_SET European(ByteInk ink) {
    KQW_RECOG_CANDI_SET result;
    EXPECT_EQ(RecognizeOneSymbolForEur(ink, scr::kMinSymbolBufferSize, result), scr::kDone);
    return result;
  }
  KQW_PDS_RECOG_RST Cjk(ByteInk ink, int16_t language = kLangChineseSimplified) {
    KQW_PDS_RECOG_RST result;
    EXPECT_EQ(RecognizeOneSymbolForCJK(bound.buffer, ink, 0, result, language), scr::kDone);
    return result;
  }

  // Of eight features only: the symbol models must not depend on it.
  BoundLibrary bound{FixedAnswerLibrary({{u'口', 100}})};
};

TEST_F(SymbolClassifiers, AcceptFreshDrawingsOfThePictures) {
  for (const char16_t code : kPictures) {
    const ByteInk ink = CharacterInk(Picture(code));
    const KQW_RECOG_CANDI_SET european = European(ink);
    EXPECT_EQ(european.codes[0], code);
    // The letters in the next test may come out as pictures only above 7399, which leaves a gap
    // between drawings to accept and letters to refuse.
    EXPECT_LE(european.dists[0], 5099);
    // Entries beyond count are not part of the answer, so they are left out of the check.
    EXPECT_TRUE(std::ranges::is_sorted(std::span(european.dists).first(european.count)));
    for (const int16_t language : {0, 1, 2, 83, 84, 85}) {
      const KQW_PDS_RECOG_RST result = Cjk(ink, language);
      EXPECT_EQ(result.code, code);
      EXPECT_TRUE(result.accepted) << int{code} << " at " << result.dist;
    }
  }
}

TEST_F(SymbolClassifiers, TakeNoLetterForAPicture) {
  // The fixed seed gives the same drawings in each run, so a failure can be repeated.
  SeededRandom random(5);
  for (const char16_t code : std::u16string_view(u"abdegopqsxABDGOQRX04689@&#口日回中のあ")) {
    if (!SampleGlyphs().CanDraw(code)) continue;
    for (int i = 0; i < 5; ++i) {
      ByteInk ink;
      SCRInterface::NormalizeData(
          MarkedInk(Synthesize({&code, 1}, SampleGlyphs(), CjkStyle(), random)), ink);
      const KQW_RECOG_CANDI_SET european = European(ink);
      // Full-width characters are exempt from the European check, but the CJK check below still
      // covers them.
      EXPECT_TRUE(IsFullWidth(code) || kPictures.find(european.codes[0]) == kPictures.npos ||
                  european.dists[0] > 7399)
          << int{code} << " as " << int{european.codes[0]} << " at " << european.dists[0];
      const KQW_PDS_RECOG_RST cjk = Cjk(ink);
      EXPECT_FALSE(cjk.accepted) << int{code} << " as " << int{cjk.code} << " at " << cjk.dist;
    }
  }
}

TEST_F(SymbolClassifiers, ReportAnAsteriskAsAStarAndNeverMeasureARing) {
  const auto asterisk =
      Cjk(CharacterInk({Line(60, 0, 60, 120), Line(5, 30, 115, 92), Line(115, 28, 5, 90)}));
  EXPECT_TRUE(asterisk.accepted);
  EXPECT_EQ(asterisk.code, u'☆');
  // The star replaces the asterisk only in the result. The buffer keeps '*' as its first
  // candidate, with a count of 0.
  EXPECT_EQ(bound.buffer.candidates[0].code, u'*');
  EXPECT_EQ(bound.buffer.candidateCount, 0);

  // The arc runs from 270 to -90 degrees, a full turn that starts and ends at the top.
  const auto ring = Cjk(CharacterInk({Arc(60, 60, 55, 60, 270, -90)}));
  EXPECT_EQ(ring.code, u'o');
  EXPECT_EQ(ring.accepted + ring.distRatio + ring.measure, 0);
}

TEST_F(SymbolClassifiers, TakeNoRunnerUpFromTheInkBefore) {
  ByteInk scribble;  // far from every class
  // The remainders stay at 254 or below in x and 250 or below in y, so the scribble is one long
  // stroke.
  for (int i = 0; i < 1000; ++i) scribble.push_back({uint8_t(i * 97 % 255), uint8_t(i * i % 251)});
  scribble.push_back(kByteInkEnd);
  EXPECT_EQ(European(scribble).count, 1);

  // Plants a runner-up as an earlier ink might leave it. If the classifier read it, the ratio
  // below would not be 0.
  bound.buffer.candidates.fill({u'♡', 60000});
  const auto result = Cjk(scribble);
  EXPECT_EQ(result.dist, scr::kRejectDistance);
  EXPECT_TRUE(result.code != u'o' && result.code != u'@');  // these get no ratio at all
  EXPECT_EQ(result.distRatio, 0);
  EXPECT_FALSE(result.accepted);
}

TEST_F(SymbolClassifiers, CheckTheirArguments) {
  ByteInk ink = CharacterInk(Picture(u'☆'));
  KQW_RECOG_CANDI_SET set;
  EXPECT_EQ(RecognizeOneSymbolForEur(ink, 7523, set), 0);
  EXPECT_EQ(Recorded(), Error(1, "SCRRecog::RecognizeOneSymbolForEur"));

  // Starts with accepted set, to show that a language without symbols clears it while leaving the
  // code alone.
  KQW_PDS_RECOG_RST result{.code = u'?', .accepted = 1};
  EXPECT_EQ(RecognizeOneSymbolForCJK(bound.buffer, ink, 0, result, kLangNumeric), scr::kDone);
  EXPECT_EQ(result.code, u'?');
  EXPECT_FALSE(result.accepted);
  // Slants of 45 pass and -46 is refused, a narrower range than the 50 that SetSlantAngle allows.
  EXPECT_EQ(RecognizeOneSymbolForCJK(bound.buffer, ink, 45, result, 0), scr::kDone);
  EXPECT_EQ(RecognizeOneSymbolForCJK(bound.buffer, ink, -46, result, 0), 0);

  // The result depends on how much scratch space there is: 560 gives -30, but 3392 gives -50. A
  // caller must therefore expect several codes for a lack of space.
  for (const auto& [size, code] : {std::pair{0, -10}, {560, -30}, {3392, -50}, {4000, -70}}) {
    bound.buffer.scratchSize = size;
    EXPECT_EQ(RecognizeOneSymbolForCJK(bound.buffer, ink, 0, result, 0), code);
  }
}

TEST(SymbolMeasure, IsTakenUpToTheLanguagesThreshold) {
  const std::array<int8_t, scr::kSymbolDim> vector{};
  // The distance must be below the limit: for simplified Chinese, 9719 passes and 9720 does not.
  EXPECT_TRUE(GetMeasure(kLangChineseSimplified, 0, 9719, vector));
  EXPECT_FALSE(GetMeasure(kLangChineseSimplified, 0, 9720, vector));
  EXPECT_FALSE(GetMeasure(kLangJapanese, 0, 9324, vector));
}

TEST(SymbolMeasure, MustRiseAsTheRunnerUpComesNearer) {
  // The pairs sit at the edges of the steps, and the measure must exceed the limit. At ratio 20 a
  // measure of 65 is enough, but at 19 it takes 129.
  for (const auto& [ratio, limit] :
       {std::pair{35, 0}, {34, 64}, {20, 64}, {19, 128}, {8, 128}, {7, 256}}) {
    EXPECT_FALSE(GetAcceptedMark(ratio, limit)) << ratio;
    EXPECT_TRUE(GetAcceptedMark(ratio, limit + 1)) << ratio;
  }
}

TEST(SymbolModels, RefuseOrSurviveEveryCorruptByte) {
  Image front = WriteCjkSymbolFront(u"abc");
  Image templates = WriteSymbolTemplates(std::vector(6, FeatureVector(scr::kSymbolDim)), 2);
  ASSERT_TRUE(PrepareClassifierForCJK(front, templates));
  // The codes must be in ascending order, so swapping 'b' and 'c' is enough for a refusal.
  EXPECT_FALSE(PrepareClassifierForCJK(WriteCjkSymbolFront(u"acb"), templates));
  EXPECT_FALSE(PrepareClassifier(front, templates));

  for (Image* block : {&front, &templates}) {
    for (std::byte& byte : *block) {
      // Flips all bits of one byte and restores them after the check, so a single byte is wrong at
      // a time.
      byte = ~byte;
      if (const auto model = PrepareClassifierForCJK(front, templates)) {
        EXPECT_EQ(model->back.templates.size(), 6U * scr::kSymbolDim);
        // A template's class is used as an index, so a model that gets through must not name a
        // class beyond classNum.
        EXPECT_LT(std::ranges::max(model->back.templateClasses.Values()), model->front.classNum);
      }
      byte = ~byte;
    }
  }
}

}  // namespace
}  // namespace HWR::SCRRecog
