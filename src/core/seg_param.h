// Size statistics of an ink, in ink units. Stroke analysis computes them; the line splitters and
// the segmenters read them.
#pragma once

#include <cstdint>

#include "core/two_phase.h"

namespace HWR {

struct SegStatistics {
  static constexpr FunctionName kClassName = "SegParam";
  static constexpr FunctionName kConstructName = "SegParam::Construct";

  int64_t SumWidth = 0;
  int64_t SumHeight = 0;
  int64_t SumDist = 0;
  int16_t StrokeWidth = 0;
  int16_t StrokeHeight = 0;
  int16_t StrokeDist = 0;
  int16_t RightDist = 0;
  int16_t MaxHeight = 0;
  int16_t MaxWidth = 0;
  int16_t AveDist = 0;
  int16_t UpperHeight = 0;
  int16_t LowerHeight = 0;
  int16_t AveHeight = 0;
  int16_t AveWidth = 0;
  int16_t AveTop = 0;
  int16_t AveBottom = 0;
  int16_t MinHeight = 0;
  int16_t AveGravY = 0;
  int16_t DistHeight = 0;
  int16_t DistWidth = 0;
  int16_t AveCharWidth = 0;
  int16_t AveCharHeight = 0;
  int16_t MaxCharWidth = 0;
  int16_t MaxCharHeight = 0;
  int16_t DistGravX = 0;
  int16_t DistGravY = 0;
  int16_t DistChar = 0;
  int32_t AvePointNum = 0;
};

class SegParam : public TwoPhase<SegStatistics> {
 public:
  int Construct() { return ConstructRecord(); }

  // Starts a new measurement. MinHeight and DistChar carry over.
  void Init() {
    if (SegStatistics* record = Data()) {
      *record = {.MinHeight = record->MinHeight, .DistChar = record->DistChar};
    }
  }

// Defines GetField() and SetField(). Before Construct(), every getter answers -1.
#define ORLA_STATISTIC(Field)                                        \
  auto Get##Field() const { return Get(&SegStatistics::Field, -1); } \
  void Set##Field(decltype(SegStatistics::Field) value) { Set(&SegStatistics::Field, value); }

  ORLA_STATISTIC(SumWidth)
  ORLA_STATISTIC(SumHeight)
  ORLA_STATISTIC(SumDist)
  ORLA_STATISTIC(StrokeWidth)
  ORLA_STATISTIC(StrokeHeight)
  ORLA_STATISTIC(StrokeDist)
  ORLA_STATISTIC(RightDist)
  ORLA_STATISTIC(MaxHeight)
  ORLA_STATISTIC(MaxWidth)
  ORLA_STATISTIC(AveDist)
  ORLA_STATISTIC(UpperHeight)
  ORLA_STATISTIC(LowerHeight)
  ORLA_STATISTIC(AveHeight)
  ORLA_STATISTIC(AveWidth)
  ORLA_STATISTIC(AveTop)
  ORLA_STATISTIC(AveBottom)
  ORLA_STATISTIC(MinHeight)
  ORLA_STATISTIC(AveGravY)
  ORLA_STATISTIC(DistHeight)
  ORLA_STATISTIC(DistWidth)
  ORLA_STATISTIC(AveCharWidth)
  ORLA_STATISTIC(AveCharHeight)
  ORLA_STATISTIC(MaxCharWidth)
  ORLA_STATISTIC(MaxCharHeight)
  ORLA_STATISTIC(DistGravX)
  ORLA_STATISTIC(DistGravY)
  ORLA_STATISTIC(DistChar)
  ORLA_STATISTIC(AvePointNum)

#undef ORLA_STATISTIC
};

}  // namespace HWR
