// Fails the n-th allocation, for n spread over a call.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <optional>

#include "core/language.h"
#include "end_to_end/reader.h"
#include "orla/text_db.h"
#include "out_of_memory/failing_allocator.h"
#include "support/function_listener.h"
#include "support/last_error.h"
#include "support/thorough.h"
#include "writers/cjk_database.h"
#include "writers/gmm_section.h"
#include "writers/recog_library_writer.h"

namespace orla::test {
namespace {

struct Sample {
  const char* name;
  const char* language;
  const char* database;
  std::u16string_view text;
  int places;
  const char* mode = "mline";
  const char* type = "text";
  const char* secondary = nullptr;
};

// Fails allocations of `call` one at a time, spread over at most `places` of them (fifty times as
// many when thorough). `call` must allocate nothing of its own. `check` gets its code, with memory
// to be had again.
void FailThroughout(const std::function<int()>& call, const std::function<void(int)>& check,
                    int64_t places, Allocations counted = Allocations::kAll) {
  if (Thorough()) places *= 50;
  int64_t total = 0;
  {
    const FailingAllocator allocator(counted, FailingAllocator::kNever);
    ASSERT_EQ(call(), 0);
    total = allocator.Count();
  }
  check(0);
  const int64_t tries = std::min<int64_t>(places, total);
  int refusals = 0;
  for (int64_t i = 0; i < tries && !testing::Test::HasFailure(); ++i) {
    const int64_t failAt = i * (total - 1) / std::max<int64_t>(tries - 1, 1);
    // Only a shortage that passes can go unnoticed.
    const bool lasts = counted == Allocations::kAll && i % 4 == 3;
    const Shortage shortage = lasts ? Shortage::kLasting : Shortage::kPassing;
    SCOPED_TRACE(testing::Message() << "allocation " << failAt << " of " << total);
    const int64_t blocks = LiveBlocks();
    const int code = [&] {
      const FailingAllocator allocator(counted, failAt, shortage);
      return call();
    }();
    refusals += code != 0;
    check(code);
    EXPECT_EQ(LiveBlocks(), blocks);
  }
  EXPECT_GT(refusals, 0);
}

class OutOfMemory : public testing::TestWithParam<Sample> {
 protected:
  OutOfMemory() {
    recognizer_.SetRecogMode(sample_.mode);
    recognizer_.SetRecogType(sample_.type);
    reader_.SetUserWord(word_);
    expected_ = reader_.Read(ink_);
    EXPECT_EQ(expected_.code, 0);
  }

  // A request that says it succeeded must not have left out a step.
  void ExpectAllOrNothing(int code) {
    const Reading reading = reader_.Result();
    EXPECT_EQ(reading.candidates, code == 0 ? expected_.candidates : std::vector<std::string>());
    if (code == 0) {
      EXPECT_EQ(reading.ranges, expected_.ranges);
    }
  }

  // After each failure, the next request must work. `answered` sees each code first.
  void FailRequests(
      const std::function<int()>& recognize, int places, Allocations counted = Allocations::kAll,
      const std::function<void(int)>& answered = [](int) {}) {
    const auto check = [&](int code) {
      answered(code);
      ExpectAllOrNothing(code);
      ASSERT_EQ(recognize(), 0);
      ExpectAllOrNothing(0);
    };
    FailThroughout(recognize, check, places, counted);
  }

  int SetLanguage() {
    return recognizer_.SetLanguage(
        mainPath_.c_str(), sample_.secondary ? secondaryPath_.c_str() : nullptr, sample_.language);
  }

