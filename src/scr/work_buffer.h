// All that the single-character recognizer keeps between calls: the bound library, the settings and
// the last result. A buffer belongs to one thread at a time; SCRInterface::RecognizeInitEx sets it
// up.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "scr/library.h"

namespace HWR {

struct KQW_RECOG_CANDI_INFO {
  char16_t code;
  uint16_t dist;  // squared; smaller is better

  friend constexpr bool operator==(KQW_RECOG_CANDI_INFO, KQW_RECOG_CANDI_INFO) = default;
};

namespace scr {

inline constexpr int kWorkBufferSize = 10840;
inline constexpr int kParameterSetSize = 280;  // the share of that size that is not scratch

inline constexpr int kMaxResults = 32;
inline constexpr int kMaxWanted = 30;  // by the caller of a driver

// Ends a list of codes that is shorter than was asked for.
inline constexpr char16_t kNoCode = 0xFFFF;

// Follows the last result; nothing that is farther away counts as a match.
inline constexpr uint16_t kRejectDistance = 48000;
inline constexpr KQW_RECOG_CANDI_INFO kClosingPair{0, kRejectDistance};

inline constexpr int kFullConfidence = 100;

struct WriteArea {
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;

  friend constexpr bool operator==(WriteArea, WriteArea) = default;
};

}  // namespace scr

struct KQW_GLOBAL_PARAMETER_SET {
  int32_t codeRangeMask = -1;  // a class takes part when its mask shares a bit with this
  KQW_RECOG_LIB_INFO libInfo;

  std::array<KQW_RECOG_CANDI_INFO, scr::kMaxResults> candidates{};
  uint16_t candidateCount = 0;
  uint16_t candidateNumber = 10;  // wanted

  uint16_t writeAreaSide = 0;  // unscaled; 0 when there is no write area
  int32_t scratchSize = 0;     // the bytes that a recognition may use; 0 while no library is bound
  scr::WriteArea writeArea;    // scaled to byte coordinates

  // Sizes within the scaled write area, for the candidate rules.
  uint16_t sizeThreshDot = 0;
  uint16_t sizeThreshTiny = 0;
  uint16_t sizeThreshSmall = 0;
  uint16_t sizeThreshLarge = 0;
  uint16_t fullScreen = 0;

  int16_t slantAngle = 0;  // degrees
  uint16_t slantConfidence = scr::kFullConfidence;

  // Of the last ink classified; zero beyond the library's featureDim.
  std::array<int8_t, scr::kRawFeatureDim> featureVector{};

  // The last result, best first.
  std::span<const KQW_RECOG_CANDI_INFO> Candidates() const {
    return std::span(candidates).first(candidateCount);
  }
  // kRejectDistance when the last result is empty.
  uint16_t BestDistance() const { return candidates.front().dist; }

  void SetCandidates(std::span<const KQW_RECOG_CANDI_INFO> list) {
    const auto end = std::ranges::copy(list, candidates.begin()).out;
    if (end != candidates.end()) *end = scr::kClosingPair;
    candidateCount = static_cast<uint16_t>(list.size());
  }

  std::span<const int8_t> FeatureVector() const {
    return std::span(featureVector).first(libInfo.featureDim);
  }
  // The leading features, padded with zeros when the library has fewer.
  template <size_t kCount>
  std::span<const int8_t, kCount> PaddedFeatureVector() const {
    return std::span(featureVector).template first<kCount>();
  }
};

namespace scr {
using WorkBuffer = KQW_GLOBAL_PARAMETER_SET;
}  // namespace scr

namespace SCRPostproc {

// Derives the size thresholds from the scaled write area.
void SetGlobal(scr::WriteArea area, scr::WorkBuffer& buffer);
void SetFullScreen(bool fullScreen, scr::WorkBuffer& buffer);

}  // namespace SCRPostproc

class SCRMemory {
 public:
  static constexpr int GetBufferingMemorySize() { return scr::kWorkBufferSize; }

  // NOLINTBEGIN(bugprone-reserved-identifier)
  static void __memset__(void* destination, int value, int64_t count);
  // Front to back, so the destination may overlap the source from below.
  static void __memcpy__(void* destination, const void* source, int64_t count);
  // NOLINTEND(bugprone-reserved-identifier)
};

}  // namespace HWR
