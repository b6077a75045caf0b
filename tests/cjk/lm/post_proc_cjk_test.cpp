/*
 * Takes whole lines, pages and single characters through the last stage of CJK recognition and
 * checks the text together with the character records. ProcessLine fills the line buffer and the
 * records of one line, ProcessForLines joins the lines into page candidates, and EmoConvert then
 * spells out the emoticons. Text and records have to stay the same length through all three, since
 * a record is matched to its character by position.
 */
#include "cjk/lm/dictionary/dict_lib.h"
#include "cjk/lm/lines/char_records.h"
#include "cjk/lm/written_page.h"

namespace HWR {
namespace {

using namespace orla::test;
using Strings = std::vector<std::u16string>;

TEST(LinePost, EveryLanguageGivesTextAndRecordsEvenWithoutModelsOrARecordBuffer) {
  for (const int16_t language : {kLangChineseSimplified, kLangJapanese, kLangKorean}) {
    WrittenPage page(language);
    page.param.CharResult = {};
    page.param.TextType = kTypeUrl;
    if (IsChinese(language)) page.param.Memory->DictResStruct = std::make_shared<DictResStructW>();
    EXPECT_EQ(page.ProcessLine({PathReading(u"天地")}).strings[0].text, u"天地");
    EXPECT_EQ(page.records[0].size(), 2U);
    EXPECT_EQ(page.param.LastChar, u'地');
    EXPECT_TRUE(page.ProcessLine({}).IsMarkedEmpty());
    // Two lines have been processed by now. The first ends in 地; the second is empty and gives
    // 0xFEFF, and the u'x' handed in is returned for neither.
    EXPECT_EQ(POSTProc_CJK::GetLastCharOfLastLine(u'x', 1, *page.param.Memory), u'地');
    EXPECT_EQ(POSTProc_CJK::GetLastCharOfLastLine(u'x', 2, *page.param.Memory), 0xFEFF);
  }
}

// The empty path keeps its place, so the string that is used names path 1, and the records must
// take their strokes from that path too.
TEST(LinePost, EmptiedPathsArePassedOverEvenInFirstPlace) {
  for (const int16_t language : {kLangChineseSimplified, kLangJapanese, kLangKorean}) {
    WrittenPage page(language);
    const stLineCandBufHcr& line = page.ProcessLine({{}, PathReading(u"天地")});
    EXPECT_EQ(line.strings[0].text, u"天地");
    EXPECT_EQ(line.pathIndex[0], 1);
    ASSERT_EQ(page.records[0].size(), 2U);
    EXPECT_EQ(page.StrokeOf(page.records[0][1]), 1);

    for (const int pathNum : {1, 2}) {
      EXPECT_TRUE(page.ProcessLine(std::vector<stWordPathHcr>(pathNum)).IsMarkedEmpty());
    }
    // The page now has one line with text and two empty ones, which must add neither characters
    // nor records that the other side lacks.
    POSTProc_CJK::ProcessForLines(page.param, page.records);
    EXPECT_EQ(page.param.ResultNum, std::ssize(page.param.CandBuf.Best()));
  }
}

TEST(LinePost, ALoneCharacterGetsItsDroppedCandidatesBack) {
  WrittenPage page(kLangChineseTaiwan);
  page.param.TextType = kTypeUrl;
  page.param.CandNum = 3;
  stWordPathHcr path{.chars = {SlotOf(u"天夫大太", 0)}};
  // At a distance of 30000 the other three candidates are too far off to last in a line. As the
  // character stands alone they return, and CandNum 3 leaves out only 太.
  std::fill_n(path.chars[0].dists.begin() + 1, 3, 30000);
  const stLineCandBufHcr& line = page.ProcessLine({path});
  EXPECT_EQ(StringsOf(line), (Strings{u"天", u"夫", u"大"}));
  EXPECT_EQ(line.scores[2], 61441);
}

TEST(LinePost, LatinWordsAndRecordsFollowSymbolsLinesAndEmoticons) {
  WrittenPage page(kLangChineseTaiwan);
  page.ProcessLine({PathReading(u"天地")});

  // Stroke 1 belongs to the symbol and is no longer among the strokes that the line sees. Numbers
  // within the line must therefore be mapped back, which makes 我 stroke 2 and not 1.
  page.kept.erase(page.kept.begin() + 1);  // the symbol
  page.param.SymbolInfo[0] = {
      .box = {82, 98, 0, 80}, .code = 0xF892, .startStroke = 1, .strokeNum = 1};
  page.param.SymbolNum = page.param.LineSymbolNum = 1;
  page.ProcessLine({PathReading(u"\uF051我hm")});
  POSTProc_CJK::ProcessForLines(page.param, page.records);
  EmoConvert(page.param);

  const std::u16string best = page.param.CandBuf.Best();
  EXPECT_EQ(best.substr(0, 7), u"天地^_^\uF892我");
  std::vector<int> strokes;
  for (const auto& record : page.param.CharResult.First(page.param.ResultNum)) {
    strokes.push_back(page.StrokeOf(record));
  }
  // The emoticon's single stroke 0 is repeated for each of the three characters that it becomes.
  EXPECT_EQ(strokes, (std::vector{0, 1, 0, 0, 0, 1, 2, 3, 4}));
  // hm stands at 2 in its own line. The line before adds 2, the symbol 1 and the emoticon's two
  // extra characters 2, which gives 7.
  ASSERT_EQ(page.Words(), (std::vector{std::pair{7, 2}}));
  const EngWord& word = *page.param.AllEngWord->GetWord(0);
  EXPECT_EQ(word.GetPointNum(), 7);
  EXPECT_EQ(word.GetPointData()[0].x, 300);
  // Each stroke takes up three points of the ink, so m, stroke 4, begins at point 12.
  EXPECT_EQ(word.GetStrokeOrgBegIndex(1), &page.ink[12]);
}

// The symbol's box lies between the first two characters, so it goes in second. The line already
// holds 256, so its last character is dropped, from the text and from the records.
TEST(LinePost, AFullLineStaysFullWhenASymbolComesBack) {
  WrittenPage page(kLangChineseTaiwan);
  page.param.TextType = kTypeUrl;
  page.param.SymbolInfo[0] = {.box = {82, 98, 0, 80}, .code = 0xF892, .strokeNum = 1};
  page.param.SymbolNum = page.param.LineSymbolNum = 1;
  const auto& line = page.ProcessLine({PathReading(std::u16string(256, u'天'))});
  EXPECT_EQ(line.strings[0].text, u"天\uF892" + std::u16string(254, u'天'));
  EXPECT_EQ(page.records[0].size(), 256U);

  POSTProc_CJK::AddWholeLineSymbolToResult(page.param, page.post, page.Maps(), page.records[0]);
  EXPECT_EQ(StringsOf(line), Strings{u"\uF892"});
  EXPECT_EQ(page.records[0].size(), 1U);
}

TEST(CharRecords, JoinNeighbouringStrokesIntoAtMostEightRuns) {
  WrittenPage page(kLangJapanese);
  const lm::StrokeLocator locator(page.param, page.post, page.Maps());
  // Sorted, the strokes form nine runs: 0 and 1, then 4, 6, 8, 10, 12, 14 and 16 alone, then 20
  // and 21. The ninth is dropped. At three points a stroke, the first run has 6 points and the
  // eighth, stroke 16, has 3.
  const auto record = locator.BuildCharResult(std::vector{21, 20, 1, 0, 4, 6, 8, 10, 12, 14, 16});
  EXPECT_EQ(record.RunNum, 8);
  EXPECT_EQ(record.RunPointNum[0], 6);
  EXPECT_EQ(record.RunPointNum[7], 3);
}

// Each further candidate changes one line of the best reading, the smallest loss first: d costs 10
// more than c, while b and f both cost 30 more, and the earlier line wins. The page score is the
// mean of the lines, for the third (130 + 200 + 0) / 3 = 110.
TEST(PageAssembly, VariesOneLineAtATimeAndSeparatesByLanguage) {
  const struct {
    int16_t language;
    bool lineFeed;
    Strings expected;
  } cases[] = {{kLangJapanese, false, {u"ace", u"ade", u"bce"}},
               {kLangKorean, false, {u"a c e", u"a d e", u"b c e"}},
               {kLangJapanese, true, {u"a\nc\ne", u"a\nd\ne", u"b\nc\ne"}}};
  for (const auto& c : cases) {
    WrittenPage page(c.language);
    page.param.LineFeed = c.lineFeed;
    page.param.CandNum = 3;
    page.param.Memory->LineBuf = {LineOf({u"a", u"b"}, {100, 130}),
                                  LineOf({u"c", u"d"}, {200, 210}), LineOf({u"e", u"f"}, {0, 30})};
    POSTProc_CJK::ProcessForLines(page.param, std::vector(3, lm::LineRecords(1)));
    EXPECT_EQ(page.param.CandBuf.Read(), c.expected);
    EXPECT_EQ(page.param.ResultNum, std::ssize(c.expected[0]));
    EXPECT_EQ(page.param.candScores[2], 110);
  }
}

TEST(PageAssembly, TextAndRecordsAreCutAtTheSamePlace) {
  WrittenPage page(kLangChineseSimplified);
  page.param.LineFeed = true;
  // 32 lines of 256 characters with 31 line feeds between them would make 8223 units, so the page
  // is cut at 8192.
  page.param.Memory->LineBuf.assign(32, LineOf({std::u16string(256, u'\uF051')}));
  POSTProc_CJK::ProcessForLines(page.param, std::vector(32, lm::LineRecords(256)));
  EXPECT_EQ(page.param.CandBuf.Best().size(), 8192U);
  EXPECT_EQ(page.param.ResultNum, 8192);

  // Each emoticon becomes three units and is not split. After 7690 + 501 = 8191 units only one
  // place is left, so it stays unused and the records end there as well.
  EmoConvert(page.param);  // ten lines of 769 units, and 167 whole emoticons
  EXPECT_EQ(page.param.CandBuf.Best().size(), 8191U);
  EXPECT_EQ(page.param.ResultNum, 8191);
}

TEST(Emoticons, DependOnTheLanguage) {
  EXPECT_FALSE(IsEmoChar2(0xF024, kLangChineseSimplified));
  EXPECT_TRUE(IsEmoChar2(0xF024, kLangJapanese));
  EXPECT_FALSE(IsEmoChar2(0xF04A, kLangJapanese));
  EXPECT_FALSE(IsEmoChar2(0xF010, kLangKorean));
}

// With l offered the digit is added if it is missing, and takes the last of the three places, as
// in 天l1. A 1 that stands fourth behind l is still cut off, while in place of | it moves ahead or
// replaces it.
TEST(SingleCharacter, OffersTheDigitOneAndNoMoreThanIsWanted) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"天l夫1", u"天l夫"}, {u"天l夫大", u"天l1"}, {u"天|夫1", u"天1|"}, {u"天夫|", u"天夫1"}};
  for (const auto& [codes, expected] : cases) {
    WrittenPage page(kLangChineseTaiwan);
    page.param.CandNum = 3;
    page.SetPaths({{.chars = {SlotOf(codes, 0)}}});
    page.paths[0].chars[0].strokeNum = 0;  // out of reach of the structural rules
    POSTProc_CJK::ProcessForChar(page.param, page.post, page.params);
    std::u16string offered;
    for (const auto& candidate : page.param.CandBuf.Read()) offered += candidate;
    EXPECT_EQ(offered, expected);
  }
}

