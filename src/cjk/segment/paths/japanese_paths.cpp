// The word paths of the Japanese segmenter.
#include <numeric>
#include <utility>

#include "cjk/segment/path_order.h"
#include "cjk/segment/paths/one_char_paths.h"
#include "cjk/segment/paths/path_search.h"
#include "cjk/segment/segmenter.h"

namespace HWR {
namespace segment {
namespace {

using Paths = std::vector<stWordPathHcr>;

// The scorer takes each path by mutable reference, as scoring also updates the path.
void SortJapanese(Paths& paths, bool keepFirst, const stGlobalParamHcr& request) {
  SortByScore(std::span(paths), keepFirst,
              [&](stWordPathHcr& path) { return GetWeightedPathScoreJpn(path, request); });
}

// Neither flat nor doubtful.
bool MayBeOneChar(const stTemplateInfoHcr& slot) {
  // Width must stay under two and a half times the height: at height 40 a width of 99 passes and
  // 100 does not.
  return 2 * slot.box.Width() < 5 * slot.box.Height() && slot.charScore >= 105;
}

// The first path merged into one character, if that reads well.
std::optional<stWordPathHcr> WholeLineAsOneChar(const stSegGlobalInfoHcr& line) {
  // Reads wordPaths[0], so both callers rule out an empty list first.
  std::optional<stWordPathHcr> one = MergeIntoOneChar(line.wordPaths[0]);
  if (!one) return std::nullopt;
  stTemplateInfoHcr& slot = one->chars[0];
  // The merged slot arrives without candidates, and both the ratio score and the test below depend
  // on them.
  slot.SetCandidates(line.spanRecogs[one->cutNum - 1]);
  if (slot.candNum < 2) return std::nullopt;  // here a lone candidate leads nobody
  slot.charScore = RatioScore(slot);
  if (!MayBeOneChar(slot)) return std::nullopt;
  return one;
}

// Halves the path's lag behind the best one, and lets it rise accordingly.
void DrawTowardsBest(Paths& paths, int index) {
  int64_t& score = paths[index].totalScore;
  const int64_t best = paths[0].totalScore;
  // With best -100 and score -301 the mean -200.5 becomes -200. std::midpoint rounds toward its
  // first argument, so the arguments trade places with the sign.
  if (score < best) {
    // The mean, truncated toward zero; scores may be too large to add.
    score = (score < 0) != (best < 0) ? (score + best) / 2
            : best < 0                ? std::midpoint(best, score)
                                      : std::midpoint(score, best);
  }
  // Equal totals keep their order. A path drawn up from behind can at most equal the best, so it
  // stays behind it; one that already scored higher is not drawn and climbs to the front.
  for (; index > 0 && paths[index - 1].totalScore < paths[index].totalScore; --index) {
    std::swap(paths[index - 1], paths[index]);
  }
}

bool PrefersOneCharToTwo(const stWordPathHcr& one, const stWordPathHcr& two,
                         const stGlobalParamHcr& request) {
  if (two.CharNum() != 2 || one.CharNum() != 1) return false;
  const stTemplateInfoHcr& whole = one.chars[0];
  const stTemplateInfoHcr& part = two.chars[0];
  // For a whole with cut score -5000 the bar is -500, so a first part at -600 decides for one
  // character.
  if (part.charScore2 < whole.charScore2 / 10) return true;
  if (two.cutNum >= 5) return false;
  // Cross-multiplied, the part's ratio of second to first distance must be below 1.25 times the
  // whole's. Part 100, 150 against whole 100, 130 gives 60000 < 65000, which holds.
  const bool isAboutAsClear =
      HaveRunnersUp(part, whole) &&
      4 * int64_t{part.dists[1]} * whole.dists[0] < 5 * int64_t{part.dists[0]} * whole.dists[1];
  return isAboutAsClear || OneCharOutscoresTwo(one, two, PathWeights(request.PathWeight));
}

bool PromoteOneJapaneseChar(stSegGlobalInfoHcr& line) {
  Paths& paths = line.wordPaths;
  if (paths.empty() || !SgmntGmm::isAllGmmScoreNegative(paths)) return false;
  if (const int index = SgmntGmm::getOneCharPathIdx(paths); index >= 0) {
    if (!MayBeOneChar(paths[index].chars[0])) return false;
    SgmntGmm::exchangeOneCharWordpathToFirst(paths, index);
    paths[0].cutScoreSum = 0;
    return true;
  }
  std::optional<stWordPathHcr> one = WholeLineAsOneChar(line);
  if (!one) return false;
  // The merged path is already built from wordPaths[0], so the last path can go even if it is the
  // only one.
  paths.pop_back();
  paths.insert(paths.begin(), std::move(*one));
  return true;
}

}  // namespace
}  // namespace segment

int SgmntGmmJpn::CreateMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) const {
  const int result = segment::SearchPaths(line, segment::kJapaneseSearch, request);
  if (segment::Paths& paths = line.wordPaths; paths.size() > 1) {
    SortMultiPath(line, request);
    // Relies on the ranking just made: the swap is considered only between the two leading paths.
    if (segment::PrefersOneCharToTwo(paths[1], paths[0], request)) std::swap(paths[0], paths[1]);
  }
  segment::KeepBestPaths(line);
  return result;
}

void SgmntGmmJpn::SortMultiPath(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) {
  segment::Paths& paths = line.wordPaths;
  segment::SortJapanese(paths, /*keepFirst=*/false, request);
  if (paths.empty() || !isAllGmmScoreNegative(paths)) return;

  if (const int index = getOneCharPathIdx(paths); index >= 0) {
    if (segment::MayBeOneChar(paths[index].chars[0])) segment::DrawTowardsBest(paths, index);
  } else if (std::optional<stWordPathHcr> one = segment::WholeLineAsOneChar(line)) {
    // Cut scores run by first group, then by length, so entry cutNum - 1 belongs to the first
    // cutNum groups. It must be set before the path is scored.
    one->cutScoreSum = one->chars[0].charScore2 = line.cutScores[one->cutNum - 1];
    segment::GetWeightedPathScoreJpn(*one, request);
    // The list is one path too long until the pop below, which removes the new path if it did not
    // rise and the former last path if it did.
    paths.push_back(std::move(*one));
    segment::DrawTowardsBest(paths, line.WordPathNum() - 1);
    paths.pop_back();  // the new path has to earn its place
  }
}

void SgmntGmmJpn::SortMultiPath_Old(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) {
  // Promotion comes before sorting here, and its result tells the sort whether to keep the first
  // path in place.
  const bool promoted = segment::PromoteOneJapaneseChar(line);
  segment::SortJapanese(line.wordPaths, promoted, request);
}

}  // namespace HWR
