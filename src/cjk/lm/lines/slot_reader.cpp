/*
 * Gathers the strokes of one or more slots into a single ink, normalizes it and has the
 * single-character recognizer read it. The ink is built in the request's work list PntWork2 and
 * the recognizer works in its SCRBuffer, so a call overwrites what both held before.
 */
#include "cjk/lm/lines/slot_reader.h"

#include "cjk/common/work_memory.h"
#include "scr/scr_interface.h"

namespace HWR::lm {

std::optional<stTempRecInfor> RecognizeSlotStrokes(
    const stGlobalParamHcr& param, const stPostGlobalInfoHcr& post,
    std::initializer_list<const stTemplateInfoHcr*> slots) {
  stGlobalMemoryHcr& memory = *param.Memory;
  // Without the recognizer's buffer there is no reading, and PntWork2 stays untouched.
  if (!memory.SCRBuffer) return std::nullopt;

  StrokePointList& ink = memory.PntWork2;
  ink.clear();
  for (const stTemplateInfoHcr* slot : slots) {
    for (const int stroke : slot->StrokeIndices()) {
      AppendStroke(ink, post.strokes[stroke].PointsIn(post.points));
    }
  }
  ink.push_back(kInkEnd);

  ByteInk bytes;
  stTempRecInfor result;
  // Recognition is tried only if normalization succeeds. A nonzero answer from either means
  // failure.
  if (SCRInterface::NormalizeData(ink, bytes) != 0 ||
      SCRInterface::RecognizeEx2(bytes, {}, cjk::kRecognizedCandidates, result.codes, result.dists,
                                 *memory.SCRBuffer) != 0) {
    return std::nullopt;
  }
  return result;
}

}  // namespace HWR::lm
