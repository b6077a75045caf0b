// Finds the strokes of a normalised line that are punctuation marks standing on their own.
#pragma once

#include <vector>

#include "eur/common/line_ink.h"

namespace HWR::frontend {

// What a mark is measured against when the line itself gives no scale.
struct WritingArea {
  int unitSize = 114;
  int height = 2560;
  int firstInkY = 0;  // of the request's first point, before any normalisation
};

// A stroke that was taken out of its line.
struct FullStop {
  RectHcr box;           // in the normalised line, before it was moved to the origin again
  int32_t srcStrokeIdx;  // the written stroke of the line
};

}  // namespace HWR::frontend

namespace HWR::PreprocHMM {

// Adds one of the kStrokePunctuation bits to such strokes. `resizeDivisor` is the result of Resize.
void StroTypeAnnotatingCom(eur::LineInk& line, const frontend::WritingArea& area,
                           int resizeDivisor);

// Takes the first `room` full stops out of the line; any others stay in it.
std::vector<frontend::FullStop> DelFStopFromPntData(eur::LineInk& line, int room);

}  // namespace HWR::PreprocHMM
