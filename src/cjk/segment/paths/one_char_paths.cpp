/*
 * Offers a single-character reading for a line whose paths all lack a positive cut score sum. An
 * existing one-character path is preferred; otherwise the first path's slots are merged and the
 * result is checked against the line's span recognitions.
 */
#include "cjk/segment/paths/one_char_paths.h"

#include "cjk/segment/path_info.h"
#include "cjk/segment/segmenter.h"

namespace HWR::segment {

std::optional<stWordPathHcr> MergeIntoOneChar(const stWordPathHcr& path) {
  if (path.chars.empty() || path.cutNum > kMaxSpanGroups ||
      SgmntGmm::getWordPathStrokeNum(path) > cjk::kMaxSlotStrokes) {
    return std::nullopt;
  }
  stWordPathHcr one;
  one.cutNum = path.cutNum;
  stTemplateInfoHcr& merged = one.chars.emplace_back();
  // Only ink is gathered here; callers supply candidates and scores.
  for (const stTemplateInfoHcr& slot : path.chars) SgmntPathInfo::AddTempl(merged, slot);
  return one;
}

bool IsCompact(const stTemplateInfoHcr& slot) { return slot.box.Width() < 2 * slot.box.Height(); }

bool PromoteOneCharReading(stSegGlobalInfoHcr& line, ShapeTest mayBeOneChar, bool countGroups) {
  std::vector<stWordPathHcr>& paths = line.wordPaths;
  if (paths.empty() || !SgmntGmm::isAllGmmScoreNegative(paths)) return false;

  if (const int index = SgmntGmm::getOneCharPathIdx(paths); index >= 0) {
    const stTemplateInfoHcr& slot = paths[index].chars[0];
    // Both bounds are exclusive: a character score of 110 or a cut score of -2500 is refused, and
    // no merge is tried instead.
    if (!mayBeOneChar(slot) || slot.charScore <= 110 || slot.charScore2 <= -2500) return false;
    SgmntGmm::exchangeOneCharWordpathToFirst(paths, index);
    paths[0].cutScoreSum = 0;
    return true;
  }

  std::optional<stWordPathHcr> one = MergeIntoOneChar(paths[0]);
  if (!one || !mayBeOneChar(one->chars[0])) return false;
  // Has to precede the update below, which receives the finished path.
  if (countGroups) one->chars[0].groupNum = one->cutNum;
  return SgmntGmm::updateOneCharWordPathResults(paths, *one, line.spanRecogs);
}

}  // namespace HWR::segment
