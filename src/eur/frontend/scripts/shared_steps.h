// The sequences of steps that several scripts have in common. A step that returns a code gives
// kOk, kErrInk for a failed removal of duplicates, or kErrGeneral.
#pragma once

#include "core/error.h"
#include "eur/frontend/scripts/preproc.h"
#include "eur/frontend/trajectory/key_points.h"

namespace HWR::frontend {

// Room for the curves to swing out above and left of the ink while it is smoothed.
inline constexpr int kSmoothingMargin = 100;

// Every failure of a script's path is recorded as kErrGeneral, whatever it returns.
[[nodiscard]] inline int RecordedAs(FunctionName name, int code) {
  return code == kOk ? kOk : Fail(kErrGeneral, name, code);
}

using CornerFinder = void (*)(const eur::LineInk&, ReSample::KeyPoints&);

// Scales a line with a known core zone to a core height of 100, smooths it between its key points
// and moves it to the origin.
[[nodiscard]] int SmoothAtFullSize(eur::LineInk& line, ReSample::KeyPoints& keys,
                                   CornerFinder addCorners, const StopSignal& stop);

// Leaves alone a line less than five core heights wide, and a single straight stroke.
[[nodiscard]] bool CorrectSlant(eur::LineInk& line);

// Renews the strokes' boxes. False for more strokes than a line may have.
[[nodiscard]] bool MeasureStrokes(eur::LineInk& line);

enum class WithoutZone { kKeepGuess, kFail };

struct Normalized {
  int code = kOk;
  int resizeDivisor = 0;
};

// Takes written ink to measured strokes at the models' size: direction, zone, smoothing, slant,
// size and thinning.
[[nodiscard]] Normalized NormalizeLeftToRight(eur::LineInk& line, WithoutZone withoutZone,
                                              const StopSignal& stop);

// Marks the punctuation and takes the full stops out, without moving the rest. False when the
// settings or the size of the line rule that out.
bool ExtractPunctuation(const PreprocSettings& settings, PreparedLine& line, int resizeDivisor);

// Makes sure that the line is at least 2 wide and high.
[[nodiscard]] bool EnsureExtent(eur::LineInk& line);

// Writes the trajectory without gaps. False when it or the line is too long.
[[nodiscard]] bool WriteHmmPoints(PreparedLine& line);

}  // namespace HWR::frontend
