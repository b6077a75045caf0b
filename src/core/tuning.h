// Four CJK post-processing parameters that a client may replace while it tunes a database.
#pragma once

#include <cstdint>

namespace HWR {

struct PARAMETERS_FOR_TUNING {
  int16_t RecogDistanceThres = 0;
  float LMScoreThres = 0;
  float SegmentConst = 0;
  float RecogScoreFactor = 0;
};

}  // namespace HWR
