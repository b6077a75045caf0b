// What every exported call does about a failed allocation.
#pragma once

#include <new>

#include "core/error.h"

namespace HWR::engine {

// Runs `call`. When memory runs out, records error 18 under `name` and answers `fallback`.
template <typename Call, typename Result = int>
Result Guarded(FunctionName name, Call call, Result fallback = kErrMissing) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    return Fail(kErrAllocation, name, fallback);
  }
}

}  // namespace HWR::engine
