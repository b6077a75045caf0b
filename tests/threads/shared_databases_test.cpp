// Recognitions that run side by side answer as they do alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <latch>
#include <thread>

#include "core/language.h"
#include "end_to_end/reader.h"
#include "ink/marked_ink.h"
#include "orla/text_engine.h"

namespace orla::test {
namespace {

// The answers, the threads and the latch all take this one count. With fewer threads than the
// latch expects, those that wait on it would never go on.
constexpr int kThreads = 3;

struct Sample {
  const char* database;
  const char* language;
  short langId;
  std::u16string_view text;
  const char* secondary = nullptr;
};

// The threads go first, so that they also race for whatever is set up on first use.
template <typename Answer>
void ExpectTheSameSideBySide(const std::function<Answer()>& read) {
  // Sized before a thread starts and never resized, so each thread's reference to its own element
  // stays valid.
  std::vector<Answer> answers(kThreads);
  std::latch ready(kThreads);
  std::vector<std::thread> threads;
  for (Answer& answer : answers) {
    threads.emplace_back([&] {
      ready.arrive_and_wait();
      answer = read();
    });
  }
  for (std::thread& thread : threads) thread.join();

  // Read only after the joins. The check below keeps answers that are all equally empty from
  // passing as agreement.
  const Answer alone = read();
  EXPECT_FALSE(alone.empty());
  for (const Answer& answer : answers) EXPECT_EQ(answer, alone);
}

class SideBySide : public testing::TestWithParam<Sample> {};

// One set of databases and user words serves all the threads, while each thread constructs an
// engine of its own over them.
TEST_P(SideBySide, EnginesOverOneDatabase) {
  const Sample& sample = GetParam();
  HWR::TextDB main;
  HWR::TextDB english;
  HWR::UserDB words;
  ASSERT_EQ(main.Construct(SamplePath(sample.database).c_str(), sample.langId, 0), 0);
  ASSERT_EQ(english.Construct(SamplePath("en_US").c_str(), HWR::kLangEnglishUs, 1), 0);
  std::vector<unsigned short> word(sample.text.begin(), sample.text.end());
  // The word list must end with 0xFFFF, and the size passed to Construct counts that unit too.
  word.push_back(0xFFFF);
  ASSERT_EQ(words.Construct(&main, word.data(), word.size()), 0);
  const auto ink = MarkedInk(Reader(sample.language).Write(sample.text));

  ExpectTheSameSideBySide<std::vector<unsigned short>>([&] {
    HWR::TextEngine engine;
    EXPECT_EQ(engine.Construct(&main, sample.secondary ? &english : nullptr, words.GetUserDB(), 0),
              0);
    engine.SetCodeRange(0xFFFF);
    std::vector<unsigned short> units(HWR::kCandidateBufferUnits);
    int count = 0;
    EXPECT_EQ(engine.RecognizeText(&ink.front().x, static_cast<int>(ink.size()), 1, 0, 1,
                                   units.data(), HWR::kMaxCandidates, nullptr, &count, nullptr, 0),
              0);
    // Keeps what stands before the first end mark. The rest of the buffer is no part of the answer
    // and would only blur the comparison.
    units.erase(std::ranges::find(units, HWR::kListEnd), units.end());
    return units;
  });
}

// Here each thread builds a whole Reader from the same database name, so the threads share no
// object that the test made.
TEST_P(SideBySide, Objects) {
  const Sample& sample = GetParam();
  ExpectTheSameSideBySide<std::vector<std::string>>([&] {
    Reader reader(sample.language, sample.database, sample.secondary);
    reader.recognizer.SetRecogType("entity");  // brings in the content analyzer
    return reader.Read(sample.text).candidates;
  });
}

const Sample kSamples[] = {
    {"zh_CN", "zh_CN", HWR::kLangChineseSimplified, u"大人go", "en_US"},
    {"ja_JP", "ja_JP", HWR::kLangJapanese, u"山のうえ"},
    {"ko_KR", "ko_KR", HWR::kLangKorean, u"사람"},
    {"en_US", "en_US", HWR::kLangEnglishUs, u"tok"},
    {"en_US_recurrent", "en_US", HWR::kLangEnglishUs, u"ix"},
};

// Named by database, since test names must differ and two samples share the language en_US.
INSTANTIATE_TEST_SUITE_P(Samples, SideBySide, testing::ValuesIn(kSamples),
                         [](const auto& test) { return test.param.database; });

}  // namespace
}  // namespace orla::test
