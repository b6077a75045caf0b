// Listeners that read while the driving thread goes on writing, recognizing and changing settings.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "end_to_end/reader.h"

namespace orla::test {
namespace {

using namespace std::chrono_literals;

// What the getters give, copied out of the arrays that they point to.
struct Snapshot {
  std::vector<std::u16string> candidates;  // up to the terminating 0
  std::vector<unsigned int> lengths;
  std::vector<std::array<int, 5>> chars;

  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(OrlaRecognitionText& recognizer) {
  Snapshot taken;
  for (int i = 0; i < recognizer.GetResultCount(); ++i) {
    taken.candidates.emplace_back(reinterpret_cast<const char16_t*>(recognizer.GetResultString(i)));
    taken.lengths.push_back(recognizer.GetResultLength(i));
  }
  std::array<int*, 5> columns{};
  int count = 0;
  recognizer.GetCharResultInfo(&columns[0], &columns[1], &columns[2], &columns[3], &columns[4],
                               &count);
  for (int i = 0; i < count; ++i) {
    taken.chars.push_back(
        {columns[0][i], columns[1][i], columns[2][i], columns[3][i], columns[4][i]});
  }
  return taken;
}

// Takes what the getters give inside each request's call, by the order in which requests began.
class Readings {
 public:
  struct Heard {
    int error = -1;
    Snapshot snapshot;
  };

  explicit Readings(OrlaRecognitionText& recognizer) : recognizer_(recognizer) {}

  OrlaRecognitionTextListener& Prototype() { return prototype_; }

  // Every request's, once as many as began have been heard.
  std::vector<Heard> Await(size_t count) {
    std::unique_lock lock(mutex_);
    EXPECT_TRUE(changed_.wait_for(lock, 120s, [&] { return heard_ == count; }));
    return readings_;
  }

 private:
  class Listener : public OrlaRecognitionTextListener {
   public:
    Listener(Readings& readings, size_t index) : readings_(readings), index_(index) {}
    OrlaRecognitionTextListener* Clone() override {
      return new Listener(readings_, readings_.Begin());
    }
    // Some take their time, so that later requests and calls overtake them.
    void OnRecognize(void*, int error, int) override {
      if (index_ % 3 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(index_ % 7 + 1));
      readings_.Hear(index_, error, Take(readings_.recognizer_));
    }

   private:
    Readings& readings_;
    size_t index_;
  };

  size_t Begin() {
    const std::lock_guard lock(mutex_);
    readings_.emplace_back();
    return readings_.size() - 1;
  }

  void Hear(size_t index, int error, Snapshot snapshot) {
    const std::lock_guard lock(mutex_);
    readings_.at(index) = {error, std::move(snapshot)};
    ++heard_;
    changed_.notify_all();
  }

  OrlaRecognitionText& recognizer_;
  Listener prototype_{*this, 0};  // never called: each request calls a clone of its own
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Heard> readings_;
  size_t heard_ = 0;
};

struct Sample {
  const char* language;
  std::vector<std::u16string_view> texts;
};

TEST(Listeners, ReadTheirOwnRequestsResultWholeWhateverRunsMeanwhile) {
  const Sample samples[] = {
      {"en_US", {u"sun", u"hello world", u"the quick brown fox", u"go"}},
      {"zh_CN", {u"大人", u"山水", u"中国北京", u"你好"}},
  };
  for (const auto& [language, texts] : samples) {
    SCOPED_TRACE(language);
    Reader reader(language);
    std::vector<tools::SynthesizedInk> inks;
    std::vector<Snapshot> expected;
    for (const std::u16string_view text : texts) {
      inks.push_back(reader.Write(text));
      ASSERT_EQ(reader.Read(inks.back()).code, 0);
      expected.push_back(Take(reader.recognizer));
    }

    OrlaRecognitionText& recognizer = reader.recognizer;
    Readings readings(recognizer);
    recognizer.SetListener(&readings.Prototype());
    recognizer.SetAsyncMode(true);
    constexpr int kRequests = 48;
    for (int i = 0; i < kRequests; ++i) {
      // The first stroke after a recognition starts a new ink.
      reader.Add(inks[i % inks.size()].strokes);
      ASSERT_EQ(recognizer.Recognize(), 0);
      switch (i % 6) {
        case 1:
          recognizer.RemoveAllStrokes();
          break;
        case 3:
          recognizer.SetRecogType("text");
          break;
        case 5:
          if (i % 4 == 1) recognizer.StopAsync();
          break;
      }
    }

    const auto heard = readings.Await(kRequests);
    int read = 0;
    for (size_t i = 0; i < heard.size(); ++i) {
      SCOPED_TRACE(i);
      if (heard[i].error == 0) {
        ++read;
        EXPECT_EQ(heard[i].snapshot, expected[i % inks.size()]);
      } else {
        EXPECT_EQ(heard[i].error, 1);  // stopped
        EXPECT_EQ(heard[i].snapshot, Snapshot());
      }
    }
    EXPECT_GT(read, kRequests / 4);  // stops end some
    // Outside a listener the getters give the last result that was published.
    recognizer.StopAsync();
    EXPECT_EQ(Take(recognizer),
              heard.back().error == 0 ? expected[(kRequests - 1) % inks.size()] : Snapshot());
  }
}

// A language selected again from a listener is never missing for a request of the driving thread.
TEST(Listeners, MaySelectALanguageWhileRequestsAreMade) {
  Reader reader("en_US");
  const auto ink = reader.Write(u"sun");
  const std::string database = SamplePath("en_US");
  OrlaRecognitionText& recognizer = reader.recognizer;

  std::atomic<int> selected = 0;
  class Selecting : public OrlaRecognitionTextListener {
   public:
    Selecting(OrlaRecognitionText& recognizer, const std::string& path, std::atomic<int>& answers)
        : recognizer_(recognizer), path_(path), answers_(answers) {}
    OrlaRecognitionTextListener* Clone() override {
      return new Selecting(recognizer_, path_, answers_);
    }
    void OnRecognize(void*, int, int) override {
      EXPECT_EQ(recognizer_.SetLanguage(path_.c_str(), nullptr, "en_US"), 0);
      ++answers_;
    }

   private:
    OrlaRecognitionText& recognizer_;
    const std::string& path_;
    std::atomic<int>& answers_;
  } listener(recognizer, database, selected);

  recognizer.SetListener(&listener);
  recognizer.SetAsyncMode(true);
  constexpr int kRequests = 120;
  int started = 0;
  for (int i = 0; i < kRequests; ++i) {
    reader.Add(ink.strokes);
    const int code = recognizer.Recognize();
    EXPECT_EQ(code, 0) << "request " << i;
    if (code == 0) ++started;
  }
  recognizer.StopAsync();
  EXPECT_EQ(selected, started);
}

}  // namespace
}  // namespace orla::test
