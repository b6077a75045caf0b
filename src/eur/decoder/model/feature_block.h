// One line's frames as the search consumes them: PreCalc(), then FrameCalcBegin() and
// FrameCalcEnd() around each frame, then PostCalc(). A block owns none of what it is given.
#pragma once

#include <span>
#include <vector>

#include "eur/decoder/model/hmm_set.h"
#include "eur/decoder/model/recurrent_net.h"

namespace HWR {

class RawFeaData {
 public:
  RawFeaData() = default;
  RawFeaData(const RawFeaData&) = delete;
  RawFeaData& operator=(const RawFeaData&) = delete;
  virtual ~RawFeaData() = default;

  // The number of frames to step through. Lack of memory is thrown, never given as 0 frames.
  virtual int PreCalc() = 0;
  virtual void FrameCalcBegin() = 0;
  virtual void FrameCalcEnd() = 0;
  virtual void PostCalc() {}
  virtual std::span<const float> getFeaPtr() const = 0;
};

// Quantises each frame, of 40 values, into `index`.
class HMMFeaData final : public RawFeaData {
 public:
  // When the frames go through the bottleneck network, PostCalc() leaves as much of the result in
  // `outputCopy` as fits.
  HMMFeaData(std::span<const float> frames, const HmmSet& hmms, decoder::FeatureIndex& index,
             std::span<float> outputCopy, bool useBottleneck)
      : frames_(frames),
        scorer_(hmms.getProbTableState()),
        index_(index),
        outputCopy_(outputCopy),
        useBottleneck_(useBottleneck) {}

  int PreCalc() override;
  void FrameCalcBegin() override;
  void FrameCalcEnd() override;
  void PostCalc() override;
  std::span<const float> getFeaPtr() const override { return frames_; }

 private:
  std::span<const float> frames_;
  const ProbTableState& scorer_;
  decoder::FeatureIndex& index_;
  std::span<float> outputCopy_;
  bool useBottleneck_;
  std::vector<float> transformed_;
  std::span<const float> remaining_;
};

// Runs the network, then shows each frame's scaled scores, one a model, in `published`.
class LSTMFeaData final : public RawFeaData {
 public:
  LSTMFeaData(std::span<float> inputs, const Lstm& network, float amScale,
              decoder::ComputingEnv& env, std::span<const float>& published, bool normalise)
      : inputs_(inputs),
        network_(network),
        amScale_(amScale),
        env_(env),
        published_(published),
        normalise_(normalise) {}

  int PreCalc() override;
  void FrameCalcBegin() override;
  void FrameCalcEnd() override;
  void PostCalc() override;
  std::span<const float> getFeaPtr() const override { return inputs_; }

 private:
  std::span<float> inputs_;
  const Lstm& network_;
  float amScale_;
  decoder::ComputingEnv& env_;
  std::span<const float>& published_;
  bool normalise_;
  std::vector<float> scores_;
  std::span<float> remaining_;
};

}  // namespace HWR
