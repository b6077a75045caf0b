// The word paths of the Korean segmenter.
#include "cjk/segment/path_order.h"
#include "cjk/segment/paths/one_char_paths.h"
#include "cjk/segment/paths/path_search.h"
#include "cjk/segment/segmenter.h"

namespace HWR {

int SgmntGmmKor::CreateMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) const {
  const int result = segment::SearchPaths(line, segment::kKoreanSearch, request);
  if (line.WordPathNum() > 1) SortMultiPath(line, request);
  // Trimming has to follow the ranking, or paths would be lost by search order instead of by
  // score.
  segment::KeepBestPaths(line);
  return result;
}

void SgmntGmmKor::SortMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) {
  // Without countGroups the merged slot gets no groupNum. The result tells the sort whether a
  // promoted path stands first and should be kept there.
  const bool promoted = segment::PromoteOneCharReading(line, segment::IsCompact);
  segment::SortByScore(std::span(line.wordPaths), promoted, [&](const stWordPathHcr& path) {
    return segment::GetWeightedPathScoreKor(path, request);
  });
}

}  // namespace HWR
