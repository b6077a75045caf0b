// Ties the characters of the best candidate to the written ink. Normalisation moves and resamples
// every point, so a place in a stroke is carried back as a share of the stroke's length.
#pragma once

#include <span>
#include <vector>

#include "eur/common/request.h"

namespace HWR::eur {

// The part of one written stroke that a character takes, in 1/1024 of the stroke.
struct StrokeShare {
  int character;
  int stroke;
  int start;
  int end;
};

// The shares of all characters, in their order. A record's first run lies in `info.points`; one
// without a start names its first and last stroke in its first two point counts.
std::vector<StrokeShare> PostProcCharInfoToPreProcInputRange(
    const stGlobalInfoEurHcr& info, std::span<const stCharResultHwr> records);

// Rewrites every record with runs in `info.ink`, or with none. When one character needs more runs
// than a record holds, none keeps any.
void GetRawInputRangeForChar(const stGlobalInfoEurHcr& info, std::vector<StrokeShare> shares,
                             std::span<stCharResultHwr> records);

inline void MapRecordsOntoInk(const stGlobalInfoEurHcr& info, std::span<stCharResultHwr> records) {
  GetRawInputRangeForChar(info, PostProcCharInfoToPreProcInputRange(info, records), records);
}

}  // namespace HWR::eur
