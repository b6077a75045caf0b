/*
 * Chains normalisation and feature extraction and maps their failures to codes of its own. The
 * scratch area enters only as a size, from which the room left for work is computed.
 */
#include "scr/raw_features.h"

#include "scr/normalize.h"
#include "scr/scr_interface.h"

namespace HWR::scr {
namespace {

// Where each region of the scratch area ends. The rest is work space.
constexpr int kRecordEnd = 560;
constexpr int kPointsEnd = kRecordEnd + 2 * kMaxCharPoints;
constexpr int kRawFeaturesEnd = kPointsEnd + kRawFeatureDim;

}  // namespace

std::optional<RawFeatures> RawFeaturesOf(InkView ink, int slant) {
  ByteInk bytes;
  RawFeatures raw;
  if (SCRInterface::NormalizeData(ink, bytes) != 0 ||
      ComputeRawFeatures(bytes, slant, kWorkBufferSize - kParameterSetSize, raw) != kDone) {
    return std::nullopt;
  }
  return raw;
}

int CheckRoomForFeatures(int scratchSize) {
  // The comparison is strict at the end of each region: 560 still gives -30, and 561 gets past it.
  if (scratchSize <= kRecordEnd) return -30;
  if (scratchSize <= kPointsEnd) return -40;
  return scratchSize <= kRawFeaturesEnd ? -50 : kDone;
}

int ComputeRawFeatures(std::span<BytePoint> ink, int slant, int scratchSize, RawFeatures& raw) {
  // The regions end at 3,392, so the normaliser's 391 needs a scratch size of at least 3,783. A
  // smaller one, even if this turns negative, ends in -60.
  const int workSize = scratchSize - kRawFeaturesEnd;
  KQW_ONLINE_CHAR_DATA character;
  if (SCRPreproc::NormalizeOnlineCharacter(ink, slant, character, workSize) < 1) return -60;
  return SCRFeature::ExtractCharacterFeatures(character, raw, workSize) < 1 ? -70 : kDone;
}

}  // namespace HWR::scr
