/*
 * Checks the passes that turn a model's own character codes into plain script text, and that the
 * character records still name the right ink when units are added, joined, moved or dropped.
 * Answer builds a request by hand in which the length of a run tells the unit it came from, so
 * Sources() shows after a conversion where the ink went. The mark and danda tests draw or write a
 * page instead, run one pass and read the words back.
 */
#include <gtest/gtest.h>

#include "decoded_page.h"
#include "eur/post/char_ink.h"
#include "eur/post/post_proc_eur.h"
#include "eur/post/scripts/convert_script.h"
#include "eur/post/scripts/devanagari_marks.h"
#include "support/last_error.h"

namespace HWR::eurpost {
namespace {

using namespace orla::test;
using Texts = std::vector<std::u16string>;

// A finished request. The runs of the best candidate's unit i are i pairs long.
struct Answer {
  Answer(int language, const Texts& texts, int capacity = kCandidateBufferUnits, int runs = 1)
      : units(capacity), records(kCharRecordCapacity) {
    param.LangID = static_cast<int16_t>(language);
    param.CandBuf = CandidateBuffer(units);
    param.CandBuf.Assign(texts);
    param.CharResult = CharRecords(records);
    // The records describe the best candidate, so their number is the length of the first text.
    param.ResultNum = static_cast<int>(texts.front().size());
    for (int i = 0; i < param.ResultNum; ++i) {
      records[i].RunNum = static_cast<uint16_t>(runs);
      std::fill_n(&records[i].RunPointNum[0], runs, i);
      std::fill_n(&records[i].RunStart[0], runs, ink.data());
    }
  }

  // For each record, the units whose ink it has:  "0 12"
  std::string Sources() const {
    // Digits of one record stand together: a record joined from units 0 and 2 gives "02", while
    // two records that both carry the ink of unit 2 give "2 2".
    std::string text;
    for (const auto& record : param.CharResult.First(param.ResultNum)) {
      if (!text.empty()) text += ' ';
      for (int run = 0; run < record.RunNum; ++run) text += std::to_string(record.RunPointNum[run]);
    }
    return text;
  }

