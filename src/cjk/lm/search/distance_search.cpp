// The readings of a Chinese line when there is no language model to ask.
#include "cjk/lm/search/char_lm.h"
#include "cjk/lm/search/scoring.h"

namespace HWR {
namespace lm {
namespace {

// Equals the cap that CombineCandidates puts on line scores, so it passes through unchanged.
constexpr int64_t kDroppedCandidateScore = 20000;

// Another candidate in one slot.
struct Substitution {
  // Must be called `score`, because RankedList sorts by that member.
  int64_t score = 0;  // its distance
  int slot = 0;
  int rank = 0;
};

// A path with something to read.
struct ScoredPath {
  // Points into the caller's `post`, which has to outlive this record.
  const stWordPathHcr* path = nullptr;
  // The index in `post`, which can differ from the place in the scored list because unreadable
  // paths are left out.
  int pathRank = 0;
  int charCount = 0;        // without spaces
  int64_t distanceSum = 0;  // of their best candidates

  stCandWordHcr Reading(int64_t score, int slot = 0, int rank = 0) const {
    // All ranks start at 0, the best candidate, so the default arguments give the path's best
    // reading and others change exactly one slot.
    stCandWordHcr reading = {score, std::vector<uint8_t>(path->chars.size()), pathRank};
    reading.ranks[slot] = static_cast<uint8_t>(rank);
    return reading;
  }
};

std::vector<ScoredPath> ScorePaths(const stPostGlobalInfoHcr& post) {
  std::vector<ScoredPath> scored;
  for (int pathRank = 0; pathRank < std::min(post.PathNum(), cjk::kMaxWordPaths); ++pathRank) {
    const stWordPathHcr& path = post.paths[pathRank];
    int64_t distanceSum = 0;
    for (const stTemplateInfoHcr& slot : path.chars)
      distanceSum += IsSpace(slot) ? 0 : slot.dists[0];
    const int charCount = NonSpaceCount(path);
    // Drops empty paths and those of spaces alone, so later divisions by charCount never meet
    // zero.
    if (charCount > 0) scored.push_back({&path, pathRank, charCount, distanceSum});
  }
  return scored;
}

// When the best path is one character, its variants are kept just behind the two best paths.
int64_t LoneCharacterCeiling(std::span<const ScoredPath> paths) {
  int64_t ceiling = 30000;
  for (const ScoredPath& scored : paths) {
    const int64_t score = scored.distanceSum / scored.charCount;
    if (scored.pathRank == 0) ceiling = score;
    if (scored.pathRank == 1) ceiling = std::max(ceiling, score);
  }
  // Means of 120 and 150 for the two best paths give 151; 120 and 90 give 121.
  return ceiling + 1;
}

// Takes the candidates rank by rank, until a rank has pushed the farthest one out.
RankedList<Substitution, 10> NearestSubstitutions(const stWordPathHcr& path) {
  RankedList<Substitution, 10> nearest;
  int64_t farthest = 0;
  for (int rank = 1; rank < cjk::kSlotCandidates; ++rank) {
    for (int index = 0; index < path.CharNum(); ++index) {
      const stTemplateInfoHcr& slot = path.chars[index];
      // Only candidates within candNum count here; FillWithDropped takes the ones beyond it.
      if (rank < slot.candNum) nearest.Insert({slot.dists[rank], index, rank});
    }
    if (nearest.empty()) continue;
    // While the list has room, its farthest distance cannot fall. A drop, say from 80 to 75, shows
    // that the list is full and this rank has displaced an entry. All slots of the rank are
    // offered before the test.
    const int64_t before = std::exchange(farthest, nearest[nearest.size() - 1].score);
    if (farthest < before) break;
  }
  return nearest;
}

void AddNearestVariants(const ScoredPath& scored, int64_t ceiling, stPostprocCandHcr& list) {
  const bool isLoneCharacter = scored.pathRank == 0 && scored.path->CharNum() == 1;
  for (const auto [dist, slot, rank] : NearestSubstitutions(*scored.path)) {
    const int64_t replaced = scored.path->chars[slot].dists[0];
    // Swaps one distance in the sum: 300 over three characters, with 80 replaced by 140, gives 360
    // / 3 = 120.
    int64_t score = (scored.distanceSum - replaced + dist) / scored.charCount;
    // Variants over the ceiling are spaced 10 apart to keep their order: with a ceiling of 151,
    // scores of 140, 300 and 420 become 140, 151 and 161.
    if (isLoneCharacter && score > ceiling) score = std::exchange(ceiling, ceiling + 10);
    if (!list.Insert(scored.Reading(score, slot, rank))) return;
  }
}

void FillWithDropped(const ScoredPath& scored, stPostprocCandHcr& list) {
  for (int rank = 1; rank < cjk::kSlotCandidates; ++rank) {
    for (int index = 0; index < scored.path->CharNum(); ++index) {
      // Stops before a full list, so these never push out a reading that is already there.
      if (list.IsFull()) return;
      const stTemplateInfoHcr& slot = scored.path->chars[index];
      if (rank >= slot.candNum && slot.codes[rank] != cjk::kNoCode) {
        list.Insert(scored.Reading(kDroppedCandidateScore, index, rank));
      }
    }
  }
}

}  // namespace
}  // namespace lm

void CharLM::NDictSearch(const stPostGlobalInfoHcr& post, stPostprocCandHcr& list) {
  const std::vector<lm::ScoredPath> paths = lm::ScorePaths(post);
  const int64_t ceiling = lm::LoneCharacterCeiling(paths);
  // Best readings go in before any variant, so they stay ahead at equal scores. The dropped
  // candidates come last because they may only use the room that is left.
  for (const auto& path : paths) list.Insert(path.Reading(path.distanceSum / path.charCount));
  for (const auto& path : paths) lm::AddNearestVariants(path, ceiling, list);
  for (const auto& path : paths) lm::FillWithDropped(path, list);
}

}  // namespace HWR
