/*
 * Checks the way from a decoded page to the list of candidates: laying out lines, choosing
 * separators, writing texts with a record for each unit, and dropping or adding candidates. Most
 * tests draw a first sentence, add other readings of the same ink and compare the whole list in
 * order. Scores and records belong to a candidate, so several tests check that they stay with the
 * right text when others go. The last test runs random pages through many languages, text types
 * and settings and asks only for a valid answer.
 */
#include "eur/post/post_proc_eur.h"

#include <gtest/gtest.h>

#include <random>

#include "decoded_page.h"
#include "eur/post/line_layout.h"
#include "eur/post/output/candidate.h"
#include "eur/post/output/separators.h"

namespace HWR::eurpost {
namespace {

using namespace orla::test;
using Texts = std::vector<std::u16string>;

TEST(LineLayout, PutsTheLinesInReadingOrderAndSaturates) {
  // The second line follows the first at 148, that is 128 past its right edge at 20. In Hebrew the
  // second line stands on the left instead. Starting from 65500 the sum would be 65648, beyond 16
  // bits, and it stops at 65534.
  const struct {
    int language, firstX, expectedFirst, expectedSecond;
  } cases[] = {
      {kLangGerman, 0, 0, 148}, {kLangHebrew, 0, 148, 0}, {kLangGerman, 65500, 65500, 65534}};
  for (const auto& c : cases) {
    DecodedPage page(c.language);
    page.Draw({{Letter(u'a', c.firstX)}});
    page.Draw({{{u'b', {Moved(LetterStroke(0), 0, 10)}}}});
    LayLinesSideBySide(page.info, FindLineEnds(page.info));
    const auto strokes = SplitStrokes(page.info.points);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0][0].x, c.expectedFirst);
    EXPECT_EQ(strokes[1][0].x, c.expectedSecond);
    // The second line was drawn 10 units lower, and the layout has to level the two.
    EXPECT_EQ(strokes[0][0].y, strokes[1][0].y);
  }
}

TEST(Separators, AreLeftOutWhereWordsBelongTogether) {
  const struct {
    std::u16string_view written, expected;
    int language = kLangGerman;
    int textType = kTypeText;
  } cases[] = {
      {u"a , b $", u"a, b $"},
      {u"(|a ( b", u"(a ( b"},
      {u"a' b", u"a'b", kLangTurkish},
      {u"a b", u"ab", kLangGerman, kTypeUrl},
      {u"1 × 2 a", u"1×2 a", kLangGerman, kTypeEntity},
  };
  for (const auto& c : cases) {
    DecodedPage page(c.language, c.textType);
    page.Write(c.written);
    // One entry for each word, naming what follows it.
    const auto separators = ChooseSeparators(page.Best(), page.Context());
    std::u16string text;
    for (int word = 0; word < page.Best().WordNum(); ++word) {
      text += page.Best().Text(word);
      if (separators[word] != kNoSeparator) text += separators[word];
    }
    EXPECT_EQ(text, c.expected);
  }
}

TEST(Processing, LeavesOutAReadingWithAMarkOfTheList) {
  // Both codes separate texts within the candidate buffer, so a text that contained one would be
  // read back as two or cut the list short.
  for (const char16_t mark : {kListEnd, kCandidateEnd}) {
    DecodedPage page(kLangNumeric);
    page.Draw({{Letter(mark, 0), Letter(u'4', kLetterWidth + kLetterGap)}});
    page.AddReading(u"34", -1);
    EXPECT_EQ(page.Process(), Texts{u"34"});
  }
}

TEST(Processing, WritesLinesWithOneRecordForEachUnit) {
  DecodedPage page(kLangGerman);
  page.param.LineFeed = true;
  page.Write(u"ab");
  // The index of the ink end, which the next Write replaces with the first point of d. It has to
  // be taken before that call.
  const int between = static_cast<int>(page.info.points.size()) - 1;
  page.Write(u"d");
  page.info.dotLineList = {{2, between, 1}, {4, static_cast<int>(page.info.points.size()) - 1, 3}};
  EXPECT_EQ(page.Process(true).front(), u"ab\n.\nd\n.");
  ASSERT_EQ(page.param.ResultNum, 8);
  // The units are a, b, break, dot, break, d, break, dot. A line break counts to the line it ends
  // and has no run.
  const int lines[] = {0, 0, 0, 1, 1, 2, 2, 3};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(page.records[i].LineID, lines[i]);
  EXPECT_EQ(page.records[2].RunNum, 0);
  // The dots come from dotLineList and not from a decoded character; their first run is empty and
  // the second one holds the ink.
  EXPECT_EQ(page.records[3].RunStart[0], nullptr);
  EXPECT_EQ(page.records[3].RunPointNum[1], 2);
  EXPECT_EQ(page.records[5].RunStart[0], &page.info.points[between]);
}

