/*
 * Joins two runs of ink into one character, lets the recognizer rank candidates for it, and
 * derives from their distances how sure the reading is. The measures are taken first, then
 * look-alikes are inserted and the tail of the list is blanked. Without a buffer, or when
 * recognition fails, the default result comes back.
 */
#include "cjk/segment/char_recog.h"

#include <algorithm>

#include "cjk/common/work_memory.h"

namespace HWR::segment {
namespace {

void BlankBehindCount(stTempRecInfor& result) {
  const int count = result.Count();
  std::fill(result.codes.begin() + count, result.codes.end(), cjk::kNoCode);
  std::fill(result.dists.begin() + count, result.dists.end(), cjk::kNoDistance);
}

bool Recognize(InkView ink, scr::WorkBuffer& buffer, stTempRecInfor& result) {
  ByteInk bytes;
  return SgmntCharRecog::NormalizeData(ink, bytes) == kOk &&
         SgmntCharRecog::RecognizeEx2(bytes, {}, cjk::kRecognizedCandidates, result.codes,
                                      result.dists, buffer) == kOk;
}

}  // namespace

CharRecognition GetCharRecogFeature(const stGlobalParamHcr& request, InkView ink, InkView moreInk) {
  stGlobalMemoryHcr& memory = *request.Memory;
  StrokePointList& character = memory.PntWork2;
  character.assign(ink.begin(), ink.end());
  character.insert(character.end(), moreInk.begin(), moreInk.end());
  character.push_back(kInkEnd);

  CharRecognition recognition;
  stTempRecInfor& result = recognition.candidates;
  if (!memory.SCRBuffer || !Recognize(character, *memory.SCRBuffer, result)) return {};

  // Distances of 320 for the best and 800 for the fifth give 100 * 800 / 320 = 250 and 320 >> 4 =
  // 20. A lone candidate is its own rival and gives 100. A best distance of 0 cannot be a divisor,
  // so the defaults stay.
  if (result.IsRecognized() && result.dists[0] != 0) {
    const int rival = std::min(result.Count(), 5) - 1;
    recognition.confidence = static_cast<uint16_t>(100 * result.dists[rival] / result.dists[0]);
    recognition.bestDist = static_cast<int16_t>(result.dists[0] >> 4);
  }
  SgmntPostProc::InsertSimilarCandChar(result.codes, result.dists, request.CodeRange,
                                       request.SimilarChar);
  BlankBehindCount(result);
  return recognition;
}

}  // namespace HWR::segment
