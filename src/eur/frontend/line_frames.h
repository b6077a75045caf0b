// The frames that the acoustic models read: one for each point of a prepared line.
#pragma once

#include <vector>

#include "eur/frontend/line_preproc.h"

namespace HWR::frontend {

inline constexpr int kHmmFrameSize = 40;
inline constexpr int kRecurrentFrameSize = 3;

constexpr int FrameSizeOf(decoder::ModelKind modelKind) {
  return modelKind == decoder::ModelKind::kHmm ? kHmmFrameSize : kRecurrentFrameSize;
}

// The input of a recurrent model before its normalisation: the step from the previous point in x
// and in y, and 1 where the pen lifts.
std::vector<float> PenSteps(InkView points);

// The input of an HMM before any bottleneck network. Returns kOk or kErrGeneral.
[[nodiscard]] int HmmFeatures(const DecoderLine& line, std::vector<float>& frames);

struct LineFrames {
  int frameSize = 0;
  std::vector<float> values;       // frame after frame
  std::vector<int> sourceStrokes;  // for each frame, its stroke in the given ink
  std::vector<int> fullStops;      // the strokes that were set aside and have no frames
};

// For training: the frames that a request for this one line would compute, with no database. A lone
// dot, which a request does not decode, has none. Returns kOk or the code of the step that failed.
[[nodiscard]] int FramesOfLine(decoder::ModelKind modelKind, int language, uint16_t codeRange,
                               InkView ink, LineFrames& frames);

}  // namespace HWR::frontend
