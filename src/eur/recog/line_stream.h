// Joins the prepared lines of a request into the one ink and the one frame numbering that the
// decoder and the post-processing see.
#pragma once

#include "eur/common/request.h"
#include "eur/frontend/line_preproc.h"

namespace HWR::eur {

struct LinePlace {
  int index;
  int firstStroke;
  bool isLast;  // of the request
};

// Enters the line in the request: what it sets aside and, when it is decodable, its trajectory. The
// line's segmentation points are renumbered for the whole stream.
void AppendLine(stGlobalInfoEurHcr& info, const LinePlace& place, frontend::DecoderLine& line);

}  // namespace HWR::eur
