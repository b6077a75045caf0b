// Makes one line of a request ready for the decoder: takes out its symbols, normalises the rest and
// cuts it into pieces.
#pragma once

#include <vector>

#include "eur/common/request.h"
#include "eur/decoder/db/hwr_db.h"

namespace HWR {

namespace frontend {

// Pairs and frames are numbered from the start of the line, written strokes as in the request.
struct DecoderLine {
  StrokePointList points;                  // may be empty
  std::vector<stCursiveStrokeHcr> pieces;  // one for each stroke of `points`
  std::vector<int32_t> segPoints;
  stBaselineHcr baseline;
  StrokePointList hmmPoints;  // the trajectory without gaps

  std::vector<eur::FullStop> fullStops;
  std::vector<tagTSFinderSymInfo> symbols;  // from left to right
  bool isDot = false;                       // the text of the line is a lone dot

  // One for each point.
  int FrameCount() const;
  // Anything shorter is a dot at most.
  bool IsDecodable() const { return points.size() > 4; }
};

}  // namespace frontend

class LinePreproc {
 public:
  static constexpr int kErrLineTooLong = 20;

  // The line is made of the request's strokes from `firstStroke` up to `endStroke`. Returns kOk,
  // kErrLineTooLong, the code of the trajectory preprocessing, or kErrGeneral.
  [[nodiscard]] static int ProcessForOneLine(const stGlobalInfoEurHcr& info,
                                             decoder::ModelKind modelKind, int firstStroke,
                                             int endStroke, frontend::DecoderLine& line);
};

}  // namespace HWR
