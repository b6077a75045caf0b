// Decodes utterances as streams of feature blocks, a block a line: StreamDecodeStart(), then
// StreamDecodeProcFeaBlk() for each, then StreamDecodeEnd(), which leaves the results.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "eur/decoder/model/feature_block.h"
#include "eur/decoder/result/lattice.h"
#include "eur/decoder/result/one_best.h"
#include "eur/decoder/search/dec_inst_impl.h"

namespace HWR {

class DecInst {
 public:
  enum Result { kDone = 0, kOutOfMemory = 3, kStopped = 2017 };

  struct Beams {
    float main = 0;
    float wordEnd = 0;
  };

  // Null when the tuning is unusable or a recurrent network has no blank. All three arguments must
  // outlive the search, whose setters write to the configuration; the lattice may be null.
  static std::unique_ptr<DecInst> Construct(DecConfig& config, OneBestArea& oneBest,
                                            LatticeCPP* lattice);
  DecInst(const DecInst&) = delete;
  DecInst& operator=(const DecInst&) = delete;

  // After the configuration has gained or lost its user tree. Losing it drops the utterance.
  void AddUserNet();
  void RemoveUserNet() { ClearDecInst(); }

  void ClearDecInst() { search_.reset(); }

  // Lack of memory drops the utterance.
  Result StreamDecodeStart(int startFrame, int segmentIndex);
  Result StreamDecodeProcFeaBlk(RawFeaData& block, std::span<const int32_t> segmentPoints,
                                bool isLast);
  Result StreamDecodeEnd();

  // Blocks for this search only. Null without a whole frame, or for the other kind of model.
  std::unique_ptr<RawFeaData> createHMMFeaData(std::span<const float> frames, bool useBottleneck,
                                               std::span<float> outputCopy);
  std::unique_ptr<RawFeaData> createLSTMFeaData(std::span<float> inputs, bool normalise);

  // A recurrent network's best output of each frame, without lexicon or language model.
  std::u16string MAXDecode(RawFeaData& block, int spaceCode);

  void SetDecLangId(int langId) { config_.langId = langId; }
  void SetDecRange(uint16_t range) { config_.codeRange = range; }
  void SetDecTextType(int16_t textType) { config_.textType = textType; }
  void SetDecFrameOffset(int frame, int segmentIndex);

  float GetDecLMScale() const { return config_.tuning.lmScale; }
  void SetDecLMScale(float scale);
  void SetDecInsPenalty(float penalty);
  void SetDecAMScale(float scale);

  Beams GetDecPruneBeamWidth() const;
  // The working beam follows with the next utterance.
  void SetDecPruneBeamWidth(float main, float wordEnd);
  void SetDecPruneMaxModel(int limit) { config_.tuning.maxModel = limit; }
  void SetDecPruneTimePenalty(float rate, float limit);
  void SetDecPrunePredictedBeamMargin(float margin) { config_.tuning.pbpMargin = margin; }

 private:
  DecInst(DecConfig& config, OneBestArea& oneBest, LatticeCPP* lattice);

  DecInstImpl& Search();
  template <typename Work>
  Result DropUtteranceWithoutMemory(Work work);

  DecConfig& config_;
  OneBestArea& oneBest_;
  LatticeCPP* lattice_;
  decoder::SearchInputs inputs_;
  decoder::ComputingEnv networkMemory_;
  std::optional<DecInstImpl> search_;  // during an utterance
};

}  // namespace HWR
