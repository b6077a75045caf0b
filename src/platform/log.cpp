/*
 * Keeps the current sink in one atomic pointer shared by all threads, and hands it messages
 * formatted on the caller's stack.
 */
#include "platform/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace orla::log {
namespace {

#ifdef __ANDROID__
Sink DefaultSink() {
  return [](Level level, const char* tag, const char* message) {
    __android_log_print(level, tag, "%s", message);
  };
}
#else
Sink DefaultSink() {
  if (std::getenv("ORLA_LOG") == nullptr) return nullptr;
  return [](Level level, const char* tag, const char* message) {
    std::fprintf(stderr, "%c/%s: %s\n", "VDIWE"[level - kVerbose], tag, message);
  };
}
#endif

std::atomic<Sink>& CurrentSink() {
  // Set up on first use, so the default is chosen once, and even a static initialiser elsewhere
  // can log.
  static std::atomic<Sink> sink{DefaultSink()};
  return sink;
}

}  // namespace

Sink SetSink(Sink sink) { return CurrentSink().exchange(sink); }

bool Enabled() { return CurrentSink().load(std::memory_order_relaxed) != nullptr; }

void Print(Level level, const char* tag, const char* format, ...) {
  // One load serves both the test and the call; with a second, another thread could remove the
  // sink in between.
  const Sink sink = CurrentSink().load();
  if (sink == nullptr) return;

  char message[1024];  // Android cuts a formatted message at this length too.
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  sink(level, tag, message);
}

}  // namespace orla::log
