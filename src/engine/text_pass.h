// One recognition of one ink with one database: noise removal, lone marks, the recognizer, and
// the way back to the caller's ink.
#pragma once

#include "core/request_state.h"
#include "engine/recognizers.h"

namespace HWR::engine {

inline constexpr int kResultTooManyPoints = 20;

struct TextRequest {
  InkView ink;
  bool multiLine = false;
  int16_t textType = kTypeText;
  bool lineFeed = false;
  CandidateBuffer candidates;
  uint16_t candNum = kMaxCandidates;
  CharRecords records;
  CjkHints hints;
};

// Whether every mark but the last pair is a stroke end, and the ink's end mark follows one.
bool HasWellPlacedMarks(InkView ink);
// Whether, moreover, every stroke has a point.
bool IsWellFormed(InkView ink);

// Installs an ink in a request state for as long as a recognizer works on it.
class InstalledInk {
 public:
  InstalledInk(stGlobalParamHcr& param, std::span<Point> ink);
  InstalledInk(const InstalledInk&) = delete;
  InstalledInk& operator=(const InstalledInk&) = delete;
  ~InstalledInk() { param_.PntData.reset(); }

 private:
  stGlobalParamHcr& param_;
};

// Leaves the answer in the request's buffers and its length in `param.ResultNum`. The recognizers
// work on a copy of the ink; the records and the Latin words end up pointing into the caller's.
int RecognizeTextInside(const Recognizers& recognizers, stGlobalParamHcr& param,
                        const TextRequest& request);

}  // namespace HWR::engine
