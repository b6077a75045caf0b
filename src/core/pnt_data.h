// The ink of a request, and its order after the line split.
#pragma once

#include <vector>

#include "core/ink.h"
#include "core/two_phase.h"

namespace HWR {

// What the CJK line split leaves behind. Empty until it has run.
struct LineMapping {
  std::span<Point> StrokeMap;        // the caller's point array, as it was given
  StrokePointList orderedInk;        // the ink in line order; PointData views it after the split
  std::vector<int32_t> StrokeOrder;  // for each stroke in line order, its index in the caller's ink
  std::vector<int32_t> LineStart;    // the first stroke of every line but line 0, then the count
  uint16_t LineNum = 0;
};

struct stGlobalPntDataHcr {
  static constexpr FunctionName kClassName = "GlobalPntData";
  static constexpr FunctionName kConstructName = "GlobalPntData::Construct";

  Point* PointData = nullptr;  // not owned
  uint16_t LineID = 0;
  int32_t PointNum = 0;  // pairs
  LineMapping MappedData;

  void Reset() { *this = {}; }
};

class GlobalPntData : public TwoPhase<stGlobalPntDataHcr> {
  using Record = stGlobalPntDataHcr;

 public:
  // The ink is not copied.
  int Construct(std::span<Point> ink) {
    return ConstructRecord({.PointData = ink.data(), .PointNum = static_cast<int32_t>(ink.size())});
  }

  // The point data and its count, together.
  std::span<Point> Ink() const {
    return {GetPointData(), static_cast<size_t>(std::max(GetPointNum(), 0))};
  }
  void SetInk(std::span<Point> ink) {
    SetPointData(ink.data());
    SetPointNum(static_cast<int>(ink.size()));
  }

  Point* GetPointData() const { return Get(&Record::PointData); }
  void SetPointData(Point* pairs) { Set(&Record::PointData, pairs); }
  int GetPointNum() const { return Get(&Record::PointNum, -1); }
  void SetPointNum(int count) { Set(&Record::PointNum, count); }
  uint16_t GetLineID() const { return Get(&Record::LineID, 0xFFFF); }
  void SetLineID(uint16_t id) { Set(&Record::LineID, id); }

  LineMapping* GetMappedData() const {
    Record* record = Data();
    return record ? &record->MappedData : nullptr;
  }

  void Reset() { ResetRecord(); }
};

}  // namespace HWR
