/*
 * Runs handwriting recognition from end to end: sample text is turned into ink, read over a sample
 * database, and the answer compared with the text, an expected code or another reading. A table
 * lookup by language id supplies the text and the database that can read it, and the tests walk
 * the table of language codes to pair codes with databases. They cover codes over a fitting
 * database, over one of another script, and over another CJK one. A language has to be selected
 * before ink is read, and selecting again on the same recognizer replaces the code for the
 * readings that follow.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "api/language_table.h"
#include "end_to_end/reader.h"
#include "ink/utf8.h"
#include "support/last_error.h"

namespace orla::test {
namespace {

using namespace HWR;

// The text serves twice, as what is written and as the answer expected. All three members point at
// string literals, so a Sample can be copied and returned freely.
struct Sample {
  const char* language;
  const char* database;
  std::u16string_view text;
};

// The sample of the language's script.
Sample SampleFor(int id) {
  // Asked before the general Chinese test, so that a traditional code gets zh_TW even if IsChinese
  // holds for it as well.
  if (IsTraditionalChinese(id)) return {"zh_TW", "zh_TW", u"東西"};
  if (IsChinese(id)) return {"zh_CN", "zh_CN", u"北京"};
  if (IsJapanese(id)) return {"ja_JP", "ja_JP", u"東京"};
  if (IsKorean(id)) return {"ko_KR", "ko_KR", u"서울"};
  if (IsDevanagari(id)) return {"hi_IN", "hi_IN", u"कमल"};
  if (IsArabicScript(id)) return {"ar", "ar", u"درس"};
  if (id == kLangThai) return {"th_TH", "th_TH", u"เวลา"};
  if (id == kLangNumeric) return {"numeric", "numeric", u"2468"};
  // Every id not matched above ends here, so a newly added language is tried with the English word
  // unless it gets a line of its own.
  return {"en_US", "en_US_recurrent", u"bread"};
}

TEST(EndToEnd, EveryLanguageCodeSelectsAndAnswers) {
  // Pins the size of the table: adding or removing a code fails here until the number is changed
  // too.
  ASSERT_EQ(api::LanguageTable().size(), 73U);
  for (const api::LanguageTableEntry& entry : api::LanguageTable()) {
    const std::string code(entry.code);
    SCOPED_TRACE(code);
    const Sample sample = SampleFor(entry.mainId);
    Reader reader(sample.language, sample.database);
    // A CJK database states its language once more, with its language models.
    const std::string image = SampleImage(sample.database, IsCjk(entry.mainId) ? -1 : entry.mainId);
    ASSERT_EQ(reader.recognizer.SetLanguage(image.data(), static_cast<int>(image.size()), nullptr,
                                            0, code.c_str()),
              0);
    // The text may stand at any rank among the candidates; it need not be the first.
    EXPECT_THAT(reader.Read(sample.text).candidates,
                testing::Contains(tools::EncodeUtf8(sample.text)));
  }
}

std::vector<std::string> CjkCodes() {
  std::vector<std::string> codes;
  for (const api::LanguageTableEntry& entry : api::LanguageTable()) {
    if (IsCjk(entry.mainId)) codes.emplace_back(entry.code);
  }
  return codes;
}

TEST(EndToEnd, ACjkCodeIsRefusedOverADatabaseOfAnotherScript) {
  // Also keeps the loops below from passing without having tried a single code.
  ASSERT_EQ(CjkCodes().size(), 9U);
  for (const char* database : {"ar", "en_US", "en_US_recurrent", "hi_IN", "numeric", "th_TH"}) {
    for (const std::string& code : CjkCodes()) {
      SCOPED_TRACE(code + " over " + database);
      // A new recognizer for each pair, so that no earlier selection can hide the 14 expected at
      // the end.
      OrlaRecognitionText recognizer;
      recognizer.Initialize();
      // The returned code and the recorded one differ: 29 comes back, while the record holds 30
      // and the function's name.
      EXPECT_EQ(recognizer.SetLanguage(SamplePath(database).c_str(), nullptr, code.c_str()), 29);
      EXPECT_EQ(Recorded(), Error(30, "TextDBImpl::Construct"));
      EXPECT_EQ(recognizer.Recognize(), 14);  // no language is selected
    }
  }
}

// The database decides what is read: in the line modes every CJK code reads a sample CJK database
// as its own code does.
TEST(EndToEnd, ACjkCodeReadsTheDatabaseOfAnotherAsItsOwnCodeDoes) {
  for (const int id : {kLangChineseSimplified, kLangChineseTaiwan, kLangJapanese, kLangKorean}) {
    const Sample sample = SampleFor(id);
    Reader reader(sample.language, sample.database);
    // Written once and read again under each code, since answers can be compared only for the same
    // strokes.
    std::vector<tools::SynthesizedInk> inks(3);
    std::ranges::generate(inks, [&] { return reader.Write(sample.text); });
    const auto readAll = [&] {
      std::vector<std::pair<std::vector<std::string>, std::vector<StrokeRange>>> answers;
      for (const auto& ink : inks) {
        const Reading reading = reader.Read(ink);
        // An ASSERT cannot stand here: it returns without a value, and this lambda returns the
        // answers.
        EXPECT_EQ(reading.code, 0);
        answers.emplace_back(reading.candidates, reading.ranges);
      }
      return answers;
    };
    // Must be taken before the loop below, which replaces the language the reader was made with.
    const auto own = readAll();
    // One right first candidate among the three inks is enough. Without it, equal but useless
    // answers would pass the comparison.
    EXPECT_TRUE(std::ranges::any_of(own, [&](const auto& answer) {
      return !answer.first.empty() && answer.first.front() == tools::EncodeUtf8(sample.text);
    }));
    for (const std::string& code : CjkCodes()) {
      SCOPED_TRACE(code + " over " + sample.database);
      ASSERT_EQ(
          reader.recognizer.SetLanguage(SamplePath(sample.database).c_str(), nullptr, code.c_str()),
          0);
      EXPECT_EQ(readAll(), own);
    }
  }
}

// Answers with no candidate are answers of nothing: no count, no records, and 1.
TEST(EndToEnd, WritingThatReadsAsNoCharacterOfTheRangeAnswersNothing) {
  for (const char* language : {"ar", "hi_IN", "th_TH"}) {
    Reader reader(language);
    for (const char* type : {"email", "url", "number", "phone"}) {
      for (const char* mode : {"sline", "mline"}) {
        SCOPED_TRACE(std::string(language) + ", " + type + ", " + mode);
        reader.recognizer.SetRecogType(type);
        reader.recognizer.SetRecogMode(mode);
        const Reading reading = reader.Read(u"10");
        EXPECT_EQ(reading.code, 1);
        EXPECT_THAT(reading.candidates, testing::IsEmpty());
        EXPECT_THAT(reading.ranges, testing::IsEmpty());
      }
    }
  }

  // 東 begins the sample text of this very database, yet under the Korean code it yields nothing.
  Reader korean("ko_KR", "zh_TW");
  korean.recognizer.SetRecogMode("char");
  const Reading reading = korean.Read(u"東");
  EXPECT_EQ(reading.code, 1);
  EXPECT_THAT(reading.candidates, testing::IsEmpty());
  EXPECT_THAT(reading.ranges, testing::IsEmpty());
}

// The mode is checked against the code when it is set, and against the database by each request.
TEST(EndToEnd, OverlaidWritingWithAChineseCodeOverAJapaneseOrKoreanDatabaseAnswers30) {
  for (const auto& [code, database] : {std::pair{"zh_CN", "ja_JP"}, std::pair{"zh_TW", "ko_KR"}}) {
    Reader reader(database);
    // Goes before the mode is set: the reader starts with the database's own language, and
    // "overlaid" is accepted for a Chinese code only.
    ASSERT_EQ(reader.recognizer.SetLanguage(SamplePath(database).c_str(), nullptr, code), 0);
    EXPECT_TRUE(reader.recognizer.SetRecogMode("overlaid")) << code;
    const Reading reading = reader.Read(u"大");
    EXPECT_EQ(reading.code, 30) << code;
    EXPECT_THAT(reading.candidates, testing::IsEmpty());
  }
}

}  // namespace
}  // namespace orla::test
