#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "api/language_table.h"
#include "end_to_end/reader.h"
#include "ink/utf8.h"

namespace orla::test {
namespace {

using namespace HWR;

struct Sample {
  const char* language;
  const char* database;
  std::u16string_view text;
};

// The sample of the language's script.
Sample SampleFor(int id) {
  if (IsTraditionalChinese(id)) return {"zh_TW", "zh_TW", u"東西"};
  if (IsChinese(id)) return {"zh_CN", "zh_CN", u"北京"};
  if (IsJapanese(id)) return {"ja_JP", "ja_JP", u"東京"};
  if (IsKorean(id)) return {"ko_KR", "ko_KR", u"서울"};
  if (IsDevanagari(id)) return {"hi_IN", "hi_IN", u"कमल"};
  if (IsArabicScript(id)) return {"ar", "ar", u"درس"};
  if (id == kLangThai) return {"th_TH", "th_TH", u"เวลา"};
  if (id == kLangNumeric) return {"numeric", "numeric", u"2468"};
  return {"en_US", "en_US_recurrent", u"bread"};
}

TEST(EndToEnd, EveryLanguageCodeSelectsAndAnswers) {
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
    EXPECT_THAT(reader.Read(sample.text).candidates,
                testing::Contains(tools::EncodeUtf8(sample.text)));
  }
}

// The database decides what is read, and the code only which of its characters may be: every
// character of the samples is in the range of every one of these codes.
TEST(EndToEnd, ACjkCodeReadsTheDatabaseOfAnotherAsItsOwnCodeDoes) {
  const struct {
    const char* code;
    const char* database;
    std::u16string_view text;
  } cases[] = {{"ja_JP", "zh_CN", u"北京"},
               {"ko_KR", "zh_TW", u"東西"},
               {"zh_HK", "zh_TW", u"時間"},
               {"zh_CN", "ko_KR", u"서울"},
               {"ko_KR_NoHanJa", "ja_JP", u"ありがとう"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Reader reader(c.database);
    std::vector<tools::SynthesizedInk> inks(4);
    std::ranges::generate(inks, [&] { return reader.Write(c.text); });
    const auto readAll = [&] {
      std::vector<std::pair<std::vector<std::string>, std::vector<StrokeRange>>> answers;
      for (const auto& ink : inks) {
        const Reading reading = reader.Read(ink);
        EXPECT_EQ(reading.code, 0);
        answers.emplace_back(reading.candidates, reading.ranges);
      }
      return answers;
    };
    const auto own = readAll();
    EXPECT_TRUE(std::ranges::any_of(own, [&](const auto& answer) {
      return std::ranges::find(answer.first, tools::EncodeUtf8(c.text)) != answer.first.end();
    }));
    ASSERT_EQ(reader.recognizer.SetLanguage(SamplePath(c.database).c_str(), nullptr, c.code), 0);
    EXPECT_EQ(readAll(), own);
  }
}

// The mode is checked against the code when it is set, and against the database by each request.
TEST(EndToEnd, OverlaidWritingWithAChineseCodeOverAJapaneseOrKoreanDatabaseAnswers30) {
  for (const auto& [code, database] : {std::pair{"zh_CN", "ja_JP"}, std::pair{"zh_TW", "ko_KR"}}) {
    Reader reader(database);
    ASSERT_EQ(reader.recognizer.SetLanguage(SamplePath(database).c_str(), nullptr, code), 0);
    EXPECT_TRUE(reader.recognizer.SetRecogMode("overlaid")) << code;
    const Reading reading = reader.Read(u"大");
    EXPECT_EQ(reading.code, 30) << code;
    EXPECT_THAT(reading.candidates, testing::IsEmpty());
  }
}

}  // namespace
}  // namespace orla::test
