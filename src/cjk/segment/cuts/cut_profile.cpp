/*
 * Picks, for a language and a writing mode, the constant settings with which cuts are scored. A
 * profile names the features that the model sees, the score that replaces the model's for a span
 * that is too wide, and whether the overlaid vector or the Korean bar step is used. The index
 * lists double as a contract with the models: a model whose dimension differs from the length of
 * its list is not used.
 */
#include "cjk/segment/cuts/cut_profile.h"

#include "core/language.h"

namespace HWR::segment {
namespace {

// Indices into the vectors of cut_features.h. Stored models depend on them.
constexpr uint8_t kSimplifiedFeatures[] = {3,  8,  12, 13, 18, 19, 21, 27, 30, 31, 32, 36,
                                           39, 40, 43, 45, 46, 51, 53, 54, 59, 60, 62, 63,
                                           64, 65, 66, 67, 69, 70, 79, 80, 83, 87};
constexpr uint8_t kTraditionalFeatures[] = {3,  4,  8,  13, 18, 21, 27, 30, 31, 32, 36,
                                            39, 43, 45, 46, 51, 53, 54, 56, 60, 62, 63,
                                            64, 65, 66, 67, 69, 70, 79, 80, 83, 87};
constexpr uint8_t kJapaneseFeatures[] = {0,  1,  2,  3,  6,  12, 14, 15, 17, 18, 20, 23, 26, 28,
                                         31, 35, 36, 38, 39, 40, 41, 50, 51, 52, 53, 54, 57, 58,
                                         62, 63, 64, 65, 66, 69, 72, 77, 81, 82, 85, 87, 88};
constexpr uint8_t kKoreanFeatures[] = {3,  4,  8,  12, 13, 17, 18, 21, 31, 32, 36,
                                       39, 43, 45, 46, 51, 53, 54, 59, 60, 62, 63,
                                       64, 65, 66, 67, 69, 70, 74, 79, 80, 83, 87};
// These refer to the overlaid vector, which has a different order. Index 40 is an alignment value
// here, but a shape gap in the lists above.
constexpr uint8_t kOverlaidFeatures[] = {0,  1,  5,  7,  12, 13, 15, 17, 18, 19, 20, 24, 25, 27,
                                         28, 30, 32, 38, 40, 42, 44, 48, 52, 53, 54, 55, 57, 58,
                                         60, 61, 65, 66, 67, 69, 70, 76, 77, 79, 80, 81, 83, 86};

}  // namespace

// A wide score is on the same scale as the model's, which is 100 times a difference of costs:
// -70000 stands for a difference of 700, and -20000 for one of 200.
const CutProfile kSimplifiedCuts{
    .name = "SgmntGmmChn::GetGmmScore", .selected = kSimplifiedFeatures, .wideScore = -70000};
const CutProfile kSimplifiedOverlaidCuts{.name = "SgmntGmmChnOL::GetGmmScore",
                                         .selected = kOverlaidFeatures,
                                         .wideScore = -20000,
                                         .overlaid = true};
const CutProfile kTraditionalCuts{
    .name = "SgmntGmmChnT::GetGmmScore", .selected = kTraditionalFeatures, .wideScore = -20000};
// Differs from the simplified overlaid profile in its name alone, so errors can be told apart.
const CutProfile kTraditionalOverlaidCuts{.name = "SgmntGmmChnTOL::GetGmmScore",
                                          .selected = kOverlaidFeatures,
                                          .wideScore = -20000,
                                          .overlaid = true};
const CutProfile kJapaneseCuts{
    .name = "SgmntGmmJpn::GetGmmScore", .selected = kJapaneseFeatures, .wideScore = -20000};
const CutProfile kKoreanCuts{.name = "SgmntGmmKor::GetGmmScore",
                             .selected = kKoreanFeatures,
                             .wideScore = -75000,
                             .joinsKoreanBars = true};

// The result points to a constant that lives as long as the program, so there is nothing to free.
const CutProfile* CutProfileFor(int language, bool overlaid) {
  if (language == kLangChineseSimplified) {
    return overlaid ? &kSimplifiedOverlaidCuts : &kSimplifiedCuts;
  }
  if (IsTraditionalChinese(language)) {
    return overlaid ? &kTraditionalOverlaidCuts : &kTraditionalCuts;
  }
  // From here on `overlaid` is ignored: Japanese and Korean get their normal profile even when it
  // is set.
  if (IsJapanese(language)) return &kJapaneseCuts;
  return IsKorean(language) ? &kKoreanCuts : nullptr;
}

}  // namespace HWR::segment