  StrokePointList ink = StrokePointList(kMaxCandidateLength);
  std::vector<uint16_t> units;
  std::vector<stCharResultHwr> records;
  stGlobalParamHcr param;
};

TEST(ScriptConversion, RewritesEveryCandidateAndTheRecordsFollow) {
  const struct {
    int language;
    std::u16string model, text;
    const char* sources;
    bool isLstm = false;
  } cases[] = {
      {kLangHindi, u"क\u0947\uAB9F", u"र्के", "2 2 0 1"},
      {kLangHindi, u"\uAB75\uAB9F", u"र्क्ष", "1 1 0 0 0"},
      {kLangHindi, u"\uAB77\uAB9F", u"ट्ट\u02BF", "0 0 0 1"},
      {kLangHindi, u"\uABA9\uAB75 \uABA9", u"क्षि \u093F", "1 1 1 0 2 3"},
      {kLangHindi, u"\uABA9\uAB4E\uAB8D", u"स्ति्र", "1 1 2 0 2 2"},
      {kLangMarathi, u"क\u093C\uAB9F", u"र्\u0958", "2 2 01"},
      {kLangHindi, u"\uAB37\u093C\uAB93\u093C", u"\u095B\u094D\u095E\u094Dर", "01 0 23 2 2"},
      {kLangHindi, u"\uAB34\uABA8", u"\uAB34क्ष्", "0 1 1 1 1"},
      {kLangHindi, u"\u0958a", u"क\u093Ca", "0 0 1", true},
      {kLangThai, u"ก ข a €", u"กข a €", "0 2 3 4 5 6"},
      {kLangThai, u"\u0E40 \u0E40\u0E40", u"\u0E41\u0E40", "02 3"},
      {kLangThai, u"\u0E4D\u0E49\u0E32\u0E4D\u0E32\u0E4D", u"\u0E49\u0E33\u0E33\u0E4D",
       "01 2 34 5"},
      {kLangEnglishUs, u"\uAB75 \u0958", u"\uAB75 \u0958", "0 1 2"},
  };
  for (const auto& c : cases) {
    Answer answer(c.language, {c.model, c.model});
    ConvertScript(answer.param, c.isLstm);
    EXPECT_EQ(answer.param.CandBuf.Read(), (Texts{c.text, c.text}));
    EXPECT_EQ(answer.Sources(), c.sources);

    Answer textOnly(c.language, {c.model});
    textOnly.param.CharResult = {};
    ConvertScript(textOnly.param, c.isLstm);
    EXPECT_EQ(textOnly.param.CandBuf.Best(), c.text);
  }
}

TEST(ScriptConversion, CutsAJoinedRecordAtEightRuns) {
  // The leading space goes, and the two letters with five runs each would join into ten. Eight are
  // kept: five of unit 1 and the first three of unit 2.
  Answer answer(kLangThai, {u" \u0E40\u0E40"}, 10, 5);
  ConvertScript(answer.param, false);
  EXPECT_EQ(answer.Sources(), "11111222");
}

TEST(ScriptConversion, IsLimitedOnlyByTheBuffers) {
  Answer large(kLangHindi, Texts(10, std::u16string(2000, 0xAB75)));
  ConvertScript(large.param, false);
  // One unit becomes three, so a candidate takes 6000 units and one to end it: 10 * 6001 = 60010.
  EXPECT_EQ(large.param.CandBuf.Used().size(), 60010U);

  Answer tight(kLangHindi, {u"a", u"\uABA8\uABA8", u"b"}, 8);
  tight.param.candScores = {1, 2, 3};
  ConvertScript(tight.param, false);
  EXPECT_EQ(tight.param.CandBuf.Read(), (Texts{u"a", u"b"}));
  EXPECT_EQ(tight.param.candScores[1], 3);

  Answer tooLong(kLangHindi, {std::u16string(2049, 0xABA8)});
  ConvertScript(tooLong.param, false);
  EXPECT_TRUE(tooLong.param.CandBuf.IsEmpty());
  EXPECT_EQ(Recorded(), Error(1, "HindiCodeConvertToUnicode"));
}

TEST(ArabicScript, IsSpeltInTheLettersOfItsLanguage) {
  const std::u16string model = u"\uFBFE\uFEF3\uFEEF\uFB8E\uFEDB\uFE81\uFEF8\u066C\uFB5A";
  Answer arabic(kLangArabic, {model});
  POSTProc_EUR::PersionModelCodeToBasic(arabic.param, POSTProc_EUR::Spelling::kArabic);
  EXPECT_EQ(arabic.param.CandBuf.Best(),
            u"\u064A\u064A\u0649\u0643\u0643\u0622\u0644\u0623\u060C\uFB5A");
  EXPECT_EQ(arabic.Sources(), "0 1 2 3 4 5 6 6 7 8");

  DecodedPage urdu(kLangUrdu);
  urdu.Write(u"\uFEEF\uFEDB\uFDF2");
  EXPECT_EQ(urdu.Process().front(), u"\u06CC\u06A9\u0627\u0644\u0644\u0647");
  EXPECT_EQ(urdu.param.ResultNum, 6);
}

TEST(DevanagariMarks, AreReadFromTheInk) {
  const Trace body = LetterStroke(0);
  const Trace next = LetterStroke(24);
  const Trace low = Dot(10, 70);
  const Trace high = Dot(15, 20);
  const struct {
    DrawnWord word;
    std::u16string text;
  } cases[] = {
      {{{u'म', {body, high}}}, u"म\u0902"},
      {{{u'क', {body, low}}}, u"\u0958"},
      {{{0x0958, {body}}}, u"क"},
      {{{0x0901, {body}}}, u"\u0945"},
      {{{u'ड', {body, high}}, {u'म', {next}}}, u"ङम"},
      {{{u'क', {body}}, {0x0941, {low}}}, u"\u0958"},
      {{{u'क', {body}, true}, {0x093C, {Dot(21, 65)}}}, u"क"},
      {{{u'ज', {body}}, {u'म', {low, next}}}, u"\u095Bम"},
      {{{0xAB37, {body}}, {u'म', {low, next}}}, u"\uAB37\u093Cम"},
      {{{0xAB7E, {body, low}}}, u"\uAB7E\u093C"},
  };
  for (const auto& c : cases) {
    DecodedPage page(kLangHindi);
    page.Draw({c.word});
    for (HwrCharHyp& character : page.Best().Chars()) character.box = InkBox(character);
    PassContext context = page.Context();
    // The pass runs by itself here, so the boxes and the baseline that places a dot high or low
    // are set by hand.
    context.holder.baseline = {.bottom = 80, .top = 0};
    ProcessDevanagariMarks(page.Best(), context);
    EXPECT_EQ(page.Words(), c.text);

    const Point* end = page.info.points.data();  // no ink is shared or skipped
    for (const HwrCharHyp& character : page.Best().Chars()) {
      EXPECT_EQ(eurpost::Run(character).data(), end);
      end += eurpost::Run(character).size();
    }
  }
}

TEST(Danda, FollowsOnlyDevanagari) {
  DecodedPage page(kLangHindi);
  // The slash becomes a danda because क stands before it; the 11 after क and the 1 after a stay
  // digits.
  page.Write(u"1 क / a 1 क 11");
  EXPECT_EQ(page.After(RestoreDanda), u"1|क|\u0964|a|1|क|11");
}

}  // namespace
}  // namespace HWR::eurpost
