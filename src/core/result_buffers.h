// Views of the caller's two result buffers. They know their capacity, so no writer can leave them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ink.h"
#include "orla/records.h"  // IWYU pragma: export

namespace HWR {

// The ranked candidates in their flat form. Stages read them as strings and write them back whole.
class CandidateBuffer {
 public:
  CandidateBuffer() = default;
  explicit CandidateBuffer(std::span<uint16_t> units) : units_(units) {}

  // In code units, the end of the list included.
  size_t Capacity() const { return units_.size(); }
  // The units before the end of the list.
  std::span<uint16_t> Used() const;
  bool IsEmpty() const { return units_.empty() || units_.front() == kListEnd; }

  std::vector<std::u16string> Read() const;
  // Empty when there is no candidate.
  std::u16string Best() const;

  void Clear();
  // A candidate that does not fit is left out whole, and the answer is false. Its text ends at the
  // first unit that the flat form keeps for itself.
  bool Append(std::u16string_view candidate);
  // Replaces the list, up to the first candidate that does not fit. Returns how many were written.
  size_t Assign(std::span<const std::u16string> candidates);
  // Keeps the first of equal candidates, so that a client never offers the same choice twice.
  void DropRepeats();

 private:
  bool WriteAt(size_t& offset, std::u16string_view candidate);

  std::span<uint16_t> units_;
};

// Keeps the first of equal candidates. The best is never a repeat, so its records stay its own.
void DropRepeats(std::vector<std::u16string>& candidates);

// The character records. A caller that wants none gives a view of capacity 0.
class CharRecords {
 public:
  CharRecords() = default;
  explicit CharRecords(std::span<stCharResultHwr> records) : records_(records) {}

  size_t Capacity() const { return records_.size(); }
  bool IsNull() const { return records_.empty(); }

  // The first `count` records, or as many as there are.
  std::span<stCharResultHwr> First(int count) const;

  // False, and nothing written, when there is no such record.
  bool Set(int index, const stCharResultHwr& record);
  // Writes from the start as many as fit, and returns how many.
  int Assign(std::span<const stCharResultHwr> records);

 private:
  std::span<stCharResultHwr> records_;
};

// The record of a space or a line break.
constexpr stCharResultHwr InklessRecord(int lineId = 0) {
  return {.LineID = static_cast<uint16_t>(lineId)};
}

// False, and nothing added, when the record's runs are used up.
constexpr bool AddRun(stCharResultHwr& record, InkView pairs) {
  if (record.RunNum >= kMaxRuns) return false;
  record.RunStart[record.RunNum] = pairs.data();
  record.RunPointNum[record.RunNum] = static_cast<int32_t>(pairs.size());
  ++record.RunNum;
  return true;
}

// The pairs of one run, cut at the end of `ink`; empty when the run does not start inside it.
InkView RunIn(InkView ink, const stCharResultHwr& record, int run = 0);

}  // namespace HWR
