/*
 * Turns a prepared line into the frames that the model takes, appends them to the request's
 * feature store and passes them to the decoder as one block of a stream. Recog goes by the model's
 * kind to DoHmmRecog or DoLstmRecog, while RecogNoFeatureExtract cuts a range out of the store and
 * decodes it again. Both ways let an empty block through only when the flags are exactly
 * kLastBlock. Frame numbers in the store run on across the lines of a request.
 */
#include "eur/recog/decoder_bridge.h"

#include <algorithm>

#include "core/error.h"
#include "eur/decoder/db/model_db.h"
#include "eur/decoder/dec_mod.h"
#include "eur/decoder/model/recurrent_net.h"
#include "eur/frontend/line_frames.h"

namespace HWR {
namespace {

using Bridge = EngineHMMInterface;
using decoder::ModelKind;
using frontend::DecoderLine;

// The size counts single values, so the limit is three whole frames. Only a block that is both
// first and last is held to it: flags 5 with two frames is too short, while flags 1, 2 or 4 pass
// with any length, the empty closing block included.
bool IsTooShortForHmm(size_t values, int flags) {
  constexpr int kOnlyBlock = Bridge::kFirstBlock | Bridge::kLastBlock;
  return (flags & kOnlyBlock) == kOnlyBlock && values < 3 * frontend::kHmmFrameSize;
}

void UpdateConfig(const stGlobalInfoEurHcr& info) {
  info.decoder->UpdateHwrDecConfig(info.param.LangID, info.param.TextType, info.param.CodeRange);
}

// Owns the block for the length of the call; the decoder gets a plain pointer that dies with it.
int Decode(DecMod& decoder, std::unique_ptr<RawFeaData> block, std::span<const int32_t> segPoints,
           int flags) {
  return decoder.DecodeHWRDecMod(block.get(), segPoints, flags) == 0 ? kOk : Bridge::kErrDecoding;
}

// The span points into the store itself and holds until the next insertion, which may move the
// vector. `frames` must not lie in the store, since a vector cannot insert a range of its own
// elements.
std::span<float> Store(stGlobalInfoEurHcr& info, std::span<const float> frames) {
  info.featureStore.insert(info.featureStore.end(), frames.begin(), frames.end());
  return std::span(info.featureStore).last(frames.size());
}

int DoHmmRecog(stGlobalInfoEurHcr& info, const DecoderLine& line, int flags) {
  std::vector<float> frames;
  if (line.points.empty()) {
    if (flags != Bridge::kLastBlock) return Fail(kErrGeneral, "DoHmmRecog", Bridge::kErrNoPoints);
  } else if (frontend::HmmFeatures(line, frames) != kOk) {
    return Fail(kErrGeneral, "DoHmmRecog");
  }
  // Stands before Store, so that a refused line leaves no frames behind.
  if (IsTooShortForHmm(frames.size(), flags)) return Bridge::kErrTooFewFrames;
  // A bottleneck network replaces the stored frames by its output.
  auto block = info.decoder->createHMMFeaData(frames, true, Store(info, frames));
  return Decode(*info.decoder, std::move(block), line.segPoints, flags);
}

int DoLstmRecog(stGlobalInfoEurHcr& info, const DecoderLine& line, int flags) {
  if (line.points.empty() && flags != Bridge::kLastBlock) {
    return Fail(kErrGeneral, "DoLstmRecog", Bridge::kErrNoPoints);
  }
  constexpr size_t kInputs = frontend::kRecurrentFrameSize;
  const auto mean = info.decoder->GetHwrDecInputMean();
  const auto inverseDeviation = info.decoder->GetHwrDecInputInvStdVar();
  // The loop below indexes both by value position modulo kInputs, so another length would read
  // past them or scale the wrong input.
  if (mean.size() != kInputs || inverseDeviation.size() != kInputs) return kErrGeneral;

  std::vector<float> frames = frontend::PenSteps(line.points);
  for (size_t i = 0; i < frames.size(); ++i) {
    frames[i] = (frames[i] - mean[i % kInputs]) * inverseDeviation[i % kInputs];
  }
  auto block = info.decoder->createLSTMFeaData(Store(info, frames), false);
  return Decode(*info.decoder, std::move(block), line.segPoints, flags);
}

int DecodeStoredHmmFrames(stGlobalInfoEurHcr& info, std::span<const float> frames, int flags) {
  DecMod& decoder = *info.decoder;
  decoder.SetHwrDecRange(info.param.CodeRange);
  decoder.SetHwrDecTextType(info.param.TextType);
  if (frames.empty() && flags != Bridge::kLastBlock) {
    return Fail(kErrGeneral, "DoHmmRecog_nofeaextract", Bridge::kErrNoPoints);
  }
  if (IsTooShortForHmm(frames.size(), flags)) return Bridge::kErrTooFewFrames;

  // The changed scale holds for this one decoding. It is set after the checks above, so no early
  // return can leave it behind.
  const float lmScale = decoder.GetHwrDecLMScale();
  decoder.SetHwrDecLMScale(1.5F);
  const int code =
      Decode(decoder, decoder.createHMMFeaData(frames, false, {}), info.segPoints, flags);
  decoder.SetHwrDecLMScale(lmScale);
  return code;
}

int DecodeStoredLstmFrames(stGlobalInfoEurHcr& info, std::span<float> frames, int flags) {
  if (frames.empty() && flags != Bridge::kLastBlock) {
    return Fail(kErrGeneral, "DoLstmRecog_nofeaextract", Bridge::kErrNoPoints);
  }
  UpdateConfig(info);
  DecMod& decoder = *info.decoder;
  return Decode(decoder, decoder.createLSTMFeaData(frames, false), info.segPoints, flags);
}

}  // namespace

int EngineHMMInterface::Init(const EurModelDB& model, DecMod& decoder, int textType,
                             uint16_t codeRange, const StopSignal& stop) {
  const int built = decoder.Construct(model, textType, &stop);
  if (built >= 0) {
    decoder.SetHwrDecRange(codeRange);
    if (decoder.ClearHWRDecMod() == 0) return kOk;
  }
  // Recorded apart, so that a shortage is not taken for a database that no decoder takes.
  const int recorded = built == DecMod::kNoMemory ? kErrAllocation : kErrGeneral;
  return Fail(recorded, "EngineHMMInterface::Init", kErrGeneral);
}

int EngineHMMInterface::Recog(stGlobalInfoEurHcr& info, const DecoderLine& line, int flags) {
  UpdateConfig(info);
  switch (info.decoder->GetHwrDecAMType()) {
    case ModelKind::kHmm:
      return DoHmmRecog(info, line, flags);
    case ModelKind::kRecurrent:
      return DoLstmRecog(info, line, flags);
    default:
      return Fail(kErrGeneral, "EngineHMMInterface::Recog");
  }
}

int EngineHMMInterface::RecogNoFeatureExtract(stGlobalInfoEurHcr& info, int flags, int firstFrame,
                                              int lastFrame) {
  const ModelKind kind = info.decoder->GetHwrDecAMType();
  // Widened to 64 bits before the arithmetic, so large frame numbers do not overflow an int.
  // Frames 2 to 4 with a frame size of 10 give first 20 and end 50. A lastFrame one below
  // firstFrame gives an empty range, which is left to the check for an empty block.
  const int64_t first = int64_t{firstFrame} * frontend::FrameSizeOf(kind);
  const int64_t end = (int64_t{lastFrame} + 1) * frontend::FrameSizeOf(kind);
  if (kind == ModelKind::kNone || first < 0 ||
      !InRange(end, first, std::ssize(info.featureStore))) {
    return Fail(kErrGeneral, "EngineHMMInterface::RecogNoFeatureExtract");
  }
  const std::span frames(info.featureStore.begin() + first, info.featureStore.begin() + end);
  return kind == ModelKind::kHmm ? DecodeStoredHmmFrames(info, frames, flags)
                                 : DecodeStoredLstmFrames(info, frames, flags);
}

}  // namespace HWR
