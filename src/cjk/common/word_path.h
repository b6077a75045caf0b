// A word path is one way to cut a line into characters; a slot is one of those characters.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "cjk/common/candidate_list.h"
#include "core/rect.h"

namespace HWR {
namespace cjk {

inline constexpr int kMaxSlotStrokes = 32;
inline constexpr int kMaxPathChars = 256;
inline constexpr int kMaxWordPaths = 10;  // results of one line

}  // namespace cjk

// The candidates of a character (`codes`, `dists`, `candNum`) and the ink that they read. A new
// slot is empty in every respect.
struct stTemplateInfoHcr : cjk::CandidateList {
  int64_t charScore = 0;   // 100 x a later distance / the best one, at most 150: higher is surer
  int64_t charScore2 = 0;  // the cut score of the slot's span
  RectHcr box;             // the union of its groups' adjusted boxes
  RectHcr box2;            // the extent of its ink
  std::array<int64_t, cjk::kSlotCandidates> pathScores{};  // bigram cost up to here, by rank
  std::array<int32_t, cjk::kMaxSlotStrokes> strokes{};     // indices of the line's stroke records
  int32_t strokeNum = 0;
  int32_t height = 0;  // of `box`, between its edges: one less than a stroke or a group would say
  int32_t width = 0;
  int32_t meanX = 0;
  int32_t meanY = 0;
  int32_t pointNum = 0;  // without end marks
  int32_t extra1 = 0;    // the first stroke of its first group
  int32_t extra2 = 0;    // its first group
  int32_t groupNum = 0;

  constexpr std::span<const int32_t> StrokeIndices() const {
    return {strokes.data(), static_cast<size_t>(std::clamp(strokeNum, 0, cjk::kMaxSlotStrokes))};
  }

  // False, and nothing added, when the slot is full.
  constexpr bool AddStroke(int index) {
    if (strokeNum >= cjk::kMaxSlotStrokes) return false;
    strokes[strokeNum++] = index;
    return true;
  }

  // Sets `width` and `height` with it.
  constexpr void SetBox(const RectHcr& newBox) {
    box = newBox;
    width = box.Width();
    height = box.Height();
  }

  friend bool operator==(const stTemplateInfoHcr&, const stTemplateInfoHcr&) = default;
};

struct stWordPathHcr {
  // The three terms of the score, each truncated.
  int64_t charTerm = 0;
  int64_t cutTerm = 0;
  int64_t pathTerm = 0;
  int32_t cutNum = 0;  // decisions in `cutScoreSum`; for one character, the groups that it covers
  int64_t cutScoreSum = 0;
  int64_t totalScore = 0;                // higher is better
  std::vector<stTemplateInfoHcr> chars;  // in writing order; at most kMaxPathChars

  int CharNum() const { return static_cast<int>(chars.size()); }

  // Null outside the path, which is how a rule asks for a neighbour.
  const stTemplateInfoHcr* SlotAt(int index) const {
    return index >= 0 && index < CharNum() ? &chars[index] : nullptr;
  }

  // For passes that hold on to a slot while the path grows. From here on, and until the path is
  // moved from or swapped, the slot at a given index keeps its address.
  void PinSlots() { chars.reserve(cjk::kMaxPathChars); }

  // False, and nothing inserted, when the path is full or `index` lies beyond its end.
  bool InsertSlot(int index, const stTemplateInfoHcr& slot) {
    if (CharNum() >= cjk::kMaxPathChars || index < 0 || index > CharNum()) return false;
    chars.insert(chars.begin() + index, slot);
    return true;
  }

  friend bool operator==(const stWordPathHcr&, const stWordPathHcr&) = default;
};

}  // namespace HWR
