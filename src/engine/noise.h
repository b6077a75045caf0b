// What the engine does to ink before and after a recognizer sees it: lone marks are answered at
// once, stray strokes are taken out, and the records are tied back to the ink as it was written.
#pragma once

#include <utility>
#include <vector>

#include "core/ink.h"
#include "engine/ink_map.h"

namespace HWR {

// For each stroke of a reordered ink: its number as written, and its first pair as written.
using StrokeOrigins = std::vector<std::pair<int, int>>;

class NoiseProcessor {
 public:
  // Answers of CheckDot, beside the code of a mark.
  static constexpr char16_t kNoLoneMark = 0;
  static constexpr char16_t kMarkOutOfRange = 0xFFFF;  // a mark that the code range excludes

  struct CleanInk {
    StrokePointList ink;     // the strokes that stay, closed by the end mark
    std::vector<int> noise;  // the numbers of the others, ascending
  };

  // Whether the whole ink is a dot, a colon, a dash or an ellipsis.
  static char16_t CheckDot(int langId, uint16_t codeRange, InkView ink, uint16_t unit);

  static CleanInk RemoveNPoint(InkView ink, uint16_t unit, int langId);

  // Moves records made on `clean.ink` to the ink that it came from. Noise belongs to no character:
  // runs are split around it. Returns the map, for whatever else points into the clean ink.
  static engine::InkMap MapNoiseStrokes(std::span<stCharResultHwr> records, InkView written,
                                        const CleanInk& clean);

  // Rewrites records made on an ink that the recognizer reordered in place, so that they fit the
  // same array in written order. False when there is nothing to do.
  static bool RestoreStrokeOrder(std::span<stCharResultHwr> records, InkView reordered,
                                 const StrokeOrigins& origins);

  // The index of every stroke's end mark.
  static std::vector<int> GetStrokeEnd(InkView ink);
};

class NoiseClassifier {
 public:
  // The numbers of the noise strokes, ascending; never all of them. A stroke of at most `dotSize`
  // each way counts as small.
  static std::vector<int> CheckNoiseStokes(InkView ink, uint16_t unit, int dotSize);
};

}  // namespace HWR
