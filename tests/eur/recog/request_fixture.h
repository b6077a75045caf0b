// An engine state with its own ink and result buffers.
#pragma once

#include <utility>
#include <vector>

#include "core/request_state.h"
#include "support/ink_builder.h"

namespace orla::test {

// Runs as (first pair, pair count).
using Runs = std::vector<std::pair<int, int>>;

// The state points into the ink and the two buffers beside it, so a copied request would still
// refer to the original's; keep one object for the whole test.
struct EurRequest {
  explicit EurRequest(const std::vector<Trace>& traces) : ink(MakeInk(traces)) {
    param.PntData = std::make_shared<HWR::GlobalPntData>();
    param.PntData->Construct(ink);
    param.CandBuf = HWR::CandidateBuffer(units);
    param.CharResult = HWR::CharRecords(records);
    param.LangID = HWR::kLangEnglishUs;
    param.RecogMode = HWR::kModeLines;
    param.CodeRange = 0x1F;
  }

  Runs RunsOf(int character) const {
    const HWR::stCharResultHwr& record = records[character];
    Runs runs;
    // A null start ends the list before kMaxRuns. Run starts are pointers into the ink, and
    // subtracting its first pair gives the index that the tests compare.
    for (int run = 0; run < HWR::kMaxRuns && record.RunStart[run]; ++run) {
      runs.emplace_back(record.RunStart[run] - ink.data(), record.RunPointNum[run]);
    }
    return runs;
  }

  HWR::StrokePointList ink;
  std::vector<uint16_t> units = std::vector<uint16_t>(4096);
  std::vector<HWR::stCharResultHwr> records = std::vector<HWR::stCharResultHwr>(256);
  HWR::stGlobalParamHcr param;
};

}  // namespace orla::test
