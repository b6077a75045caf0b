/*
 * Copies a line into one flat pair list plus its stroke records, and reorders both when a stroke
 * is written back, delayed or punctuation. Ordinary strokes keep their order in front, and special
 * ones follow by box centre. The pairs are rewritten last, from the final order of the records, so
 * sorting has to be finished by then.
 */
#include "eur/frontend/trajectory/rec_data.h"

#include <algorithm>

namespace HWR::PreprocHMM {
namespace {

constexpr uint16_t kSpecial = kStrokeDelayedMark | kStrokePunctuation;

}  // namespace

bool GenRecData_RankedOrSpecialStroke(std::span<const stCursiveStrokeHcr> records) {
  return std::ranges::any_of(records, [](const stCursiveStrokeHcr& record) {
    return (record.strokeType & (kStrokeWrittenBack | kSpecial)) != 0;
  });
}

frontend::RecData GenRecData(const eur::LineInk& line) {
  frontend::RecData data{line.Pairs(), line.PairCount(), line.Records()};
  if (!GenRecData_RankedOrSpecialStroke(data.records)) return data;

  // Swapping, unlike a stable partition, also shuffles the special strokes; that settles ties.
  const auto first = data.records.begin();
  const auto last = data.records.end();
  auto special = first;
  // Up to `special` the records are ordinary, from there to `record` special. With A and B
  // special, A B c becomes c B A.
  for (auto record = first; record != last; ++record) {
    if ((record->strokeType & kSpecial) == 0) std::iter_swap(special++, record);
  }
  std::ranges::stable_sort(special, last, {},
                           [](const stCursiveStrokeHcr& record) { return record.Box().CenterX(); });

  const auto write = [&](std::span<stCursiveStrokeHcr> records) {
    for (stCursiveStrokeHcr& record : records) {
      // Two values per pair: after 6 pairs the next stroke starts at 12.
      record.firstPoint = 2 * static_cast<int32_t>(data.pairs.size());
      AppendStroke(data.pairs, line.strokes[record.strokeIdx].points);
    }
  };
  data.pairs.clear();
  write({first, special});
  data.pairs.push_back(kInkEnd);
  data.mainPairCount = static_cast<int>(data.pairs.size());
  write({special, last});
  data.specialCount = static_cast<int>(last - special);
  return data;
}

}  // namespace HWR::PreprocHMM
