// The places where a stroke comes back to itself.
#include <cstdlib>

#include "eur/frontend/overseg/proposals.h"
#include "eur/frontend/overseg/stroke_path.h"

namespace HWR::OverSegForHMM {
namespace {

constexpr size_t kMaxLoops = 32;

// At least five points of the stroke follow the start, and two the end.
struct stLoopInfoHcr {
  int startIdx;
  int endIdx;

  int Steps() const { return endIdx - startIdx; }
};

// A loop stays open for as long as the pen keeps touching earlier points. Its start follows the pen
// back along the stroke, and jumps when the pen touches a different stretch.
std::vector<stLoopInfoHcr> FindLoops(Stroke stroke) {
  std::vector<stLoopInfoHcr> loops;
  int start = 0;
  int lastTouched = -4;
  bool open = false;
  for (int i = 4; i < LastIndex(stroke) && loops.size() < kMaxLoops; ++i) {
    bool touches = false;
    for (int j = 0; j <= i - 4; ++j) {
      if (SquaredDistance(stroke[i], stroke[j]) >= kLoopGap) continue;
      if (!touches && (InRange(j, lastTouched - 4, lastTouched - 1) || j > lastTouched + 5)) {
        start = j;
      }
      lastTouched = j;
      touches = open = true;
    }
    if (open && (!touches || i == LastIndex(stroke) - 1)) {
      loops.push_back({start, i - 1});
      open = false;
    }
  }
  return loops;
}

// Moves the start of a loop that begins with an upright step toward the level stretch beside it.
int ShiftToLevel(Stroke stroke, int start) {
  if (!InRange(std::abs(StepFrom(stroke, start).angle), 80, 100)) return 0;
  if (std::abs(StepInto(stroke, start).angle) <= 10) return -1;
  return std::abs(Step(stroke[start + 1], stroke[start + 3]).angle) <= 20 ? 1 : 0;
}

stLoopInfoHcr Refined(Stroke stroke, const Progress& progress, stLoopInfoHcr loop) {
  const auto length = [&] { return progress[loop.endIdx] - progress[loop.startIdx]; };
  const bool small = loop.Steps() < 16 && std::ssize(stroke) >= 2 * loop.Steps();
  if (!small || length() > 14 * progress.MeanStep()) ++loop.startIdx;
  if (loop.Steps() <= 5 || length() < 4 * progress.MeanStep()) ++loop.endIdx;
  if (loop.startIdx >= 1 && loop.Steps() < 16) loop.startIdx += ShiftToLevel(stroke, loop.startIdx);
  if (IsSmooth(stroke, loop.startIdx, loop.endIdx, 240)) ++loop.startIdx;
  return loop;
}

}  // namespace

void ProposeAtLoops(const LineInk& line, int stroke, SegPoints& proposals) {
  const Stroke points = line.strokes[stroke].points;
  const Progress progress(points);
  for (const stLoopInfoHcr& found : FindLoops(points)) {
    const stLoopInfoHcr loop = Refined(points, progress, found);
    InsertOverSegment({stroke, loop.startIdx, kLoopStart}, proposals);
    InsertOverSegment({stroke, loop.endIdx, kLoopEnd}, proposals);
  }
}

}  // namespace HWR::OverSegForHMM