  const Sample& sample_ = GetParam();
  const std::string mainPath_ = SamplePath(sample_.database);
  const std::string secondaryPath_ = SamplePath(sample_.secondary ? sample_.secondary : "");
  const std::u16string_view word_ = sample_.text.substr(0, 2);
  Reader reader_{sample_.language, sample_.database, sample_.secondary};
  OrlaRecognitionText& recognizer_ = reader_.recognizer;
  const tools::SynthesizedInk ink_ = reader_.Write(sample_.text);
  Reading expected_;
};

TEST_P(OutOfMemory, InARequest) {
  const auto recognize = [&] { return recognizer_.Recognize(); };
  // Not every shortage gives 14: a step that meets one may answer as it does for any failure.
  const std::vector<std::pair<int, Error>> known = {
      {14, {18, "OrlaRecognitionTextImpl::Recognize"}},
      {14, {18, "OrlaRecognitionText"}},
      {18, {29, "HwrLoadEnvironment"}},
      {1, {1, "RecogText"}},
      {1, {1, "RECOG_EUR::Recog"}},
      {1, {1, "HwrRecogEngWords"}},
  };
  int unread = 0;  // The sweep counts the blocks that live on, so only a count is kept.
  FailRequests(recognize, sample_.places, Allocations::kAll, [&](int code) {
    if (code == 0) return;
    if (std::ranges::find(known, std::pair(code, Recorded())) == known.end()) {
      ADD_FAILURE() << code << " with " << testing::PrintToString(Recorded());
    }
    unread += code == 1;
  });
  FailRequests(recognize, 24, Allocations::kNothrow);
  // A line that the decoder cannot read for want of memory is only not read.
  const bool decodes =
      sample_.secondary != nullptr || std::string_view(sample_.language) == "en_US";
  EXPECT_EQ(unread > 0, decodes) << unread << " requests answered 1";
}

TEST_P(OutOfMemory, InAnAsynchronousRequest) {
  constexpr int kPending = -1;
  std::atomic<int> answer;
  FunctionListener waiter([&answer](int error) {
    answer = error;
    answer.notify_all();
  });
  recognizer_.SetListener(&waiter);
  recognizer_.SetAsyncMode(true);
  const auto recognize = [&] {
    answer = kPending;
    if (const int code = recognizer_.Recognize()) return code;
    answer.wait(kPending);
    recognizer_.StopAsync();  // joins the worker
    return answer.load();
  };
  FailRequests(recognize, sample_.places / 2);
}

TEST_P(OutOfMemory, InSettingUp) {
  const unsigned short words[] = {word_.front(), word_.back(), 0xFFFF};
  const int xs[] = {0, 10};
  const auto setUp = [&] {
    if (const int code = recognizer_.Initialize()) return code;
    if (const int code = SetLanguage()) return code;
    if (const int code = recognizer_.SetUserDictionary(words, std::size(words))) return code;
    return recognizer_.AddStroke(xs, xs, std::size(xs));
  };
  FailThroughout(
      setUp, [&](int) { EXPECT_EQ(setUp(), 0); }, 24);
  EXPECT_EQ(reader_.Read(ink_).candidates, expected_.candidates);
}

// A Chinese database with both segmentation models, which score every cut alike.
HWR::Image SmallChineseDatabase() {
  using namespace orla::tools;
  constexpr size_t kFeatures = 34;
  constexpr size_t kOverlaidFeatures = 42;
  const auto neutral = [](size_t features) {
    return WriteGmmSection({.featureMean = std::vector<float>(features),
                            .featureScale = std::vector<float>(features, 1)});
  };
  return WriteCjkDatabase({.langId = HWR::kLangChineseSimplified,
                           .library = WriteRecogLibrary(FixedAnswerLibrary({{u'大', 20000}})),
                           .gmm = neutral(kFeatures),
                           .overlaidGmm = neutral(kOverlaidFeatures),
                           .tuning = PlainSegmentTuning()});
}

HWR::Image Bytes(const std::string& image) {
  const auto bytes = std::as_bytes(std::span(image));
  return {bytes.begin(), bytes.end()};
}

// Opening a database checks it as a request would bind it; a shortage on the way is a shortage,
// never a damaged database.
TEST(OutOfMemoryInOpening, ADatabaseGivesSuccessOrAShortage) {
  const struct {
    const char* name;
    HWR::Image image;
    short type;
  } cases[] = {
      {"Chinese", SmallChineseDatabase(), HWR::kLangChineseSimplified},
      {"Recurrent", Bytes(SampleImage("en_US_recurrent")), HWR::kLangEnglishUs},
  };
  for (const auto& c : cases) {
    for (const int index : {0, 1}) {
      SCOPED_TRACE(testing::Message() << c.name << ", index " << index);
      // Made afresh after each try, so that the try allocates only what opening allocates.
      std::optional<HWR::TextDB> db(std::in_place);
      const auto open = [&] {
        return db->Construct(reinterpret_cast<const unsigned char*>(c.image.data()),
                             static_cast<unsigned>(c.image.size()), c.type, index);
      };
      FailThroughout(
          open,
          [&](int code) {
            if (code != 0) {
              EXPECT_EQ(code, 14);
              EXPECT_EQ(Recorded(), Error(18, "TextDB::Construct"));
            }
            db.emplace();
          },
          std::numeric_limits<int64_t>::max() / 50);
    }
  }
}

const Sample kSamples[] = {
    {"Character", "zh_CN", "zh_CN", u"大", 20, "char"},
    {"ChineseWithEnglish", "zh_CN", "zh_CN", u"大go", 6, "mline", "text", "en_US"},
    {"Japanese", "ja_JP", "ja_JP", u"山の", 8},
    {"Korean", "ko_KR", "ko_KR", u"사람", 6, "sline", "entity"},
    {"Hmm", "en_US", "en_US", u"ix", 6},
    {"Recurrent", "en_US", "en_US_recurrent", u"ix", 8, "sline", "url"},
};

INSTANTIATE_TEST_SUITE_P(Samples, OutOfMemory, testing::ValuesIn(kSamples),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace orla::test
