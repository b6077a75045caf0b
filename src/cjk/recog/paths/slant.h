// How far the writing of a line leans, judged by its near-vertical and near-horizontal pen moves.
#pragma once

#include "cjk/common/segment_line.h"

namespace HWR::cjk {

struct Slant {
  int angle = 0;       // degrees; negative when downstrokes run to the left
  int confidence = 0;  // 0 to 100
};

// Returns 100; -10 for a line without ink, -30 for one without groups or with too many.
int EstimateSlantAngle(const stSegGlobalInfoHcr& line, const sgWORDPATHHCR& groups, Slant& slant);

}  // namespace HWR::cjk
