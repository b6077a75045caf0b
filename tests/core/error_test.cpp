/*
 * Checks that the last error keeps its own copy of a bounded name and that threads do not share
 * their records.
 */
#include "core/error.h"

#include <gtest/gtest.h>

#include <thread>

#include "support/last_error.h"

namespace HWR {
namespace {

using namespace orla::test;

TEST(LastError, KeepsACopyOfANameOfUpTo254Characters) {
  std::string name(254, 'n');
  LastError::SetErrorFunctionName(name.c_str());
  name.assign(255, 'x');
  // A name of 255 characters is refused whole, not cut, so the earlier one stays.
  LastError::SetErrorFunctionName(name.c_str());
  LastError::SetErrorFunctionName(LastError::GetErrorFunctionName());
  EXPECT_EQ(LastError::GetErrorFunctionName(), std::string(254, 'n'));
}

TEST(LastError, BelongsToItsThread) {
  EXPECT_EQ(Fail(kErrGeneral, "SetRect", 4), 4);
  std::thread([] {
    EXPECT_EQ(Recorded(), Error(0, ""));
    RecordError(kErrStopped, "Elsewhere");
  }).join();
  EXPECT_EQ(Recorded(), Error(1, "SetRect"));
}

}  // namespace
}  // namespace HWR
