// Rules that rework the segmenter's paths with a view of the whole line. Each needs at least one.
#pragma once

#include "cjk/recog/paths/line_paths.h"

namespace HWR::cjk {

// Chinese in normal writing, in the order in which the rules run.

// For a short line that reads poorly: prefers a path that joins what the best one cut apart.
void ReconsiderBoundaries(const LinePaths& line);
// Adds and reorders paths of a line of a few strokes.
void ProcessTwoChars2ForChn(const LinePaths& line);
// One character, or its parts side by side?
void ChooseOneOrTwoChars(const LinePaths& line);
// "卜" with a slanted first stroke is "人".
void CorrectTwoStrokeChar(const LinePaths& line, Slot& slot);
// For the few characters whose strokes stand apart.
void PromoteOneCharPath(const LinePaths& line, int index);
// Adds a one-character path when the whole line reads clearly as one.
void AddWholeLinePath(const LinePaths& line);
// Two letters or digits that were read as one character.
void SplitLatinPairs(const LinePaths& line);
// A full stop that was read as part of the last character.
void SeparateTrailingDot(const LinePaths& line, char16_t precedingChar);

// Korean: a few strokes that stand side by side may each be a character.
void OfferOneCharPerGroup(const LinePaths& line);

}  // namespace HWR::cjk
