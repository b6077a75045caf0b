// What every exported call does about an exception: none gets out.
#pragma once

#include <new>

#include "core/error.h"

namespace HWR::engine {

// Runs `call`, and answers `fallback` when it throws. Running out of memory records error 18 under
// `name`; anything else, which no stage is meant to throw, records error 1.
template <typename Call, typename Result = int>
Result Guarded(FunctionName name, Call call, Result fallback = kErrMissing) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    return Fail(kErrAllocation, name, fallback);
  } catch (...) {
    return Fail(kErrGeneral, name, fallback);
  }
}

}  // namespace HWR::engine
