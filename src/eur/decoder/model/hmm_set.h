// Characters as left-to-right hidden Markov models over quantised Gaussian mixtures.
#pragma once

#include <memory>
#include <vector>

#include "eur/decoder/model/acoustic_model.h"
#include "eur/decoder/model/gaussian_tables.h"

namespace HWR {

namespace decoder {

// State 0 is the entry and the last state the exit; the one or more between them emit.
struct Hmm {
  std::vector<int16_t> stateIds;   // the acoustic state of each emitting state s, at index s
  std::vector<float> transitions;  // log probabilities, from the last emitting state backwards

  int StateCount() const { return LastEmitting() + 2; }
  int LastEmitting() const { return static_cast<int>(stateIds.size()) - 1; }

  float SelfLoop(int state) const { return transitions[2 * (LastEmitting() - state) + 1]; }
  // Into the next emitting state; Forward(0) is the entry transition.
  float Forward(int state) const { return transitions[2 * size_t(LastEmitting() - state)]; }
  float Exit() const { return transitions.back(); }
};

}  // namespace decoder

// The checked contents of an HMM-set component.
struct DBHmmSet {
  int stateCount = 0;     // acoustic states
  int maxStateCount = 0;  // of one model
  std::vector<decoder::CharacterModel> models;
  std::vector<decoder::Hmm> hmms;
};

std::optional<DBHmmSet> LoadHmmSetAPK(Bytes component);

class HmmSet final : public AMBase {
 public:
  // The scorer must cover the set's states.
  HmmSet(DBHmmSet set, const ProbTableState& scorer);

  ComponentID GetComponentId() const override { return ComponentID::kHmmSet; }
  int GetStateNum() const override { return stateCount_; }
  int GetIdByCode(char16_t code) const override;
  void SetConnect(decoder::PairMatrix& matrix, int langId) const override;

  // Null for a bad id.
  const decoder::Hmm* GetHmmById(int id) const { return Has(id) ? &hmms_[id] : nullptr; }
  int GetStateNumById(int id) const { return Has(id) ? hmms_[id].StateCount() : -1; }
  int GetMaxNStates() const { return maxStateCount_; }
  const ProbTableState& getProbTableState() const { return scorer_; }

 private:
  int stateCount_;
  int maxStateCount_;
  std::vector<decoder::Hmm> hmms_;
  ProbTableState scorer_;
};

}  // namespace HWR
