// What keeps the search small: the beam, the limits on instances and on a character's length, and
// the collection of links that no token holds.

#include <algorithm>
#include <array>

#include "core/numeric.h"
#include "eur/decoder/search/dec_inst_impl.h"

namespace HWR {

using decoder::kDeadScore;

namespace {

constexpr int kBeamBins = 128;
constexpr float kBeamRecovery = 1.1F;
constexpr char16_t kUnlimitedCharacter = u'@';  // its one long stroke is cut many times

// The segment in which the token's running character began.
int StartSegment(const decoder::Token& token) {
  const decoder::CharLink* before = SkipBoundary(token.characters);
  return before ? before->end.segment : token.word->end.segment;
}

}  // namespace

void DecInstImpl::UpdateThreshold() { threshold_ = bestScore_ - beam_ - timePenalty_; }

void DecInstImpl::NoteScore(NodeInst& instance) {
  if (instance.score <= bestScore_) return;
  bestScore_ = instance.score;
  best_ = &instance;
}

decoder::TokenSet* DecInstImpl::GetBestStateTokenSet() const {
  if (!best_) return nullptr;
  TokenSet* best = nullptr;
  for (TokenSet& state : best_->states.subspan(1)) {
    if (!state.IsEmpty() && (!best || state.Base() > best->Base())) best = &state;
  }
  return best;
}

// Narrows the beam until about the allowed number of instances lie inside it.
void DecInstImpl::AdjustBeamByMaxModel(int activeCount) {
  const int limit = tuning_.maxModel;
  if (limit <= 0 || activeCount <= limit) return;

  const float binWidth = beam_ / kBeamBins;
  std::array<int, kBeamBins> histogram{};
  int inBeam = 0;
  for (const NodeInst* instance : characters_) {
    const int bin = std::max(SaturatingCast<int>((bestScore_ - instance->score) / binWidth), 0);
    if (instance->score <= kDeadScore || bin >= kBeamBins) continue;
    ++histogram[bin];
    ++inBeam;
  }
  if (inBeam <= limit) {
    beam_ = std::min(beam_ * kBeamRecovery, tuning_.mainBeamWidth);
    return;
  }

  int bin = 0;
  for (int count = histogram[0]; count < limit;) count += histogram[++bin];
  // A beam of 0 could never grow back.
  const float narrowed = static_cast<float>(std::max(bin, 1)) * binWidth;
  if (narrowed / kBeamBins > 0) beam_ = narrowed;
}

// At a segmentation point: drops the characters that have had all the segments that one may span.
void DecInstImpl::DropLongCharacters() {
  if (segments_.Index() < tuning_.maxCharSeg) return;
  const int64_t earliestStart = segments_.Index() - tuning_.maxCharSeg + 1;
  const AMBase& models = config_.model->AcousticModel();

  VisitCharacters([&](NodeInst& instance) {
    if (models.GetCodeById(instance.model) == kUnlimitedCharacter) return true;
    instance.score = decoder::kNoScore;
    for (TokenSet& state : instance.states) {
      state.Filter([&](const Token& token) { return StartSegment(token) >= earliestStart; });
      instance.score = std::max(instance.score, state.Base());
    }
    NoteScore(instance);
    return instance.score >= kDeadScore;
  });
}

void DecInstImpl::CollectGarbage() {
  const auto keep = [this](const TokenSet& set) {
    for (const Token& token : set.Tokens()) {
      history_.Mark(token.word);
      decoder::History::Mark(token.characters);
    }
  };
  for (const auto* list : {&characters_, &wordEnds_, &junctions_, &rootsAndCollectors_}) {
    for (const NodeInst* instance : *list) std::ranges::for_each(instance->states, keep);
  }
  keep(rootFeed_);
  keep(sentenceEnd_);
  history_.Mark(lastSentenceEnd_);
  history_.Mark(endCandidates_);
  history_.Sweep();
}

// The caller takes it off its list.
void DecInstImpl::Free(NodeInst& instance) {
  if (best_ == &instance) best_ = nullptr;
  instances_.FreeNodeInst(instance);
}

}  // namespace HWR
