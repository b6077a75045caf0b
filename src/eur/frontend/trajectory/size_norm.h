// Brings a line to the size and the place that the models expect.
//
// A line is scaled twice: to a core height of 100, at which it is smoothed, and then to one of 32.
// Every step fails rather than let a coordinate pass kMaxCoordinate.
#pragma once

#include <optional>

#include "eur/common/line_ink.h"

namespace HWR::ReSample {

inline RectHcr GetBoundary(const eur::LineInk& line) { return line.Bounds(); }

// Scales to a core height of 100 and puts the corner of the box at (offset, offset). Returns the
// inverse of the scale.
[[nodiscard]] std::optional<float> ResizeHeightByBaseLine(eur::LineInk& line, int offset);

}  // namespace HWR::ReSample

namespace HWR::PreprocHMM {

// Moves the ink and its zone to the origin and renews the line's box.
void OffsetPntToLeftTop(eur::LineInk& line);

enum class HorizonMode { kTest, kScale };

// Whether the first stroke is nearly straight across the whole line; kScale then makes the line 32
// wide.
bool SpecialResizeHorizonStroke(eur::LineInk& line, HorizonMode mode);

// Scales to a core height of 32. Returns the height that it took for the core: 32 when it left the
// size alone, and 0 when the line is one horizontal stroke and was sized by its width.
[[nodiscard]] std::optional<int> Resize(eur::LineInk& line);

// Gives a line that is at most 1 wide or high some extent both ways. False for a single point.
[[nodiscard]] bool DealSmallTrace(eur::LineInk& line);

}  // namespace HWR::PreprocHMM
