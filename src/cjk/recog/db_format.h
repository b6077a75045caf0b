// The layout of a CJK database, shared with its writer. A table of 32-bit offsets comes first; its
// first entry is its own size, and each section ends where the next begins.
#pragma once

#include <array>
#include <cstdint>

namespace HWR::cjk {

inline constexpr uint32_t kTableSize = 40;
inline constexpr uint32_t kOverlaidTableSize = 44;  // with kOverlaidGmmSection

enum Section {
  kInfoSection = 0,  // begins with the language id
  kLibrarySection = 1,
  kLookAlikeSection = 2,
  kGmmSection = 3,
  kSegmentSection = 4,
  kEngJudgeSection = 7,
  kLanguageSection = 8,
  kOverlaidGmmSection = 9,
};

// The language section has a table of its own, of kTableSize bytes.
enum LanguageSection {
  kLanguageIdSection = 0,
  kCharBigramSection = 1,
  kDictionarySection = 2,
  kLaterDictionarySection = 3,  // replaces the other
};

using PathWeightList = std::array<float, 8>;

// Replaces the presets of the post-processing.
struct TuningBlock {
  int16_t DefaultLMFreq;
  int16_t MaxWordPathNum;
  int32_t CheckWordFactor;
  float CharFreqFactor;
  int16_t SymbolDistanceThres;
  int16_t RecogDistanceThres;
  float SegmentConst;
  float LMScoreThres;
  float RecogScoreFactor;
  float SegmentScoreFactor;
};

// The segment section holds these, and may go on with SegmentTuning.
struct SegmentThresholds {
  std::array<uint16_t, 5> SegThres;
  uint16_t SegThresLimit;
  uint16_t SegParam7;
};
inline constexpr int kSegmentTuningOffset = 16;

// For normal writing, then for overlaid writing.
struct SegmentTuning {
  std::array<PathWeightList, 2> weights;
  std::array<TuningBlock, 2> blocks;
};
static_assert(sizeof(SegmentTuning) == 128);

}  // namespace HWR::cjk
