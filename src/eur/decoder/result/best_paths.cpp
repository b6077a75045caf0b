/*
 * Scores the best way from the start to each node, then searches backwards from the last node.
 * Extend() opens a record for each arc into a node, ranked by its suffix plus that forward score.
 * The constructor keeps taking the best record and extends it or, at a node that nothing enters,
 * completes a path, until it has kMaxPaths or nothing is open.
 */
#include "eur/decoder/result/best_paths.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "eur/decoder/result/scores.h"

namespace HWR::decoder {
namespace {

// In exact arithmetic no arc is visited more than kMaxPaths times. Rounding can set apart paths
// that should tie, and the search would then try exponentially many of them.
constexpr int kMaxVisitsOfArc = 100;

void ScoreBestPrefixes(LatticeCPP& lattice) {
  const auto nodes = lattice.GetLatNodes();
  for (LatticeNode* node : nodes) node->forward = kNoScore;
  nodes.front()->forward = 0;
  // Relies on the nodes being sorted, so that an arc's start is final before its end is scored.
  for (LatticeNode* node : nodes.subspan(1)) {
    for (const LatticeArc* arc : node->entering) {
      node->forward = std::max(node->forward, arc->start->forward + arc->weight);
    }
  }
}

bool Tie(const NbestPath& a, const NbestPath& b) {
  const float magnitude = std::max(std::abs(a.priority), std::abs(b.priority));
  return std::abs(a.priority - b.priority) <= magnitude * std::numeric_limits<float>::epsilon();
}

// Of paths that tie, the one whose node and arc were created later goes first.
bool Precedes(const NbestPath& a, const NbestPath& b) {
  if (!Tie(a, b)) return a.priority > b.priority;
  return std::pair(a.arc->start->serial, a.arc->serial) >
         std::pair(b.arc->start->serial, b.arc->serial);
}

CompletePath Unroll(NbestPath* first) {
  CompletePath path;
  for (NbestPath* word = first; word; word = word->parent) path.words.push_back(word);
  return path;
}

}  // namespace

BestPaths::BestPaths(LatticeCPP& lattice) {
  if (lattice.IsEmpty()) return;
  ScoreBestPrefixes(lattice);
  Extend(nullptr, *lattice.GetLatNodes().back());

  std::vector<int> visits(lattice.GetArcCount());
  while (paths_.size() < kMaxPaths && !open_.empty()) {
    NbestPath* path = open_.back();
    open_.pop_back();
    const LatticeNode& node = *path->arc->start;
    if (node.entering.empty()) {
      paths_.push_back(Unroll(path));
    } else if (++visits[path->arc->serial] <= kMaxVisitsOfArc) {
      Extend(path, node);
    }
  }
}

void BestPaths::Extend(NbestPath* path, const LatticeNode& from) {
  for (LatticeArc* arc : from.entering) {
    const float suffixScore = (path ? path->suffixScore : 0) + arc->weight;
    // A suffix of -5 from a node whose forward score is -7 ranks as -12.
    const float priority = suffixScore + arc->start->forward;
    if (priority > kNoScore) Enqueue({arc, path, suffixScore, priority});
  }
}

void BestPaths::Enqueue(const NbestPath& candidate) {
  const auto next = std::find_if_not(open_.rbegin(), open_.rend(), [&](const NbestPath* path) {
    return Precedes(*path, candidate);
  });
  if (next != open_.rend() && (*next)->arc == candidate.arc && Tie(**next, candidate)) return;
  // base() is the place just after the entry found, which keeps the best last. A deque leaves its
  // records where they are as it grows, as the pointers in `open_` and `parent` need.
  open_.insert(next.base(), &records_.emplace_back(candidate));
}

}  // namespace HWR::decoder
