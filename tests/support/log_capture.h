// Collects what the library logs, on any thread, while an object of this class lives.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/log.h"

namespace orla::test {

class LogCapture {
 public:
  LogCapture() : previous_(log::SetSink(Collect)) {}
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture() {
    log::SetSink(previous_);
    const std::lock_guard lock(mutex_);
    lines_.clear();
  }

  // Each as "tag: message".
  std::vector<std::string> Lines() const {
    const std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  static void Collect(log::Level, const char* tag, const char* message) {
    const std::lock_guard lock(mutex_);
    lines_.push_back(std::string(tag) + ": " + message);
  }

  static inline std::mutex mutex_;
  static inline std::vector<std::string> lines_;
  log::Sink previous_;
};

}  // namespace orla::test
