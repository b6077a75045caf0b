#include "core/result_buffers.h"

#include <algorithm>
#include <functional>

namespace HWR {

std::span<uint16_t> CandidateBuffer::Used() const {
  return {units_.begin(), std::ranges::find(units_, kListEnd)};
}

std::vector<std::u16string> CandidateBuffer::Read() const {
  std::vector<std::u16string> candidates;
  const auto used = Used();
  for (auto start = used.begin();;) {
    const auto end = std::find(start, used.end(), kCandidateEnd);
    if (end == used.end()) return candidates;
    candidates.emplace_back(start, end);
    start = end + 1;
  }
}

std::u16string CandidateBuffer::Best() const {
  const auto used = Used();
  const auto end = std::ranges::find(used, kCandidateEnd);
  return end == used.end() ? std::u16string() : std::u16string(used.begin(), end);
}

void CandidateBuffer::Clear() {
  if (!units_.empty()) units_.front() = kListEnd;
}

bool CandidateBuffer::Append(std::u16string_view candidate) {
  size_t offset = Used().size();
  return WriteAt(offset, candidate);
}

size_t CandidateBuffer::Assign(std::span<const std::u16string> candidates) {
  Clear();
  size_t offset = 0;
  size_t written = 0;
  while (written < candidates.size() && WriteAt(offset, candidates[written])) ++written;
  return written;
}

void CandidateBuffer::DropRepeats() {
  std::vector<std::u16string> candidates = Read();
  const size_t count = candidates.size();
  HWR::DropRepeats(candidates);
  if (candidates.size() != count) Assign(candidates);
}

void DropRepeats(std::vector<std::u16string>& candidates) {
  std::vector<std::u16string> unique;
  for (std::u16string& candidate : candidates) {
    if (std::ranges::find(unique, candidate) == unique.end())
      unique.push_back(std::move(candidate));
  }
  candidates = std::move(unique);
}

bool CandidateBuffer::WriteAt(size_t& offset, std::u16string_view candidate) {
  candidate =
      candidate.substr(0, std::min(candidate.find(kListEnd), candidate.find(kCandidateEnd)));
  if (offset + candidate.size() + 2 > Capacity()) return false;
  for (const char16_t unit : candidate) units_[offset++] = unit;
  units_[offset++] = kCandidateEnd;
  units_[offset] = kListEnd;
  return true;
}

std::span<stCharResultHwr> CharRecords::First(int count) const {
  return records_.first(std::min(static_cast<size_t>(std::max(count, 0)), Capacity()));
}

bool CharRecords::Set(int index, const stCharResultHwr& record) {
  if (index < 0 || index >= std::ssize(records_)) return false;
  records_[index] = record;
  return true;
}

int CharRecords::Assign(std::span<const stCharResultHwr> records) {
  const size_t count = std::min(records.size(), Capacity());
  std::copy_n(records.begin(), count, records_.begin());
  return static_cast<int>(count);
}

InkView RunIn(InkView ink, const stCharResultHwr& record, int run) {
  const Point* start = record.RunStart[run];
  const std::less<> before;  // Unlike <, it orders pointers into different arrays.
  if (before(start, ink.data()) || !before(start, ink.data() + ink.size())) return {};
  const InkView rest = ink.subspan(static_cast<size_t>(start - ink.data()));
  return rest.first(std::clamp<std::ptrdiff_t>(record.RunPointNum[run], 0, std::ssize(rest)));
}

}  // namespace HWR
