/*
 * Checks that the log macro hands its sink one formatted line with the tag in front, and that
 * without a sink it leaves its arguments unevaluated.
 */
#include "platform/log.h"

#include <gmock/gmock.h>

#include "support/log_capture.h"

namespace orla::log {
namespace {

TEST(Log, ReachesTheSinkFormatted) {
  const test::LogCapture capture;
  ORLA_LOG(kInfo, "Tag", "[%s] count = %d", "Step", 3);
  EXPECT_THAT(capture.Lines(), testing::ElementsAre("Tag: [Step] count = 3"));
}

TEST(Log, DoesNotEvaluateItsArgumentsWhenSilent) {
  const Sink previous = SetSink(nullptr);
  int calls = 0;
  ORLA_LOG(kError, "Tag", "%d", ++calls);
  SetSink(previous);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace orla::log
