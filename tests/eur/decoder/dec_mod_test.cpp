/*
 * Drives DecMod through construction, limits on characters, language model scale, stopping and
 * greedy decoding. Decoding wraps one decoder with its stop signal and ink, so a test can feed
 * scripted lines and read the best path back as text. Settings persist in the decoder between
 * utterances, which is why the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "eur/decoder/decoding.h"

namespace HWR {
namespace {

using namespace orla::test;

constexpr std::u16string_view kCodes = u"ab1#";

orla::tools::EurLexicon Lexicon() { return {.words = {{u"ab", -2}}, .loops = {{u"1"}}}; }

TEST(DecMod, StaysUnconstructedOnUnusableSettings) {
  const OpenedDatabase sound(ScriptedHmms(kCodes, Lexicon(), "SPACE_CODE=95"));
  DecMod decoder;
  // The same decoder is tried again after each refusal, so a failed Construct must leave it as
  // unconstructed as before.
  for (const char* config : {"N_TOKENS=0", "N_TOKENS=257", "AM_SCALE=0", "MAIN_BEAMWIDTH=-1"}) {
    const OpenedDatabase database(ScriptedHmms(kCodes, Lexicon(), config));
    EXPECT_EQ(decoder.Construct(*database, kTypeText, nullptr), DecMod::kUnusableSettings);
    EXPECT_EQ(decoder.GetHwrDecSpaceCode(), DecMod::kNotConstructed);
  }
  ASSERT_EQ(decoder.Construct(*sound, kTypeText, nullptr), 0);
  EXPECT_EQ(decoder.Construct(*sound, kTypeText, nullptr), DecMod::kConstructedAlready);
  EXPECT_EQ(decoder.GetHwrDecSpaceCode(), 95);
  // The refused setting must not harm the decoder: the word queries that follow still need it
  // constructed.
  EXPECT_EQ(decoder.SetHwrDecConfig("AM_SCALE=0"), DecMod::kUnusableSettings);

  int failPosition = -1;
  EXPECT_EQ(decoder.IsNatrualWord(u"ab", failPosition), 1);
  // The first a begins "ab", but no word goes on with a second a, so the failure is at position 1.
  EXPECT_EQ(decoder.IsNatrualWord(u"aa", failPosition), 0);
  EXPECT_EQ(failPosition, 1);

  decoder.ReleaseHWRDecMod();
  decoder.ReleaseHWRDecMod();
  EXPECT_EQ(decoder.IsNatrualWord(u"ab", failPosition), DecMod::kNotConstructed);
}

TEST(DecMod, TextTypeAndRangeLimitTheCharacters) {
  const OpenedDatabase database(ScriptedNetwork(kCodes, Lexicon()));
  Decoding decoding(*database, kCodes, kTypeNumber);
  // The ink spells "ab", but 1 is the one digit among the codes, so it wins however poorly it
  // scores.
  EXPECT_EQ(decoding.Read({u"ab"}), u"1");
  decoding.decoder.SetHwrDecTextType(kTypeText);
  EXPECT_EQ(decoding.Read({u"ab"}), u"ab");
  decoding.decoder.SetHwrDecRange(kRangeDigits);
  EXPECT_EQ(decoding.Read({u"ab"}), u"1");
  decoding.decoder.SetHwrDecRange(0);
  EXPECT_EQ(decoding.Read({u"ab"}), u"");
}

TEST(DecMod, NumbersLoseTheLanguageModelOnlyWithAnotherChange) {
  const OpenedDatabase database(ScriptedHmms(kCodes, Lexicon(), "LM_SCALE=3"));
  Decoding decoding(*database, kCodes);
  DecMod& decoder = decoding.decoder;
  // The range equals the one that Decoding's constructor set, so the scale of 3 survives the
  // number type. The next call narrows the range as well, and going back to text does not restore
  // the scale.
  decoder.UpdateHwrDecConfig(database->getLangID(), kTypePhone, EurModelDB::getRange());
  EXPECT_EQ(decoder.GetHwrDecLMScale(), 3);
  decoder.UpdateHwrDecConfig(database->getLangID(), kTypePhone, kRangeDigits);
  decoder.UpdateHwrDecConfig(database->getLangID(), kTypeText, kRangeLetters);
  EXPECT_EQ(decoder.GetHwrDecLMScale(), 0);

  for (const float scale : {1.5F, 4.0F}) {
    decoder.SetHwrDecLMScale(scale);
    decoding.Read({u"ab"});
    EXPECT_FLOAT_EQ(decoding.result.sentences[0].score[kLanguageScore], -2 * scale);
  }
}

TEST(DecMod, StopsBeforeTheNextFrame) {
  const OpenedDatabase database(ScriptedHmms(kCodes, Lexicon()));
  Decoding decoding(*database, kCodes);
  EXPECT_EQ(decoding.Feed(decoding.Frames(u"ab"), DecMod::kFirstBlock), 0);
  decoding.stop.Raise();
  EXPECT_EQ(decoding.Feed(decoding.Frames(u"ab"), DecMod::kLastBlock), 2017);
  EXPECT_EQ(decoding.Fetch(), u"");
}

TEST(DecMod, DecodesGreedily) {
  const OpenedDatabase database(ScriptedNetwork(kCodes, Lexicon(), "SPACE_CODE=35"));
  Decoding decoding(*database, kCodes);
  // Repeated frames merge, the "_" frame keeps two letters a apart, and "#" is code 35, the
  // configured space: "aa_a" would merge to "aa" and "bb" to "b".
  std::vector<float> frames = decoding.Frames(u"aa_a#bb");
  EXPECT_EQ(decoding.decoder.MAXDecode(*decoding.decoder.createLSTMFeaData(frames, false)),
            u"aa b");
}

}  // namespace
}  // namespace HWR
