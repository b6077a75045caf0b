// A page of CJK ink and one of its lines, on their way to the segmenters.
#pragma once

#include <optional>
#include <vector>

#include "core/request_state.h"
#include "core/seg_param.h"
#include "core/stroke_info.h"

namespace HWR {

inline constexpr int kMaxLineStrokes = 512;

struct stPrepPageInfoHcr {
  stPrepDataHcr data;        // the ink in line order, and its records
  std::vector<int> lineEnd;  // for each line, the index behind its last stroke
  SegParam* segParam = nullptr;

  int LineNum() const { return static_cast<int>(lineEnd.size()); }
  int LineBegin(int line) const { return line == 0 ? 0 : lineEnd[line - 1]; }
};

struct stPrepLineInfoHcr {
  stPrepDataHcr raw;   // a stretch of the page
  stPrepDataHcr proc;  // levelled and without drawn symbols; it lies in the work memory
  // For each processed stroke, its index in `raw`.
  std::vector<int32_t> keptStrokes;
  // The page's own statistics object: each scan adds to what the next step reads.
  SegParam* segParam = nullptr;
  int lineIndex = 0;
};

class LineSegCJK {
 public:
  // Finds the lines in the ink's row projection, and makes the request's ink a copy in which each
  // line's strokes follow each other. 21: the ink is unusable. 23: a line is too long.
  static int hcrPreprocYProjection(stGlobalParamHcr& param);

  // Cuts those lines further, by rules on each stroke. 3: not CJK. 13: a line is too long.
  static int Process(stPrepPageInfoHcr& page, const stGlobalParamHcr& param);
};

class PreprocCJK {
 public:
  // Measures the strokes and settles the lines.
  static int ProcessForPage(stPrepPageInfoHcr& page, const stGlobalParamHcr& param);

  // These fill `line.proc`: with a plain copy, or with the line levelled and, where the code range
  // asks for it, its drawn symbols taken out. No stroke may be left.
  static void ProcessForChar(stPrepLineInfoHcr& line, stGlobalMemoryHcr& memory);
  static int ProcessForOneLine(stPrepLineInfoHcr& line, stGlobalParamHcr& param);

  // The pairs of a sloping line, sheared level; nothing when the line is best left as it is.
  static std::optional<StrokePointList> NormalizeRotate(const stPrepDataHcr& line);
};

namespace cjk {

bool FindsSymbols(const stGlobalParamHcr& param);

// How well these pairs read as one character; lower is better.
int DistanceAsOneCharacter(InkView pairs, const stGlobalParamHcr& param);

}  // namespace cjk
}  // namespace HWR
