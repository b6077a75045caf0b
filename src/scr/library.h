// The recognition library: class codes, templates, the projection into their space, and a cluster
// index over them. It is checked once and from then on only viewed, by any number of threads.
#pragma once

#include <cstdint>
#include <span>

#include "core/byte_reader.h"

namespace HWR {
namespace scr {

inline constexpr int kRawFeatureDim = 784;

// What most steps of the recognizer return when all went well; their failures are below 1.
inline constexpr int kDone = 100;

// The kind chooses the language driver. Kinds 3, 4 and 8 are Chinese too.
inline constexpr uint32_t kKindSimplified = 1;
inline constexpr uint32_t kKindTraditional = 2;
inline constexpr uint32_t kKindJapanese = 7;
inline constexpr uint32_t kKindKorean = 10;
inline constexpr uint32_t kKindPlain = 13;  // no rules, and no slant trials unless a slant is set
inline constexpr uint32_t kLastKind = 18;

}  // namespace scr

// Points into the image, which must outlive it. Cheap to copy.
struct KQW_RECOG_LIB_INFO {
  uint32_t libKind = 0;
  uint16_t classNum = 0;
  uint16_t templateNum = 0;
  PackedArray<char16_t> classCodes;       // ascending
  PackedArray<uint32_t> classMasks;       // code-range bits
  PackedArray<uint16_t> templateClasses;  // never descending; a class may have no template
  std::span<const int8_t> templates;

  int16_t rawDim = 0;
  int16_t featureDim = 0;
  int16_t centreDim = 0;  // centres cover only the leading features
  int16_t thirdDim = 0;
  PackedArray<int16_t> transform;  // a row of rawDim coefficients for each feature
  int16_t transformShift = 0;

  int16_t clusterNum = 0;
  int32_t memberNum = 0;
  std::span<const int8_t> clusterCentres;
  PackedArray<uint32_t> clusterMasks;
  PackedArray<uint32_t> clusterStarts;
  PackedArray<uint16_t> clusterMembers;

  std::span<const int8_t> Template(size_t index) const {
    return templates.subspan(index * featureDim, featureDim);
  }
  std::span<const int8_t> Centre(size_t cluster) const {
    return clusterCentres.subspan(cluster * centreDim, centreDim);
  }
  PackedArray<uint16_t> Members(size_t cluster) const {
    const uint32_t start = clusterStarts[cluster];
    return clusterMembers.subspan(start, clusterStarts[cluster + 1] - start);
  }
  uint32_t TemplateMask(size_t index) const { return classMasks[templateClasses[index]]; }
};

namespace SCRRecog {

// Checks the image at the start of `section` and fills `info`. Returns kDone; 0 when the section is
// missing or not on a 4-byte boundary; or a negative code that tells which rule the image breaks.
int PrepareRecogLibrary(Bytes section, KQW_RECOG_LIB_INFO& info);

}  // namespace SCRRecog
}  // namespace HWR
