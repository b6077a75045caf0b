/*
 * Fetches the decoder's sentences once the stream has ended and writes them into the request's
 * shared result. GetHmmHypRst writes either a lone dot or what WriteSentences gets from the
 * decoder, whose characters MeasureCharacters then boxes. Words name characters by slot number in
 * `result.chars`, so slots in use must not move.
 */
#include <algorithm>

#include "core/error.h"
#include "eur/decoder/dec_mod.h"
#include "eur/recog/decoder_bridge.h"

namespace HWR {
namespace {

constexpr FunctionName kName = "EngineHMMInterface::GetHmmHypRst";

// The number of sentences written.
int WriteLoneDot(InkView points, HwrSentRst& result) {
  if (points.empty() || (points.size() < 3 && IsMark(points.front()))) return 0;
  HwrCharHyp dot{};
  dot.code = u'.';
  dot.runCount = 1;
  dot.runStart[0] = points.data();
  // Leaves out the last two pairs: 5 pairs give a run of 3, and 1 or 2 give 0.
  dot.runPts[0] = std::max(static_cast<int>(points.size()) - 2, 0);
  HwrWordHyp word{};
  word.charIdx.push_back(static_cast<int16_t>(result.chars.size()));
  result.chars.push_back(dot);
  result.sentences.front().words = {word};
  return 1;
}

// The n best sentences, or the best path where the lattice gives none. The character slots of
// whichever is not used are freed. Returns the number of sentences.
int WriteSentences(DecMod& decoder, const FrameInfo& mapper, HwrSentRst& result) {
  if (decoder.CvtResultHWRDecMod(mapper, result, result.sentences.back()) < 1) return 0;
  const size_t bestPathChars = result.chars.size();
  const int count = decoder.ProcessLattice(mapper, result);
  if (count <= 0) {
    // Cuts off whatever the lattice added, then copies the best path from the last sentence to the
    // first, where measuring starts.
    result.chars.resize(bestPathChars);
    result.sentences.front() = result.sentences.back();
    return 1;
  }
  // Freed by code 0 rather than erased, since erasing would shift the slots that the lattice's
  // words name: after 5 best-path characters, its own begin at slot 5.
  for (HwrCharHyp& character : std::span(result.chars).first(bestPathChars)) character.code = 0;
  return count;
}

void MeasureCharacters(const HwrSentHyp& sentence, HwrSentRst& result) {
  for (const HwrWordHyp& word : sentence.words) {
    for (const int slot : word.charIdx) {
      HwrCharHyp& character = result.chars[slot];
      character.box = {};
      for (int run = 0; run < character.runCount; ++run) {
        // A negative count becomes 0 before the cast, which would turn -1 into a huge length.
        const auto pairCount = static_cast<size_t>(std::max(character.runPts[run], 0));
        character.box.Include(BoxOf(InkView(character.runStart[run], pairCount)));
      }
    }
  }
}

}  // namespace

int EngineHMMInterface::GetHmmHypRst(stGlobalInfoEurHcr& info, int flags, int resultKind) {
  // Set first, so that each failure below leaves 0.
  info.hypNum = 0;
  if ((flags & kLastBlock) == 0) return Fail(kErrGeneral, kName);
  HwrSentRst& result = *info.sentRst;
  if (IsAnyOf(resultKind, kErrNoPoints, kResultDot)) {
    info.hypNum = WriteLoneDot(info.points, result);
    return kOk;
  }

  const auto mapper = info.decoder->GetHwrDecAMType() == decoder::ModelKind::kHmm
                          ? createHMMFrameInfo(info.points)
                          : createLSTMFrameInfo(info.points);
  info.hypNum = WriteSentences(*info.decoder, *mapper, result);
  if (info.hypNum == 0) return Fail(kErrGeneral, kName);
  for (int i = 0; i < info.hypNum; ++i) MeasureCharacters(result.sentences[i], result);
  return kOk;
}

}  // namespace HWR
