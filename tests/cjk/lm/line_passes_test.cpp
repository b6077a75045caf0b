/*
 * Runs the correction passes for Korean, Chinese and Latin writing on made-up pages. PathReading
 * turns a text into a path with one slot for each character, WrittenPage holds the paths and the
 * request state, and LineOf gives the candidate strings. Passes may rewrite the strings and the
 * paths, so the tests that merge or split characters check both. Pairs of neighbouring numbers,
 * such as 161 and 162, pin down the limits at which a rule starts to apply.
 */
#include "cjk/lm/lines/chinese_corrections.h"
#include "cjk/lm/lines/korean_spacing.h"
#include "cjk/lm/lines/latin_words.h"
#include "cjk/lm/written_page.h"
#include "scr/scr_interface.h"
#include "writers/recog_library_writer.h"

namespace HWR {
namespace {

using namespace orla::test;
using Strings = std::vector<std::u16string>;
using Words = std::vector<std::pair<int, int>>;

// Joins the best candidate of each slot, so a change to the slots shows even when the line's
// strings are not read.
std::u16string TextOf(const stWordPathHcr& path) {
  std::u16string text;
  for (const auto& slot : path.chars) text += slot.Best();
  return text;
}

// The shifts widen the space before 다 by 60 and that before the question mark by 140, since 라 has
// already moved by 60. Both get a blank, so the returned 1 is not a count of blanks. Removal then
// takes only the blank before the punctuation.
TEST(KoreanSpacing, PutsSpacesIntoWideGapsAndTakesThemFromBeforePunctuation) {
  stWordPathHcr path = PathReading(u"가나다라?");
  for (const auto& [at, shift] : {std::pair{2, 60}, {3, 60}, {4, 200}}) {
    path.chars[at].box.MinX += shift;
    path.chars[at].box.MaxX += shift;
  }
  WrittenPage page(kLangKorean);
  page.SetPaths({path, PathReading(u"가나다"), PathReading(u"가")});
  EXPECT_EQ(POSTProcessWordSpacingKor::InsertBlankForKor(page.post), 1);
  EXPECT_EQ(TextOf(page.paths[0]), u"가나 다라 ?");
  // An inserted blank is a slot of its own without strokes.
  EXPECT_EQ(page.paths[0].chars[2].strokeNum, 0);
  POSTProcessWordSpacingKor::RemoveBlankForKor(page.post);
  EXPECT_EQ(TextOf(page.paths[0]), u"가나 다라?");
}

// Each case gives the paths, the candidate strings and the path that each string came from. A
// reading may be built from parts, as 氵 read as 二 or 三 joins its neighbour, or taken from another
// path, as 似 is. The number of strings stays the same, so a new reading pushes one out: 似 removes
// 入以.
TEST(ChineseCorrections, MergeComposeAndReorder) {
  const struct {
    Strings paths;
    Strings strings;
    std::vector<uint16_t> pathIndex;
    Strings expected;
  } cases[] = {
      {{u"很点、"}, {u"很点、", u"很占、"}, {}, {u"很点", u"很点、"}},
      {{u"二贊"}, {u"二贊", u"三贊"}, {}, {u"灒", u"二贊"}},
      {{u"八以", u"似"}, {u"八以", u"入以"}, {}, {u"似", u"八以"}},
      {{u"八以", u"似"}, {u"八以", u"似"}, {0, 1}, {u"八以", u"似"}},
      {{u"淮", u"三伊"}, {u"淮", u"三伊"}, {0, 1}, {u"洢", u"三伊"}},
      {{u"湿", u"氵並"}, {u"湿", u"氵並"}, {0, 1}, {u"湴", u"氵並"}},
      {{u"卻", u"谷P"}, {u"卻", u"却"}, {}, {u"郤", u"卻"}},
      {{u"卻", u"各P"}, {u"卻", u"却"}, {}, {u"卻", u"郤"}},
      {{u"日月", u"明"},
       {u"日月", u"曰月", u"日目", u"明"},
       {0, 0, 0, 1},
       {u"日月", u"曰月", u"明", u"日目"}},
  };
  for (const auto& c : cases) {
    WrittenPage page(kLangChineseSimplified);
    std::vector<stWordPathHcr> paths;
    for (const auto& text : c.paths) paths.push_back(PathReading(text));
    page.SetPaths(paths);
    page.post.strokes = page.post.strokes.first(6);
    stLineCandBufHcr line = LineOf(c.strings, {}, c.pathIndex);
    lm::CorrectChineseLine(page.param, page.post, line);
    EXPECT_EQ(StringsOf(line), c.expected);
    // The first path must be rebuilt along with the best string, or its slots would no longer
    // match the characters.
    EXPECT_EQ(page.paths[0].chars.size(), c.expected[0].size());
  }
}

// The second path reads the same ink as one character. Whether it wins depends on the height of
// that character's box against its width and the size of the strokes: 江 is taken at 405 but not at
// 404.
TEST(ChineseCorrections, PartsGiveWayToAPathThatReadsThemAsOne) {
  const struct {
    std::u16string parts;
    std::u16string whole;
    int wholeHeight;
    std::u16string best;
  } cases[] = {
      {u"太.", u"太", 80, u"太"},   {u"太.", u"太", 40, u"太."},  // too flat for one character
      {u")C", u"儿", 80, u"儿"},    {u"i工", u"江", 405, u"江"},
      {u"i工", u"江", 404, u"i工"},  // the strokes are too large for a radical
  };
  for (const auto& c : cases) {
    WrittenPage page(kLangChineseTaiwan);
    page.SetPaths({PathReading(c.parts), PathReading(c.whole)});
    page.paths[0].chars[0].AddStroke(1);
    page.paths[1].chars[0].SetBox({0, 80, 0, c.wholeHeight});
    page.post.strokes = page.post.strokes.first(2);
    // The end points are set by hand so that the strokes reach 80 units, the size that the radical
    // rule sets against the height.
    page.strokes[0].firstX = page.strokes[1].lastX = 80;
    page.strokes[0].lastY = page.strokes[1].lastY = 80;
    stLineCandBufHcr line = LineOf({c.parts, u"天地"});
    lm::CorrectChineseLine(page.param, page.post, line);
    EXPECT_EQ(line.strings[0].text, c.best);
    EXPECT_EQ(page.paths[0].chars.size(), c.best.size());
  }
}

// Shifted by 31, the two 人 lie over each other closely enough to be two characters written in one
// place, so 从 is split. At 32 the single character stays.
TEST(ChineseCorrections, OverlaidWritingSplitsOnlyAPairThatCoversItself) {
  for (const auto& [shift, best] : {std::pair{31, u"人人"}, {32, u"从"}}) {
    WrittenPage page(kLangChineseSimplified);
    page.param.Overlaid = true;
    page.SetPaths({PathReading(u"从"), PathReading(u"人人")});
    page.paths[1].chars[1].SetBox({shift, shift + 80, 0, 80});
    stLineCandBufHcr line = LineOf({u"从", u"以"});
    lm::CorrectChineseLine(page.param, page.post, line);
    EXPECT_EQ(line.strings[0].text, best);
    EXPECT_EQ(TextOf(page.paths[0]), best);
  }
}

TEST(ChineseCorrections, OverlappingHalvesKeepAllTheirInk) {
  WrittenPage page(kLangChineseTaiwan);
  // This library answers 鬱 whatever is written, so the outcome depends only on whether the two
  // halves are offered to it as one character.
  const Image library =
      orla::tools::WriteRecogLibrary(orla::tools::FixedAnswerLibrary({{u'鬱', 100}}));
  auto& buffer = page.param.Memory->SCRBuffer = std::make_unique<scr::WorkBuffer>();
  ASSERT_EQ(
      SCRInterface::RecognizeInitEx(*buffer, scr::kWorkBufferSize, library, 0, 0, 16384, 16384), 0);
  stWordPathHcr path = PathReading(u"林山天");
  // Thirty strokes are dealt out in turn to the first two characters, which with the one each
  // already has makes 32. The merged slot must list them all, and its box must reach the right
  // edge of the second half.
  for (int stroke = 3; stroke < 33; ++stroke) path.chars[stroke % 2].AddStroke(stroke);
  path.chars[1].box.MinX = 40;
  page.SetPaths({path});
  stLineCandBufHcr line = LineOf({u"林山天"});
  lm::CorrectChineseLine(page.param, page.post, line);
  EXPECT_EQ(line.strings[0].text, u"鬱天");
  EXPECT_EQ(page.paths[0].chars[0].strokeNum, 32);
  EXPECT_EQ(page.paths[0].chars[0].box.MaxX, 180);
}

TEST(ChineseCorrections, OnlySmallCirclesAreFullStops) {
  WrittenPage page(kLangChineseSimplified);
  page.SetPaths({PathReading(u"0oO")});
  stLineCandBufHcr line = LineOf({u"0oO"});
  // 161 has to come first: it leaves the text alone, while 162 replaces it for good, and both
  // rounds use the same line.
  for (const auto& [unit, expected] : {std::pair{161, u"0oO"}, {162, u"。。。"}}) {
    page.param.UnitSize = static_cast<uint16_t>(unit);
    lm::ReadThreeFullStops(page.param, page.post, line);
    EXPECT_EQ(line.strings[0].text, expected);
  }
}

// Words are given as start and length. A single 一 between letters is taken into the word, but 一二
// ends it, and digits alone make no word.
TEST(LatinWords, AreFoundByRule) {
  const std::pair<std::u16string, Words> cases[] = {
      {u"我用Email发送", {{2, 5}}},    {u"3.5kg重", {{0, 5}}}, {u"ab一cd", {{0, 5}}},
      {u"ab一二cd", {{0, 2}, {4, 2}}}, {u"ab 한글", {{0, 2}}}, {u"12个", {}}};
  for (const auto& [text, words] : cases) {
    WrittenPage page(kLangChineseSimplified);
    page.SetPaths({PathReading(text)});
    EngWordSegment::CheckByRule(page.post, LineOf({text}), page.param,
                                {page.param, page.post, page.Maps()});
    EXPECT_EQ(page.Words(), words);
  }
}

TEST(LatinWords, AreFoundByModel) {
  // By the aspect alone: a square is not Latin, a box half as wide is.
  ByteWriter out;
  out.I32(1).I32(1).I32(1).U8(1).Align(4);
  out.Array(std::vector<float>{0, 1, 0, 0, 50, 1, 0, 0, 100, 1});
  const Image section = out.Finish();
  const auto model = std::make_shared<EngJudgeModel>();
  ASSERT_EQ(model->Construct(section), 1);

  // A narrow character next to letters joins their word, but a place marked as part of a user word
  // stays out: ab川 gives a word of two, not three.
  const struct {
    int16_t language;
    std::u16string text;  // 川 is the narrow one
    Words words;
    int userWordAt = -1;
  } cases[] = {
      {kLangChineseSimplified, u"我ab川天地", {{1, 3}}},
      {kLangChineseSimplified, u"我川川(ab", {{2, 4}}},
      {kLangChineseSimplified, u"1引2", {{1, 1}}},
      {kLangChineseSimplified, u"ab川", {{0, 2}}, 2},
      {kLangJapanese, u"abcあいdefg", {}},
      {kLangJapanese, u"abcdあいef", {{0, 4}}},
  };
  for (const auto& c : cases) {
    WrittenPage page(c.language);
    page.param.EngJudgeModel = model;
    page.SetPaths({PathReading(c.text)});
    for (auto& slot : page.paths[0].chars) {
      // Takes 40 off a box 80 wide, which gives the half width that the model takes for Latin.
      if (slot.Best() == u'川') slot.box.MaxX -= 40;
    }
    stLineCandBufHcr line = LineOf({c.text});
    if (c.userWordAt >= 0) line.strings[0].userWord.set(c.userWordAt);
    EngWordSegment::CheckByModel(page.post, line, 0, page.param,
                                 {page.param, page.post, page.Maps()});
    EXPECT_EQ(page.Words(), c.words);
  }
}

// The third value announces one active feature. No flag or two flags set contradict it; with 163
// features the flags agree, so there it is the number offered that is refused.
TEST(LatinWords, ModelIsRefusedWhenItsFeaturesDoNotAddUp) {
  for (const auto& [offered, active] : {std::pair{163, 1}, {2, 0}, {2, 2}}) {
    ByteWriter out;
    out.I32(0).I32(offered).I32(1);
    for (int index = 0; index < offered; ++index) out.U8(index < active ? 1 : 0);
    EXPECT_FALSE(hcrLoadCcdModel(out.Align(4).Zeros(8).Finish()));
  }
}

}  // namespace
}  // namespace HWR
