#include "engine/noise.h"

#include <algorithm>

#include "core/language.h"

namespace HWR {
namespace {

// Calls `visit` with each stroke that is not noise.
void ForEachKept(InkView ink, const std::vector<int>& noise, auto visit) {
  int number = 0;
  for (const Stroke stroke : Strokes(ink)) {
    if (!std::ranges::binary_search(noise, number++)) visit(stroke);
  }
}

}  // namespace

NoiseProcessor::CleanInk NoiseProcessor::RemoveNPoint(InkView ink, uint16_t unit, int langId) {
  CleanInk clean{.noise = NoiseClassifier::CheckNoiseStokes(ink, unit, IsCjk(langId) ? 12 : 3)};
  clean.ink.reserve(ink.size());
  ForEachKept(ink, clean.noise, [&](Stroke stroke) { AppendStroke(clean.ink, stroke); });
  clean.ink.push_back(kInkEnd);
  return clean;
}

engine::InkMap NoiseProcessor::MapNoiseStrokes(std::span<stCharResultHwr> records, InkView written,
                                               const CleanInk& clean) {
  engine::InkMap map(clean.ink, written);
  int packed = 0;
  ForEachKept(written, clean.noise, [&](Stroke stroke) {
    map.Add(packed, OffsetOf(stroke, written));
    packed += static_cast<int>(stroke.size()) + 1;
  });
  for (stCharResultHwr& record : records) map.Map(record);
  return map;
}

bool NoiseProcessor::RestoreStrokeOrder(std::span<stCharResultHwr> records, InkView reordered,
                                        const StrokeOrigins& origins) {
  const std::vector<int> ends = GetStrokeEnd(reordered);
  if (origins.empty() || ends.size() < 2) return false;

  engine::InkMap map(reordered, reordered);
  for (size_t stroke = 0; stroke < std::min(ends.size(), origins.size()); ++stroke) {
    map.Add(stroke == 0 ? 0 : ends[stroke - 1] + 1, origins[stroke].second);
  }
  for (stCharResultHwr& record : records) {
    map.Map(record);
    engine::SortAndJoinRuns(record);
  }
  return true;
}

std::vector<int> NoiseProcessor::GetStrokeEnd(InkView ink) {
  std::vector<int> ends;
  for (int pair = 0; pair < std::ssize(ink); ++pair) {
    if (IsStrokeEnd(ink[pair])) ends.push_back(pair);
  }
  return ends;
}

}  // namespace HWR
