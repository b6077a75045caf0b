#include "eur/decoder/result/consensus.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "core/hwr_math.h"
#include "core/text.h"
#include "eur/decoder/result/scores.h"

namespace HWR::decoder {
namespace {

// A sentence of one word has three: those of its start, its word and its end.
constexpr size_t kMaxBoundariesForVote = 3;
constexpr size_t kMaxAlignedWords = 1024;
constexpr int kGapCost = 3;
constexpr int kMismatchCost = 4;
constexpr std::u16string_view kVotedMarks = u"!\"#$%&'()*,-/;<>?@[\\]{}~";

// The word that each path has at one place of the alignment, by search rank; null is a gap.
using ConsensusColumn = std::vector<LatticeArc*>;
using Alignment = std::vector<ConsensusColumn>;

enum class Step : uint8_t { kMatch, kNewColumn, kGap };

struct RankedPath {
  size_t searchRank = 0;
  float score = 0;
};
using Ranking = std::vector<RankedPath>;

int EndTime(const NbestPath* word) { return word->arc->end->time; }

// Those of the boundaries at which a word of the path ends too, give or take a frame; then the
// path's own beyond the last of them.
std::vector<int> SharedBoundaries(std::span<const int> boundaries, const CompletePath& path) {
  std::vector<int> shared;
  auto boundary = boundaries.begin();
  for (const NbestPath* word : path.words) {
    while (boundary != boundaries.end() && *boundary < EndTime(word) - 1) ++boundary;
    if (boundary == boundaries.end()) {
      shared.push_back(EndTime(word));
    } else if (*boundary <= EndTime(word) + 1) {
      shared.push_back(*boundary++);
    }
  }
  return shared;
}

void NumberSegments(std::span<const int> boundaries, const CompletePath& path) {
  size_t segment = 0;
  for (NbestPath* word : path.words) {
    if (segment < boundaries.size() && EndTime(word) > boundaries[segment]) ++segment;
    word->segment = static_cast<uint16_t>(segment);
  }
}

// Two gaps agree too.
bool Agree(const LatticeArc* a, const LatticeArc* b) {
  return a == b || (a && b && IsSameWordArc(*a, *b));
}

// The cheapest way to fit a path to the columns, in text order.
std::vector<Step> CheapestSteps(const Alignment& columns, const CompletePath& path) {
  struct Cell {
    int cost = 0;
    Step step = Step::kMatch;
  };
  const size_t width = columns.size() + 1;
  std::vector<Cell> table((path.words.size() + 1) * width);
  const auto at = [&](size_t row, size_t column) -> Cell& { return table[row * width + column]; };

  for (size_t j = 1; j < width; ++j) at(0, j) = {at(0, j - 1).cost + kGapCost, Step::kGap};
  for (size_t i = 1; i <= path.words.size(); ++i) {
    const auto isThisWord = [&](const LatticeArc* arc) {
      return Agree(arc, path.words[i - 1]->arc);
    };
    at(i, 0) = {at(i - 1, 0).cost + kGapCost, Step::kNewColumn};
    for (size_t j = 1; j < width; ++j) {
      const bool found = std::ranges::any_of(columns[j - 1], isThisWord);
      const Cell match{at(i - 1, j - 1).cost + (found ? 0 : kMismatchCost), Step::kMatch};
      const Cell newColumn{at(i - 1, j).cost + kGapCost, Step::kNewColumn};
      const Cell gap{at(i, j - 1).cost + kGapCost, Step::kGap};
      const Cell unmatched = newColumn.cost < gap.cost ? newColumn : gap;
      at(i, j) = match.cost < unmatched.cost ? match : unmatched;
    }
  }

  std::vector<Step> steps;
  for (size_t i = path.words.size(), j = columns.size(); i > 0 || j > 0;) {
    steps.push_back(at(i, j).step);
    if (steps.back() != Step::kGap) --i;
    if (steps.back() != Step::kNewColumn) --j;
  }
  std::ranges::reverse(steps);
  return steps;
}

// Nothing when it grows too long.
std::optional<Alignment> Align(std::span<const CompletePath> paths) {
  Alignment columns;
  for (size_t rank = 0; rank < paths.size(); ++rank) {
    if (paths[rank].words.size() > kMaxAlignedWords) return std::nullopt;
    auto word = paths[rank].words.begin();
    const std::vector<Step> steps = CheapestSteps(columns, paths[rank]);
    auto column = columns.begin();
    for (const Step step : steps) {
      if (step == Step::kNewColumn) column = columns.insert(column, ConsensusColumn(rank));
      (column++)->push_back(step == Step::kGap ? nullptr : (*word++)->arc);
    }
    if (columns.size() > kMaxAlignedWords) return std::nullopt;
  }
  return columns;
}

bool ComparePathScore(const RankedPath& a, const RankedPath& b) {
  return std::abs(a.score - b.score) < 0.001F ? a.searchRank < b.searchRank : a.score > b.score;
}

// By insertion: with its tolerance the order is not one that std::sort accepts.
void Sort(Ranking& ranking) {
  for (size_t sorted = 1; sorted < ranking.size(); ++sorted) {
    for (size_t i = sorted; i > 0 && ComparePathScore(ranking[i], ranking[i - 1]); --i) {
      std::swap(ranking[i], ranking[i - 1]);
    }
  }
}

// A word's posterior is the share of the paths that have it in its column.
Ranking RankByPosteriors(std::span<const CompletePath> paths, const Alignment& columns,
                         float wordPenalty) {
  Ranking ranking;
  float total = kNoScore;
  for (const CompletePath& path : paths) {
    ranking.push_back({.searchRank = ranking.size()});
    total = TMMath::LogAddFast(total, path.Score());
  }

  const auto posteriorOf = [&](const LatticeArc* arc, const ConsensusColumn& column) {
    float support = kNoScore;
    for (size_t rank = 0; rank < paths.size(); ++rank) {
      if (Agree(column[rank], arc)) support = TMMath::LogAddFast(support, paths[rank].Score());
    }
    return support - total + wordPenalty;
  };
  for (const ConsensusColumn& column : columns) {
    for (RankedPath& path : ranking) {
      LatticeArc* arc = column[path.searchRank];
      if (!arc) continue;
      if (arc->consensusPosterior < kDeadScore) arc->consensusPosterior = posteriorOf(arc, column);
      path.score += arc->consensusPosterior;
    }
  }
  Sort(ranking);
  return ranking;
}

// The punctuation mark that most paths have in a column, if it is likely enough; else null.
const LatticeArc* VotedMark(const ConsensusColumn& column, float wordPenalty) {
  struct Group {
    const LatticeArc* arc = nullptr;
    int votes = 0;
  };
  std::vector<Group> groups;
  for (const LatticeArc* arc : column) {
    auto group = std::ranges::find_if(groups, [&](const Group& g) { return Agree(g.arc, arc); });
    if (group == groups.end()) group = groups.insert(group, {arc});
    if (arc && arc->consensusPosterior > group->arc->consensusPosterior) group->arc = arc;
    ++group->votes;
  }

  const LatticeArc* winner = std::ranges::max_element(groups, {}, &Group::votes)->arc;
  const bool isMark = winner && winner->consensusPosterior > wordPenalty - 1 &&
                      winner->characters.size() == 1 &&
                      IsIn(winner->characters.front().code, kVotedMarks);
  return isMark ? winner : nullptr;
}

// When the top path lacks marks that most paths have, ranks by agreement with it and those marks.
void FavourVotedMarks(Ranking& ranking, const Alignment& columns, float wordPenalty) {
  std::vector<const LatticeArc*> consensus;
  bool gainedMark = false;
  for (const ConsensusColumn& column : columns) {
    const LatticeArc* own = column[ranking.front().searchRank];
    consensus.push_back(own ? own : VotedMark(column, wordPenalty));
    gainedMark |= consensus.back() != own;
  }
  if (!gainedMark) return;

  for (RankedPath& path : ranking) {
    path.score = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
      if (Agree(columns[i][path.searchRank], consensus[i])) ++path.score;
    }
  }
  Sort(ranking);
}

}  // namespace

bool IsSameWordArc(const LatticeArc& a, const LatticeArc& b) {
  if (a.end->treeNode == b.end->treeNode && a.end->type == b.end->type) return true;
  const auto lower = [](const LatticeChar& character) { return ToLowerCase(character.code); };
  return std::ranges::equal(a.characters, b.characters, {}, lower, lower);
}

void ApplyConsensus(std::vector<CompletePath>& paths, float wordPenalty) {
  std::vector<int> boundaries;
  for (const CompletePath& path : paths) boundaries = SharedBoundaries(boundaries, path);
  for (const CompletePath& path : paths) NumberSegments(boundaries, path);
  if (boundaries.size() > kMaxBoundariesForVote) return;

  const auto columns = Align(paths);
  if (!columns) return;
  Ranking ranking = RankByPosteriors(paths, *columns, wordPenalty);
  FavourVotedMarks(ranking, *columns, wordPenalty);

  std::vector<CompletePath> ranked;
  for (const RankedPath& path : ranking) ranked.push_back(std::move(paths[path.searchRank]));
  paths = std::move(ranked);
}

}  // namespace HWR::decoder
