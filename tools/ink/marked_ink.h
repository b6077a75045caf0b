// Labelled ink in the form that the engine takes.
#pragma once

#include <cstdint>
#include <vector>

#include "ink/labelled_ink.h"
#include "orla/records.h"

namespace orla::tools {

// Each stroke with its end mark, then the end of the ink.
inline std::vector<HWR::Point> MarkedInk(const LabelledInk& sample) {
  std::vector<HWR::Point> pairs;
  for (const PenStroke& stroke : sample.strokes) {
    for (const auto [x, y] : stroke) {
      pairs.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(y)});
    }
    pairs.push_back(HWR::kStrokeEnd);
  }
  pairs.push_back(HWR::kInkEnd);
  return pairs;
}

}  // namespace orla::tools
