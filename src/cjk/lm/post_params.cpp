/*
 * Sets the weights and thresholds of the post-processing for a language. Values common to all
 * languages are written first, and then a preset chosen by language, overlaid writing and code
 * range replaces or adds to them. A language without a preset keeps the common values and whatever
 * the other fields held.
 */
#include "cjk/lm/post_params.h"

#include <optional>

#include "core/language.h"

namespace HWR {
namespace {

struct Preset {
  int16_t recogDistanceThres;
  float lmScoreThres;
  float segmentConst;
  float recogScoreFactor;
  // Left empty where the preset does not set it, and the field then keeps its old value.
  std::optional<float> segmentScoreFactor = std::nullopt;
};

constexpr Preset kSimplified = {160, 0.1f, 160.0f, 1000.0f, 0.12f};
// The overlaid presets set the weight of recognition distances to 0.
constexpr Preset kSimplifiedOverlaid = {130, 0.24f, 145.0f, 0.0f};
constexpr Preset kTraditional = {160, 0.1f, 150.0f, 1000.0f, 0.1f};
constexpr Preset kTraditionalOverlaid = {145, 0.1f, 150.0f, 0.0f};
constexpr Preset kTraditionalVariantOverlaid = {135, 0.1f, 150.0f, 0.0f};
constexpr Preset kJapanese = {170, 0.15f, 0.08f, 0.2f, 0.0001f};
constexpr Preset kKorean = {125, 0.6f, 0.043f, 0.28f};
constexpr Preset kKoreanNoHanja = {125, 0.52f, 0.045f, 0.39f};

std::optional<Preset> PresetFor(int language, bool overlaid, uint16_t codeRange) {
  switch (language) {
    case kLangChineseSimplified:
      return overlaid ? kSimplifiedOverlaid : kSimplified;
    case kLangChineseHongKong:
    case kLangChineseTaiwan:
      // The code range matters only for overlaid traditional writing. Japanese and Korean look at
      // neither of the two.
      if (!overlaid) return kTraditional;
      return (codeRange & kRangeTraditionalVariant) != 0 ? kTraditionalVariantOverlaid
                                                         : kTraditionalOverlaid;
    case kLangJapanese:
      return kJapanese;
    case kLangKorean:
      return kKorean;
    case kLangKoreanNoHanja:
      return kKoreanNoHanja;
    default:
      return std::nullopt;
  }
}

}  // namespace

void PostProcParam::SetAllPostprocParam(int language, bool overlaid, uint16_t codeRange) {
  SetDefaultLMFreq(-1);
  SetMaxWordPathNum(5);
  SetCheckWordFactor(0);
  SetCharFreqFactor(-1.0f);
  SetSymbolDistanceThres(200);
  // A default that a preset replaces: simplified Chinese, not overlaid, ends with 1000.
  SetRecogScoreFactor(0.0f);

  const auto preset = PresetFor(language, overlaid, codeRange);
  if (!preset) return;
  SetRecogDistanceThres(preset->recogDistanceThres);
  SetLMScoreThres(preset->lmScoreThres);
  SetSegmentConst(preset->segmentConst);
  SetRecogScoreFactor(preset->recogScoreFactor);
  if (preset->segmentScoreFactor) SetSegmentScoreFactor(*preset->segmentScoreFactor);
}

}  // namespace HWR
