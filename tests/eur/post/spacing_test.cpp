/*
 * Checks how word boundaries are set from the ink, the language, the lexicon and the model's own
 * space codes. Some tests call a single pass through After() or directly, while others run
 * Process(), where the argument true selects the LSTM path. In a written layout a bar is a word
 * boundary without a wide gap, a space is a boundary with one, and a tilde widens the gap inside a
 * word. For the space codes, CutAtSpaceCodes states the expected rule in plain strings, and random
 * pages are compared with it.
 */
#include <gtest/gtest.h>

#include <random>

#include "decoded_page.h"
#include "eur/post/char_ink.h"
#include "eur/post/spacing/gap_scaling.h"
#include "eur/post/spacing/hmm_spacing.h"
#include "eur/post/spacing/lstm_gaps.h"
#include "eur/post/spacing/word_joins.h"

namespace HWR::eurpost {
namespace {

using namespace orla::test;

TEST(HmmSpacing, KeepsOnlyTheBoundariesThatTheInkShows) {
  // The gap before ef is wide, so in the first row the narrow boundary between ab and cd is
  // dropped. In the last row $ joins the number behind it but not the letters.
  const std::u16string_view cases[][2] = {
      {u"ab|cd  ef", u"abcd|ef"},
      {u"ab|Cd  ef", u"ab|Cd|ef"},  // a capital holds its boundary,
      {u"ab|Cd|Ef", u"abCdEf"},     // unless no gap is wide
      {u"$|12  $|ab", u"$12|$|ab"},
  };
  for (const auto& [written, expected] : cases) {
    DecodedPage page;
    page.Write(written);
    EXPECT_EQ(page.After(EstimateSpaceAndSplitWords), expected);
  }
}

TEST(HmmSpacing, SplitsTwoLexiconWordsOnlyInTurkish) {
  for (const int language : {kLangTurkish, kLangGerman}) {
    DecodedPage page(language);
    // The lexicon holds şu in small letters, so the capital of Şu must not prevent the match.
    // German gets the same words and still does not split.
    page.lexicon.words = {u"şu", u"ev"};
    page.Write(u"Şu~~ev");
    SplitWordByLexicon(page.Best(), page.lexicon, 40, language);
    EXPECT_EQ(page.Words(), language == kLangTurkish ? u"Şu|ev" : u"Şuev");
  }
}

TEST(HmmSpacing, AStackedPairGivesWayToAnotherReadingInOneWord) {
  DecodedPage page;
  // Both letters span x 0 to 20, and b begins at y 34, below the end of a at 30. The reading ab is
  // dropped although it was there first, and e is the one text returned.
  page.Draw({{{u'a', {Line(0, 0, 20, 30)}}, {u'b', {Line(0, 34, 20, 64)}}}});
  page.AddReading(u"e", -1);
  EXPECT_EQ(page.Process(), std::vector<std::u16string>{u"e"});
}

TEST(LstmSpacing, GivesADivisionSignTheBarThatWasReadAsAMinus) {
  // The bar lies at y 48, midway between the dots at 36 and 60. From x 0 to 20 it also passes
  // between them and is taken in; from 40 to 60 it stays a minus.
  for (const int barLeft : {0, 40}) {
    DecodedPage page(kLangGerman, kTypeCalculator);
    page.Draw(
        {{{u'÷', {Dot(10, 36), Dot(10, 60)}}}, {{u'-', {Line(barLeft, 48, barLeft + 20, 48)}}}});
    EXPECT_EQ(page.Process(true).front(), barLeft == 0 ? u"÷" : u"÷-");
  }
}

TEST(WordJoins, FollowApostrophesAndHyphensWrittenBackwards) {
  DecodedPage quoted;
  // A word ending in an apostrophe takes in the next one, while an apostrophe standing alone joins
  // the word before it and leaves b apart.
  quoted.Write(u"l' eau  a ' b");
  EXPECT_EQ(quoted.After(MergeWordsAtHyphenAndApostrophe), u"l'eau|a'|b");

  DecodedPage hyphen;
  // The hyphen is written last but lies left of the word, from 10 to 30 where a starts at 40. It
  // is joined in writing order, so it ends up behind b.
  hyphen.Draw({{Letter(u'a', 40), Letter(u'b', 64)}, {{u'-', {Line(10, 48, 30, 48)}}}});
  EXPECT_EQ(hyphen.After(MergeWordsAtHyphenAndApostrophe), u"ab-");
}

TEST(GapScaling, DependsOnWhatStandsAtTheGap) {
  EXPECT_EQ(ScaleGapByLanguage(10, u'a', u'b', kLangFinnish), 3);
  EXPECT_EQ(ScaleGapByLanguage(10, u'a', u'b', kLangFrench), 7);
  EXPECT_EQ(ScaleGapByLanguage(10, u'1', u'b', kLangUkrainian), 5);
  // The gap is 42 in all rows, so 14 is a third of it, 21 a half, 84 the double and 168 four
  // times. After a full stop in German the gap doubles before Ä and is unchanged before A.
  const struct {
    std::u16string_view left, right;
    int language, expected;
  } cases[] = {
      {u"ab", u"?", kLangGerman, 14},        {u"ab.", u"Ä", kLangGerman, 84},
      {u"ab.", u"A", kLangGerman, 42},       {u"a@", u"b", kLangGerman, 24},
      {u"a,", u"1", kLangGerman, 42},        {u"1", u"2", kLangFrench, 31},
      {u"é", u"1", kLangFrench, 84},         {u"\u0628", u"\u0628", kLangUrdu, 168},
      {u"\u0628", u"\u06D2", kLangUrdu, 21}, {u"\u05D0", u",", kLangHebrew, 21},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AdjustGapByPunctuation({42, c.left, c.right}, c.language, false), c.expected)
        << &c - cases;
  }
}

TEST(InkProjection, LeavesLineBoundariesOutOfItsStatistics) {
  // The strokes are 20 wide, which leaves gaps of 30 and 128. The second counts as a change of
  // line and must not raise the mean, and the extent is the 3 * 20 of the ink itself.
  const StrokePointList ink = MakeInk({LetterStroke(0), LetterStroke(50), LetterStroke(198)});
  const GapStatistics stats = InkProjection(ink, false).Statistics();
  EXPECT_EQ(stats.smallMean, 0);
  EXPECT_EQ(stats.largeMean, 30);
  EXPECT_EQ(stats.textExtent, 60);
}

TEST(LstmGaps, GiveAStrokeBeyondAGapToTheNextCharacter) {
  for (const bool backward : {false, true}) {
    // The backward round mirrors the layout. In both, the second stroke of a lies across an empty
    // stretch of about 40 from the first and overlaps b, so it moves to b, which then has two
    // strokes, and the box of a shrinks.
    const auto at = [&](int x) { return LetterStroke(backward ? 100 - x : x); };
    DecodedPage page;
    page.Draw({{{u'a', {at(0), at(61)}}, {u'b', {at(70)}}}});
    const InkProjection ink(page.info.points, false);
    const auto estimate = backward ? EstimateLstmGapBackward : EstimateLstmGapForward;
    EXPECT_EQ(estimate(page.Best(), {0, 0}, page.info.points, ink), 40);
    EXPECT_EQ(page.Best().First(0).box, BoxOf(at(0)));
    EXPECT_EQ(SplitCharIntoStrokes(page.Best().Last(0)).size(), 2u);
  }
}

TEST(LstmSpacing, FollowsTheInkAndNotTheDecoder) {
  DecodedPage german(kLangGerman);
  german.Write(u"ab|cd~~ef");
  EXPECT_EQ(german.Process(true).front(), u"abcd ef");

  DecodedPage english;
  english.Write(u"ab|cd  ef");
  EXPECT_EQ(english.Process(true).front(), u"abcd ef");

  // The boundary between the Thai letters holds without a wide gap, while a and b, with the same
  // kind of boundary, are joined.
  DecodedPage thai(kLangThai);
  thai.Write(u"\u0E01|\u0E02 a|b");
  EXPECT_EQ(thai.Process(true).front(), u"\u0E01 \u0E02 ab");
}

TEST(LstmSpacing, KeepsAVietnameseSyllableApartInTheBestSentenceOnly) {
  DecodedPage page(kLangVietnamese);
  // The lexicon lists the syllables without their marks, yet ăn and cơm are found. The second
  // reading has the same layout and loses its space.
  page.lexicon.words = {u"an", u"com"};
  page.Write(u"ăn|cơm");
  page.AddReading(u"ăn|cơm", -1);
  EXPECT_EQ(page.Process(true), (std::vector<std::u16string>{u"ăn cơm", u"ăncơm"}));
}

TEST(LstmSpacing, HonoursTheModelsSpaceCodeAndSurvivesRefusedMerges) {
  DecodedPage page(kLangThai);
  page.lexicon.spaceCode = u'#';
  // The first code cuts the word, and what is left of it joins the next word because no code
  // stands between them. The code at the very end is dropped.
  page.Write(u"\u0E01#\u0E02|\u0E03#");
  EXPECT_EQ(page.Process(true).front(), u"\u0E01 \u0E02\u0E03");

  // The part behind a space ends in a space code of its own, which keeps it from the next word.
  DecodedPage cut(kLangThai);
  cut.lexicon.spaceCode = u'#';
  cut.Write(u"\u0E01#\u0E02#|\u0E04\u0E07");
  EXPECT_EQ(cut.Process(true).front(), u"\u0E01 \u0E02 \u0E04\u0E07");

  DecodedPage full(kLangGerman);
  full.lexicon.spaceCode = u'#';
  // Joined, the two words would have 400 characters, more than a word can hold, so they stay apart
  // and the run goes on to the end.
  const std::u16string word(200, u'a');
  full.Write(word + u'|' + word);
  EXPECT_EQ(full.Process(true).front(), word + u' ' + word);
}

TEST(LstmSpacing, GivesTheWordAfterAnEmptiedOneItsOwnLine) {
  // ก ฯ | ฯ on the first line, ข | ค on the second. The lone space code leaves nothing, and ข
  // then joins ค, which stands on the same line.
  DecodedPage page(kLangThai);
  page.param.LineFeed = true;
  page.lexicon.spaceCode = u'\u0E2F';
  page.Write(u"\u0E01\u0E2F|\u0E2F");
  page.Write(u"\u0E02|\u0E04");
  EXPECT_EQ(page.Process(true).front(), u"\u0E01\n\u0E02\u0E04");
  ASSERT_EQ(page.param.ResultNum, 4);
  const int lines[] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(page.records[i].LineID, lines[i]) << i;
}

TEST(LstmSpacing, LeavesNoSpaceCodeInAWordThatTheFullListCannotCut) {
  DecodedPage page(kLangThai);
  page.lexicon.spaceCode = u'\u0E2F';
  std::u16string layout = u"\u0E01\u0E2F\u0E02\u0E2F\u0E04";
  // The other words all end in a space code, so none of them merges and the list stays full. The
  // first word then finds no room for its parts and keeps ordinary spaces where the codes stood.
  for (int word = 1; word < kMaxSentenceWords; ++word) layout += u"|\u0E07\u0E2F";
  page.Write(layout);
  page.Process(true);
  ASSERT_EQ(page.Best().WordNum(), kMaxSentenceWords);
  EXPECT_EQ(page.Best().Text(0), u"\u0E01 \u0E02 \u0E04");
  EXPECT_EQ(page.Best().Text(1), u"\u0E07");
}

TEST(LstmSpacing, DropsALastWordOfSpaceCodesAlone) {
  // The engine keeps no empty word, where the rule would leave one at the end: after ก on a line
  // of its own, and after a lone space code that the last one takes in.
  const std::vector<std::u16string_view> cases[] = {
      {u"\u0E01", u"\u0E2F"},
      {u"\u0E01\u0E2F|\u0E2F \u0E2F"},
  };
  for (const auto& lines : cases) {
    DecodedPage page(kLangThai);
    page.lexicon.spaceCode = u'\u0E2F';
    for (const std::u16string_view line : lines) page.Write(line);
    page.Process(true);
    EXPECT_EQ(page.Words(), u"\u0E01") << &lines - cases;
  }
}

struct CodedWord {
  std::u16string text;
  int line = 0;

