// The thresholds and weights of one request's post-processing: presets first, then the database's
// and the client's tuning.
#pragma once

#include <cstdint>

#include "core/two_phase.h"

namespace HWR {

struct PostProcValues {
  static constexpr FunctionName kClassName = "PostProcParam";
  static constexpr FunctionName kConstructName = "PostProcParam::Construct";

  int16_t TestFileID = 0;
  int16_t SampleID = 0;
  // How far a candidate may lie behind the best one, in percent of the best distance.
  int16_t SymbolDistanceThres = 0;
  int16_t RecogDistanceThres = 0;
  float SegmentConst = 0;      // the weight of a path's rank, and of its cut scores
  float LMScoreThres = 0;      // the weight of language-model costs
  float RecogScoreFactor = 0;  // the weight of recognition distances
  float CharFreqFactor = 0;
  float SegmentScoreFactor = 0;  // the weight of a path's lag behind the best cut term
  int32_t CheckWordFactor = 0;
  int16_t DefaultLMFreq = 0;  // an unknown word's cost, in percent of the largest; -1 is 100
  int16_t MaxWordPathNum = 0;
  float MaxSlope = 0;
  int32_t BaseLineType = 0;
  int32_t LineID = 0;
  int32_t Reserve = 0;
};

class PostProcParam : public TwoPhase<PostProcValues> {
 public:
  int Construct() { return ConstructRecord(); }

  // Values that the language has no preset for stay as they were.
  void SetAllPostprocParam(int language, bool overlaid, uint16_t codeRange);

// Defines GetField() and SetField(). Before Construct(), the getter answers the marker.
#define ORLA_PARAMETER(Field, marker)                                     \
  auto Get##Field() const { return Get(&PostProcValues::Field, marker); } \
  void Set##Field(decltype(PostProcValues::Field) value) { Set(&PostProcValues::Field, value); }

  ORLA_PARAMETER(TestFileID, -1)
  ORLA_PARAMETER(SampleID, -1)
  ORLA_PARAMETER(SymbolDistanceThres, -1)
  ORLA_PARAMETER(RecogDistanceThres, -1)
  ORLA_PARAMETER(SegmentConst, 0)
  ORLA_PARAMETER(LMScoreThres, 0)
  ORLA_PARAMETER(RecogScoreFactor, 0)
  ORLA_PARAMETER(CharFreqFactor, 0)
  ORLA_PARAMETER(SegmentScoreFactor, 0)
  ORLA_PARAMETER(CheckWordFactor, 0)
  ORLA_PARAMETER(DefaultLMFreq, 0)
  ORLA_PARAMETER(MaxWordPathNum, 0)
  ORLA_PARAMETER(MaxSlope, 0)
  ORLA_PARAMETER(BaseLineType, 0)
  ORLA_PARAMETER(LineID, 0)
  ORLA_PARAMETER(Reserve, 0)

#undef ORLA_PARAMETER
};

}  // namespace HWR
