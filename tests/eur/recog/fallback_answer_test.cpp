/*
 * Exercises the answers made from dots, drawn symbols or default punctuation instead of decoded
 * text. A request owns the ink and the result buffers; one call fills them, and the tests read
 * back the candidates and the runs of a character. A dot takes two pairs and one more closes the
 * ink, which the expected runs count.
 */
#include "eur/recog/fallback_answer.h"

#include <gtest/gtest.h>

#include "core/stroke_common.h"
#include "eur/recog/request_fixture.h"

namespace HWR::eur {
namespace {

using namespace orla::test;
using Texts = std::vector<std::u16string>;

// One dot goes to the dot lines and the rest to the full stops, so a right total shows that both
// lists are counted; the count must be at least 1.
struct Dots : EurRequest {
  explicit Dots(int count) : EurRequest(std::vector(count, Dot(1, 1))) {
    info.strokes = MeasureStrokes(ink);
    info.dotLineList.resize(1);
    info.fullStopList.resize(count - 1);
  }

  stGlobalInfoEurHcr info{param};
};

TEST(FallbackAnswer, CountsTheDots) {
  // 300 dots stop at 256 characters, the last starting at pair 255 * 2 = 510.
  const struct {
    int dots;
    Language language;
    std::u16string text;
    Runs lastRecord;
  } cases[] = {
      {1, kLangFrench, u".", {{0, 2}}},  {2, kLangFrench, u"..", {{2, 1}}},
      {3, kLangFrench, u"…", {{0, 6}}},  {2, kLangNumeric, u"11", {{2, 1}}},
      {3, kLangNumeric, u"1", {{0, 6}}}, {300, kLangFrench, std::u16string(256, u'.'), {{510, 1}}},
  };
  for (const auto& c : cases) {
    Dots request(c.dots);
    request.param.LangID = c.language;
    AnswerWithDotsOrSymbols(request.info);
    EXPECT_EQ(request.param.CandBuf.Read(), Texts{c.text});
    ASSERT_EQ(request.param.ResultNum, std::ssize(c.text));
    EXPECT_EQ(request.RunsOf(request.param.ResultNum - 1), c.lastRecord);
  }
}

TEST(FallbackAnswer, SymbolsGoBeforeDots) {
  Dots request(4);
  request.info.symbolList = {{{}, 0xF892, 0, 2, 0}, {{}, 0xF894, 3, 1, 2}};
  AnswerWithDotsOrSymbols(request.info);
  EXPECT_EQ(request.param.CandBuf.Read(), Texts{u"\uF892\uF894"});
  EXPECT_EQ(request.RunsOf(0), Runs({{0, 4}}));
  // Stroke 3 starts at pair 6, and as the last stroke its run includes the closing pair, index 8.
  EXPECT_EQ(request.RunsOf(1), Runs({{6, 3}}));
  EXPECT_EQ(request.records[1].LineID, 2);
}

TEST(FallbackAnswer, DefaultsFollowLanguageAndCodeRange) {
  const struct {
    Language language;
    uint16_t range;
    Texts texts;
  } cases[] = {
      {kLangEnglishUs, kRangePunctuation, {u".", u",", u"'"}},
      {kLangRussian, kRangeSymbols, {u".", u","}},
      {kLangThai, kRangePunctuation, {}},
      {kLangEnglishUs, kRangeLetters, {}},
  };
  for (const auto& c : cases) {
    EurRequest request({Dot(1, 1)});
    request.param.LangID = c.language;
    request.param.CodeRange = c.range;
    AnswerWithDefaults(request.param);
    EXPECT_EQ(request.param.CandBuf.Read(), c.texts);
    // The record covers the ink even when no text is offered.
    EXPECT_EQ(request.RunsOf(0), Runs({{0, 3}}));
  }
}

}  // namespace
}  // namespace HWR::eur
