// The kernels of template matching: projection, distance and the sort of a candidate list.
#pragma once

#include <cstdint>
#include <span>

#include "core/byte_reader.h"
#include "scr/direction_features.h"

namespace HWR {
namespace scr {

// A class or a cluster, and how far it lies from the ink.
struct Match {
  uint16_t index;
  uint32_t distance;
};

// Squared, over the length of `b`; `a` may be longer. The searches use this: running through a
// vector is faster than asking on the way whether to stop.
uint32_t VectorDistance(std::span<const int8_t> a, std::span<const int8_t> b);

}  // namespace scr

namespace SCRRecogCommon {

// Fills `out` from the leading rows of `transform`, whose coefficients are in units of 1/32768.
void TransformFeatureVector(const scr::RawFeatures& raw, std::span<int8_t> out,
                            PackedArray<int16_t> transform, int shift);

// The squared distance of two vectors of one length. Unless `bound` is 0, a partial sum may be
// returned as soon as it exceeds the bound.
uint64_t EuclideanDistance2_CC(std::span<const int8_t> a, std::span<const int8_t> b,
                               uint64_t bound);

// By ascending distance. Stable only up to 8 entries, and results depend on this order of ties.
void ResortCandidateSet(std::span<scr::Match> matches);

}  // namespace SCRRecogCommon
}  // namespace HWR
