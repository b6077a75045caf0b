// The one object through which a European request decodes. It belongs to that request's thread; the
// database, the stop flag and a user vocabulary are only viewed, and must outlive it.
//
// The order of calls: Construct() and SetHwrDecRange(); DecodeHWRDecMod() for each line; then
// CvtResultHWRDecMod() for the best path and ProcessLattice() for the n best.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/stop_flag.h"
#include "eur/decoder/db/model_db.h"
#include "eur/decoder/model/feature_block.h"
#include "eur/decoder/result/frame_info.h"
#include "eur/decoder/result/sent_rst.h"

namespace HWR {

// Before Construct() has succeeded, an operation does nothing and answers with kNotConstructed, or
// with null or an empty value, unless it says otherwise.
class DecMod {
 public:
  static constexpr int kNotConstructed = -1;
  enum ConstructError { kConstructedAlready = -1, kNoMemory = -22, kUnusableSettings = -53 };
  enum LatticeError { kNoUsableLattice = -1, kMisalignedLattice = -60 };
  enum UserVocError {
    kNoUserVoc = -2,
    kBadUserVoc = -3,
    kNoMemoryForVoc = -4,
    kLoadedAlready = -5
  };

  // Flags of a block; one between the first and the last has neither.
  static constexpr int kFirstBlock = 1;
  static constexpr int kLastBlock = 4;

  DecMod();
  DecMod(const DecMod&) = delete;
  DecMod& operator=(const DecMod&) = delete;
  ~DecMod();

  // 0 or a ConstructError. The code range starts as 0, in which nothing decodes.
  int Construct(const EurModelDB& database, int textType, const StopSignal* stopFlag);
  int ClearHWRDecMod();    // drops the running utterance; always 0
  int ReleaseHWRDecMod();  // undoes Construct(); always 0

  static constexpr int getHMMFeaDim() { return decoder::kFeatureDim; }
  // Blocks for this decoder only. Null without a whole frame, or for the other kind of model.
  std::unique_ptr<RawFeaData> createHMMFeaData(std::span<const float> frames, bool useBottleneck,
                                               std::span<float> outputCopy);
  std::unique_ptr<RawFeaData> createLSTMFeaData(std::span<float> inputs, bool normalise);

  // The block may be null. 0, also when not constructed; 2017 when stopped; 3 without memory.
  int DecodeHWRDecMod(RawFeaData* block, std::span<const int32_t> segmentPoints, int flags,
                      int startFrame = 0, int segmentIndex = 0);
  std::u16string MAXDecode(RawFeaData& block);

  // 1 when the best path has a word, else 0.
  int CvtResultHWRDecMod(const FrameInfo& mapper, HwrSentRst& result, HwrSentHyp& sentence) const;
  // The number of sentences, which may be 0, or a LatticeError. Once for each utterance.
  int ProcessLattice(const FrameInfo& mapper, HwrSentRst& result);

  void SetHwrDecRange(uint16_t range);
  void SetHwrDecTextType(int textType);
  float GetHwrDecLMScale() const;
  void SetHwrDecLMScale(float scale);
  void GetHwrDecPruneBeam(float& main, float& wordEnd) const;
  void SetHwrDecPruneBeam(float main, float wordEnd);
  // Does nothing unless the language or the range changes.
  void UpdateHwrDecConfig(int languageId, int textType, uint16_t range);
  // Parses options, the database's without a text, for the next update. 0 or kUnusableSettings.
  int SetHwrDecConfig(std::optional<std::string_view> text);

  decoder::ModelKind GetHwrDecAMType() const;
  std::span<const float> GetHwrDecInputMean() const;  // both of a recurrent network only
  std::span<const float> GetHwrDecInputInvStdVar() const;
  int GetHwrDecSpaceCode() const;
  // 1 for a word of the database's lexicon; else 0, with the position at which it leaves it.
  int IsNatrualWord(std::u16string_view word, int& failPosition) const;

  // The size that SaveUserVoc() needs, or a UserDict::BuildError.
  int GenerateUserVoc(std::u16string_view words);
  // 0 or a UserDict::WriteError.
  int SaveUserVoc(std::span<std::byte> buffer);
  // Of a buffer that has been through InitUserVoc(). Both give 0 or a UserVocError.
  int LoadUserVoc(Bytes buffer);
  int ReleaseUserVoc();

 private:
  struct State;

  std::unique_ptr<State> state_;
};

}  // namespace HWR
