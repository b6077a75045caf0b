/*
 * Rewrites a ranked candidate list in place, putting the look-alikes of a code where the code
 * stood. InsertSimilarCandChar works from a copy of the list, because one code may grow into
 * several and overwrite those not yet read. Twins are then pulled together, and the end mark goes
 * on last, if there is still room.
 */
#include "cjk/common/look_alikes.h"

#include <algorithm>

#include "cjk/common/candidate_list.h"
#include "cjk/common/halving_search.h"

namespace HWR {

std::optional<SimilarCharTable> SimilarCharTable::Open(Bytes section) {
  const PackedArray<Record> records(section);
  const auto count = static_cast<int16_t>(records.size());
  if (count < 1) return std::nullopt;
  return SimilarCharTable(records.subspan(0, count));
}

PackedArray<SimilarCharTable::Record> SimilarCharTable::Around(char16_t key) const {
  constexpr size_t kReach = 5;
  const auto found = cjk::FindByKey(records_, key, &Record::key);
  if (!found) return {};
  // Five on either side take in a whole run of equal keys if it has at most six. A hit at index 7
  // of 20 gives records 2 to 12.
  const size_t first = *found - std::min(*found, kReach);
  return records_.subspan(first, std::min(*found + kReach + 1, records_.size()) - first);
}

namespace cjk {
namespace {

constexpr char16_t TwinOf(char16_t code) {
  // Twins sit side by side, so ^ 1 swaps them: 日 at place 2 gives 曰 at 3.
  constexpr std::u16string_view kTwins = u"+十日曰";
  const size_t place = kTwins.find(code);
  return place == std::u16string_view::npos ? kNoCode : kTwins[place ^ 1];
}

void PullTwinsTogether(std::span<char16_t> codes, std::span<uint16_t> dists) {
  for (int rank = 0; rank < std::ssize(codes); ++rank) {
    const char16_t twin = TwinOf(codes[rank]);
    if (twin == kNoCode) continue;
    const auto found = std::find(codes.begin() + rank + 1, codes.end(), twin);
    if (found == codes.end()) continue;
    const auto dist = dists.begin() + (found - codes.begin());
    std::rotate(codes.begin() + rank + 1, found, found + 1);
    std::rotate(dists.begin() + rank + 1, dist, dist + 1);
    // The twin takes its partner's distance: 10, 20, 30 with the twin last become 10, 10, 20,
    // which keeps the order.
    dists[rank + 1] = dists[rank];
  }
}

}  // namespace

void InsertSimilarCandChar(std::span<char16_t> codes, std::span<uint16_t> dists, uint16_t codeRange,
                           const SimilarCharTable* table) {
  if (table == nullptr) return;
  stTempRecInfor given;
  std::ranges::copy(codes.first(kRecognizedCandidates), given.codes.begin());
  std::ranges::copy(dists.first(kRecognizedCandidates), given.dists.begin());
  const int givenCount = given.Count();

  int written = 0;
  const auto append = [&](char16_t code, uint16_t dist) {
    if (written == kRecognizedCandidates) return;
    codes[written] = code;
    dists[written++] = dist;
  };
  for (int rank = 0; rank < givenCount && written < kRecognizedCandidates; ++rank) {
    const char16_t code = given.codes[rank];
    const auto records = table->Around(code);
    // A code that is not a key stays as it is; a key without a record for this code range drops
    // out.
    if (records.empty()) append(code, given.dists[rank]);
    for (const SimilarCharTable::Record record : records.Values()) {
      if (record.key == code && (record.codeRange & codeRange) != 0) {
        append(record.lookAlike, given.dists[rank]);
      }
    }
  }

  PullTwinsTogether(codes.first(std::min(givenCount, written)), dists);
  append(kNoCode, kNoDistance);
}

}  // namespace cjk
}  // namespace HWR
