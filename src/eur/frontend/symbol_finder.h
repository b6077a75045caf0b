// Finds drawn stars, hearts, smileys and circled dots in a line, which the decoder cannot read.
#pragma once

#include <span>
#include <vector>

#include "core/stroke_info.h"
#include "core/symbol_info.h"

namespace HWR {

class SFindSymForEur {
 public:
  // Replaces `symbols` with at most `room` pictures, whose strokes are numbered within `line`. When
  // the classifier fails, returns kErrGeneral and keeps what was found before.
  static int Detect(StrokeRecords line, InkView ink, int room,
                    std::vector<tagTSFinderSymInfo>& symbols);

  // From left to right.
  static void Order(std::span<tagTSFinderSymInfo> symbols);
};

}  // namespace HWR