TEST(Processing, ScoresStayWithTheirTextsWhenDuplicatesGo) {
  DecodedPage page(kLangGerman);
  page.Write(u"ab");
  // No gap was drawn between the letters, so this also reads "ab" and is dropped as a duplicate.
  // Its score must go with it: "ad" then has 500 from -0.5, and not 250.
  page.AddReading(u"a|b", -0.25f);
  page.AddReading(u"ad", -0.5f);
  page.AddReading(u"ae", -70);
  EXPECT_EQ(page.Process(true), (Texts{u"ab", u"ad", u"ae"}));
  EXPECT_EQ(page.param.candScores[1], 500);
  // -70 would be 70000, which stops at the largest 16-bit value.
  EXPECT_EQ(page.param.candScores[2], 65535);
}

TEST(Processing, OffersLookAlikesOfALoneCharacter) {
  DecodedPage page;
  page.Write(u"O");
  page.AddReading(u"Q", -1);
  // The look-alikes go directly after the character they resemble, ahead of the decoder's next
  // reading.
  EXPECT_EQ(page.Process(true), (Texts{u"O", u"o", u"0", u"Q"}));
}

// With a record for each unit.
Candidates CandidatesOf(const Texts& texts) {
  Candidates candidates;
  for (const std::u16string& text : texts) {
    candidates.push_back({.text = text, .records = std::vector<stCharResultHwr>(text.size())});
  }
  return candidates;
}

// The records must still stand beside their units.
Texts TextsOf(const Candidates& candidates) {
  Texts texts;
  for (const Candidate& candidate : candidates) {
    EXPECT_EQ(candidate.records.size(), candidate.text.size());
    texts.push_back(candidate.text);
  }
  return texts;
}

// Only a list whose shortest candidate is one unit long gets look-alikes.
TEST(Processing, OffersLookAlikesOnlyWhereTheShortestCandidateIsOneUnit) {
  // In the second row the shortest text is the empty one, so nothing is added. In the last row the
  // list already has ten entries and stays at ten: O goes in after o, and the 0 at the end drops
  // out.
  const struct {
    Texts before;
    Texts after;
  } cases[] = {
      {{u"ab", u"O"}, {u"ab", u"O", u"o", u"0"}},
      {{u"O", u"", u"z"}, {u"O", u"", u"z"}},
      {{u"ab", u"cd"}, {u"ab", u"cd"}},
      {{u"o", u"a", u"b", u"d", u"e", u"f", u"g", u"h", u"i", u"0"},
       {u"o", u"O", u"a", u"b", u"d", u"e", u"f", u"g", u"h", u"i"}},
  };
  for (const auto& c : cases) {
    Candidates candidates = CandidatesOf(c.before);
    AddLookAlikeCandidates(candidates);
    EXPECT_EQ(TextsOf(candidates), c.after);
  }
}

TEST(Processing, TiesTheRecordsToTheCandidateThatTheDigitFilterLeaves) {
  DecodedPage page(kLangGerman);
  page.param.CodeRange = kRangeDigits;
  page.Write(u"l2  34");
  page.AddReading(u"12|34", -1);
  // The first sentence has a letter and is filtered out, so the chosen sentence and the four
  // records must be those of the second.
  EXPECT_EQ(page.Process(true), Texts{u"1234"});
  EXPECT_EQ(page.info.chosenHyp, 1);
  EXPECT_EQ(page.param.ResultNum, 4);
}

TEST(Processing, KeepsForDigitsWhatHoldsNothingButDigitsAndSeparators) {
  // The text at the front of the list keeps its separators; later ones lose theirs, even when they
  // move up to the front as in the second row. A text of separators alone therefore becomes empty.
  const struct {
    Texts before;
    Texts after;
  } cases[] = {
      {{u"12 34", u"1234", u"l234"}, {u"12 34", u"1234"}},
      {{u"l234", u"12 34"}, {u"1234"}},
      {{u"12", u" "}, {u"12", u""}},
      {{u"12", u" ", u"3\n4", u"\n "}, {u"12", u"", u"34"}},  // an empty one is kept once
      {{u" 1", u"\n"}, {u" 1", u""}},
      {{u"1a", u"b"}, {}},
  };
  stGlobalParamHcr param;
  param.LangID = kLangGerman;
  param.CodeRange = kRangeDigits;
  for (const auto& c : cases) {
    Candidates candidates = CandidatesOf(c.before);
    RefineCandidates(candidates, param);
    EXPECT_EQ(TextsOf(candidates), c.after);
  }

  DecodedPage page(kLangGerman);
  page.param.CodeRange = kRangeDigits;
  page.Write(u"12");
  page.AddReading(u"  ", -1);
  EXPECT_EQ(page.Process(true), (Texts{u"12", u""}));
}

