/*
 * Follows a slot's strokes back to the caller's ink and packs them into character records. A
 * number goes through `keptStrokes` if the line has symbols, then through the page's first stroke,
 * `strokeOrder_` and `strokeStarts` to a span of `callersInk_`. BuildLineCharResults does this for
 * each unit of the best string.
 */
#include "cjk/lm/lines/char_records.h"

#include <algorithm>

namespace HWR::lm {

StrokeLocator::StrokeLocator(const stGlobalParamHcr& param, const stPostGlobalInfoHcr& post,
                             const StrokeMaps& maps)
    : post_(post), maps_(maps), hasSymbols_(param.LineSymbolNum > 0) {
  if (const LineMapping* mapping = param.PntData ? param.PntData->GetMappedData() : nullptr) {
    callersInk_ = mapping->StrokeMap;
    strokeOrder_ = mapping->StrokeOrder;
  }
}

void StrokeLocator::AddStrokesOf(const stTemplateInfoHcr& slot, std::vector<int>& written) const {
  for (const int stroke : slot.StrokeIndices()) {
    written.push_back(hasSymbols_ ? maps_.keptStrokes[stroke] : stroke);
  }
}

void StrokeLocator::AddStrokesOf(const tagTSFinderSymInfo& symbol, std::vector<int>& written) {
  for (int offset = 0; offset < symbol.strokeNum; ++offset) {
    written.push_back(symbol.startStroke + offset);
  }
}

// A stroke that fails one of the range checks is left out without a sign, so the result can be
// shorter than `written`.
std::vector<StrokeLocator::Located> StrokeLocator::Locate(std::span<const int> written) const {
  std::vector<Located> located;
  for (const int stroke : written) {
    const int inPage = post_.FirstPageStroke() + stroke;
    if (!InRange(inPage, 0, std::ssize(strokeOrder_) - 1)) continue;
    const int inInk = strokeOrder_[inPage];
    // The upper bound is two below the size because a stroke's end is the next stroke's start:
    // with starts 0, 5, 9 there are strokes 0 and 1, and stroke 1 covers pairs 5 to 8.
    if (!InRange(inInk, 0, std::ssize(maps_.strokeStarts) - 2)) continue;
    const int start = maps_.strokeStarts[inInk];
    const int end = maps_.strokeStarts[inInk + 1];
    if (start < end && end <= std::ssize(callersInk_)) {
      located.push_back({stroke, callersInk_.subspan(start, end - start)});
    }
  }
  std::ranges::sort(located, {}, [](const Located& stroke) { return stroke.pairs.data(); });
  return located;
}

stCharResultHwr StrokeLocator::BuildCharResult(std::span<const int> written) const {
  stCharResultHwr record = InklessRecord(post_.lineIndex);
  for (const Located& stroke : Locate(written)) {
    // Strokes that touch in the caller's ink share one run. Comparing with the last run is enough
    // because Locate sorts by address.
    const int last = record.RunNum - 1;
    if (last >= 0 && record.RunStart[last] + record.RunPointNum[last] == stroke.pairs.data()) {
      record.RunPointNum[last] += static_cast<int32_t>(stroke.pairs.size());
    } else if (!AddRun(record, stroke.pairs)) {
      break;
    }
  }
  return record;
}

stCharResultHwr StrokeLocator::BuildCharResult(const tagTSFinderSymInfo& symbol) const {
  std::vector<int> written;
  AddStrokesOf(symbol, written);
  return BuildCharResult(written);
}

// The corrections move strings and leave the path indices, so the best string may be longer or
// shorter than its path. The last character then takes the ink that is left over.
LineRecords BuildLineCharResults(const stPostGlobalInfoHcr& post, const stLineCandBufHcr& line,
                                 const StrokeLocator& locator) {
  const stWordPathHcr* path = PathOf(post, line, 0);
  if (line.count == 0 || path == nullptr) return {};

  const int length = static_cast<int>(line.strings[0].text.size());
  LineRecords records;
  std::vector<int> written;
  for (int at = 0; at < length; ++at) {
    // With 2 units and 3 slots, unit 0 takes slot 0 and unit 1 takes slots 1 and 2. With 3 units
    // and 2 slots, unit 2 gets no strokes.
    const int end = at + 1 < length ? std::min(at + 1, path->CharNum()) : path->CharNum();
    written.clear();
    for (int slot = at; slot < end; ++slot) locator.AddStrokesOf(path->chars[slot], written);
    records.push_back(locator.BuildCharResult(written));
  }
  return records;
}

}  // namespace HWR::lm
