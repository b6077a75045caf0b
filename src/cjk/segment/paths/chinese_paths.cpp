// The word paths of the four Chinese segmenters.
#include <algorithm>

#include "cjk/segment/path_order.h"
#include "cjk/segment/paths/one_char_paths.h"
#include "cjk/segment/paths/path_search.h"
#include "cjk/segment/segmenter.h"

namespace HWR {
namespace segment {
namespace {

// Many strokes in a wide box are two characters.
bool MayBeOneSimplifiedChar(const stTemplateInfoHcr& slot) {
  // With 17 strokes and a height of 100, a width of 160 is refused and one of 159 is still
  // allowed.
  return IsCompact(slot) &&
         !(slot.strokeNum >= 17 && 5 * slot.box.Width() >= 8 * slot.box.Height());
}

// When the best path has two or three characters with a clear gap, drops the first other path that
// lays an oversized character across it.
void DropPathAcrossGap(std::vector<stWordPathHcr>& paths) {
  if (paths.size() < 2 || !InRange(paths[0].CharNum(), 2, 3)) return;
  const std::vector<stTemplateInfoHcr>& best = paths[0].chars;
  int widestGap = 0;
  int strokeAfterGap = 0;
  for (size_t index = 1; index < best.size(); ++index) {
    // Starting from 0, boxes that touch or overlap leave no gap, and of equal gaps the leftmost is
    // kept.
    if (const int gap = best[index].box.MinX - best[index - 1].box.MaxX; gap > widestGap) {
      widestGap = gap;
      strokeAfterGap = best[index].strokes[0];
    }
  }
  const int height = std::ranges::max(best, {}, &stTemplateInfoHcr::height).height;
  const int width = std::ranges::max(best, {}, &stTemplateInfoHcr::width).width;
  // A gap is clear when it is at least half the tallest character: for a height of 50 it must be
  // 25 or more. Without any gap, a positive height ends the search here.
  if (height > 2 * widestGap) return;

  const auto bridgesGap = [&](const stTemplateInfoHcr& slot) {
    // The slot must be wider than one and a half times the largest side in the best path: above 60
    // when that is 40. It must also start before the stroke behind the gap and reach it. A slot of
    // 5 strokes from stroke 2 ends before 7, so it bridges a gap whose next stroke is 5, but not
    // one whose next stroke is 7. This takes the strokes of a slot to be consecutive.
    return 2 * slot.width > 3 * std::max(width, height) && slot.strokes[0] < strokeAfterGap &&
           strokeAfterGap < slot.strokes[0] + slot.strokeNum;
  };
  const auto end = paths.begin() + std::min<ptrdiff_t>(std::ssize(paths), cjk::kMaxWordPaths);
  const auto found = std::find_if(paths.begin() + 1, end, [&](const stWordPathHcr& path) {
    // The last character of a path is not tested, and the check for an empty path keeps `end() -
    // 1` valid.
    return !path.chars.empty() && std::any_of(path.chars.begin(), path.chars.end() - 1, bridgesGap);
  });
  if (found != end) paths.erase(found);
}

// Ranks in a fixed order: the segmenter's own sort, then the swap of the first two places, which
// relies on that sort, and the trimming last, so that a path can still move up before the list is
// cut. A single path skips the ranking and gets no score here. The result of the search is passed
// on whatever the ranking does.
template <typename Segmenter>
int CreateRankedPaths(stSegGlobalInfoHcr& line, const SearchProfile& profile,
                      const stGlobalParamHcr& request) {
  const int result = SearchPaths(line, profile, request);
  if (line.WordPathNum() > 1) {
    Segmenter::SortMultiPath(line, request);
    AdjustPathOrder(line.wordPaths, request);
  }
  KeepBestPaths(line);
  return result;
}

}  // namespace
}  // namespace segment

int SgmntGmmChn::CreateMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) const {
  segment::SearchSimplifiedPaths(line, request);
  // Here even a path without a rival gets its score.
  for (stWordPathHcr& path : line.wordPaths) segment::GetSumScoreNew(path, request);
  // The loop above has stored the totals, so the sort only reads them.
  segment::SortByScore(std::span(line.wordPaths), /*keepFirst=*/false,
                       [](const stWordPathHcr& path) { return path.totalScore; });
  segment::KeepBestPaths(line);
  return kOk;
}

void SgmntGmmChn::SortMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) {
  // A promoted reading stands first and has to stay there, so the result becomes `keepFirst` and
  // the sort ranks only the paths behind it.
  const bool promoted =
      segment::PromoteOneCharReading(line, segment::MayBeOneSimplifiedChar, /*countGroups=*/true);
  segment::SortMultiPathByPathScoreForChn(line.wordPaths, request, promoted);
  // Has to follow the sort, since it takes the first path as the best and measures the others
  // against it.
  segment::DropPathAcrossGap(line.wordPaths);
}

int SgmntGmmChnT::CreateMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) const {
  return segment::CreateRankedPaths<SgmntGmmChnT>(line, segment::kTraditionalSearch, request);
}

void SgmntGmmChnT::SortMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) {
  // Unlike the Simplified version, this has no limit on strokes in a wide box and drops no path
  // across a gap.
  const bool promoted = segment::PromoteOneCharReading(line, segment::IsCompact);
  segment::SortMultiPathByPathScoreForChn(line.wordPaths, request, promoted);
}

int SgmntGmmChnOL::CreateMultiPath(stSegGlobalInfoHcr& line,
                                   const stGlobalParamHcr& request) const {
  return segment::CreateRankedPaths<SgmntGmmChnOL>(line, segment::kSimplifiedOverlaidSearch,
                                                   request);
}

// Overlaid writing gets no promotion of a one-character reading, so every path competes by score
// from the first place on.
void SgmntGmmChnOL::SortMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) {
  segment::SortMultiPathByPathScoreForChn(line.wordPaths, request, /*keepFirst=*/false);
}

int SgmntGmmChnTOL::CreateMultiPath(stSegGlobalInfoHcr& line,
                                    const stGlobalParamHcr& request) const {
  return segment::CreateRankedPaths<SgmntGmmChnTOL>(line, segment::kTraditionalOverlaidSearch,
                                                    request);
}

void SgmntGmmChnTOL::SortMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) {
  segment::SortMultiPathByPathScoreForChn(line.wordPaths, request, /*keepFirst=*/false);
}

}  // namespace HWR
