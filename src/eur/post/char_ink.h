// The ink behind a character: its runs, the strokes in them, and where the pen was lifted.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/cursive_line.h"
#include "core/ink.h"
#include "eur/post/sentence.h"

namespace HWR::eurpost {

// Ink of more strokes than this is not looked into.
inline constexpr int kMaxCharStrokes = 16;
inline constexpr int kMaxWordStrokes = 400;

// Empty, with a null start, where the character has no such run.
inline InkView Run(const HwrCharHyp& character, int run = 0) {
  if (character.runStart[run] == nullptr) return {};
  return {character.runStart[run], static_cast<size_t>(std::max(character.runPts[run], 0))};
}

inline void SetRun(HwrCharHyp& character, InkView pairs, int run = 0) {
  character.runStart[run] = pairs.data();
  character.runPts[run] = static_cast<int32_t>(pairs.size());
}

inline bool HasInk(const HwrCharHyp& character) { return !Run(character).empty(); }

// The pairs up to the last point.
inline InkView WithoutClosingMarks(InkView run) {
  while (!run.empty() && IsMark(run.back())) run = run.first(run.size() - 1);
  return run;
}

// The box of the points in all runs.
RectHcr InkBox(const HwrCharHyp& character);

inline void ExtendCharRectByFirstRun(HwrCharHyp& character) {
  character.box.Include(BoxOf(Run(character)));
}

// Whether the pen was up before the run, which lies in `points`. It is at the start of the ink.
inline bool StartsAtPenDown(InkView points, InkView run) {
  return !run.empty() && (run.data() == points.data() || IsMark(run.data()[-1]));
}
inline bool EndsAtPenUp(InkView run) { return !run.empty() && IsMark(run.back()); }
inline bool IsWholeStrokes(InkView points, InkView run) {
  return StartsAtPenDown(points, run) && EndsAtPenUp(run);
}

// Whether the pen came from the character before without a lift.
inline bool ContinuesStroke(InkView points, const HwrCharHyp& character) {
  return HasInk(character) && !StartsAtPenDown(points, Run(character));
}
inline int CountPenLifts(const HwrCharHyp& character) {
  return static_cast<int>(std::ranges::count_if(Run(character), IsMark));
}

// A stroke, or the part of one that lies in a run.
struct RunStroke {
  Stroke points;  // never empty
  RectHcr box;
  int start = 0;  // pair index in its run

  int PointNum() const { return static_cast<int>(points.size()); }
  Point First() const { return points.front(); }
  Point Last() const { return points.back(); }
};

inline bool EndsAtPenUp(InkView points, const RunStroke& stroke) {
  const int end = OffsetOf(stroke.points, points) + stroke.PointNum();
  return end < std::ssize(points) && IsMark(points[end]);
}
// Whether the pen was up both before and after it.
inline bool IsIsolated(InkView points, const RunStroke& stroke) {
  return StartsAtPenDown(points, stroke.points) && EndsAtPenUp(points, stroke);
}

// None when there are more than `capacity`.
std::vector<RunStroke> SplitRunIntoStrokes(InkView run, int capacity);

// The strokes of the first run.
inline std::vector<RunStroke> SplitCharIntoStrokes(const HwrCharHyp& character,
                                                   int capacity = kMaxCharStrokes) {
  return SplitRunIntoStrokes(Run(character), capacity);
}

inline int StrokeNum(const HwrCharHyp& character) {
  return static_cast<int>(SplitCharIntoStrokes(character).size());
}

// The strokes of all characters of a word, however long it is. A run that would pass the
// capacity adds none.
struct WordStrokes {
  std::vector<RunStroke> strokes;
  std::vector<int> first;  // by character, and the total behind the last

  // Whether every run found room.
  bool whole = true;

  // None for a character beyond the word.
  std::span<const RunStroke> Of(int character) const;
};

WordStrokes CollectWordStrokes(const Sentence& sentence, int word, int capacity = kMaxWordStrokes);

// The box of all strokes but the last `skipLast`; the first one always counts.
RectHcr GetStrokesRect(std::span<const RunStroke> strokes, int skipLast = 0);

// Widens the box with the points up to the next mark, and returns the pairs from that mark on.
InkView GetNextStrokeRect(InkView pairs, RectHcr& box);

// Where a run starts and where its last point lies, by stroke piece of the request.
struct StrokeSpan {
  int firstStroke = 0;
  int firstOffset = 0;
  int lastStroke = 0;
  int lastOffset = 0;

  int StrokeNum() const { return lastStroke - firstStroke + 1; }
};

std::optional<StrokeSpan> FindCharStrokeSpan(InkView run, InkView points,
                                             std::span<const stCursiveStrokeHcr> pieces);

// Counts the stretches along which the pen keeps a direction from `lowAngle` to `highAngle`. The
// degrees run from 0 to 180 downward, and from 0 to -90 upward on either side.
int CountDirectionRuns(InkView pairs, int lowAngle, int highAngle);

}  // namespace HWR::eurpost
