// One ink line while the structural rules run over its word paths, and one character of it.
#pragma once

#include <optional>
#include <vector>

#include "cjk/common/line_geometry.h"
#include "cjk/common/post_line.h"
#include "core/request_state.h"

namespace HWR::structural {

// A default record, all zeros, stands for a stroke that does not exist.
using StrokeShape = stStruPostGlobalHcr;

class StructLine {
 public:
  StructLine(stPostGlobalInfoHcr& postInfo, const stGlobalParamHcr& request);

  stPostGlobalInfoHcr& info;
  const stGlobalParamHcr& param;
  std::vector<StrokeShape> struPost;
  // Both carry over from one word path to the next, as do the strokes' accent marks.
  stWordHgtHcr wordHgt;
  stBseLineHcr baseline;

  int StrokeCount() const { return static_cast<int>(struPost.size()); }
  // With an end of ink, so that it compares with a character's pair count.
  int PairCount() const { return info.PointNum() + 1; }

  // By number in the line; zeros and no points for a number that it does not have.
  const StrokeShape& StrokeAt(int stroke) const;
  Stroke PointsOf(int stroke) const;

  // Whether two strokes cross, or one (given twice) crosses itself.
  bool CalCrossPoint(int first, int second) const;
  // How often a stroke comes closer back to itself: after a fifth of its points, or four fifths.
  int NearCrossPoint(int stroke) const;
  int FarCrossPoint(int stroke) const;

 private:
  // Each is quadratic in the stroke's points, so each is found once.
  struct SelfCrossings {
    std::optional<bool> crosses;
    std::optional<int> near;
    std::optional<int> far;
  };

  bool Has(int stroke) const { return stroke >= 0 && stroke < StrokeCount(); }

  mutable std::vector<SelfCrossings> selfCrossings_;
};

// What the driver hands to the rules of a language.
struct StructChar {
  StructLine& line;
  int pathIndex;
  // The driver goes on behind this index. A rule that splits the character moves it.
  int& charIdx;
  // Keeps its address while the path grows.
  stTemplateInfoHcr& tpl;
  // The character's strokes with their end marks, then the end of the ink.
  InkView charPoints;
  int maxStrokeLen;  // the longest side of any of its strokes

  stWordPathHcr& Path() const { return line.info.paths[pathIndex]; }
};

}  // namespace HWR::structural
