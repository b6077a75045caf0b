// What a Java object's handle stands for. A handle is a number and never an address, so one that is
// stale or made up finds nothing, and a call in progress outlives a release from another thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "orla/recognition_text.h"

namespace HWR::api {

class NativeHandle {
 public:
  OrlaRecognitionText& Recognizer() { return recognizer_; }

  void SetListener(std::unique_ptr<OrlaRecognitionTextListener> listener) {
    const std::lock_guard lock(mutex_);
    recognizer_.SetListener(listener.get());
    listener_ = std::move(listener);
  }

 private:
  std::mutex mutex_;
  std::unique_ptr<OrlaRecognitionTextListener> listener_;
  OrlaRecognitionText recognizer_;  // last, so that it goes before its listener
};

class HandleTable {
 public:
  // Never destroyed: Java threads may still be calling while the process exits.
  static HandleTable& Instance() {
    static auto* const table = new HandleTable();
    return *table;
  }

  int64_t Add(std::shared_ptr<NativeHandle> native) {
    const std::lock_guard lock(mutex_);
    handles_[++last_] = std::move(native);
    return last_;
  }

  std::shared_ptr<NativeHandle> Find(int64_t handle) {
    const std::lock_guard lock(mutex_);
    const auto found = handles_.find(handle);
    return found != handles_.end() ? found->second : nullptr;
  }

  // The recognizer leaves the table under the lock but is destroyed after it: its destruction waits
  // for its requests to end, and their listeners may call back into the table.
  void Remove(int64_t handle) {
    std::unique_lock lock(mutex_);
    const auto removed = handles_.extract(handle);
    lock.unlock();
  }

 private:
  std::mutex mutex_;
  std::map<int64_t, std::shared_ptr<NativeHandle>> handles_;
  int64_t last_ = 0;
};

}  // namespace HWR::api
