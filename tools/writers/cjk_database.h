// Joins the sections of a CJK database.
#pragma once

#include <optional>

#include "cjk/recog/db_format.h"
#include "core/byte_writer.h"

namespace orla::tools {

// An empty image leaves its section out.
struct CjkDatabase {
  int16_t langId = 0;
  HWR::Image library;
  HWR::Image lookAlikes;
  HWR::Image gmm;
  HWR::Image overlaidGmm;
  HWR::cjk::SegmentThresholds thresholds{};
  std::optional<HWR::cjk::SegmentTuning> tuning;
  HWR::Image engJudge;
  HWR::Image charBigrams;
  HWR::Image dictionary;  // behind its length
  int32_t version = 1;
};

HWR::Image WriteCjkDatabase(const CjkDatabase& database);

// Path weights and tuning that the binding takes, the same for both kinds of writing, for the
// small databases of the tests.
inline HWR::cjk::SegmentTuning PlainSegmentTuning() {
  constexpr HWR::cjk::PathWeightList kWeights = {0.3F, 0.3F, 1, 1, 1, 1, 1, 1};
  constexpr HWR::cjk::TuningBlock kBlock = {5000, 5, 1, 1, 500, 500, 1, 1, 1, 1};
  return {{kWeights, kWeights}, {kBlock, kBlock}};
}

}  // namespace orla::tools
