// Replaces the ink between key points by smoothly joined Bézier pieces, sampled every 5 units.
#pragma once

#include "core/stop_flag.h"
#include "eur/common/line_ink.h"
#include "eur/frontend/trajectory/key_points.h"

namespace HWR::ReSample {

inline constexpr int kSmoothingStopped = 70;

// The keys follow their points. Returns kOk; kSmoothingStopped; kErrGeneral for a stretch too long
// to fit; or kErrResample when the line passes 65,536 pairs. After a failure the line and the keys
// must not be used.
[[nodiscard]] int BesierInterAndResampleSmooth(eur::LineInk& line, KeyPoints& keys,
                                               const StopSignal& stop);

}  // namespace HWR::ReSample
