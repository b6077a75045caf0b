/*
 * Checks the edits on a decoded sentence, from the character slots up to whole words, and the
 * passes for digits and dots that are built on top of them. A test writes or draws a page, changes
 * its best sentence and compares Words(), where a bar separates two words. The edits report
 * refusal through their result, and the tests look at what a refused or finished edit leaves
 * behind in the codes, boxes and ink.
 */
#include "eur/post/sentence.h"

#include <gtest/gtest.h>

#include "decoded_page.h"
#include "eur/post/char_ink.h"
#include "eur/post/digit_words.h"
#include "eur/post/restore_ink.h"
#include "support/last_error.h"

namespace HWR::eurpost {
namespace {

using namespace orla::test;

TEST(SlotPool, TakesANewSlotFirstAndThenTheLowestFreeOne) {
  HwrSentRst result;
  result.chars.resize(3);
  // A slot counts as taken through its code, so 0 and 2 are free and 1 is not.
  result.chars[1].code = u'a';
  SlotPool slots(result);
  const HwrCharHyp dot = [] {
    HwrCharHyp c;
    c.code = u'.';
    return c;
  }();
  // The first request appends slot 3 although 0 and 2 are free. Later ones use up 0 and 2 before
  // the list grows again to 4.
  for (const int expected : {3, 0, 2, 4}) EXPECT_EQ(slots.AllocCharHypSlot(dot), expected);
  slots.Free(1);
  EXPECT_EQ(slots.AllocCharHypSlot(dot), 1);
}

TEST(SentenceEdits, AreRefusedAtTheLimits) {
  DecodedPage page;
  page.Write(std::u16string(256, u'a') + u"|bc");
  Sentence& sentence = page.Best();
  MergeAllWords(sentence);
  // The merged word would hold 258 characters. A word that already has 256 takes no further one
  // either.
  EXPECT_EQ(Recorded(), Error(1, "MergeTwoWord"));
  EXPECT_FALSE(InsertChar(sentence, {0, 0}, sentence.First(0)));

  while (InsertLoneWord(sentence, 2, sentence.First(0))) continue;
  EXPECT_EQ(sentence.WordNum(), 1024);
  EXPECT_FALSE(InsertWordRecord(sentence, 1, 0));
  // The 1022 lone words that fill the list from 2 to 1024 brought one character each, so the
  // insertion that was refused left none behind.
  EXPECT_EQ(sentence.CharTotal(), 258 + 1022);
}

TEST(MergeCharHyp, NeedsAdjacentInk) {
  DecodedPage page;
  page.Write(u"ab|c|de");
  Sentence& sentence = page.Best();
  // The ink of b lies between a and c, so the two cannot become one run.
  EXPECT_FALSE(MergeCharHyp(sentence, {0, 0}, {1, 0}));
  const Point* start = sentence.First(1).runStart[0];
  // The ink of c comes before that of d although d is named first. The result keeps the code of d
  // and starts where c started, and the emptied word of c disappears.
  EXPECT_TRUE(MergeCharHyp(sentence, {2, 0}, {1, 0}));
  EXPECT_EQ(page.Words(), u"ab|de");
  EXPECT_EQ(sentence.First(1).runStart[0], start);
  EXPECT_EQ(SplitCharIntoStrokes(sentence.First(1)).size(), 2u);

  for (HwrCharHyp& character : sentence.Chars(0)) SetRun(character, {});
  EXPECT_FALSE(MergeCharHyp(sentence, {0, 0}, {0, 1}));
}

TEST(SplitOneWordToTwo, CutsAStrokeOffEitherEnd) {
  DecodedPage page;
  page.Draw({{{u'a', {Dot(0, 10), LetterStroke(10), Dot(40, 64)}}}});
  Sentence& sentence = page.Best();
  EXPECT_TRUE(SplitOneWordToTwo(sentence, 0, u'\'', 1, {0, 0, 10, 10}, WordEnd::kHead));
  EXPECT_TRUE(SplitOneWordToTwo(sentence, 1, u'.', 1, {40, 40, 64, 64}, WordEnd::kTail));
  EXPECT_EQ(page.Words(), u"'|a|.");
  // Boxes are given as left, right, top, bottom. Without the dots at 0 and 40 the letter shrinks
  // to its own stroke, 10 to 30.
  EXPECT_EQ(sentence.First(1).box, (RectHcr{10, 30, 32, 64}));
  EXPECT_EQ(InkBox(sentence.First(2)), (RectHcr{40, 40, 64, 64}));
  // The apostrophe is a single stroke, and cutting it off would leave an empty word.
  EXPECT_FALSE(SplitOneWordToTwo(sentence, 0, u'.', 1, {}, WordEnd::kHead));
}

TEST(CountDirectionRuns, CountsOnlyStretchesInsideTheWindow) {
  // The line goes right, down and right again, which makes two stretches near 0 degrees and one
  // near 90.
  const StrokePointList ink = MakeInk({Polyline({{0, 0}, {45, 0}, {45, 45}, {90, 45}}, 5)});
  EXPECT_EQ(CountDirectionRuns(ink, -10, 10), 2);
  EXPECT_EQ(CountDirectionRuns(ink, 80, 100), 1);
  EXPECT_EQ(CountDirectionRuns(ink, 170, 180), 0);
}

TEST(DigitWords, TakeInTheLettersThatLookLikeDigits) {
  // The neighbours decide: 3o becomes 30 after 12 but stays as it is after ab, and a comma between
  // does not hide the 12 from I4. A lone O changes beside numbers, a lone S does not.
  const std::u16string_view cases[][2] = {
      {u"12 O 34", u"12|0|34"}, {u"O ab", u"O|ab"},   {u"12 S", u"12|S"}, {u"12 3o", u"12|30"},
      {u"12 , I4", u"12|,|14"}, {u"ab 3o", u"ab|3o"}, {u"2O %", u"20|%"}, {u"\u0417 4", u"3|4"},
  };
  for (const auto& [written, expected] : cases) {
    DecodedPage page;
    page.Write(written);
    EXPECT_EQ(page.After(ConvertLookAlikesToDigits), expected);
  }
}

TEST(DigitWords, SplitAtAWideGap) {
  DecodedPage page;
  page.Write(u"1234~~~56~7");
  EXPECT_EQ(page.After(SplitDigitWordsByGap), u"1234|567");
}

TEST(DigitWords, AZeroWithAnOpenTopIsASix) {
  DecodedPage page;
  // The stroke ends at y 40, far below its start at y 0, so the loop closes low and the top stays
  // open. The circle beside it remains a zero.
  const Trace six = Polyline({{20, 0}, {0, 50}, {10, 60}, {20, 50}, {2, 40}});
  page.Draw({{{u'0', {six}}, {u'0', {Circle(60, 30, 25)}}}});
  EXPECT_EQ(page.After(ZeroToSixByShape), u"60");
}

TEST(SetAsideInk, FullStopsComeBackWhereTheyStand) {
  const struct {
    int x;
    std::u16string_view expected;
  } cases[] = {{22, u"a.b|c?"}, {55, u"ab|.|c?"}, {0, u".|ab|c?"}, {130, u"ab|c?"}};
  // At 22 the stop falls between a and b and goes inside the word, at 55 and 0 it becomes a word
  // of its own, and at 130 it is not put back.
  for (const auto& c : cases) {
    DecodedPage page;
    page.Write(u"ab c?");
    page.info.fullStopList.push_back({.box = {c.x, c.x, 64, 64}});
    InsertRemovedDots(page.Best(), page.info);
    EXPECT_EQ(page.Words(), c.expected) << c.x;
  }
}

TEST(DoubleDots, LoseADotThatOnlyStartsTheNextLetter) {
  for (const bool runsOn : {true, false}) {
    DecodedPage page;
    page.Draw({{Letter(u'a', 0),
                {u'.', {Dot(24, 64)}},
                {u'.', {Dot(30, 64)}, runsOn},
                Letter(u'b', 32)}});
    MergeDoubleDots(page.Best(), page.info.points);
    EXPECT_EQ(page.Words(), runsOn ? u"a.b" : u"a..b");
  }
}

}  // namespace
}  // namespace HWR::eurpost
