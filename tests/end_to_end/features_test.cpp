// What an app does with the engine, each as a real recognition.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <future>
#include <ranges>
#include <span>

#include "cjk/recog/db_format.h"
#include "core/language.h"
#include "end_to_end/reader.h"
#include "ink/marked_ink.h"
#include "ink/utf8.h"
#include "orla/records.h"
#include "orla/text_engine.h"
#include "support/function_listener.h"
#include "support/last_error.h"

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

// Its one character has a record, which names no ink.
TEST(EndToEnd, TheModeCharGivesOneRecordOfZeros) {
  Reader reader("zh_CN");
  reader.recognizer.SetRecogMode("char");
  for (const bool async : {false, true}) {
    reader.recognizer.SetAsyncMode(async);
    std::promise<int> heard;
    FunctionListener listener([&heard](int error) { heard.set_value(error); });
    reader.recognizer.SetListener(&listener);
    reader.recognizer.RemoveAllStrokes();
    reader.Add(reader.Write(u"大").strokes);
    ASSERT_EQ(reader.recognizer.Recognize(), 0);
    if (async) {
      EXPECT_EQ(heard.get_future().get(), 0);
    }
    reader.recognizer.StopAsync();  // The callback has returned after this.
    reader.recognizer.SetListener(nullptr);

    ASSERT_GT(reader.recognizer.GetResultCount(), 0);
    EXPECT_EQ(reader.recognizer.GetResultLength(0), 1U);
    int* fields[5] = {};
    int num = -1;
    EXPECT_EQ(reader.recognizer.GetCharResultInfo(&fields[0], &fields[1], &fields[2], &fields[3],
                                                  &fields[4], &num),
              1);
    ASSERT_EQ(num, 1) << async;
    for (int* field : fields) EXPECT_EQ(field[0], 0) << async;
  }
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

// The English decoder takes strokes written over each other in an order of its own. When that
// scatters a character over more runs of the ink than a record holds, no character that it read
// names its ink: each has a point count of 0 and 0 for its strokes and points, a space -1.
TEST(EndToEnd, OverlaidWritingReadInEnglishMayNameNoInk) {
  for (const char* language : {"en_US", "zh_CN"}) {
    SCOPED_TRACE(language);
    const bool chinese = language == std::string_view("zh_CN");
    Reader reader(language, nullptr, chinese ? "en_US" : nullptr);
    reader.recognizer.SetRecogMode("sline");
    reader.style = tools::OverlaidStyle();
    int withoutInk = 0;
    for (int i = 0; i < 4; ++i) {
      const Reading reading = reader.Read(u"北京大学生");
      SCOPED_TRACE(reading.Text());
      ASSERT_EQ(reading.code, 0);
      int* fields[5] = {};
      int count = 0;
      reader.recognizer.GetCharResultInfo(&fields[0], &fields[1], &fields[2], &fields[3],
                                          &fields[4], &count);
      const auto namesNoInk = [&](int unit) {
        const int blank = reading.best[unit] == u' ' ? -1 : 0;
        return fields[0][unit] == 0 && std::ranges::all_of(std::span(fields + 1, 4), [&](int* f) {
                 return f[unit] == blank;
               });
      };
      const auto units = std::ranges::count_if(std::views::iota(0, count), namesNoInk);
      if (units > 0) {
        EXPECT_EQ(units, count);
        ++withoutInk;
      }
    }
    EXPECT_GT(withoutInk, 0);
  }
}

// Each ink is written with look-alikes of the user's word, or is the word itself where the reading
// is otherwise poor. A Chinese word with capitals is found as it is written; a zh_HK list over a
// zh_TW database is taken under the database's own id.
TEST(EndToEnd, UserWordChangesTheAnswer) {
  struct Word {
    const char* language;
    const char* database;
    std::u16string_view written;
    std::u16string_view meant;
  };
  for (const auto& [language, database, written, meant] :
       {Word{"en_US", "en_US", u"ra1ph", u"ralph"}, Word{"zh_CN", "zh_CN", u"未土", u"末士"},
        Word{"zh_CN", "zh_CN", u"OK", u"OK"}, Word{"zh_HK", "zh_TW", u"未土", u"末士"}}) {
    Reader reader(language, database);
    std::vector<tools::SynthesizedInk> inks(20);
    std::ranges::generate(inks, [&, text = written] { return reader.Write(text); });
    const auto timesMeant = [&, text = meant] {
      return std::ranges::count_if(inks, [&](const auto& ink) {
        const Reading reading = reader.Read(ink);
        EXPECT_EQ(reading.code, 0);
        return reading.best == text;
      });
    };
    const auto before = timesMeant();
    reader.SetUserWord(meant);
    EXPECT_GT(timesMeant(), before) << language;
    reader.recognizer.DestoryUserDictionary();
    EXPECT_EQ(timesMeant(), before) << language;

    // The list in use goes before the next is compiled, so a refused one leaves none; and a
    // language, even the same one again, starts without a list.
    reader.SetUserWord(meant);
    const unsigned short emptyWord[] = {0xFFFF};
    EXPECT_EQ(reader.recognizer.SetUserDictionary(emptyWord, 1), 1);
    EXPECT_EQ(timesMeant(), before) << language;
    reader.SetUserWord(meant);
    ASSERT_EQ(reader.recognizer.SetLanguage(SamplePath(database).c_str(), nullptr, language), 0);
    EXPECT_EQ(timesMeant(), before) << language;
  }
}

// No candidate holds U+0000, so an entry that holds it could never be read: with either model it is
// left out, as an entry with a character that has no model is, and a list of only such entries is
// refused.
TEST(EndToEnd, AUserWordNeverHoldsU0000) {
  using namespace std::string_literals;
  for (const char* database : {"en_US", "en_US_recurrent"}) {
    SCOPED_TRACE(database);
    Reader reader("en_US", database);
    std::vector<tools::SynthesizedInk> inks(10);
    std::ranges::generate(inks, [&] { return reader.Write(u"ra1ph"); });
    const auto readAll = [&] {
      std::vector<std::vector<std::string>> candidates;
      for (const auto& ink : inks) candidates.push_back(reader.Read(ink).candidates);
      return candidates;
    };
    const auto setList = [&](std::initializer_list<std::u16string> entries) {
      std::vector<unsigned short> list;
      for (const std::u16string& entry : entries) {
        list.insert(list.end(), entry.begin(), entry.end());
        list.push_back(HWR::kUserWordEnd);
      }
      return reader.recognizer.SetUserDictionary(list.data(), std::size(list));
    };
    const auto without = readAll();
    ASSERT_EQ(setList({u"ralph"}), 0);
    const auto withWord = readAll();
    ASSERT_NE(withWord, without);

    for (const std::u16string& entry : {u"\0"s, u"he\0lo"s, u"zq\0"s}) {
      SCOPED_TRACE(testing::PrintToString(EncodeUtf8(entry)));
      EXPECT_EQ(setList({entry}), 1);
      EXPECT_EQ(readAll(), without);
      EXPECT_EQ(setList({u"ralph", entry}), 0);
      EXPECT_EQ(readAll(), withWord);
    }
  }
}

// Only Chinese lines read the list; Japanese and Korean lines, and the mode "char", are read as
// without it, even where the writing is the list's words.
TEST(EndToEnd, UserWordsChangeNoAnswerOutsideChineseLines) {
  const struct {
    const char* language;
    const char* mode;
    std::u16string_view words[3];
  } cases[] = {
      {"ja_JP", "mline", {u"日本", u"大学", u"学生"}},
      {"ko_KR", "mline", {u"한국", u"사람", u"학교"}},
      {"zh_CN", "char", {u"末士", u"北京", u"大学"}},  // a Chinese line would read these
  };
  for (const auto& c : cases) {
    Reader reader(c.language);
    ASSERT_TRUE(reader.recognizer.SetRecogMode(c.mode));
    std::vector<tools::SynthesizedInk> inks;
    std::vector<unsigned short> list;
    for (const std::u16string_view word : c.words) {
      for (int i = 0; i < 5; ++i) inks.push_back(reader.Write(word));
      list.insert(list.end(), word.begin(), word.end());
      list.push_back(0xFFFF);
    }
    const auto readAll = [&] {
      std::vector<std::vector<std::string>> candidates;
      for (const auto& ink : inks) candidates.push_back(reader.Read(ink).candidates);
      return candidates;
    };
    const auto without = readAll();
    ASSERT_EQ(reader.recognizer.SetUserDictionary(list.data(), std::size(list)), 0);
    EXPECT_EQ(readAll(), without) << c.language;
  }
}

// The main database is taken before the secondary is looked at, and stays when that is refused.
TEST(EndToEnd, ALanguageWhoseSecondaryDatabaseIsRefusedKeepsItsMainOne) {
  const struct {
    const char* language;
    const char* secondary;
    int code;
    std::u16string_view text, word;  // a word that the database lacks, so that a list keeps it
  } cases[] = {{"zh_CN", "ar", 29, u"北京", u"北京"}, {"en_US", "en_US", 9, u"bread", u"ralph"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    Reader reader(c.language);
    EXPECT_EQ(reader.recognizer.SetLanguage(SamplePath(c.language).c_str(),
                                            SamplePath(c.secondary).c_str(), c.language),
              c.code);
    std::vector<std::string> readings(5);
    std::ranges::generate(readings, [&] { return reader.Read(c.text).Text(); });
    EXPECT_THAT(readings, Contains(EncodeUtf8(c.text)).Times(testing::Ge(4)));
    reader.SetUserWord(c.word);
  }
}

// Bytes can be empty, and are then no secondary database at all; a path names one even when its
// file is empty.
TEST(EndToEnd, AnEmptySecondaryIsNoneAsBytesButRefusedAsAFile) {
  const std::string empty = testing::TempDir() + "orla_empty_secondary.db";
  std::ofstream(empty).close();
  const struct {
    const char* language;
    int fileCode;
    Error recorded;
  } cases[] = {{"zh_CN", 29, {28, "TextDB::Construct"}},
               {"en_US", 9, {77, "untouched"}}};  // en_US allows no secondary
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    OrlaRecognitionText recognizer;
    recognizer.Initialize();
    const std::string image = SampleImage(c.language);
    const int size = static_cast<int>(image.size());
    for (const int subSize : {0, -1}) {
      EXPECT_EQ(recognizer.SetLanguage(image.data(), size, image.data(), subSize, c.language), 0);
    }
    HWR::LastError::Set(77);
    HWR::LastError::SetErrorFunctionName("untouched");
    EXPECT_EQ(recognizer.SetLanguage(SamplePath(c.language).c_str(), empty.c_str(), c.language),
              c.fileCode);
    EXPECT_EQ(Recorded(), c.recorded);
  }
}

// A flipped bit or character that would fail every request, whatever the ink, is found by
// SetLanguage. A refused secondary leaves the main database, which then reads as it does alone.
TEST(EndToEnd, SetLanguageRefusesADatabaseThatNoRequestCouldRead) {
  const auto flipped = [](std::string image, size_t at) {
    image.at(at) = static_cast<char>(image.at(at) ^ 1);
    return image;
  };
  const std::string korean = SampleImage("ko_KR");
  const std::string chinese = SampleImage("zh_CN");
  std::string noTokens = SampleImage("en_US");
  noTokens.at(noTokens.find("N_TOKENS=4") + 9) = '<';
  // The language section opens with a table, which the language of its models follows.
  const auto modelsFor = [](std::string image, int16_t language) {
    uint32_t section = 0;
    std::memcpy(&section, &image.at(HWR::cjk::kLanguageSection * sizeof section), sizeof section);
    std::memcpy(&image.at(section + HWR::cjk::kTableSize), &language, sizeof language);
    return image;
  };
  std::string olderDictionary = SampleImage("ja_JP");
  olderDictionary.at(olderDictionary.find("V003") + 3) = '2';
  const struct {
    const char* language;
    std::string image;
    Error recorded;
  } cases[] = {
      // The start of the recognition library. It follows a table of 40 bytes in ko_KR.db, so that
      // byte 48 is its kind, and one of 44 in zh_CN.db, where byte 48 is its length and 52 its
      // kind.
      {"ko_KR", flipped(korean, 4), {1, "SCRInterface::RecognizeInitEx"}},
      {"zh_CN", flipped(chinese, 4), {1, "SCRInterface::RecognizeInitEx"}},
      {"ko_KR", flipped(korean, 48), {29, "RECOG_CJK::Construct"}},
      {"zh_CN", flipped(chinese, 48), {1, "SCRInterface::RecognizeInitEx"}},
      {"zh_CN", flipped(chinese, 52), {1, "SCRInterface::RecognizeInitEx"}},
      {"en_US", noTokens, {1, "EngineHMMInterface::Init"}},
      // The binding records 1 for these; the refusal keeps their own codes.
      {"zh_CN", modelsFor(chinese, HWR::kLangJapanese), {43, "RECOG_CJK::Construct"}},
      {"ja_JP",
       modelsFor(SampleImage("ja_JP"), HWR::kLangChineseSimplified),
       {43, "RECOG_CJK::Construct"}},
      {"ja_JP", olderDictionary, {44, "RECOG_CJK::Construct"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    OrlaRecognitionText recognizer;
    recognizer.Initialize();
    EXPECT_EQ(recognizer.SetLanguage(c.image.data(), static_cast<int>(c.image.size()), nullptr, 0,
                                     c.language),
              29);
    EXPECT_EQ(Recorded(), c.recorded);
    EXPECT_EQ(recognizer.Recognize(), 14);  // no language is selected
  }

  Reader alone("zh_CN");
  Reader beside("zh_CN");
  EXPECT_EQ(
      beside.recognizer.SetLanguage(chinese.data(), static_cast<int>(chinese.size()),
                                    noTokens.data(), static_cast<int>(noTokens.size()), "zh_CN"),
      29);
  EXPECT_EQ(Recorded(), Error(1, "EngineHMMInterface::Init"));
  for (int i = 0; i < 3; ++i) {
    const auto ink = alone.Write(u"明天有party");
    const Reading reading = beside.Read(ink);
    EXPECT_EQ(reading.code, 0);
    EXPECT_EQ(reading.candidates, alone.Read(ink).candidates);
  }
}

// One that only overlaid writing can read is taken, and the other modes then answer 29.
TEST(EndToEnd, SetLanguageTakesAChineseDatabaseThatOnlyOverlaidWritingCanRead) {
  std::string image = SampleImage("zh_CN");
  constexpr size_t kNormalDivisor = 317660;  // w3 of the path weights of normal writing
  constexpr float kZero = 0;
  std::memcpy(&image.at(kNormalDivisor), &kZero, sizeof kZero);
  Reader sound("zh_CN");
  Reader patched("zh_CN");
  ASSERT_EQ(patched.recognizer.SetLanguage(image.data(), static_cast<int>(image.size()), nullptr, 0,
                                           "zh_CN"),
            0);
  for (Reader* reader : {&sound, &patched}) {
    ASSERT_TRUE(reader->recognizer.SetRecogMode("overlaid"));
    reader->style = tools::OverlaidStyle();
  }
  const auto ink = sound.Write(u"大学生");
  const Reading expected = sound.Read(ink);
  EXPECT_EQ(expected.code, 0);
  EXPECT_EQ(patched.Read(ink).candidates, expected.candidates);

  ASSERT_TRUE(patched.recognizer.SetRecogMode("mline"));
  EXPECT_EQ(patched.Read(ink).code, 29);
  EXPECT_EQ(Recorded(), Error(29, "HwrLoadEnvironment"));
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

// SetRecogMode checks "overlaid" against the language selected when it is called, and nothing
// checks a mode again: it outlives SetLanguage and Initialize, and fails every request of a
// language that it does not suit. "overlaid" fails them before they start.
TEST(EndToEnd, AModeOutlivesTheLanguageThatItWasSetUnder) {
  const struct {
    const char* mode;
    const char* setUnder;  // a language code, and its sample database
    int code;              // of Recognize, synchronous
    Error recorded;
    int asyncCode;  // of Recognize; when 0, the listener hears `code`
  } cases[] = {
      {"overlaid", "zh_CN", 30, {29, "HwrLoadEnvironment"}, 30},
      {"char", "zh_CN", 1, {29, "TextEngineImpl::RecognizeChar"}, 0},
      {"char", "en_US", 1, {29, "TextEngineImpl::RecognizeChar"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " under " + c.setUnder);
    Reader reader("en_US");
    OrlaRecognitionText& recognizer = reader.recognizer;
    ASSERT_EQ(recognizer.SetLanguage(SamplePath(c.setUnder).c_str(), nullptr, c.setUnder), 0);
    ASSERT_TRUE(recognizer.SetRecogMode(c.mode));
    ASSERT_EQ(recognizer.Initialize(), 0);
    ASSERT_EQ(recognizer.SetLanguage(SamplePath("en_US").c_str(), nullptr, "en_US"), 0);
    EXPECT_FALSE(recognizer.SetRecogMode("overlaid"));  // which leaves the mode as it was

    const auto ink = reader.Write(u"hello");
    for (int i = 0; i < 2; ++i) {
      HWR::LastError::Set(0);
      HWR::LastError::SetErrorFunctionName("untouched");
      const Reading reading = reader.Read(ink);
      EXPECT_EQ(reading.code, c.code);
      EXPECT_TRUE(reading.candidates.empty());
      EXPECT_EQ(Recorded(), c.recorded);
    }

    std::promise<int> heard;
    FunctionListener listener([&heard](int code) { heard.set_value(code); });
    recognizer.SetListener(&listener);
    recognizer.SetAsyncMode(true);
    auto answer = heard.get_future();
    EXPECT_EQ(reader.Read(ink).code, c.asyncCode);
    if (c.asyncCode == 0) {
      EXPECT_EQ(answer.get(), c.code);
    } else {
      recognizer.StopAsync();  // A request that had started would be answered by now.
      EXPECT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    }
    recognizer.SetListener(nullptr);
    recognizer.SetAsyncMode(false);

    ASSERT_TRUE(recognizer.SetRecogMode("mline"));
    EXPECT_EQ(reader.Read(ink).code, 0);
  }
}

TEST(EndToEnd, GuideLinesLeaveTheAnswerAloneAndLateStrokesAreNotReported) {
  Reader reader("zh_CN");
  EXPECT_STREQ(reader.recognizer.GetEngineVersion(), "13626965_#16_2018_05_17");
  const auto ink = reader.Write(u"今天下雨");
  const Reading before = reader.Read(ink);
  reader.recognizer.SetBaseline(40, 10);
  const Reading after = reader.Read(ink);
  EXPECT_EQ(after.candidates, before.candidates);
  EXPECT_EQ(after.ranges, before.ranges);

  // The strokes written later are not told apart: nothing is written.
  int* counts = nullptr;
  int** lists[5] = {};
  int num = -1;
  reader.recognizer.GetCharResultInfoIncudingDelayStrokes(&counts, &lists[0], &lists[1], &lists[2],
                                                          &lists[3], &lists[4], &num);
  EXPECT_EQ(counts, nullptr);
  EXPECT_THAT(lists, testing::Each(nullptr));
  EXPECT_EQ(num, -1);
}

// The engine driven as by a client that keeps its own databases, over the Chinese sample.
class ChineseEngine : public testing::Test {
 protected:
  // The candidates, and for each character its first pair, the pairs of its first run and its line.
  struct Answer {
    std::vector<unsigned short> units;
    std::vector<std::array<std::ptrdiff_t, 3>> characters;
    bool operator==(const Answer&) const = default;
  };

  void SetUp() override {
    EXPECT_EQ(db.GetRawData(), nullptr);
    EXPECT_EQ(db.GetRawDataSize(), 0U);
    ASSERT_EQ(db.Construct(SamplePath("zh_CN").c_str(), HWR::kLangChineseSimplified, 0), 0);
    Bind();
  }

  void Bind() {
    ASSERT_EQ(engine.Construct(&db, nullptr, nullptr, 0), 0);
    ASSERT_EQ(engine.SetCodeRange(0x475F), 0);
  }

  // `recognize` is given the ink, its pair count and where to write.
  Answer Read(auto recognize) {
    std::vector<unsigned short> units(HWR::kCandidateBufferUnits);
    std::vector<HWR::stCharResultHwr> records(HWR::kCharRecordCapacity);
    int count = 0;
    EXPECT_EQ(recognize(&ink.front().x, static_cast<int>(ink.size()), units.data(),
                        reinterpret_cast<char*>(records.data()), &count),
              0);
    Answer answer{.units = {units.begin(), std::ranges::find(units, HWR::kListEnd)}};
    for (const HWR::stCharResultHwr& record : std::span(records).first(count)) {
      answer.characters.push_back(
          {record.RunStart[0] - ink.data(), record.RunPointNum[0], record.LineID});
    }
    return answer;
  }

  Answer ReadText(short lineFeed) {
    return Read([&](auto pairs, int pairNum, auto units, char* records, int* count) {
      return engine.RecognizeText(pairs, pairNum, 1, 0, lineFeed, units, HWR::kMaxCandidates,
                                  records, count, nullptr, 0);
    });
  }

  Answer ReadForTest(float weight0, float weight1) {
    return Read([&](auto pairs, int pairNum, auto units, char* records, int* count) {
      return engine.RecognizeTextForTest(pairs, pairNum, 1, units, HWR::kMaxCandidates, records,
                                         count, nullptr, 0, weight0, weight1, nullptr, nullptr,
                                         nullptr);
    });
  }

  HWR::TextDB db;
  HWR::TextEngine engine;
  const std::vector<HWR::Point> ink =
      tools::MarkedInk(Reader("zh_CN").Write(u"今天下雨\n我们在北京"));
};

TEST_F(ChineseEngine, HoldsTheDatabaseAsItWasReadAndGivesItsVersion) {
  const std::string image = SampleImage("zh_CN");
  ASSERT_EQ(db.GetRawDataSize(), image.size());
  EXPECT_EQ(std::memcmp(db.GetRawData(), image.data(), image.size()), 0);
  EXPECT_EQ(engine.GetTextEngineVersion(), 50000);
}

TEST_F(ChineseEngine, ReadsForTestAsPlainTextOnOneLineWithTheWeightsThatItIsGiven) {
  const Answer plain = ReadText(0);
  EXPECT_THAT(plain.units, testing::Not(Contains(u'\n')));
  EXPECT_THAT(ReadText(1).units, Contains(u'\n'));
  EXPECT_EQ(plain.characters.size(), 9U);

  // -0.1 and below keep the database's weights.
  EXPECT_EQ(ReadForTest(-0.1F, -0.1F), plain);
  // Without the character and bigram terms the cuts alone rank the paths, and the weights stay.
  const Answer cutsAlone = ReadForTest(0, 0);
  EXPECT_NE(cutsAlone, plain);
  EXPECT_EQ(ReadText(0), cutsAlone);
  EXPECT_EQ(ReadForTest(-1, -1), cutsAlone);
  Bind();
  EXPECT_EQ(ReadText(0), plain);
  // Each weight on its own, as nothing and as all that counts.
  for (const bool first : {true, false}) {
    const auto weighted = [&](float weight) {
      Bind();
      return first ? ReadForTest(weight, -0.1F) : ReadForTest(-0.1F, weight);
    };
    EXPECT_NE(weighted(0), weighted(1000)) << first;
  }
}

TEST_F(ChineseEngine, TunesWithTheGivenParametersAndReadsPlainText) {
  const Answer plain = ReadText(0);
  // The built-in parameters of simplified Chinese, which the sample also holds; a number on two
  // lines is asked for, but neither is read.
  const Answer tuned = Read([&](auto pairs, int pairNum, auto units, char* records, int* count) {
    return engine.RecognizeTextForParamTuning(pairs, pairNum, 1, 3, 1, units, HWR::kMaxCandidates,
                                              records, count, nullptr, 0, -0.1F, -0.1F, 160, 0.1F,
                                              160, 1000);
  });
  EXPECT_EQ(tuned, plain);
}

TEST_F(ChineseEngine, KeepsGuideLinesThatNoRecognizerReads) {
  const Answer plain = ReadText(0);
  const int base = engine.GetBaseline();
  const int upper = engine.GetUpperline();
  EXPECT_EQ(engine.SetReferenceLine(100, 100), 1);
  EXPECT_EQ(engine.GetBaseline(), base);
  EXPECT_EQ(engine.GetUpperline(), upper);
  EXPECT_EQ(engine.SetReferenceLine(100, 99), 0);
  EXPECT_EQ(engine.GetBaseline(), 100);
  EXPECT_EQ(engine.GetUpperline(), 99);
  engine.SetBaseline(7);
  engine.SetUpperline(9);  // unchecked
  EXPECT_EQ(engine.GetBaseline(), 7);
  EXPECT_EQ(engine.GetUpperline(), 9);
  EXPECT_EQ(ReadText(0), plain);
}

}  // namespace
}  // namespace orla::test