TEST(SingleCharacter, AKoreanSpeckIsAnsweredThoughALineDropsIt) {
  WrittenPage page(kLangKorean);
  page.param.CodeRange = kRangeCjkScript;
  page.strokes[0].box = {0, 1, 0, 1};
  // Width and height count both edges, so a box from 0 to 1 measures 2.
  page.strokes[0].width = page.strokes[0].height = 2;
  page.SetPaths({PathReading(u"이")});
  POSTProc_CJK::ProcessForChar(page.param, page.post, page.params);
  EXPECT_EQ(page.param.CandBuf.Best(), u"이");
  EXPECT_TRUE(page.ProcessLine({PathReading(u"이")}).IsMarkedEmpty());
}

TEST(PostWorkBuffer, IsDividedIntoAlignedRegions) {
  // Without a directory the call only reports how many bytes are needed. The second call divides
  // the buffer, and the fifth region starts where the sizes of the first four add up to.
  std::vector<std::byte> buffer(POSTProc_CJK::InitGlobalDs(nullptr, {}, 256));
  stPostGlobalDsHcr directory;
  EXPECT_EQ(POSTProc_CJK::InitGlobalDs(&directory, buffer, 256), 85248U);
  EXPECT_EQ(directory.regions[4].data(), &buffer[17408 + 7680 + 4096 + 20480]);
}

}  // namespace
}  // namespace HWR
