#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace orla::test
