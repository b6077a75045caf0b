// The first stage of a European request: measures the strokes and puts the ink in reading order,
// line after line from the top of the page.
#pragma once

#include <utility>
#include <vector>

#include "eur/common/request.h"

namespace HWR {

namespace frontend {

// For each stroke in its new place: its number as written, empty strokes counted, and the index
// that its first pair had.
using StrokeOrigins = std::vector<std::pair<int, int>>;

// For each line, the number of strokes up to its end.
using LineEnds = std::vector<int>;

}  // namespace frontend

class LineSeperator {
 public:
  // Fills the request's stroke records and statistics and then, unless `noSplit`, finds its lines.
  // Fails with kErrGeneral when no stroke has a point. Strokes after the 8,192nd are ignored.
  static int ProcessForAllLines(stGlobalInfoEurHcr& info, bool noSplit,
                                frontend::LineEnds& lineEnds, frontend::StrokeOrigins& origins);
};

class LineSplitter {
 public:
  // Rewrites the ink and the stroke records, of which there is at least one. The strokes of lines
  // beyond `maxLines` stay behind the last line that is reported.
  static frontend::LineEnds splitStrokesToLines(stGlobalInfoEurHcr& info, int maxLines,
                                                frontend::StrokeOrigins& origins, int language,
                                                bool multiLine);
};

}  // namespace HWR
