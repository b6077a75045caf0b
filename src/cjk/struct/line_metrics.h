// Measures a word path before its characters are judged.
#pragma once

#include "cjk/struct/struct_line.h"

namespace HWR::structural {

// Sets each slot's box to that of its strokes, and widens the line's band and baseline.
void ParaCal(StructLine& line, stWordPathHcr& path);

}  // namespace HWR::structural
