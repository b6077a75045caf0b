/*
 * Hands out node instances from pools indexed by state count and records each in its node's slot.
 * A recycled record keeps its token sets, so these are allocated once and just cleared on reuse.
 */
#include "eur/decoder/search/instances.h"

namespace HWR::decoder {

Instances::Instances(const DecConfig& config, MemHeap& heap)
    : config_(config),
      heap_(heap),
      hmms_(config.model->Hmms()),
      pools_((hmms_ ? hmms_->GetMaxNStates() : kRecurrentStates) + 1, MemPool<NodeInst>(heap)) {
  CoverTrees();
}

void Instances::CoverTrees() {
  for (int tree = 0; tree < config_.TreeCount(); ++tree) {
    // Growing keeps the pages already there. A tree of 130 nodes gets 130 / 64 + 1 = 3 page
    // pointers.
    pages_[tree].resize(config_.Tree(tree).NodeCount() / kPageNodes + 1);
  }
}

// The address must have no instance yet, since its slot is overwritten.
NodeInst& Instances::NewNodeInst(NodeAddress at, int model) {
  const Hmm* hmm = hmms_ ? hmms_->GetHmmById(model) : nullptr;
  const int stateCount = model == kNoModel ? 1 : hmm ? hmm->StateCount() : kRecurrentStates;
  NodeInst& instance = pools_[stateCount].Allocate();
  if (instance.states.empty()) {
    instance.states = heap_.Allocate<TokenSet>(stateCount);
    for (TokenSet& state : instance.states) state = NewTokenSet();
  }
  instance.at = at;
  instance.model = model;
  instance.hmm = hmm;
  instance.Clear();
  Slot(at) = &instance;
  return instance;
}

void Instances::FreeNodeInst(NodeInst& instance) {
  Slot(instance.at) = nullptr;
  pools_[instance.states.size()].Free(instance);
}

}  // namespace HWR::decoder