TEST(Processing, FallsBackToTheFirstWordAndRefusesEndlessText) {
  const std::u16string word(250, u'a');
  DecodedPage line(kLangGerman);
  line.param.RecogMode = kModeLine;
  // Two words and the space between them come to 501 units, and only the first word of 250 is
  // given back.
  line.Write(word + u"  " + word);
  EXPECT_EQ(line.Process(true), Texts{word});
  EXPECT_EQ(line.param.ResultNum, 250);

  DecodedPage page(kLangGerman);
  // Eleven lines of three words make 8250 letters, and in this mode the answer is an error instead
  // of a shorter text.
  for (int i = 0; i < 11; ++i) page.Write(word + u"  " + word + u"  " + word);
  page.info.noLineLayout = true;
  page.Process(true);
  EXPECT_EQ(page.resultCode, POSTProc_EUR::kErrCandidateTooLong);
}

TEST(Processing, DropsCandidatesThatTheBufferCannotHold) {
  DecodedPage page(kLangGerman);
  // The two texts alone take 6 units, and the marks that end them need more than the one left
  // over. The first must come through complete.
  std::vector<uint16_t> units(7);
  page.param.CandBuf = CandidateBuffer(units);
  page.Write(u"abd");
  page.AddReading(u"abe", -1);
  EXPECT_EQ(page.Process(true), Texts{u"abd"});
}

// Gives up to four characters, each with up to two strokes of one to three points. Coordinates
// stay below size, which may be at most 65536 to fit a point.
DrawnWord RandomWord(std::mt19937& random, int size) {
  constexpr std::u16string_view kCodes = u"aw.-'@de0O ÷#/\u0915\u0627";
  DrawnWord word(random() % 5);
  for (DrawnChar& character : word) {
    character = {kCodes[random() % kCodes.size()], std::vector<Trace>(random() % 3),
                 random() % 4 == 0};
    // A character without strokes has no stroke end to give up, so it cannot run on.
    character.runsOn = character.runsOn && !character.strokes.empty();
    for (Trace& stroke : character.strokes) {
      stroke.resize(1 + random() % 3);
      for (Point& point : stroke) {
        point = {static_cast<uint16_t>(random() % size), static_cast<uint16_t>(random() % size)};
      }
    }
  }
  return word;
}

// Empty words, characters without ink and decoded spaces are all among them.
TEST(Processing, AnswersAnySentence) {
  constexpr int kLanguages[] = {kLangEnglishUs, kLangTurkish, kLangNumeric, kLangHindi,
                                kLangThai,      kLangHebrew,  kLangKorean};
  std::mt19937 random(7);
  for (int round = 0; round < 700; ++round) {
    // The language changes each round and the text type every seven, so their combinations vary
    // instead of moving in step.
    DecodedPage page(kLanguages[round % 7], round % 3 == 0 ? round / 7 % 7 : kTypeText);
    const int size = round % 10 == 0 ? 65535 : 200;
    page.param.CodeRange |= kRangeEuropeanPictures;
    // Both codes are also among those RandomWord draws, so a decoded character can equal the space
    // code under either setting.
    page.lexicon.spaceCode = round % 5 == 0 ? u'#' : u' ';
    for (int line = 0; line <= round % 2; ++line) {
      page.Draw({RandomWord(random, size), RandomWord(random, size), RandomWord(random, size)});
    }
    page.info.fullStopList.push_back({.box = {round % 200, round % 200, 5, 5}});
    // The offsets run from -1 to 38, so negative ones and ones past the end of short ink occur
    // too.
    page.info.dotLineList.push_back({.pairOffset = round % 40 - 1});
    page.info.symbolList.push_back(
        {.box = {9, 30, 0, 20}, .code = 0xF892, .wholeLine = round % 11 < 5, .pairOffset = 9});
    const Texts texts = page.Process(random() % 2 == 0);
    ASSERT_EQ(page.resultCode, kOk) << round;
    // A list that offers any text must come with at least one record.
    ASSERT_GE(page.param.ResultNum, texts.empty() ? 0 : 1) << round;
  }
}

}  // namespace
}  // namespace HWR::eurpost
