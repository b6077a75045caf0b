// Some sweeps take minutes under a sanitizer. They run whole only with ORLA_THOROUGH set.
#pragma once

#include <cstdlib>

namespace orla::test {

inline bool Thorough() { return std::getenv("ORLA_THOROUGH") != nullptr; }

}  // namespace orla::test
