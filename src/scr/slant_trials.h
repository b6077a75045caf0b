// Classifies a character upright and then turned by the angles at which it may have been written.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/byte_ink.h"
#include "scr/work_buffer.h"

namespace HWR::scr {

// Angles around the slant, the more of them the lower the confidence. 0 means "no trial".
std::array<int16_t, 5> FillSlantTrialAngles(int slant, int confidence);

// Both leave their list in the buffer's candidates, and return false when the classifier fails.

// Each code takes its smallest distance over all the runs.
bool MergeSlantTrials(std::span<BytePoint> ink, WorkBuffer& buffer);
// Keeps the run whose best code leads by most, and stops at the first clear lead.
bool PickBestSlantTrial(std::span<BytePoint> ink, std::u16string_view assigned, WorkBuffer& buffer);

}  // namespace HWR::scr
