// The library's log: the Android log on Android; elsewhere silent, unless a sink is installed or
// the environment variable ORLA_LOG is set, which sends it to standard error.
#pragma once

namespace orla::log {

// The values are Android's priorities.
enum Level { kVerbose = 2, kDebug, kInfo, kWarning, kError };

// Called on the thread that logs, so possibly on several at once.
using Sink = void (*)(Level level, const char* tag, const char* message);

// Null removes the sink. Returns the one that was installed before.
Sink SetSink(Sink sink);

bool Enabled();
void Print(Level level, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

}  // namespace orla::log

// A macro, so that a silent log does not even evaluate its arguments.
#define ORLA_LOG(level, tag, ...) \
  (::orla::log::Enabled() ? ::orla::log::Print(::orla::log::level, tag, __VA_ARGS__) : void())
