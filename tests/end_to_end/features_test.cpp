// What an app does with the engine, each as a real recognition.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <future>

#include "end_to_end/reader.h"
#include "ink/utf8.h"
#include "support/function_listener.h"

namespace orla::test {
namespace {

using testing::Contains;
using tools::EncodeUtf8;

struct Case {
  const char* language;
  const char* database;
  std::u16string_view text;
  const char* type = "text";
};

// The samples are not perfect, and each misread character spoils a whole text.
void ExpectRead(Reader& reader, std::u16string_view text) {
  std::vector<std::string> readings(8);
  std::ranges::generate(readings, [&] { return reader.Read(text).Text(); });
  EXPECT_THAT(readings, Contains(EncodeUtf8(text)).Times(testing::Ge(5)));
}

void ExpectAllRead(std::initializer_list<Case> cases) {
  for (const auto& [language, database, text, type] : cases) {
    SCOPED_TRACE(database);
    Reader reader(language, database);
    reader.recognizer.SetRecogType(type);
    ExpectRead(reader, text);
  }
}

TEST(EndToEnd, ReadsPagesOfSeveralLines) {
  ExpectAllRead({{"zh_CN", "zh_CN", u"今天下雨\n我们在北京\n明年回来"},
                 {"ko_KR", "ko_KR", u"안녕하세요\n감사합니다"},
                 {"en_US", "en_US", u"dear friend\nthank you"},
                 {"en_US", "en_US_recurrent", u"dear friend\nthank you"}});
}

TEST(EndToEnd, SeparatesWords) {
  ExpectAllRead({{"en_US", "en_US", u"The big dog came back"},
                 {"en_US", "en_US_recurrent", u"The big dog came back"},
                 {"ko_KR", "ko_KR", u"우리 학교 친구"}});
}

TEST(EndToEnd, ReadsAddressesAndPhoneNumbers) {
  ExpectAllRead({{"en_US", "en_US", u"anna@mail.net", "email"},
                 {"en_US", "en_US_recurrent", u"anna@mail.net", "email"},
                 {"en_US", "en_US", u"+4930-2345678", "phone"},
                 {"en_US", "en_US_recurrent", u"+4930-2345678", "phone"}});
}

TEST(EndToEnd, GivesOtherScriptsInReadingOrder) {
  ExpectAllRead({{"hi_IN", "hi_IN", u"कमल"}, {"th_TH", "th_TH", u"เวลา"}, {"ar", "ar", u"درس"}});
}

TEST(EndToEnd, ReadsDotsAndBarsThatWereWrittenLast) {
  Reader reader("en_US");
  reader.style.dotsAndBars = tools::DotsAndBars::kAfterWord;
  ExpectRead(reader, u"think");
  ExpectRead(reader, u"night");
}

// A client offers each candidate as a choice of its own.
TEST(EndToEnd, NeverOffersTheSameCandidateTwice) {
  const auto expectEachOnce = [](Reader& reader, std::u16string_view text) {
    const std::vector<std::string> candidates = reader.Read(text).candidates;
    std::vector<std::string> sorted = candidates;
    std::ranges::sort(sorted);
    EXPECT_EQ(std::ranges::adjacent_find(sorted), sorted.end())
        << EncodeUtf8(text) << ": " << testing::PrintToString(candidates);
  };
  const struct {
    const char* language;
    std::u16string_view characters;
  } alone[] = {{"zh_CN", u"一小火人"}, {"ja_JP", u"一下了い"}, {"ko_KR", u"이가나다"}};
  for (const auto& [language, characters] : alone) {
    Reader reader(language);
    reader.recognizer.SetRecogMode("char");
    for (const char16_t code : characters) {
      for (int i = 0; i < 3; ++i) expectEachOnce(reader, {&code, 1});
    }
  }
  Reader mixed("zh_CN", "zh_CN", "en_US");
  for (int i = 0; i < 10; ++i) expectEachOnce(mixed, u"明天有party");
}

// The classifier ranks the kanji first, but alone in its line the bar is the long vowel mark.
TEST(EndToEnd, ALoneBarInJapaneseIsTheLongVowelMark) {
  Reader reader("ja_JP");
  reader.recognizer.SetRecogMode("char");
  std::vector<std::u16string> best(8);
  std::ranges::generate(best, [&] { return reader.Read(u"一").best; });
  EXPECT_THAT(best, Contains(u"ー").Times(testing::Ge(6)));
}

TEST(EndToEnd, RangesNameTheStrokesOfEachCharacter) {
  for (const Case& sample : {Case{"zh_CN", "zh_CN", u"北京大学"}, Case{"en_US", "en_US", u"bread"},
                             Case{"en_US", "en_US_recurrent", u"bread"}}) {
    Reader reader(sample.language, sample.database);
    const auto ink = reader.Write(sample.text);
    std::vector<StrokeRange> written;
    for (size_t i = 0; i < ink.label.size(); ++i) {
      const auto strokes = ink.StrokesOf(i);
      written.push_back({static_cast<int>(strokes.front()), static_cast<int>(strokes.back())});
    }
    EXPECT_EQ(reader.Read(ink).ranges, written) << sample.database;
  }
}

// Each ink is written with look-alikes of the user's word.
TEST(EndToEnd, UserWordChangesTheAnswer) {
  struct Word {
    const char* language;
    std::u16string_view written;
    std::u16string_view meant;
  };
  for (const auto& [language, written, meant] :
       {Word{"en_US", u"ra1ph", u"ralph"}, Word{"zh_CN", u"未土", u"末士"}}) {
    Reader reader(language);
    std::vector<tools::SynthesizedInk> inks(20);
    std::ranges::generate(inks, [&, text = written] { return reader.Write(text); });
    const auto timesMeant = [&, text = meant] {
      return std::ranges::count(inks, text, [&](const auto& ink) { return reader.Read(ink).best; });
    };
    const auto before = timesMeant();
    reader.SetUserWord(meant);
    EXPECT_GT(timesMeant(), before) << language;
    reader.recognizer.DestoryUserDictionary();
    EXPECT_EQ(timesMeant(), before) << language;
  }
}

TEST(EndToEnd, SecondaryDatabaseReadsEnglishInsideChinese) {
  Reader alone("zh_CN");
  Reader reader("zh_CN", "zh_CN", "en_US");
  int readAlone = 0;
  int readWithEnglish = 0;
  for (int i = 0; i < 10; ++i) {
    const auto ink = reader.Write(u"我有coffee和水");
    readAlone += alone.Read(ink).best == ink.label ? 1 : 0;
    readWithEnglish += reader.Read(ink).best == ink.label ? 1 : 0;
  }
  EXPECT_GE(readWithEnglish, 8);
  EXPECT_GT(readWithEnglish, readAlone);
}

TEST(EndToEnd, StrokeModeAgreesWithOneRequestOverThePage) {
  for (const Case& sample : {Case{"zh_CN", "zh_CN", u"今天下雨\n我们在北京\n明年回来"},
                             Case{"en_US", "en_US_recurrent", u"dear friend\nthank you\nagain"}}) {
    Reader reader(sample.language, sample.database);
    const auto ink = reader.Write(sample.text);
    const std::string whole = reader.Read(ink).Text();

    reader.recognizer.RemoveAllStrokes();
    reader.recognizer.SetAsyncMode(true);
    reader.recognizer.SetStrokeMode(true);
    // Stroke mode waits for the pen to rest, so a request for each stroke would take long.
    constexpr size_t kStrokesPerRequest = 7;
    for (size_t first = 0; first < ink.strokes.size(); first += kStrokesPerRequest) {
      std::promise<void> done;
      FunctionListener signal([&done](int) { done.set_value(); });
      reader.recognizer.SetListener(&signal);
      reader.Add({&ink.strokes[first], std::min(kStrokesPerRequest, ink.strokes.size() - first)});
      ASSERT_EQ(reader.recognizer.Recognize(), 0);
      done.get_future().wait();
      reader.recognizer.StopAsync();  // The callback has returned after this.
      reader.recognizer.SetListener(nullptr);
    }
    EXPECT_EQ(reader.Result().Text(), whole);
  }
}

}  // namespace
}  // namespace orla::test
