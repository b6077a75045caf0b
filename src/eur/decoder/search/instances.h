// The part of the lexical trees that is alive: a node has an instance, for each way of spelling it,
// only while it holds tokens.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "eur/decoder/db/dec_config.h"
#include "eur/decoder/model/hmm_set.h"
#include "eur/decoder/search/token_set.h"

namespace HWR {

namespace decoder {

struct NodeAddress {
  int tree = 0;
  int node = 0;
  InstanceType type = kAsWritten;
};

// The states of a character under the recurrent model.
enum RecurrentState { kEntry, kLeadingBlank, kCharacter, kTrailingBlank, kExit, kRecurrentStates };

inline constexpr int kNoModel = -1;

}  // namespace decoder

struct NodeInst {
  decoder::NodeAddress at;
  int model = decoder::kNoModel;  // of a character, in the case that its type asks for
  const decoder::Hmm* hmm = nullptr;
  float score = decoder::kNoScore;      // the best base of its states
  std::span<decoder::TokenSet> states;  // just one unless it is a character

  bool IsCharacter() const { return model != decoder::kNoModel; }
  decoder::TokenSet& Entry() const { return states.front(); }
  decoder::TokenSet& Exit() const { return states.back(); }

  void Clear() {
    for (decoder::TokenSet& state : states) state.Clear();
    score = decoder::kNoScore;
  }
};

namespace decoder {

// Owns the instances and finds them by node.
class Instances {
 public:
  Instances(const DecConfig& config, MemHeap& heap);

  // Makes room for the nodes of every tree that the configuration has.
  void CoverTrees();

  NodeInst* Find(NodeAddress at) { return Slot(at); }
  // With empty states. `model` is kNoModel unless the node is a character.
  NodeInst& NewNodeInst(NodeAddress at, int model);
  void FreeNodeInst(NodeInst& instance);

  // An empty set that belongs to no node.
  TokenSet NewTokenSet() { return TokenSet(heap_.Allocate<Token>(config_.tuning.nTokens)); }

 private:
  // A request reaches few of a large lexicon's nodes, so their slots come a page at a time.
  static constexpr int kPageNodes = 64;
  using Page = std::array<std::array<NodeInst*, kInstanceTypes>, kPageNodes>;

  NodeInst*& Slot(NodeAddress at) {
    Page*& page = pages_[at.tree][at.node / kPageNodes];
    if (!page) page = heap_.Allocate<Page>(1).data();
    return (*page)[at.node % kPageNodes][at.type];
  }

  const DecConfig& config_;
  MemHeap& heap_;
  const HmmSet* hmms_;
  // By state count, so that a record keeps its token sets from one use to the next.
  std::vector<MemPool<NodeInst>> pools_;
  std::array<std::vector<Page*>, DecConfig::kMaxTrees> pages_;
};

}  // namespace decoder
}  // namespace HWR
