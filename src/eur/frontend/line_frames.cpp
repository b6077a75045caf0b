/*
 * Computes the training frames of one line by running its ink through line separation, line
 * preparation and the feature step of the chosen model. Separation may renumber the strokes, so
 * `origins` leads back to their numbers in the given ink. The first step that fails ends the run
 * with its code.
 */
#include "eur/frontend/line_frames.h"

#include "eur/decoder/features/hmm_feature.h"
#include "eur/frontend/lines/line_separator.h"

namespace HWR::frontend {

std::vector<float> PenSteps(InkView points) {
  std::vector<float> frames;
  frames.reserve(points.size() * kRecurrentFrameSize);
  const Point* previous = nullptr;
  for (const Stroke stroke : Strokes(points)) {
    for (const Point& point : stroke) {
      // `previous` outlives each stroke, so a stroke's first point holds the jump from the one
      // before. Points (10, 5), (13, 4) and, in a new stroke, (20, 4) give 0 0 0, 3 -1 1 and 7 0
      // 1.
      const Point from = previous ? *previous : point;
      frames.insert(frames.end(), {static_cast<float>(point.x - from.x),
                                   static_cast<float>(point.y - from.y), 0.0F});
      previous = &point;
    }
    if (!stroke.empty()) frames.back() = 1;
  }
  return frames;
}

int HmmFeatures(const DecoderLine& line, std::vector<float>& frames) {
  return HMMFeature::GetAllFeatures(line.points, line.hmmPoints, line.baseline, frames);
}

int FramesOfLine(decoder::ModelKind modelKind, int language, uint16_t codeRange, InkView ink,
                 LineFrames& frames) {
  frames = {};
  frames.frameSize = FrameSizeOf(modelKind);
  stGlobalParamHcr param;
  param.LangID = static_cast<int16_t>(language);
  param.CodeRange = codeRange;
  param.RecogMode = kModeLine;
  StrokePointList orderedInk(ink.begin(), ink.end());
  stGlobalInfoEurHcr info(param);
  info.ink = orderedInk;

  if (IsCjk(language)) return kErrLanguage;
  LineEnds ends;
  StrokeOrigins origins;
  if (const int code = LineSeperator::ProcessForAllLines(info, false, ends, origins)) return code;
  DecoderLine line;
  if (const int code = LinePreproc::ProcessForOneLine(info, modelKind, 0, ends.front(), line)) {
    return code;
  }
  // Filled before the early return, so a line too short to decode still reports its full stops.
  for (const eur::FullStop& stop : line.fullStops) {
    frames.fullStops.push_back(origins[stop.strokeIdx].first);
  }
  if (!line.IsDecodable()) return kOk;

  for (const stCursiveStrokeHcr& piece : line.pieces) {
    // Pieces of 3 and 2 points from strokes 0 and 1 append 0 0 0 1 1.
    frames.sourceStrokes.insert(frames.sourceStrokes.end(), static_cast<size_t>(piece.pointNum),
                                origins[piece.srcStrokeIdx].first);
  }
  if (modelKind == decoder::ModelKind::kHmm) return HmmFeatures(line, frames.values);
  frames.values = PenSteps(line.points);
  return kOk;
}

}  // namespace HWR::frontend
