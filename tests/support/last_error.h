// Reads the error record in one piece:  EXPECT_EQ(Recorded(), Error(8, "SegParam"));
#pragma once

#include <string>
#include <utility>

#include "orla/last_error.h"

namespace orla::test {

using Error = std::pair<int, std::string>;

inline Error Recorded() { return {HWR::LastError::Get(), HWR::LastError::GetErrorFunctionName()}; }

}  // namespace orla::test
