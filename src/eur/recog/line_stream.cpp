#include "eur/recog/line_stream.h"

namespace HWR::eur {
namespace {

// Without the end of the ink, which the next line takes over.
int PairsBeforeEnd(const stGlobalInfoEurHcr& info) {
  return std::max(static_cast<int>(info.points.size()) - 1, 0);
}

void AppendMarks(stGlobalInfoEurHcr& info, const LinePlace& place,
                 const frontend::DecoderLine& line) {
  const auto lineIndex = static_cast<uint16_t>(place.index);
  const auto decodedLine = static_cast<uint16_t>(info.LineNum());
  // A line that is not decoded stands on the last pair before it, or at the very end.
  const int pairOffset = PairsBeforeEnd(info) - (place.isLast ? 0 : 1);

  for (tagTSFinderSymInfo symbol : line.symbols) {
    symbol.lineIndex = lineIndex;
    symbol.decodedLine = decodedLine;
    symbol.wholeLine = line.points.empty();
    symbol.pairOffset = symbol.wholeLine ? pairOffset : -1;
    info.symbolList.push_back(symbol);
  }
  for (const FullStop& stop : line.fullStops) {
    info.fullStopList.push_back({stop.box, stop.strokeIdx, decodedLine, lineIndex});
  }
  if (line.isDot) info.dotLineList.push_back({place.firstStroke, pairOffset, lineIndex});
}

void AppendTrajectory(stGlobalInfoEurHcr& info, frontend::DecoderLine& line) {
  const int firstPair = PairsBeforeEnd(info);
  const int firstFrame = firstPair - static_cast<int>(info.pieces.size());
  for (int32_t& point : line.segPoints) {
    point += point > 0 ? firstFrame : -firstFrame;
    info.segPoints.push_back(point);
  }
  for (stCursiveStrokeHcr piece : line.pieces) {
    piece.strokeIdx = static_cast<int32_t>(info.pieces.size());
    piece.firstPoint += firstPair;
    info.pieces.push_back(piece);
  }
  info.lineStrokeNum.push_back(static_cast<int32_t>(line.pieces.size()));
  info.points.resize(static_cast<size_t>(firstPair));
  info.points.insert(info.points.end(), line.points.begin(), line.points.end());
}

}  // namespace

void AppendLine(stGlobalInfoEurHcr& info, const LinePlace& place, frontend::DecoderLine& line) {
  // A line of symbols or of a single point was never measured.
  if (!line.points.empty()) info.lastBaseline = line.baseline;
  AppendMarks(info, place, line);
  if (line.IsDecodable()) AppendTrajectory(info, line);
}

}  // namespace HWR::eur
