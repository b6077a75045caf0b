/*
 * Runs the decoder from end to end on scripted frames and checks its texts, scores, timings and
 * limits. A test opens a database, makes a Decoding with the same codes and calls Read with lines,
 * or Feed and then Fetch where it brings its own scores or segmentation points. In the scripted
 * frames a matching model costs next to nothing, so the lexicon and the configuration decide the
 * expected scores. The last tests compare the search with a brute-force one on random scores and
 * run it on altered databases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "eur/decoder/db/user_vocabulary.h"
#include "eur/decoder/decoding.h"

namespace HWR {
namespace {

using namespace orla::test;
using orla::tools::EurLexicon;

constexpr std::u16string_view kCodes = u"abcdABCD12.@";
constexpr int kWholeUtterance = DecMod::kFirstBlock | DecMod::kLastBlock;

// The numbers are log probabilities: "abc" costs -2, but "ab" and "c" together -4. Capitals and
// digit strings are not listed as words.
EurLexicon Lexicon() {
  return {.words = {{u"ab", -1}, {u"abc", -2}, {u"c", -3}, {u"dada", -1}},
          .loops = {{u"12", orla::tools::kLmIdDigits}}};
}

Image Vocabulary(DecMod& decoder, std::u16string_view words) {
  // The size has to be known before the buffer is filled, and the buffer filled before it is
  // initialised. A negative result becomes 0, since it would turn into a huge size.
  Image buffer(std::max(decoder.GenerateUserVoc(words), 0));
  EXPECT_EQ(decoder.SaveUserVoc(buffer), 0);
  EXPECT_EQ(InitUserVoc(buffer), 0);
  return buffer;
}

TEST(Search, ReadsWordsCapitalsAndSpeltStringsWithEitherModel) {
  const struct {
    Texts lines;
    std::u16string_view text;
  } cases[] = {
      {{u"aabb"}, u"ab"},          {{u"abccdada"}, u"abc dada"}, {{u"AbDADA"}, u"Ab DADA"},
      {{u"ab1211c"}, u"ab 121 c"}, {{u"ab", u"c"}, u"ab c"},  // no word spans two lines
      {{u"12", u"12"}, u"12 12"},
  };
  const std::string config = "REX_PENALTY=-1;MAIN_BEAMWIDTH=40";
  for (const auto& kind :
       {ScriptedHmms(kCodes, Lexicon(), config), ScriptedNetwork(kCodes, Lexicon(), config)}) {
    const OpenedDatabase database(kind);
    Decoding decoding(*database, kCodes);
    // One Decoding serves all cases, so each Read must start afresh. In "ab1211c" the two last
    // frames of "1" make one character, hence 121.
    for (const auto& c : cases) {
      EXPECT_EQ(decoding.Read(c.lines), c.text);
      ASSERT_GT(decoding.sentenceCount, 0);
      EXPECT_EQ(decoding.NBest().front(), c.text);
    }
  }
}

TEST(Search, CutsAnUnfinishedWordShortAtTheEndOfALine) {
  const OpenedDatabase database(ScriptedHmms(kCodes, Lexicon()));
  Decoding decoding(*database, kCodes);
  EXPECT_EQ(decoding.Read({u"d", u"ab"}), u"d ab");
  // The frames "dad" begin "dada", but the line ends before its last letter and no shorter word
  // fits, so the letters come out singly.
  EXPECT_EQ(decoding.Read({u"abdad"}), u"ab d a d");
  EXPECT_EQ(decoding.NBest().at(0), u"ab d a d");
  EXPECT_EQ(decoding.result.sentences[0].words[1].pronType, 2);

  // An empty last call ends the stream after a line that was not announced as the last.
  EXPECT_EQ(decoding.Read({u"ab", u""}), u"ab");
  EXPECT_EQ(decoding.NBest(), Texts{u"ab"});
  EXPECT_EQ(decoding.Read({u""}), u"");
  // The count doubles as an error code, so it must be found positive before it is used as a number
  // of sentences.
  EXPECT_EQ(decoding.sentenceCount, DecMod::kNoUsableLattice);
}

TEST(Search, ScoresAndRanksAlternatives) {
  const OpenedDatabase database(ScriptedHmms(kCodes, Lexicon(), "LM_SCALE=2;INS_PENALTY=-0.5"));
  Decoding decoding(*database, kCodes);
  decoding.Read({u"aabc"});
  ASSERT_EQ(decoding.NBest(), (Texts{u"abc", u"ab c"}));

  const HwrWordHyp& best = decoding.result.sentences[0].words[0];
  EXPECT_FLOAT_EQ(best.score[kAcousticScore], 0);
  // One word costs its scaled probability and one insertion penalty, -4.5; the two words of "ab c"
  // cost -9. Divided by the scale of 2 they lie 2.25 apart, so the posterior of "abc" is 1 / (1 +
  // 0.105), about 0.905, and its logarithm about -0.1.
  EXPECT_FLOAT_EQ(best.score[kLanguageScore], 2 * -2 - 0.5);
  // On the LM's scale the paths weigh -2.25 and -4.5.
  EXPECT_NEAR(best.score[kPosteriorScore], -std::log1p(std::exp(-2.25)), 0.01);
  EXPECT_FLOAT_EQ(decoding.result.sentences[1].score[kLanguageScore], 2 * -4 - 1);
  // The "a" fills frames 0 and 1 and the "b" frame 2, so the "c" starts at point 3.
  EXPECT_EQ(decoding.result.chars[best.charIdx[0]].runPts[0], 2);
  EXPECT_EQ(decoding.result.chars[best.charIdx[2]].runStart[0], &decoding.points[3]);
}

TEST(Search, ChargesEachSpeltCharacterOnce) {
  const OpenedDatabase database(
      ScriptedNetwork(u"12", {.loops = {{u"12", orla::tools::kLmIdDigits}}}, "REX_PENALTY=-2"));
  Decoding decoding(*database, u"12");
  // With logits of -8 for the two wrong outputs, the log-softmax takes about 0.0007 from each
  // frame. The tolerance covers that, and the rest of the score is the penalty for four
  // characters.
  decoding.Feed(NetworkFrames(u"12", u"1212", -8), kWholeUtterance);
  ASSERT_EQ(decoding.Fetch(), u"1212");
  const HwrWordHyp& word = decoding.result.sentences.back().words[0];
  EXPECT_NEAR(word.score[kAcousticScore], 4 * -2, 0.01);
  EXPECT_EQ(word.pronType, 1);
}

TEST(Search, NeedsABlankBetweenEqualCharactersAndCountsItInInkFrames) {
  const OpenedDatabase database(ScriptedNetwork(kCodes, Lexicon(), "", 2));
  Decoding decoding(*database, kCodes);
  // Two input frames make one network frame, so this is "c" twice in a row and reads as one
  // character. In the next script a blank frame parts them.
  EXPECT_EQ(decoding.Read({u"cccc"}), u"c");
  EXPECT_EQ(decoding.Read({u"cc__cc"}), u"c c");
  ASSERT_EQ(decoding.Read({u"____cccc__"}), u"c");
  const HwrCharHyp& character = decoding.result.chars.at(0);
  // The core covers the frames of "c" itself, 4 up to 8, while the run also takes in the blanks on
  // both sides.
  EXPECT_EQ(std::tuple(character.coreStart, character.coreEnd, character.runPts[0]),
            std::tuple(4, 8, 11));
}

TEST(Search, LetsOnlyTinyMarksLeaveEarly) {
  // A mismatch costs 1000 a frame, so this beam keeps paths alive through a few wrong frames. The
  // single frame of "b" can then be read as part of an "a", instead of ending the search.
  const OpenedDatabase database(ScriptedHmms(
      kCodes, {.words = {{u"a", -1}, {u"b", -1}, {u".", -1}}}, "MAIN_BEAMWIDTH=5000", 3));
  Decoding decoding(*database, kCodes);
  EXPECT_EQ(decoding.Read({u"aaa.aaa"}), u"a . a");
  EXPECT_EQ(decoding.Read({u"aaabaaa"}).find(u'b'), std::u16string::npos);
}

TEST(Search, BeginsNoWordWithAModelThatMayNotFollowTheLast) {
  constexpr std::u16string_view kLetters = u"abcdefghijklmnopqrs";  // "p" and "s" are 15 and 18
  // The other letters are in no word and serve to give "p" and "s" their model numbers.
  auto scripted = ScriptedHmms(kLetters, {.words = {{u"p", -1}, {u"s", -1}, {u"pss", -1}}});
  const auto read = [&](int16_t langId, std::u16string script) {
    // The language is part of the database, so each reading opens a new one.
    scripted.langId = langId;
    const OpenedDatabase database(scripted);
    return Decoding(*database, kLetters).Read({std::move(script)});
  };
  EXPECT_EQ(read(kLangEnglishUs, u"ps"), u"p s");
  EXPECT_EQ(read(kLangArabic, u"sp"), u"s p");
  EXPECT_EQ(read(kLangArabic, u"pss"), u"pss");  // within a word it may
  // The test rules out this one reading and leaves open what is read instead.
  EXPECT_EQ(read(kLangArabic, u"psp").find(u"p s p"), std::u16string::npos);
  EXPECT_EQ(read(kLangEnglishUs, u"psp"), u"p s p");
}

TEST(Search, KeepsCharactersToTheSegmentationPoints) {
  const OpenedDatabase database(
      ScriptedHmms(kCodes, {.words = {{u"a", -1}, {u"@", -1}}}, "SEG_PRUNE=1;MAX_CHAR_SEG=2"));
  const auto read = [&](std::u16string_view script) {
    Decoding decoding(*database, kCodes);
    decoding.Feed(decoding.Frames(script), kWholeUtterance, {3, -7, 11, 15});
    std::vector<int> lengths;
    decoding.Fetch();
    for (const HwrWordHyp& word : decoding.result.sentences.back().words) {
      lengths.push_back(decoding.result.chars[word.charIdx[0]].runPts[0]);
    }
    return lengths;
  };
  // The points divide the 16 frames into segments of four, so two segments hold 8 frames.
  EXPECT_LE(std::ranges::max(read(u"aaaaaaaaaaaaaaaa")), 9);  // two segments, and a frame to spare
  // The limit of two segments does not hold for "@", which spans all four here. The run counts one
  // point more than the 16 frames.
  EXPECT_EQ(read(u"@@@@@@@@@@@@@@@@"), (std::vector{17}));
  EXPECT_EQ(read(u"aaa@@@@@@@@@@@@@"), (std::vector{3, 14}));  // a frame before a point will do
}

TEST(Search, MixesUserWordsAndPhrasesWithTheLexicon) {
  const OpenedDatabase database(ScriptedHmms(kCodes, Lexicon()));
  Decoding decoding(*database, kCodes);
  // The literal is split because a hexadecimal escape takes in every hex digit after it, and the
  // "c" and "d" of the next entry would be read as part of \xFFFF.
  const Image vocabulary = Vocabulary(decoding.decoder,
                                      u"bad\xFFFF"
                                      u"cd bd ac\xFFFF");
  EXPECT_EQ(decoding.decoder.ReleaseUserVoc(), DecMod::kNoUserVoc);
  ASSERT_EQ(decoding.decoder.LoadUserVoc(vocabulary), 0);
  EXPECT_EQ(decoding.decoder.LoadUserVoc(vocabulary), DecMod::kLoadedAlready);

  for (const auto& [script, text] : {std::pair{u"abBadc", u"ab Bad c"},
                                     {u"cdBdACab", u"cd Bd AC ab"},
                                     {u"cdbdac", u"cd bd ac"}}) {
    EXPECT_EQ(decoding.Read({script}), text);
    EXPECT_EQ(decoding.NBest().at(0), text);
  }
  EXPECT_EQ(decoding.decoder.ReleaseUserVoc(), 0);
  // Once the vocabulary is released, "bad" must no longer be found as a word.
  EXPECT_NE(decoding.Read({u"bad"}), u"bad");
}

TEST(Search, NarrowsItsBeamWhenTooManyCharactersAreActive) {
  const EurLexicon lexicon{.words = {{u"aaa", 0}, {u"baa", -1}, {u"caa", -2}}};
  const auto readings = [&](std::string config) {
    const OpenedDatabase database(ScriptedNetwork(kCodes, lexicon, std::move(config)));
    Decoding decoding(*database, kCodes);
    decoding.Read({u"a_a_a"});
    return decoding.NBest();
  };
  // With 0 no limit applies and the costly words stay in the list: "baa" has a wrong first frame
  // at -50 besides its own -1. With 1 the beam narrows until "aaa" alone is left.
  EXPECT_GE(readings("MAX_MODEL=0").size(), 3U);
  EXPECT_EQ(readings("MAX_MODEL=1"), Texts{u"aaa"});
}

TEST(Search, KeepsItsHistoryThroughALongUtterance) {
  const OpenedDatabase database(ScriptedHmms(kCodes, Lexicon(), "PBP_MARGIN=0;TP_RATE=-1"));
  Decoding decoding(*database, kCodes);
  std::u16string script;
  std::u16string text;
  for (int i = 0; i < 500; ++i) {
    // The four frames of "a" in the middle are shared by the end of "dada" and the start of "ab",
    // which need no blank between them with this kind of model.
    script += u"ddaaddaaaabb";
    text += i == 0 ? u"dada ab" : u" dada ab";
  }
  const std::u16string bestPath = decoding.Read({script});
  EXPECT_EQ(decoding.NBest().at(0), text);
  // The best path holds its last 256 characters only.
  EXPECT_TRUE(text.ends_with(bestPath));
  // Spaces are not among the stored characters. The last "b" has two frames, so it starts two
  // before the end of the 6000.
  EXPECT_EQ(bestPath.size() - std::ranges::count(bestPath, u' '), 256U);
  // They are tied to the ink that they were read from, not to its beginning.
  EXPECT_EQ(decoding.result.chars.at(255).range.start, std::ssize(script) - 2);
}

// The best score of reading the text as lexicon words.
float BestSplit(std::u16string_view text, const EurLexicon& lexicon) {
  // An empty rest costs nothing and completes a split. A rest that no word begins stays at minus
  // infinity and rules out the split that led to it.
  float best = text.empty() ? 0 : -INFINITY;
  for (const auto& word : lexicon.words) {
    if (!text.starts_with(word.text)) continue;
    best = std::max(best, word.logProbability + BestSplit(text.substr(word.text.size()), lexicon));
  }
  return best;
}

// Tries every output in every frame. The last output is the blank.
float BestOfAllLabellings(std::span<const float> scores, std::u16string_view codes,
                          const EurLexicon& lexicon, const std::u16string& text = u"",
                          size_t previous = SIZE_MAX) {
  // Blanks alone are not a reading, so they must not win over a poor one that has words.
  if (scores.empty()) return text.empty() ? -INFINITY : BestSplit(text, lexicon);
  float best = -INFINITY;
  for (size_t output = 0; output <= codes.size(); ++output) {
    // An output adds a letter unless it is the blank or repeats the frame before. After a blank
    // the same letter counts again: "a", blank, "a" spells "aa", but "a", "a" spells "a". SIZE_MAX
    // equals no output, so a letter in the first frame counts.
    const bool spells = output < codes.size() && output != previous;
    best = std::max(
        best, scores[output] + BestOfAllLabellings(scores.subspan(codes.size() + 1), codes, lexicon,
                                                   spells ? text + codes[output] : text, output));
  }
  return best;
}

TEST(Search, FindsWhatAnExhaustiveSearchFinds) {
  constexpr std::u16string_view kLetters = u"abc";
  const EurLexicon lexicon{
      .words = {{u"a", -2}, {u"ab", -1}, {u"abb", -0.5}, {u"bc", -1.5}, {u"cab", -1}, {u"cc", -1}}};
  const OpenedDatabase database(ScriptedNetwork(kLetters, lexicon));
  // The seed is fixed, so a failing trial can be repeated. Trials have 1 to 7 frames, which keeps
  // the reference search to at most 4^7 = 16384 labellings.
  std::mt19937 random(7);
  for (int trial = 0; trial < 40; ++trial) {
    std::vector<float> scores;
    for (int frame = 0; frame <= trial % 7; ++frame) {
      float weights[4];
      float sum = 0;
      for (float& weight : weights)
        sum += weight = std::exp(static_cast<float>(random() % 600) / 100);
      // The weights of a frame are divided by their sum, so the log-softmax of the network leaves
      // these values as they are and both searches work on the same scores.
      for (const float weight : weights) scores.push_back(std::log(weight / sum));
    }
    Decoding decoding(*database, kLetters);
    decoding.Feed(scores, kWholeUtterance);
    decoding.Fetch();

    const auto total = [&](const HwrSentHyp& sentence) {
      return sentence.score[kAcousticScore] + sentence.score[kLanguageScore];
    };
    const auto& sentences = decoding.result.sentences;
    const float expected = BestOfAllLabellings(scores, kLetters, lexicon);
    ASSERT_GT(decoding.sentenceCount, 0);
    // The last and the first sentence must both reach the optimum, and the loop below checks the
    // order of the ranked ones.
    EXPECT_NEAR(total(sentences.back()), expected, 0.01) << trial;
    EXPECT_NEAR(total(sentences.front()), expected, 0.01) << trial;
    for (int i = 1; i < decoding.sentenceCount; ++i) {
      EXPECT_LE(total(sentences[i]), total(sentences[i - 1]) + 0.001) << trial;
    }
  }
}

TEST(Search, SurvivesEveryDamagedByteThatTheDatabaseAccepts) {
  constexpr std::u16string_view kFew = u"abA1";
  const EurLexicon lexicon{.words = {{u"a", -1}, {u"ab", -1}}, .loops = {{u"1b"}}};
  const Image sound = orla::tools::WriteEurDatabase(ScriptedNetwork(kFew, lexicon));
  int decoded = 0;
  for (size_t at = 0; at < sound.size(); ++at) {
    for (const int flip : {0x01, 0x08, 0x7F, 0xFF}) {
      Image image = sound;
      image[at] ^= static_cast<std::byte>(flip);
      const OpenedDatabase database(std::move(image));
      // A refused database has no model to decode with. For an accepted one the text may be
      // anything, as long as decoding comes to an end.
      if (!database.model) continue;
      Decoding decoding(*database, kFew);
      decoding.Read({u"Ab_1", u"a1bab"});
      decoded += decoding.sentenceCount > 0;
    }
  }
  // Without this count the test would also pass if every altered database were refused.
  EXPECT_GT(decoded, 1000);
}

}  // namespace
}  // namespace HWR
