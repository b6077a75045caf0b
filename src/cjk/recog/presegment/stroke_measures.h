// What pre-segmentation knows of each stroke: its adjusted box, its type and its waves.
#pragma once

#include "cjk/common/segment_line.h"

namespace HWR::cjk::presegment {

// Rewrites the records of the processed line and adds it to the line's statistics. False, with the
// error recorded, for an empty stroke or more strokes than records.
bool AnalyzeStrokes(stSegGlobalInfoHcr& line);

// The variant of the classification that reads the ends from `points`. It keeps the old type where
// it cannot decide.
void ClassifyByEnds(stStrokeInfoHcr& stroke, Stroke points, const SegParam& seg);

}  // namespace HWR::cjk::presegment
