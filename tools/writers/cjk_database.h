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

}  // namespace orla::tools
