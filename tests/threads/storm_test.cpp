// Calls in a seeded random order, from the driving thread, from listeners and from a third thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "end_to_end/reader.h"

namespace orla::test {
namespace {

using namespace std::chrono_literals;

// Runs the same dice-driven calls from Drive on the test's thread and from Answer inside
// callbacks, while a bystander thread keeps calling StopAsync. The counters are atomic because
// several threads touch them; clones_ goes with mutex_ and released_.
class Storm : public Reader {
 public:
  explicit Storm(uint64_t seed) : Reader("zh_CN"), seed_(seed) {
    strokes_ = Write(u"大人").strokes;
    recognizer.SetAsyncMode(true);
    recognizer.SetStrokeMode(seed % 2 == 1);
    recognizer.SetListener(&listener_);
  }

  void Drive(int calls) {
    std::atomic<bool> over = false;
    std::thread bystander([&] {
      for (; !over; std::this_thread::sleep_for(70ms)) recognizer.StopAsync();
    });
    tools::SeededRandom dice(seed_);
    for (int i = 0; i < calls; ++i) {
      MakeACall(dice);
      std::this_thread::sleep_for(std::chrono::milliseconds(dice.Below(4)));
    }
    // Must come before the join, as the bystander loops until it sees this.
    over = true;
    bystander.join();
  }

  // A listener that has finalized the object does not wait for the other requests.
  bool AwaitListeners() {
    std::unique_lock lock(mutex_);
    // The time limit turns a clone that is never deleted into a failed test instead of a hang.
    return released_.wait_for(lock, 120s, [&] { return clones_ == 0; });
  }

  std::atomic<int> started = 0;
  std::atomic<int> answered = 0;
  // Compared with an index that counts from 0, so -1 means that no answer finalizes the object.
  std::atomic<int> finalizeAtAnswer = -1;
  std::atomic<bool> finalized = false;  // by the driving thread

 private:
  class Listener : public OrlaRecognitionTextListener {
   public:
    // Only clones are counted. The prototype, listener_, is declared before mutex_ and clones_, so
    // counting it would touch members that are not yet constructed, and on destruction ones
    // already gone.
    Listener(Storm& storm, bool isClone) : storm_(storm), isClone_(isClone) {
      if (isClone_) storm_.CountClone(1);
    }
    ~Listener() override {
      if (isClone_) storm_.CountClone(-1);
    }
    Listener* Clone() override { return new Listener(storm_, true); }
    void OnRecognize(void*, int error, int) override {
      EXPECT_TRUE(isClone_);
      // Each request gets its own clone, so a second call on the same one means a request was
      // answered twice.
      EXPECT_EQ(++calls_, 1);
      storm_.Answer(error);
    }

   private:
    Storm& storm_;
    bool isClone_;
    int calls_ = 0;
  };

  void CountClone(int change) {
    const std::lock_guard lock(mutex_);
    clones_ += change;
    // Notified under the lock, so that a waiter cannot return, and the Storm be destroyed, before
    // this call is done.
    released_.notify_all();
  }

  void Answer(int error) {
    EXPECT_FALSE(finalized);
    EXPECT_TRUE(error == 0 || error == 1 || error == 12) << error;
    // The atomic increment hands every answer its own index, even when answers overlap. It also
    // counts the answer that goes on to finalize.
    const int index = answered++;
    if (index == finalizeAtAnswer) return recognizer.Finalize();
    // The seed fills the upper half and the index the lower: seed 2 and answer 3 give 0x200000003.
    // Each answer thus has its own dice, whichever thread it runs on.
    tools::SeededRandom dice(seed_ << 32 | index);
    MakeACall(dice);
  }

  // Any call may be refused: another thread may just have taken the language or the ink away.
  void MakeACall(tools::SeededRandom& dice) {
    switch (dice.Below(10)) {
      case 0:
        return recognizer.StopAsync();
      case 1:
        return SelectLanguage(dice);
      case 2: {
        const unsigned short words[] = {u'大', u'人', 0xFFFF, u'g', u'o', 0xFFFF};
        recognizer.SetUserDictionary(words, std::size(words));
        return;
      }
      case 3:
        return recognizer.RemoveAllStrokes();
      case 4:
        recognizer.RemoveStroke(0);
        return;
      case 5:
        EXPECT_LE(recognizer.GetResultCount(), 10);
        return;
      default:
        AddStroke(dice.Pick(strokes_));
        // Counted only once Recognize has returned 0. The callback may come first, so answered can
        // briefly run ahead of started, and the two are compared only after the storm.
        if (recognizer.Recognize() == 0) ++started;
    }
  }

  void SelectLanguage(tools::SeededRandom& dice) {
    constexpr std::pair<const char*, const char*> kChoices[] = {
        {"zh_CN", "zh_CN"}, {"ko_KR", "ko_KR"}, {"en_US", "en_US"}, {"en_US_recurrent", "en_US"}};
    const auto [database, language] = dice.Pick(kChoices);
    // Unlike the other calls, this one must succeed whatever the other threads are doing.
    EXPECT_EQ(recognizer.SetLanguage(SamplePath(database).c_str(), nullptr, language), 0);
  }

  const uint64_t seed_;
  std::vector<tools::PenStroke> strokes_;
  Listener listener_{*this, false};
  std::mutex mutex_;
  std::condition_variable released_;
  int clones_ = 0;
};

TEST(AStormOfCalls, GivesEachRequestOneCallbackAndNoneAfterFinalize) {
  for (uint64_t seed = 0; seed < 6; ++seed) {
    SCOPED_TRACE(seed);
    Storm storm(seed);
    storm.Drive(120);
    storm.recognizer.Finalize();
    // Set only when Finalize has returned: callbacks that arrive while it runs are still allowed,
    // later ones fail in Answer.
    storm.finalized = true;
    EXPECT_GT(storm.started, 0);
    EXPECT_EQ(storm.answered, storm.started);
    ASSERT_TRUE(storm.AwaitListeners());
  }
}

TEST(AStormOfCalls, LeavesAnObjectThatAListenerFinalizedFitForReuse) {
  Reader calm("zh_CN");
  const auto ink = calm.Write(u"山水");
  const Reading expected = calm.Read(ink);
  ASSERT_EQ(expected.code, 0);
  for (uint64_t seed = 10; seed < 16; ++seed) {
    SCOPED_TRACE(seed);
    Storm storm(seed);
    // The sixth answer, index 5, finalizes. The loop drives on in rounds of 40 calls until at
    // least six answers have come, so the object is finalized in every run.
    storm.finalizeAtAnswer = 5;
    while (storm.answered <= 5) storm.Drive(40);
    ASSERT_TRUE(storm.AwaitListeners());
    // Not equality as in the test above: requests still open when the listener finalizes may go
    // without an answer.
    EXPECT_LE(storm.answered, storm.started);
    // Until Initialize is called again the object must refuse requests with this code.
    EXPECT_EQ(storm.recognizer.Recognize(), 14);

    storm.recognizer.Initialize();
    storm.recognizer.SetAsyncMode(false);
    ASSERT_EQ(storm.recognizer.SetLanguage(SamplePath("zh_CN").c_str(), nullptr, "zh_CN"), 0);
    EXPECT_EQ(storm.Read(ink).candidates, expected.candidates);
  }
}

}  // namespace
}  // namespace orla::test
