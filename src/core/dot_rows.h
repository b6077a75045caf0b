// Tells an ellipsis by its ink. `unit` is the request's length unit.
#pragma once

#include "core/ink.h"

namespace HWR {

// Three small dots, from left to right.
bool CheckDotShape(InkView ink, uint16_t unit);
// Three or four small dots in a row, in any direction.
bool IsSuspensionForCheckNoiseStokes(InkView ink, uint16_t unit);

}  // namespace HWR
