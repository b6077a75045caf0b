// When no way of cutting a line convinces, it may be a single character.
#pragma once

#include <optional>

#include "cjk/common/segment_line.h"

namespace HWR::segment {

// All slots of the path as one, without candidates or cut score. Nothing when they are too many
// groups or strokes for a character.
std::optional<stWordPathHcr> MergeIntoOneChar(const stWordPathHcr& path);

using ShapeTest = bool (*)(const stTemplateInfoHcr&);

// Less than twice as wide as high.
bool IsCompact(const stTemplateInfoHcr& slot);

// Where no path has a positive cut score sum, puts a clear one-character reading of the right shape
// in front: the line's own, or else one merged from its first path, whose slot gets a `groupNum`
// only with `countGroups`. True when it did.
bool PromoteOneCharReading(stSegGlobalInfoHcr& line, ShapeTest mayBeOneChar,
                           bool countGroups = false);

}  // namespace HWR::segment
