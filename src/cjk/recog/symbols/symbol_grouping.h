// Groups a line's strokes into character-sized runs, so that a picture is tried as a whole.
#pragma once

#include <vector>

#include "core/picture_shape.h"
#include "core/seg_param.h"

namespace HWR::cjk {

// The strokes must have their shape classes. Adds each group to the character sizes of `seg`.
std::vector<stSymGroupHcr> GroupStrokesForSymbols(StrokeRecords strokes, SegParam& seg,
                                                  int language);

}  // namespace HWR::cjk
