/*
 * Searches the paths of a line one by one and merges their best readings into a single ranked list
 * of strings. Each call makes one road, whose cache then serves all the paths, and one
 * LineRanking, which takes over every finished lattice and spells out only the readings that score
 * well enough. The line is written once all paths are through. Between calls the object itself
 * keeps only the limits set by Construct, without which both searches give up at once.
 */
#include "cjk/lm/search/word_lm.h"

#include "cjk/lm/search/word_roads.h"

namespace HWR {
namespace lm {
namespace {

// The best strings of all the paths of a line.
class LineRanking {
 public:
  explicit LineRanking(std::span<const stWordPathHcr> paths) : paths_(paths) {}

  void Add(WordLattice lattice, int pathRank) {
    for (stCandWordNodeInfo& last : lattice.Final()) {
      const auto score = static_cast<int32_t>(last.score);
      // The final column is ranked best first, so once one score is refused, the ones behind it
      // would be too.
      if (!ranked_.Admits(score)) return;
      Entry entry = {score, lattice.GetPathCand(last), pathRank};
      if (!CheckRepeatedRes(entry)) ranked_.Insert(std::move(entry));
    }
  }

  void WriteTo(stLineCandBufHcr& line) {
    line.MarkEmpty();
    // Scores move only if the best is negative: -300 and 50 become 0 and 350, while 120 and 200
    // stay as they are. Without the shift, negative scores could not be told apart in the unsigned
    // output.
    const int64_t floor = ranked_.empty() ? 0 : std::min<int64_t>(ranked_[0].score, 0);
    for (Entry& entry : ranked_) {
      line.strings[line.count] = std::move(entry.string);
      line.scores[line.count] = SaturatingCast<uint16_t>(entry.score - floor);
      line.pathIndex[line.count++] = static_cast<uint16_t>(entry.pathRank);
    }
  }

 private:
  struct Entry {
    int64_t score = 0;
    cjk::LineString string;
    int pathRank = 0;
  };

  // Only better strings are looked at, so one that comes later and scores better repeats a text.
  bool CheckRepeatedRes(const Entry& entry) const {
    // Equal texts from paths with different numbers of characters do not count as repeats, so both
    // can be listed.
    const auto isSame = [&](const Entry& other) {
      return other.string.text == entry.string.text &&
             paths_[other.pathRank].CharNum() == paths_[entry.pathRank].CharNum();
    };
    return std::any_of(ranked_.begin(), ranked_.begin() + ranked_.PlaceOf(entry.score), isSame);
  }

  std::span<const stWordPathHcr> paths_;
  RankedList<Entry, cjk::kMaxLineStrings> ranked_;
};

void WriteLoneCharacter(const stTemplateInfoHcr& slot, stLineCandBufHcr& line) {
  line.MarkEmpty();
  for (; line.count < std::min(slot.Count(), cjk::kMaxLineStrings); ++line.count) {
    line.strings[line.count] = {std::u16string(1, slot.codes[line.count]), {}};
    line.scores[line.count] = slot.dists[line.count];
    line.pathIndex[line.count] = 0;
  }
}

bool Fits(const stWordPathHcr& path, const WordLMLimits& limits) {
  // With `columns` at 5, a path of 4 characters passes, since its lattice needs 5 columns, and one
  // of 5 does not.
  return IsSearchable(path) && path.CharNum() < limits.columns;
}

}  // namespace
}  // namespace lm

int WordLM::Construct(int columns) {
  // A result of 0 means that this call made no record but one exists.
  if (ConstructRecord({columns})) return 1;
  return IsConstructed() ? 0 : Fail(kErrAllocation, WordLMLimits::kConstructName, 0);
}

int WordLM::ProcessForWord2LM(const stPostGlobalInfoHcr& post, stLineCandBufHcr& line,
                              const PostProcParam& params, const stGlobalParamHcr& param) const {
  const WordLMLimits* limits = Data();
  if (limits == nullptr) return -1;
  // A first path of one character settles the line without a search: its candidates become the
  // strings, their distances the scores, and the other paths are not looked at.
  if (post.PathNum() > 0 && post.paths.front().CharNum() == 1) {
    lm::WriteLoneCharacter(post.paths.front().chars.front(), line);
    return 1;
  }

  lm::DictionaryRoad road(params, param);
  lm::LineRanking ranking(post.paths);
  for (int pathRank = 0; pathRank < post.PathNum(); ++pathRank) {
    const stWordPathHcr& path = post.paths[pathRank];
    if (lm::Fits(path, *limits)) ranking.Add(road.LmMatrixOneSplitPath(path), pathRank);
  }
  ranking.WriteTo(line);
  // The words of this road are the database's.
  for (cjk::LineString& string : line.Valid()) string.userWord.reset();
  return 1;
}

int WordLM::ProcessChnResLM(const stPostGlobalInfoHcr& post, stLineCandBufHcr& line,
                            char16_t prevChar, const PostProcParam& params,
                            const stGlobalParamHcr& param) const {
  const WordLMLimits* limits = Data();
  if (limits == nullptr) return -1;
  if (param.Memory->LMBuf == nullptr) return Fail(kErrMissing, "WordLM::ProcessChnResLM", 0);

  lm::UserWordRoad road(prevChar, params, param);
  lm::LineRanking ranking(post.paths);
  for (int pathRank = 0; pathRank < std::min(post.PathNum(), cjk::kMaxWordPaths); ++pathRank) {
    const stWordPathHcr& path = post.paths[pathRank];
    if (lm::Fits(path, *limits)) {
      ranking.Add(road.LmMatrixOneSplitPathChnRes(path, pathRank), pathRank);
    }
  }
  // Has to come before WriteTo; afterwards it would wipe the indexes just written.
  line.pathIndex.fill(cjk::kNoPath);
  ranking.WriteTo(line);
  return 1;
}

}  // namespace HWR
