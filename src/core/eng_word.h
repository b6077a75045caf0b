// Latin words found inside CJK ink, kept so that the English database can read them again.
#pragma once

#include <memory>
#include <vector>

#include "core/ink.h"
#include "core/two_phase.h"

namespace HWR {

inline constexpr int kMaxEngWords = 2048;
// One less than a word's stroke entries: the entry behind the last stroke marks its end.
inline constexpr int kMaxEngWordStrokes = 511;

struct stEngWordHcr {
  static constexpr FunctionName kClassName = "EngWord";
  static constexpr FunctionName kConstructName = "EngWord::Construct";

  Point* PointData = nullptr;  // the word's own ink; not owned
  int32_t PointNum = 0;        // pairs
  uint16_t LineID = 0;
  int32_t StartCharID = 0;  // the characters of the line's result that the word covers
  int32_t CharNum = 0;
  int32_t StrokeNum = 0;
  std::vector<const Point*> StrokeOrgBegIndex;  // where each stroke begins in the request's ink
  std::vector<const Point*> StrokeNewBegIndex;  // and where in PointData

  void Reset() { *this = {}; }
};

class EngWord : public TwoPhase<stEngWordHcr> {
  using Record = stEngWordHcr;

 public:
  int Construct() { return ConstructRecord(); }

  Point* GetPointData() const { return Get(&Record::PointData); }
  void SetPointData(Point* pairs) { Set(&Record::PointData, pairs); }
  int GetPointNum() const { return Get(&Record::PointNum); }
  void SetPointNum(int count) { Set(&Record::PointNum, count); }
  uint16_t GetLineID() const { return Get(&Record::LineID, 0xFFFF); }
  void SetLineID(uint16_t id) { Set(&Record::LineID, id); }
  int GetStartCharID() const { return Get(&Record::StartCharID, -1); }
  void SetStartCharID(int index) { Set(&Record::StartCharID, index); }
  int GetCharNum() const { return Get(&Record::CharNum); }
  void SetCharNum(int count) { Set(&Record::CharNum, count); }
  int GetStrokeNum() const { return Get(&Record::StrokeNum); }
  void SetStrokeNum(int count) { Set(&Record::StrokeNum, count); }

  // An entry that was never set is null; one beyond kMaxEngWordStrokes cannot be set.
  const Point* GetStrokeOrgBegIndex(int i) const { return Entry(&Record::StrokeOrgBegIndex, i); }
  void SetStrokeOrgBegIndex(int i, const Point* at) { SetEntry(&Record::StrokeOrgBegIndex, i, at); }
  const Point* GetStrokeNewBegIndex(int i) const { return Entry(&Record::StrokeNewBegIndex, i); }
  void SetStrokeNewBegIndex(int i, const Point* at) { SetEntry(&Record::StrokeNewBegIndex, i, at); }

  // Stroke entries at and above the source's stroke count keep their values.
  void Copy(const EngWord& source);
  void Reset() { ResetRecord(); }

 private:
  using StrokeTable = std::vector<const Point*> Record::*;

  const Point* Entry(StrokeTable table, int index) const;
  void SetEntry(StrokeTable table, int index, const Point* start);
};

struct stAllEngWordHcr {
  static constexpr FunctionName kClassName = "AllEngWord";
  static constexpr FunctionName kConstructName = "AllEngWord::Construct";

  std::vector<std::unique_ptr<EngWord>> Words;  // created on demand, reused by later requests
  std::span<Point> WholePointData;              // the room for the words' inks; not owned
  uint16_t WordNum = 0;

  void Reset() { *this = {}; }
};

// A producer takes GetNextWord(), fills it, and counts it with AddWord() or SetWordNum().
class AllEngWord : public TwoPhase<stAllEngWordHcr> {
  using Record = stAllEngWordHcr;

 public:
  int Construct() { return ConstructRecord(); }

  int GetWordNum() const { return Get(&Record::WordNum); }
  void SetWordNum(int count) { Set(&Record::WordNum, static_cast<uint16_t>(count)); }
  std::span<Point> GetWholePointData() const { return Get(&Record::WholePointData); }
  void SetWholePointData(std::span<Point> room) { Set(&Record::WholePointData, room); }

  // The word behind the counted ones; null when kMaxEngWords are counted.
  EngWord* GetNextWord();
  void AddWord(const EngWord& word);

  // Null for a place that was never used.
  EngWord* GetWord(int index) const;
  EngWord* GetLastWord() const { return GetWord(GetWordNum() - 1); }

  void Reset() { ResetRecord(); }
};

}  // namespace HWR
