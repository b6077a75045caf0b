/*
 * Checks the character, word and user-word searches of a text line by exact strings and scores
 * small enough to add up by hand. ModelledLine builds a language model or dictionary in memory,
 * hooks it into the line's parameters, runs one search and returns the ranking as pairs of text
 * and score. A test sets the models first, then adds paths of candidates, then searches. Misuse is
 * checked through the return value and the recorded error.
 */
#include <gtest/gtest.h>

#include "candidate_line.h"
#include "cjk/lm/dictionary/dict_lib.h"
#include "cjk/lm/dictionary/user_dictionary.h"
#include "cjk/lm/search/char_lm.h"
#include "cjk/lm/search/word_lm.h"
#include "support/last_error.h"
#include "writers/cjk_dictionary.h"
#include "writers/cjk_tables.h"

namespace HWR::lm {
namespace {

using orla::test::Error;
using orla::test::Recorded;
using Ranking = std::vector<std::pair<std::u16string, int>>;

// Language costs count in full.
struct ModelledLine : CandidateLine {
  // The word model is constructed here, so a test that calls Construct again sees the refusal.
  explicit ModelledLine(int16_t language) : CandidateLine(language) {
    params.SetLMScoreThres(1);
    wordLm.Construct();
  }

  // The table is opened over bigramImage, and LMBuf then points into this object's own optional. A
  // ModelledLine must therefore stay where it was built: a copy's LMBuf would still point at the
  // first one.
  void SetBigrams(const orla::tools::CharBigramCosts& costs, uint16_t defaultCost) {
    bigramImage = orla::tools::WriteCharBigramTable(costs, defaultCost);
    bigrams = CharBigramTable::Open(bigramImage);
    param.Memory->LMBuf = &bigrams.value();
  }
  void SetDictionary(const orla::tools::CjkDictionary& dictionary) {
    wordImage = orla::tools::WriteDictionaryBlob(dictionary);
    ASSERT_EQ(LoadDict(wordImage, param.Memory->DictStruct), kOk);
  }
  // Compiles the word for the line's language and loads what follows the first four bytes. It
  // shares wordImage with SetDictionary, so a line takes either a dictionary or a user word, not
  // both.
  void SetUserWord(std::u16string_view word) {
    wordImage = CompileUserDictionary(word, param.LangID).value();
    ASSERT_EQ(LoadDictRes(Bytes(wordImage).subspan(4), param.Memory->DictResStruct), kOk);
  }

  // Falls back to the search without a dictionary when the bigram search leaves the list empty, as
  // it does on a line without bigrams. Zero for prevChar means that nothing precedes the line.
  Ranking ByCharacters(char16_t prevChar = 0) {
    stPostprocCandHcr list;
    CharLM::ProcessForCharBigramLM(post, list, prevChar, params, param);
    if (list.empty()) CharLM::NDictSearch(post, list);
    CharLM::CombineCandidates(post, {}, list, 10, result);
    return Result();
  }
  Ranking ByWords() {
    EXPECT_EQ(wordLm.ProcessForWord2LM(post, result, params, param), 1);
    return Result();
  }
  Ranking ByUserWords() {
    EXPECT_EQ(wordLm.ProcessChnResLM(post, result, 0, params, param), 1);
    return Result();
  }
  Ranking Result() const {
    Ranking ranking;
    for (int i = 0; i < result.count; ++i) {
      ranking.emplace_back(result.strings[i].text, result.scores[i]);
    }
    return ranking;
  }

