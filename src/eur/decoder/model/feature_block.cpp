/*
 * Feeds one line to the search frame by frame, from a span that moves forward over a buffer.
 * PreCalc() sets up that span, FrameCalcBegin() prepares its front frame, and FrameCalcEnd() drops
 * it. Features are quantised into the caller's index; network scores are rescaled in place and
 * published as a view.
 */
#include "eur/decoder/model/feature_block.h"

#include <algorithm>

namespace HWR {

using decoder::kFeatureDim;

namespace {

// Each frame is seen with its neighbours; the first and the last stand in for those that it lacks.
std::vector<float> ThroughBottleneck(const BNModel& model, std::span<const float> frames) {
  const auto count = std::ssize(frames) / kFeatureDim;
  std::vector<float> padded;
  for (int row = -decoder::kBottleneckContext; row < count + decoder::kBottleneckContext; ++row) {
    const auto frame = frames.subspan(std::clamp<int64_t>(row, 0, count - 1) * kFeatureDim);
    padded.insert(padded.end(), frame.begin(), frame.begin() + kFeatureDim);
  }

  std::vector<float> transformed(count * kFeatureDim);
  for (size_t at = 0; at < transformed.size(); at += kFeatureDim) {
    // Padded row t holds frame t - 5, so the window that starts there is centred on frame t. The
    // last window still has 11 full rows.
    feedforward_fast_multi_fixpoint_fromDat(
        model, std::span(padded).subspan(at),
        std::span(transformed).subspan(at).first<kFeatureDim>());
  }
  return transformed;
}

}  // namespace

int HMMFeaData::PreCalc() {
  const int count = static_cast<int>(frames_.size() / kFeatureDim);
  remaining_ = frames_;
  // With no frames, the clamp in ThroughBottleneck() would have an upper bound of -1, below its
  // lower one.
  if (useBottleneck_ && scorer_.IsBNModel() && count > 0) {
    transformed_ = ThroughBottleneck(*scorer_.Bottleneck(), frames_);
    remaining_ = transformed_;
  }
  return count;
}

void HMMFeaData::FrameCalcBegin() { scorer_.FeatIdx(remaining_.first(kFeatureDim), index_); }

void HMMFeaData::FrameCalcEnd() { remaining_ = remaining_.subspan(kFeatureDim); }

void HMMFeaData::PostCalc() {
  std::copy_n(transformed_.begin(), std::min(transformed_.size(), outputCopy_.size()),
              outputCopy_.begin());
}

int LSTMFeaData::PreCalc() {
  const int count = network_.GetProbability(env_, inputs_, normalise_, scores_);
  remaining_ = scores_;
  return count;
}

void LSTMFeaData::FrameCalcBegin() {
  const auto prior = network_.GetLogPrior();
  const auto frame = remaining_.first(prior.size());
  // This overwrites the scores, so a second call for the same frame would subtract the prior
  // twice.
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = (frame[i] - prior[i]) * amScale_;
  published_ = frame;
}

void LSTMFeaData::FrameCalcEnd() { remaining_ = remaining_.subspan(network_.GetStateNum()); }

void LSTMFeaData::PostCalc() {
  // The views go first, as they point into the scores freed below.
  published_ = remaining_ = {};
  scores_ = std::vector<float>();
}

}  // namespace HWR
