// Finds the best paths through a sorted lattice whose arcs have their weights. The search runs
// backwards, best first; since it knows the exact best score of what remains, paths come in order.
#pragma once

#include <deque>
#include <vector>

#include "eur/decoder/result/lattice.h"

namespace HWR::decoder {

// A path from one arc to the end of the utterance. Paths that end alike share their records.
struct NbestPath {
  LatticeArc* arc = nullptr;
  NbestPath* parent = nullptr;  // the next word of the text
  float suffixScore = 0;
  float priority = 0;    // the score of its best completion
  uint16_t segment = 0;  // set by the consensus
};

struct CompletePath {
  std::vector<NbestPath*> words;  // in text order, the sentence's start and end included

  float Score() const { return words.front()->suffixScore; }
};

class BestPaths {
 public:
  static constexpr size_t kMaxPaths = 10;

  // Overwrites the nodes' forward scores.
  explicit BestPaths(LatticeCPP& lattice);
  BestPaths(const BestPaths&) = delete;
  BestPaths& operator=(const BestPaths&) = delete;

  // Best first. They point into this object.
  std::vector<CompletePath>& Paths() { return paths_; }

 private:
  void Extend(NbestPath* path, const LatticeNode& from);
  void Enqueue(const NbestPath& candidate);

  std::deque<NbestPath> records_;
  std::vector<NbestPath*> open_;  // the best last
  std::vector<CompletePath> paths_;
};

}  // namespace HWR::decoder
