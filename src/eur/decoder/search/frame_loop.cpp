// The order of work within a frame, and what happens at the ends of lines and of the utterance.

#include <algorithm>
#include <utility>

#include "eur/decoder/search/dec_inst_impl.h"

namespace HWR {

using decoder::kDeadScore;
using decoder::kNoScore;

namespace {

// Runs the decoder frame by frame: active characters advance by the new acoustic scores, those
// within the beam pass tokens on through word ends and collectors, and finished words feed the
// tree roots, which start characters for the next frame. The phases share the thresholds, the
// lists of live instances, rootFeed_ and sentenceEnd_, so their order matters. The end of a line
// frees the characters and carries history over in the roots; after the last block the characters
// stay for BestPath() and CloseSentence().
constexpr size_t kHeapBlockSize = 819200;
constexpr int kTimePenaltyPeriod = 32;  // frames
constexpr int kCollectionPeriod = 100;

}  // namespace

DecInstImpl::DecInstImpl(const decoder::SearchInputs& inputs)
    : inputs_(inputs),
      config_(inputs.config),
      tuning_(config_.tuning),
      hmms_(config_.model->Hmms()),
      heap_(kHeapBlockSize),
      history_(heap_),
      instances_(config_, heap_),
      merger_(tuning_.nTokens),
      emissions_(hmms_ ? hmms_->GetStateNum() : 0),
      rootFeed_(instances_.NewTokenSet()),
      sentenceEnd_(instances_.NewTokenSet()),
      scratch_(instances_.NewTokenSet()),
      beam_(tuning_.mainBeamWidth) {}

// Rounds up: with a time scale of 4, ink frame 10 gives 10 / 4 = 2, plus 1 for the remainder, so
// 3. Cached emissions are tagged by frame number, and a number may now recur with different
// features, so they are dropped.
void DecInstImpl::SetFrameOffset(int inkFrame, int segment) {
  frame_ = blockEndFrame_ = inkFrame / inputs_.timeScale + (inkFrame % inputs_.timeScale > 0);
  segments_.SetIndex(segment);
  std::ranges::fill(emissions_, CachedEmission());
}

// Treats the sentence start as a word that has just ended, so that the first real word has a link
// and an LM state to follow. The flush puts tokens into the first characters, which the first
// frame needs to have something to advance.
void DecInstImpl::Start() {
  const int startNode = Tree(0).sentenceStart;
  const auto start = GetLmTransScore(decoder::kLmSentenceStart, 0, startNode);
  const bool isUnigram = config_.model->LanguageModel().IsUnigram();
  const Token token{.lmPart = start.score,
                    .lmState = isUnigram ? decoder::kLmNoHistory : start.nextState};
  rootFeed_.Assign({&token, 1}, start.score);
  RecordWordEnd(rootFeed_, {0, startNode});
  EnterTreeRoots();
  FlushRootsAndWordEnds();
  segments_.BeginSegment();
}

void DecInstImpl::BeginBlock(int frameCount, std::span<const int32_t> segmentPoints, bool isLast) {
  endCandidates_ = nullptr;
  blockEndFrame_ += frameCount;
  isLastBlock_ = isLast;
  // The points count frames of the ink, and mean nothing to a model that has fewer.
  segments_.BeginBlock(inputs_.timeScale == 1 ? segmentPoints : std::span<const int32_t>());
}

void DecInstImpl::DecodeFrame() {
  BeginFrame();
  if (frame_ % kCollectionPeriod == 0) CollectGarbage();
  const int activeCount = AdvanceCharacters();
  UpdateThreshold();
  // Cleared even when this frame allows no exits; otherwise BestPath() would take an earlier
  // frame's sentence end for a current one.
  sentenceEnd_.Clear();
  if (!mayExit_) return;

  LeaveCharacters();
  ProcessWordEnds();
  GatherFinishedWords();
  const int enteredTokens = EnterTreeRoots();
  // Must come before the junctions and roots are flushed: EndLine() frees all active characters,
  // and those entered afterwards belong to the next line.
  if (frame_ == blockEndFrame_ && !isLastBlock_) EndLine(enteredTokens == 0);
  ProcessJunctions();
  FlushRootsAndWordEnds();

  AdjustBeamByMaxModel(activeCount);
  if (segments_.IsAtPoint(frame_)) {
    DropLongCharacters();
    segments_.PassPoint();
  }
  UpdateThreshold();
}

void DecInstImpl::BeginFrame() {
  ++frame_;
  if (frame_ % kTimePenaltyPeriod == 0) {
    // The limit is a floor: with a rate of -1 and a limit of -8, the penalty steps from 0 down to
    // -8 and stays there. Being subtracted below, a negative penalty raises the predicted
    // threshold and so narrows the beam.
    timePenalty_ = std::max(timePenalty_ + tuning_.tpRate, tuning_.tpLimit);
  }
  mayExit_ = !segments_.IsFarFromPoints(frame_, tuning_.segWindowAhead, tuning_.segWindowBehind);

  predictedThreshold_ = kNoScore;
  if (best_ && hmms_) {
    predictedThreshold_ =
        PredictBestHmmInstScore(*best_) - beam_ - timePenalty_ + tuning_.pbpMargin;
  }
  best_ = nullptr;
  bestScore_ = bestWordEndScore_ = kNoScore;
}

// Returns how many were active.
int DecInstImpl::AdvanceCharacters() {
  const int activeCount = static_cast<int>(characters_.size());
  VisitCharacters([this](NodeInst& instance) {
    if (hmms_) {
      PropagateHmmInst(instance);
    } else {
      PropagateLstmInst(instance);
    }
    NoteScore(instance);
    // Drops dead characters only: the beam hangs on the frame's best score, which is not known
    // until the last character has advanced.
    return instance.score >= kDeadScore;
  });
  return activeCount;
}

void DecInstImpl::LeaveCharacters() {
  VisitCharacters([this](NodeInst& instance) {
    if (instance.score < threshold_) return false;
    PropagateInstExit(instance);
    return true;
  });
}

void DecInstImpl::ProcessWordEnds() {
  // The stricter limit wins: with a best word end of -100, a word-end beam of 50 and a main
  // threshold of -180, a word end needs more than -150.
  wordEndThreshold_ = std::max(bestWordEndScore_ - tuning_.weBeamWidth, threshold_);
  // One word-end node may lead to another, but never in a circle.
  while (!wordEnds_.empty()) {
    // Word ends reached from this batch are appended past `waiting`, survive the erase below and
    // form the next batch. `instance` refers to the record, not the vector's slot, so growth does
    // not invalidate it.
    const size_t waiting = wordEnds_.size();
    for (size_t i = waiting; i-- > 0;) {
      NodeInst& instance = *wordEnds_[i];
      if (instance.score > wordEndThreshold_) {
        RecordWordEnd(instance.Entry(), instance.at);
        PropagateInstExit(instance);
      }
      Free(instance);
    }
    wordEnds_.erase(wordEnds_.begin(), wordEnds_.begin() + static_cast<ptrdiff_t>(waiting));
  }
}

// The next word of a phrase has no word-end node of its own, and borrows that of the word before.
void DecInstImpl::ProcessJunctions() {
  const std::vector<NodeInst*> waiting = std::exchange(junctions_, {});
  std::for_each(waiting.rbegin(), waiting.rend(), [this](NodeInst* instance) {
    TokenSet& set = instance->Entry();
    const auto tokens = set.Tokens();
    const auto first = std::ranges::find_if(
        tokens, [&](const Token& token) { return set.ScoreOf(token) > threshold_; });
    if (first != tokens.end()) {
      const NodeAddress at = instance->at;
      // Word links number nodes across trees, so the offset comes off: with an offset of 1000,
      // link node 1042 is this tree's node 42.
      RecordWordEnd(set, {at.tree, first->word->node - config_.NodeOffset(at.tree), at.type});
      PropagateInstExit(*instance);
    }
    Free(*instance);
  });
}

// A finished word may be followed by a word of any tree, or end the sentence.
void DecInstImpl::GatherFinishedWords() {
  for (int tree = 0; tree < config_.TreeCount(); ++tree) {
    NodeInst& collector = InstanceAt({tree, Tree(tree).collector});
    if (collector.score > threshold_) Merge(collector.Entry(), rootFeed_);
    collector.Clear();
  }
  if (!(rootFeed_.Base() > threshold_)) return rootFeed_.Clear();

  // The sentence-end probability goes to this separate set only; rootFeed_ must stay without it
  // for the words that follow.
  Merge(rootFeed_, sentenceEnd_);
  ApplyWordEndLm(sentenceEnd_, 0, Tree(0).sentenceEnd);
  RecordWordEnd(sentenceEnd_, {0, Tree(0).sentenceEnd});
  if (!sentenceEnd_.IsEmpty()) lastSentenceEnd_ = sentenceEnd_.Tokens().front().word;
}

// Returns the number of tokens in the roots.
int DecInstImpl::EnterTreeRoots() {
  rootFeed_.ClearIfBelow(threshold_);
  if (rootFeed_.IsEmpty()) return 0;
  size_t entered = 0;
  for (int tree = 0; tree < config_.TreeCount(); ++tree) {
    NodeInst& root = InstanceAt({tree, Tree(tree).root});
    Merge(rootFeed_, root.Entry());
    if (Tree(tree).lookAheadNodes.Contains(root.at.node)) {
      ApplyLmLookAhead(root.Entry(), tree, root.at.node);
    }
    root.score = std::max(root.score, root.Entry().Base());
    entered += root.Entry().Tokens().size();
  }
  rootFeed_.Clear();
  return static_cast<int>(entered);
}

void DecInstImpl::FlushRootsAndWordEnds() {
  for (int tree = 0; tree < config_.TreeCount(); ++tree) {
    NodeInst& root = InstanceAt({tree, Tree(tree).root});
    if (root.score > threshold_) PropagateInstExit(root);
    root.Clear();
  }
  // A spelt word has its word-end node at its start, so leaving the roots can fill wordEnds_
  // again.
  ProcessWordEnds();
}

// No word runs on into the next line. When none ended here, the best open one is cut short.
void DecInstImpl::EndLine(bool rootsAreEmpty) {
  if (WordLink* word = rootsAreEmpty ? BestHistory() : nullptr) {
    Token token{.lmState = word->lmState};
    token.ContinueFrom(word);
    for (int tree = 0; tree < config_.TreeCount(); ++tree) {
      NodeInst& root = InstanceAt({tree, Tree(tree).root});
      root.Entry().Assign({&token, 1}, word->end.score);
      root.score = word->end.score;
    }
  }
  VisitCharacters([](const NodeInst&) { return false; });
  bestScore_ = kNoScore;
  // The old line's scores must not prune the new one; a threshold one beam below kNoScore lets the
  // roots through the flush that follows.
  threshold_ = kNoScore - beam_;
  CollectGarbage();
}

decoder::WordLink* DecInstImpl::BestHistory() {
  WordLink* best = nullptr;
  for (const AltLink* candidate = endCandidates_; candidate; candidate = candidate->next) {
    if (!best || candidate->word->end.score > best->end.score) best = candidate->word;
  }
  if (!best) best = CloseBestOpenWord();
  // A sentence end cannot be continued, but the link before it is the last finished word.
  if (!best && lastSentenceEnd_) best = lastSentenceEnd_->previous;
  return best;
}

const decoder::WordLink* DecInstImpl::BestPath() {
  if (!sentenceEnd_.IsEmpty()) return sentenceEnd_.Best().word;
  const WordLink* cutShort = CloseBestOpenWord();
  return cutShort ? cutShort : lastSentenceEnd_;
}

const decoder::WordLink* DecInstImpl::CloseSentence() {
  if (const TokenSet* open = GetBestStateTokenSet()) {
    for (const bool withLm : {true, false}) {
      if (!endCandidates_) CollectSentenceEnds(*best_, *open, withLm);
    }
  }
  if (!endCandidates_) return nullptr;

  // `toBest` addresses the pointer that leads to the best candidate, so unlinking works alike at
  // the head and in the middle.
  AltLink** toBest = &endCandidates_;
  for (AltLink** to = toBest; *to; to = &(*to)->next) {
    if ((*to)->score > (*toBest)->score) toBest = to;
  }
  const AltLink& best = *std::exchange(*toBest, (*toBest)->next);
  // Scores become relative to the winner: with a best of -500, a rival at -512 gets -12.
  for (AltLink* other = endCandidates_; other; other = other->next) other->score -= best.score;
  return history_.New(WordLink{.previous = best.word,
                               .alternatives = std::exchange(endCandidates_, nullptr),
                               .node = Tree(0).sentenceEnd,
                               .lmState = decoder::kLmSentenceEnded,
                               .end = Now(best.score),
                               .lmScore = best.lmScore});
}

}  // namespace HWR
