// The segmenters' way to the single-character recognizer.
#pragma once

#include <cstdint>
#include <span>

#include "cjk/common/candidate_list.h"
#include "cjk/common/look_alikes.h"
#include "core/request_state.h"
#include "scr/scr_interface.h"

namespace HWR {

// The part of the recognizer's interface that segmentation may use.
class SgmntCharRecog : SCRInterface {
 public:
  using SCRInterface::NormalizeData;
  using SCRInterface::NormalizeDataEx2;
  using SCRInterface::RecognizeChineseEx;
  using SCRInterface::RecognizeEx2;
  using SCRInterface::SetRange;
  using SCRInterface::SetSlantAngle;
};

class SgmntPostProc {
 public:
  static void InsertSimilarCandChar(std::span<char16_t> codes, std::span<uint16_t> dists,
                                    uint16_t codeRange, const SimilarCharTable* table) {
    cjk::InsertSimilarCandChar(codes, dists, codeRange, table);
  }
};

namespace segment {

// As it is made, it stands for ink that was not recognized.
struct CharRecognition {
  stTempRecInfor candidates;  // look-alikes included
  // Both are taken before the look-alikes come in.
  uint16_t confidence = 0;  // 100 x the fifth distance, or the last, / the best
  int16_t bestDist = 8196;  // in sixteenths
};

// Reads closed strokes as one character: those of `ink`, then those of `moreInk`. Neither may lie
// in the work memory's PntWork2.
CharRecognition GetCharRecogFeature(const stGlobalParamHcr& request, InkView ink,
                                    InkView moreInk = {});

}  // namespace segment
}  // namespace HWR
