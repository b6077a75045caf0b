/*
 * Checks how a database is bound to a recognizer, how its language is read from the raw bytes and
 * how user words are compiled against it. DatabaseOf() writes a small image that knows the letters
 * a and b under a chosen language. LoadDB() fills a model pointer that DestroyDB() gives back.
 */
#include <gtest/gtest.h>

#include "eur/decoder/db/user_vocabulary.h"
#include "eur/decoder/scripted_models.h"
#include "eur/recog/recog_eur.h"
#include "support/last_error.h"

namespace HWR {
namespace {

using namespace orla::test;

Image DatabaseOf(int16_t language) {
  auto database = ScriptedHmms(u"ab", {.words = {{u"ab"}}});
  database.langId = language;
  return WriteEurDatabase(database);
}

TEST(EurBinding, ASecondaryDatabaseMustBeEnglishAndARefusedOneLoadsAgain) {
  const Image french = DatabaseOf(kLangFrench);
  std::shared_ptr<const EurModelDB> model;
  EXPECT_EQ(RECOG_EUR::LoadDB(french, kLangFrench, false, model), kErrLanguage);
  // The flag true asks for the primary database, whose language must equal the one given.
  EXPECT_EQ(RECOG_EUR::LoadDB(french, kLangGerman, true, model), kErrLanguage);
  EXPECT_EQ(RECOG_EUR::LoadDB(Bytes(french).first(100), kLangFrench, true, model), kErrBinding);
  EXPECT_EQ(Recorded(), Error(kErrBinding, "TextDBImpl::Construct"));
  // None of the refused loads has left a model behind, so there is nothing to destroy.
  EXPECT_EQ(RECOG_EUR::DestroyDB(model), kErrBinding);

  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(RECOG_EUR::LoadDB(french, kLangFrench, true, model), kOk);
    EXPECT_EQ(RECOG_EUR::DestroyDB(model), kOk);
  }
  const Image british = DatabaseOf(kLangEnglishUk);
  // A secondary database passes by being English, whatever language is asked for.
  EXPECT_EQ(RECOG_EUR::LoadDB(british, kLangKorean, false, model), kOk);
}

TEST(EurBinding, ReadsTheLanguageOnlyFromInsideTheDatabase) {
  const struct {
    uint32_t languageAt;
    uint32_t componentsAt;
    uint32_t filler;
    int code;
    int language;
  } cases[] = {
      {40, 48, 11, kOk, 11},
      {12, 12, 11, kOk, 11},
      {44, 48, 11, kErrBinding, kLangNone},
      {63, 0, 11, kErrBinding, kLangNone},
      {40, 48, 0xFFFE, kErrLanguage, -2},
  };
  for (const auto& c : cases) {
    // The image is 64 bytes long. All words but the two offsets hold the filler, so a valid offset
    // reads it as the language; 0xFFFE comes back as the signed 16-bit value -2 and stays in
    // LangID despite the error.
    std::vector<uint32_t> words(16, c.filler);
    words[0] = c.languageAt;
    words[1] = c.componentsAt;
    stGlobalParamHcr param;
    param.DBData = std::as_bytes(std::span(words));
    EXPECT_EQ(RECOG_EUR::InitGlobalConstraints(param), c.code);
    EXPECT_EQ(param.LangID, c.language);
  }
}

TEST(EurBinding, CompilesUserWordsThatTheModelsCanSpell) {
  const OpenedDatabase database(DatabaseOf(kLangFrench));
  Image vocabulary;
  // The models cannot spell x, y or z. The next list has known letters but lacks the closing
  // 0xFFFF, and both give 9. Finally abba passes although the database's own word is just ab.
  EXPECT_EQ(RECOG_EUR::LoadUserDB(*database, u"xyz\xFFFF", vocabulary), 9);
  EXPECT_EQ(RECOG_EUR::LoadUserDB(*database, u"abba", vocabulary), 9);
  ASSERT_EQ(RECOG_EUR::LoadUserDB(*database, u"abba\xFFFF", vocabulary), kOk);
  EXPECT_TRUE(decoder::OpenUserVoc(vocabulary, *database));
}

}  // namespace
}  // namespace HWR
