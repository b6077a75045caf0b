/*
 * Weighs the Latin reading of one slot's ink against its CJK reading with a mixture model of two
 * classes. The slot's strokes are recognized once more, which yields the best distance, and the
 * feature vector is then taken from the request's shared SCRBuffer, so the recognition has to come
 * first. The raw numbers are thinned out and normalized for the model, and the score is the least
 * cost of class 0 less that of class 1.
 */
#include "cjk/lm/lines/latin_judge.h"

#include <algorithm>
#include <array>
#include <vector>

#include "cjk/common/work_memory.h"
#include "cjk/lm/lines/emoticons.h"
#include "cjk/lm/lines/slot_reader.h"

namespace HWR::lm {
namespace {

constexpr int kEmoticonScore = 100;
constexpr int kUnreadDistance = 32767;
constexpr int kShapeFeatures = kMaxJudgeFeatures - 2;

// The aspect, the best distance, and the recognizer's own feature vector.
std::array<int, kMaxJudgeFeatures> RawFeatures(const stGlobalParamHcr& param,
                                               const stPostGlobalInfoHcr& post,
                                               const stTemplateInfoHcr& slot) {
  const auto reading = RecognizeSlotStrokes(param, post, {&slot});
  // The aspect is in percent, and the floor of 8 keeps flat strokes from blowing it up: a box of
  // width 39 and height 0 gives 100 * 40 / 8 = 500.
  std::array<int, kMaxJudgeFeatures> features{
      100 * (slot.box.Width() + 1) / std::max(slot.box.Height() + 1, 8),
      reading && reading->IsRecognized() ? reading->dists[0] : kUnreadDistance};
  // Without the buffer the remaining features stay zero.
  if (const auto& buffer = param.Memory->SCRBuffer) {
    std::ranges::copy(buffer->PaddedFeatureVector<kShapeFeatures>(), features.begin() + 2);
  }
  return features;
}

std::vector<float> SelectAndNormalize(std::span<const int> features, const EngJudgeModel& model) {
  std::vector<float> selected;
  for (int index = 0; index < model.GetRawDim(); ++index) {
    // The mean and scale tables hold entries for the active features alone. If raw features 0 and
    // 2 are active, feature 2 uses entry 1.
    if (model.GetActiveFeatureTable(index) == 0) continue;
    const int place = static_cast<int>(selected.size());
    selected.push_back((static_cast<float>(features[index]) - model.GetFeatureMean(place)) *
                       model.GetFeatureVar(place));
  }
  return selected;
}

float LeastCost(std::span<const float> features, const Mixture& mixture) {
  float least = 1e10F;
  for (size_t component = 0; component < mixture.Const.size(); ++component) {
    // The means and scales lie component by component: with 10 features, component 2 begins at 20.
    const size_t first = component * features.size();
    float cost = mixture.Const[component] - mixture.Weight[component];
    for (size_t index = 0; index < features.size(); ++index) {
      const float offset = features[index] - mixture.Mean[first + index];
      cost += mixture.Var[first + index] * (offset * offset);
      if (cost > least) break;
    }
    least = std::min(least, cost);
  }
  return least;
}

}  // namespace

int EngJudgeScore(const stGlobalParamHcr& param, const stPostGlobalInfoHcr& post, char16_t code,
                  const stTemplateInfoHcr& slot) {
  if (IsEmoChar2(code, param.LangID)) return kEmoticonScore;
  const EngJudgeModel& model = *param.EngJudgeModel;
  const std::vector<float> features = SelectAndNormalize(RawFeatures(param, post, slot), model);
  // Costs of 30 for class 0 and 45 for class 1 give -15.
  return SaturatingCast<int>(LeastCost(features, model.Class(0)) -
                             LeastCost(features, model.Class(1)));
}

}  // namespace HWR::lm
