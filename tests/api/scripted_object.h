// A recognizer object over a scripted recognizer, with a listener that records its calls.
#pragma once

#include <gmock/gmock.h>

#include <condition_variable>

#include "api/recognizer_impl.h"
#include "engine/scripted_recognizers.h"
#include "support/function_listener.h"

namespace orla::test {

// A list that threads add to and wait on.
class Events {
 public:
  void Add(int value) {
    const std::lock_guard lock(mutex_);
    values_.push_back(value);
    changed_.notify_all();
  }

  // All values, once there are `count`.
  std::vector<int> Await(size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return values_.size() >= count; });
    return values_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<int> values_;
};

class ScriptedObject : public testing::Test {
 protected:
  ScriptedObject() {
    object_->Initialize();
    object_->SetLanguage(EmptyCjkDatabase(HWR::kLangChineseSimplified), {}, "zh_CN");
    object_->SetListener(&listener_);
  }
  ~ScriptedObject() override { object_->Finalize(); }

  void Write(const std::vector<Trace>& strokes) {
    for (const Trace& stroke : strokes) {
      std::vector<int> x;
      std::vector<int> y;
      for (const HWR::Point point : stroke) {
        x.push_back(point.x - 5000);
        y.push_back(point.y + 70000);
      }
      ASSERT_EQ(object_->AddStroke(x.data(), y.data(), static_cast<int>(x.size())), 0);
    }
  }

  // Starts a request and gives the code that its listener hears, or -1 when none was started.
  int RecognizeAndWait() {
    const size_t before = reports_.Await(0).size();
    if (const int code = object_->Recognize()) {
      ADD_FAILURE() << "Recognize answered " << code;
      return -1;
    }
    return reports_.Await(before + 1).back();
  }

  std::vector<std::u16string> Candidates() { return object_->GetResult().candidates; }

  ScriptedRecognizers recognizers_;
  Events reports_;
  std::function<void()> inListener_ = [] {};
  FunctionListener listener_{[this](int error) {
    inListener_();
    reports_.Add(error);
  }};
  std::shared_ptr<OrlaRecognitionTextImpl> object_ =
      std::make_shared<OrlaRecognitionTextImpl>(recognizers_);
};

}  // namespace orla::test