  friend bool operator==(const CodedWord&, const CodedWord&) = default;
  friend void PrintTo(const CodedWord& word, std::ostream* out) {
    *out << testing::PrintToString(word.text) << " on line " << word.line;
  }
};

// The model's own spaces, step by step as the rule reads. Unlike the rule, the engine keeps no
// empty word at the end of the list.
std::vector<CodedWord> CutAtSpaceCodes(std::vector<CodedWord> words, char16_t spaceCode) {
  const auto isBlank = [&](char16_t code) { return code == spaceCode || code == u' '; };
  // The index moves on only when a word is finished. After a word is removed or merged the same
  // index is looked at again, as its text has changed.
  for (size_t w = 0; w < words.size();) {
    std::u16string& text = words[w].text;
    while (!text.empty() && isBlank(text.front())) text.erase(0, 1);
    const bool hasNext = w + 1 < words.size();
    const auto mergeNext = [&] {
      text += words[w + 1].text;
      words.erase(words.begin() + static_cast<std::ptrdiff_t>(w) + 1);
    };
    // The empty word is the one that goes, so the other keeps its line.
    if (hasNext && text.empty()) {
      words.erase(words.begin() + static_cast<std::ptrdiff_t>(w));
      continue;
    }
    if (hasNext && words[w + 1].text.empty()) {
      mergeNext();
      continue;
    }
    // f is the first space code and e the last unit that is not blank. For กฯข they are 1 and 2,
    // so the word is cut; for ขฯ they are 1 and 0, so the end is merely trimmed.
    const size_t f = text.find(spaceCode);
    int e = -1;
    for (size_t i = 0; i < text.size(); ++i) {
      if (!isBlank(text[i])) e = static_cast<int>(i);
    }
    // Words merge when no space code is left in the first and both stand on one line; a code in
    // the second does not matter yet.
    if (f == std::u16string::npos && hasNext && !words[w + 1].text.empty() &&
        words[w + 1].line == words[w].line) {
      mergeNext();
      continue;
    }
    if (f != std::u16string::npos && 0 < f && static_cast<int>(f) < e) {
      // The rest is copied before the text is shortened, and the insertion comes last because it
      // may move the words and leave the reference text dangling. An ordinary space before the
      // code stays, since the index passes this part.
      CodedWord rest{text.substr(f + 1), words[w].line};
      text.resize(f);
      words.insert(words.begin() + static_cast<std::ptrdiff_t>(w) + 1, rest);
      ++w;
      continue;
    }
    text.resize(static_cast<size_t>(e + 1));
    ++w;
  }
  if (!words.empty() && words.back().text.empty()) words.pop_back();
  return words;
}

TEST(LstmSpacing, CutsAtTheModelsSpaceCodesAsTheRuleReads) {
  // Thai letters, so that the ink leaves the words as they are; a space code that is no ASCII mark
  // for the same reason.
  constexpr char16_t kSpaceCode = u'\u0E2F';
  constexpr std::u16string_view kCodes = u"\u0E01\u0E02\u0E2F ";
  // A fixed seed and plain remainders give the same pages on each run, so the round printed on
  // failure is enough to find the page again.
  std::mt19937 random(24);
  for (int round = 0; round < 3000; ++round) {
    DecodedPage page(kLangThai);
    page.lexicon.spaceCode = kSpaceCode;
    std::vector<CodedWord> written;
    // The position is not reset for a new line, so ink of different lines never overlaps in x.
    int x = 0;
    const int lines = 1 + static_cast<int>(random() % 3);
    for (int line = 0; line < lines; ++line) {
      std::vector<DrawnWord> drawn(1 + random() % 4);
      for (DrawnWord& word : drawn) {
        CodedWord& coded = written.emplace_back(CodedWord{.line = line});
        for (int i = static_cast<int>(random() % 5); i >= 0; --i) {
          coded.text += kCodes[random() % kCodes.size()];
          word.push_back(Letter(coded.text.back(), x));
          x += kLetterWidth + kLetterGap;
        }
      }
      page.Draw(drawn);
    }
    page.Process(true);

    std::vector<CodedWord> cut;
    for (int word = 0; word < page.Best().WordNum(); ++word) {
      cut.push_back({page.Best().Text(word), page.Best().Word(word).textLine});
    }
    ASSERT_EQ(cut, CutAtSpaceCodes(written, kSpaceCode)) << round;
  }
}

TEST(LstmSpacing, TellsDashFromUnderscoreByHeight) {
  DecodedPage page(kLangGerman);
  // Letters reach from y 32 to 64. The bar at 45 is in the middle and becomes a dash, the one at
  // 64 lies on the baseline and becomes an underscore, against both codes as read.
  page.Draw({{Letter(u'a', 0),
              {u'_', {Line(24, 45, 44, 45)}},
              Letter(u'e', 48),
              {u'-', {Line(72, 64, 92, 64)}}}});
  EXPECT_EQ(page.Process(true).front(), u"a-e_");
}

}  // namespace
}  // namespace HWR::eurpost
