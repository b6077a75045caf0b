// One frame inside one character, for each kind of acoustic model. States are taken from the last
// to the first, so that no token moves twice.

#include <algorithm>

#include "core/text.h"
#include "eur/decoder/search/dec_inst_impl.h"

namespace HWR {

using decoder::kNoPruning;
using decoder::kNoScore;

namespace {

// These may have fewer points than their models have states.
constexpr std::u16string_view kTinyMarks = u",.'";
constexpr int kExitStatesOfTinyMark = 3;

void DropStatesBelow(NodeInst& instance, float threshold) {
  for (decoder::TokenSet& state : instance.states) state.ClearIfBelow(threshold);
  instance.Exit().Clear();
  instance.score = kNoScore;
}

bool EndsWithModel(const decoder::Token& token, int model) {
  const decoder::CharLink* last = token.characters ? token.characters : token.word->characters;
  return last && last->model == model;
}

}  // namespace

void DecInstImpl::PropagateHmmInst(NodeInst& instance) {
  const decoder::Hmm& hmm = *instance.hmm;
  const std::span<TokenSet> states = instance.states;
  const int last = hmm.LastEmitting();
  DropStatesBelow(instance, threshold_);

  for (int state = last; state > 0; --state) {
    states[state].Add(hmm.SelfLoop(state));
    Merge(states[state - 1], states[state], hmm.Forward(state - 1));
  }
  instance.Entry().Clear();
  for (int state = 1; state <= last; ++state) {
    if (states[state].IsEmpty()) continue;
    Emit(instance, states[state], GetStateEmissionScore(hmm.stateIds[state]));
  }

  if (!mayExit_) return;
  const int exits =
      IsIn(hmms_->GetCodeById(instance.model), kTinyMarks) ? kExitStatesOfTinyMark : 1;
  for (int state = last; state > std::max(last - exits, 0); --state) {
    merger_.MergeTokenSets(states[state], instance.Exit(), kNoPruning, hmm.Exit());
  }
}

void DecInstImpl::PropagateLstmInst(NodeInst& instance) {
  TokenSet& entry = instance.Entry();
  TokenSet& leadingBlank = instance.states[decoder::kLeadingBlank];
  TokenSet& character = instance.states[decoder::kCharacter];
  TokenSet& trailingBlank = instance.states[decoder::kTrailingBlank];
  DropStatesBelow(instance, threshold_);

  Merge(character, trailingBlank);
  Merge(leadingBlank, character);
  for (Token& token : entry.Tokens()) token.blankFrames = token.charFrames = 0;
  Merge(entry, leadingBlank);
  // Only a blank tells a doubled character from a long one.
  entry.Filter([&](const Token& token) { return !EndsWithModel(token, instance.model); });
  Merge(entry, character);
  entry.Clear();

  const std::span<const float> outputs = inputs_.frame.outputs;
  Emit(instance, leadingBlank, outputs[inputs_.blankModel]);
  Emit(instance, character, outputs[instance.model]);
  Emit(instance, trailingBlank, outputs[inputs_.blankModel]);
  for (Token& token : leadingBlank.Tokens()) ++token.blankFrames;
  for (Token& token : character.Tokens()) ++token.charFrames;

  if (!mayExit_) return;
  merger_.MergeTokenSets(character, instance.Exit(), kNoPruning);
  merger_.MergeTokenSets(trailingBlank, instance.Exit(), kNoPruning);
}

void DecInstImpl::Emit(NodeInst& instance, TokenSet& state, float score) const {
  state.Add(score);
  if (state.Base() > instance.score) {
    instance.score = state.Base();
  } else {
    state.ClearIfBelow(predictedThreshold_);
  }
}

float DecInstImpl::GetStateEmissionScore(int state) {
  CachedEmission& cached = emissions_[state];
  if (cached.frame != frame_) {
    const int32_t score = hmms_->getProbTableState().StateScore(inputs_.frame.features, state);
    cached = {frame_, static_cast<float>(score) * tuning_.amScale};
  }
  return cached.score;
}

// What the last frame's best instance will score in this one: a bound on the frame's best score
// that is known before any token has moved.
float DecInstImpl::PredictBestHmmInstScore(const NodeInst& instance) {
  const decoder::Hmm& hmm = *instance.hmm;
  float best = kNoScore;
  for (int state = hmm.LastEmitting(); state > 0; --state) {
    const float score = std::max(instance.states[state].Base() + hmm.SelfLoop(state),
                                 instance.states[state - 1].Base() + hmm.Forward(state - 1));
    if (score > decoder::kDeadScore) {
      best = std::max(best, score + GetStateEmissionScore(hmm.stateIds[state]));
    }
  }
  return best;
}

}  // namespace HWR
