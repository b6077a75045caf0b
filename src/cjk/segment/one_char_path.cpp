// The operations of SgmntGmm on paths of one character.
#include <algorithm>

#include "cjk/segment/segmenter.h"

namespace HWR {

// A sum of exactly 0 counts as negative here, and an empty list gives true.
bool SgmntGmm::isAllGmmScoreNegative(std::span<const stWordPathHcr> paths) {
  return std::ranges::none_of(paths, [](const auto& path) { return path.cutScoreSum > 0; });
}

int SgmntGmm::getOneCharPathIdx(std::span<const stWordPathHcr> paths) {
  const auto found = std::ranges::find(paths, 1, &stWordPathHcr::CharNum);
  return found == paths.end() ? -1 : static_cast<int>(found - paths.begin());
}

// Stops at the first sum above the limit, so a larger result only says that the path has too many
// strokes, not how many.
int SgmntGmm::getWordPathStrokeNum(const stWordPathHcr& path) {
  int strokes = 0;
  for (const stTemplateInfoHcr& slot : path.chars) {
    strokes += slot.strokeNum;
    if (strokes > cjk::kMaxSlotStrokes) break;
  }
  return strokes;
}

// The paths before `index` move back by one and keep their order. An `index` of -1, as
// getOneCharPathIdx returns when it finds nothing, changes nothing.
void SgmntGmm::exchangeOneCharWordpathToFirst(std::span<stWordPathHcr> paths, int index) {
  if (index < 1) return;
  std::rotate(paths.begin(), paths.begin() + index, paths.begin() + index + 1);
}

bool SgmntGmm::updateOneCharWordPathResults(std::span<stWordPathHcr> paths, stWordPathHcr& one,
                                            std::span<const stTempRecInfor> spans) {
  // `spans` is indexed by group count less one: a path of 3 groups takes `spans[2]`.
  if (paths.empty() || one.chars.empty() || !InRange(one.cutNum, 1, std::ssize(spans))) {
    return false;
  }
  stTemplateInfoHcr& slot = one.chars.front();
  slot.SetCandidates(spans[one.cutNum - 1]);
  // An unrecognized span counts as one candidate, and so as sure. The line driver weeds it out.
  slot.candNum = std::max(slot.candNum, 1);
  slot.charScore = segment::RatioScore(slot);
  // On this return the slot of `one` has already been refilled, while `paths` is untouched.
  if (slot.charScore <= 120) return false;

  std::fill_n(slot.pathScores.begin(), cjk::kRecognizedCandidates, 0);
  // The number of paths stays the same, so the last one is lost. `one` must not lie inside
  // `paths`, because the shift moves its elements.
  std::shift_right(paths.begin(), paths.end(), 1);
  paths.front() = one;
  return true;
}

}  // namespace HWR
