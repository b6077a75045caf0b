// All that sets apart the five searches that decide behind each group.
#pragma once

#include <cstdint>

#include "cjk/segment/paths/beam.h"
#include "core/error.h"

namespace HWR::segment {

// The thresholds are the lowest cut scores at which a span may do what they name.
struct SearchProfile {
  FunctionName name;
  int maxGroups;

  int64_t minToRate;         // have its candidates count, before the end of the line
  int64_t minToBranch;       // end a character although it could grow
  int64_t minToClose;        // end a character when it cannot grow
  int64_t minToCloseFull;    // the same with `maxGroups` groups
  int64_t minToCloseAtLast;  // end the line in a path's last possible slot

  bool unratedKeepsCandidates = true;
  // The `charScore` of a rated slot, drawn towards 100 where its shape proves little. May be null.
  int64_t (*temper)(const LineSpans&, Span) = nullptr;
  bool judgesStructure = false;

  PathScorer scorer;
  bool sparesUnclosedPaths = false;  // when the beam is full
  int resultWhenOutOfSlots = kOk;
};

}  // namespace HWR::segment