  Image bigramImage;
  Image wordImage;
  std::optional<CharBigramTable> bigrams;
  WordLM wordLm;
  stLineCandBufHcr result;
};

// Costs are averaged over the characters, and the space neither counts nor breaks the context. 甲 丙
// costs 100 at the line's start, then 200 and its distance of 100: 400 / 2 = 200. 甲 乙 costs (100 +
// 1000) / 2 = 550, and its dearer twin on the third path is not listed again. After 丁 the start
// costs the default: (1000 + 200 + 100) / 2 = 650.
TEST(CharSearch, LetsContextOutweighDistanceAcrossASpace) {
  ModelledLine line(kLangChineseTaiwan);
  line.SetBigrams({{0xFEFF, {{u'甲', 100}}}, {u'甲', {{u'丙', 200}}}}, 1000);
  line.AddPath({Candidates(u"甲"), Candidates(u" "), Candidates(u"乙丙", {0, 100})});
  line.AddPath({});
  line.AddPath({Candidates(u"甲"), Candidates(u" "), Candidates(u"乙", {60000})});
  EXPECT_EQ(line.ByCharacters(), (Ranking{{u"甲 丙", 200}, {u"甲 乙", 550}}));
  EXPECT_EQ(line.ByCharacters(u'丁').front().second, 650);
}

// 甲 pays 100 where the table charges 1600, while 乙 on the second path pays the full 1600. 丙 would
// come to 31600 but is listed at 20000, and still names path 1 as its source.
TEST(CharSearch, DiscountsOnlyTheBestPathsLoneCharacter) {
  ModelledLine line(kLangChineseTaiwan);
  line.SetBigrams({}, 1600);
  line.AddPath({Candidates(u"甲")});
  line.AddPath({Candidates(u"乙丙", {0, 30000})});
  const Ranking expected = {{u"甲", 100}, {u"乙", 1600}, {u"丙", 20000}};
  EXPECT_EQ(line.ByCharacters(), expected);
  EXPECT_EQ(line.result.pathIndex[2], 1);
}

// Between two digits only the minus is offered, and its distance of 600 does not show: 900 / 3 =
// 300. Before 个 both readings stay, the minus with 60 taken off its 1500. Without a user
// dictionary the user-word search must agree with the character search.
TEST(ChineseSearches, ReadAMinusAmongDigitsAndRewardNumbers) {
  for (const char16_t* last : {u"3", u"个"}) {
    ModelledLine line(kLangChineseSimplified);
    line.SetBigrams({}, 0);
    line.AddPath({Candidates(u"2", {900}), Candidates(u"一-", {0, 600}), Candidates(last)});
    const Ranking byCharacters = line.ByCharacters();
    const Ranking byWords = line.ByUserWords();
    if (*last == u'3') {
      EXPECT_EQ(byCharacters, (Ranking{{u"2-3", 300}}));
    } else {
      EXPECT_EQ(byCharacters, (Ranking{{u"2一个", 300}, {u"2-个", (1500 - 60) / 3}}));
    }
    EXPECT_EQ(byWords, byCharacters);
  }
}

// 丁 lies beyond candNum, so it counts as dropped and comes last at 20000. Whole paths score their
// mean, as 子寅 does with (200 + 300) / 2 = 250. 乙 and 丙 follow at 251 and 261, not at their own
// distances of 900 and 950.
TEST(CharSearch, WithoutBigramsOffersVariantsAndThenDroppedCandidates) {
  ModelledLine line(kLangChineseSimplified);
  EXPECT_EQ(line.ByCharacters(), Ranking{});
  EXPECT_TRUE(line.result.IsMarkedEmpty());

  line.AddPath({Candidates(u"甲乙丙丁", {100, 900, 950})}).chars[0].candNum = 3;
  line.AddPath({Candidates(u"子丑", {200, 400}), Candidates(u"寅", {300})});
  const Ranking expected = {{u"甲", 100}, {u"子寅", 250}, {u"乙", 251},
                            {u"丙", 261}, {u"丑寅", 350}, {u"丁", 20000}};
  EXPECT_EQ(line.ByCharacters(), expected);
}

// The text is changed in place, and a Hangul syllable ends a word. Mixed words such as aBc and
// AbCD stay as they are, and so does COde when the range has lower case only.
TEST(LetterCase, FollowsTheRestOfTheWord) {
  CandidateLine line(kLangKorean);
  line.param.CodeRange = kRangeLetters;
  std::u16string text = u"CNOS Cnos COde aBc ABcD AbCD cOs가x";
  CharLM::GramCorrelation(text, line.param);
  EXPECT_EQ(text, u"CNOS Cnos Code aBc ABCD AbCD cos가x");

  line.param.CodeRange = kRangeLowerCase;
  CharLM::GramCorrelation(text = u"COde", line.param);
  EXPECT_EQ(text, u"COde");
}

// ねこ が adds the distances 5 and 10, the word's 300 and the pair's 50: 365. ねこ か has no pair, so
// the back-off of 20 and the word's own 400 step in: 5 + 300 + 20 + 400 = 725. With the unknown ぬこ
// the language cost stops at 3000, and distances still come on top: 3010.
TEST(WordSearch, ScoresByBigramsBackOffAndTheCeiling) {
  ModelledLine line(kLangJapanese);
  orla::tools::CjkDictionary dictionary;
  dictionary.words = {{u"ねこ", {300, 20}}, {u"が", {100, 0}}, {u"か", {400, 0}}};
  dictionary.bigrams = {{{u"ねこ", u"が"}, 50}, {{u"が", u"が"}, 1000}};
  line.SetDictionary(dictionary);
  line.AddPath({Candidates(u"ぬね", {0, 5}), Candidates(u"こ"), Candidates(u" "),
                Candidates(u"かが", {0, 10})});
  const Ranking expected = {
      {u"ねこ が", 365}, {u"ねこ か", 725}, {u"ぬこ か", 3000}, {u"ぬこ が", 3010}};
  EXPECT_EQ(line.ByWords(), expected);
  EXPECT_TRUE(line.result.strings[0].userWord.none());
}

// 나다 would exceed 65530 and is held at 65500, and 가다 keeps the cheaper of its two paths. Once the
// first path is a single character, its candidates alone are the answer, although the other paths
// are still there.
TEST(WordSearch, WithoutADictionaryRanksByDistancesAndCuts) {
  ModelledLine line(kLangKorean);
  line.params.SetSegmentConst(1);
  line.AddPath({});
  line.AddPath({Candidates(u"가나", {30, 65530}), Candidates(u"다", {30})}).cutScoreSum = 100;
  line.AddPath({Candidates(u"가"), Candidates(u"다")});
  line.AddPath({Candidates(u"라", {30})}).chars[0].groupNum = 4;
  EXPECT_EQ(line.ByWords(), (Ranking{{u"가다", 0}, {u"라", 130}, {u"나다", 65500}}));
  EXPECT_EQ(line.result.pathIndex[1], 3);

  line.paths[0].chars = {Candidates(u"마바", {7, 8})};
  EXPECT_EQ(line.ByWords(), (Ranking{{u"마", 7}, {u"바", 8}}));
}

// The text stops at 255 characters, yet the score still counts 256 slots at distance 1.
TEST(WordSearch, KeepsTenStringsOfAFullLine) {
  ModelledLine line(kLangJapanese);
  line.AddPath(std::vector(256, Candidates(u"あい", {1, 2})));
  const Ranking ranking = line.ByWords();
  ASSERT_EQ(ranking.size(), 10u);
  EXPECT_EQ(ranking.front(), Ranking::value_type(std::u16string(255, u'あ'), 256));
}

// The search needs bigrams even when a user word is loaded, and reports error 14 without them.
// With them 丙丁 brings its string down to 1640 / 4 = 410, where the plain sum would be 4040 / 4 =
// 1010. The two bits set in userWord mark the two middle characters.
TEST(UserWords, WinAndAreMarked) {
  ModelledLine line(kLangChineseSimplified);
  line.SetUserWord(u"丙丁");
  line.AddPath(
      {Candidates(u"甲"), Candidates(u"乙丙", {0, 40}), Candidates(u"丁"), Candidates(u"戊")});
  EXPECT_EQ(line.wordLm.ProcessChnResLM(line.post, line.result, 0, line.params, line.param), 0);
  EXPECT_EQ(Recorded(), Error(14, "WordLM::ProcessChnResLM"));

  line.SetBigrams({}, 1000);
  EXPECT_EQ(line.ByUserWords(), (Ranking{{u"甲丙丁戊", 1640 / 4}, {u"甲乙丁戊", 1000}}));
  EXPECT_EQ(line.result.strings[0].userWord, 0b0110);
  EXPECT_TRUE(line.result.strings[1].userWord.none());
}

// Bigrams cost nothing here, so 35 is 100 / 2 = 50. 三5 has no distance at all, and its 500 is a
// charge of 1000 spread over two characters.
TEST(UserWords, ChargeANumeralThatADigitFollows) {
  ModelledLine line(kLangChineseTaiwan);
  line.SetBigrams({}, 0);
  line.AddPath({Candidates(u"三3", {0, 100}), Candidates(u"5")});
  EXPECT_EQ(line.ByUserWords(), (Ranking{{u"35", 50}, {u"三5", 500}}));
}

TEST(WordLM, MustBeConstructedOnce) {
  ModelledLine line(kLangJapanese);
  EXPECT_EQ(line.wordLm.Construct(), 0);
  EXPECT_EQ(Recorded(), Error(11, "WordLM::Construct"));
  WordLM raw;
  EXPECT_EQ(raw.ProcessForWord2LM(line.post, line.result, line.params, line.param), -1);
  EXPECT_EQ(Recorded(), Error(8, "WordLM"));
}

}  // namespace
}  // namespace HWR::lm
