// The search through one utterance: time-synchronous token passing over the lexical trees, with a
// few histories a state and a beam. It is made for the utterance and dropped with it.
//
// The order of calls: Start(); for each line BeginBlock() and a DecodeFrame() for each of its
// frames; then BestPath() and CloseSentence(). The links that those give live as long as the
// search.
//
// A word runs from a tree's root through characters to the collector, and passes a word-end node
// on the way, which gives it its LM score and its word link. A lexicon word has that node at its
// end, a spelt word at its start.
#pragma once

#include <span>
#include <vector>

#include "eur/decoder/search/instances.h"
#include "eur/decoder/search/language_scores.h"
#include "eur/decoder/search/segment_track.h"

namespace HWR {

namespace decoder {

// Where a feature block shows the search its current frame.
struct CurrentFrame {
  FeatureIndex features{};         // for an HMM set
  std::span<const float> outputs;  // of a recurrent network: a scaled score for each model
};

// What the search reads, and its owner may change between blocks.
struct SearchInputs {
  const DecConfig& config;
  LanguageScores language;
  CurrentFrame frame;
  int blankModel = 0;
  int timeScale = 1;  // frames of the ink for each of the model's
};

}  // namespace decoder

class DecInstImpl {
 public:
  explicit DecInstImpl(const decoder::SearchInputs& inputs);
  DecInstImpl(const DecInstImpl&) = delete;
  DecInstImpl& operator=(const DecInstImpl&) = delete;

  void CoverTrees() { instances_.CoverTrees(); }
  void SetFrameOffset(int inkFrame, int segment);

  void Start();
  void BeginBlock(int frameCount, std::span<const int32_t> segmentPoints, bool isLast);
  void DecodeFrame();

  // Both give null when no history is left.
  const decoder::WordLink* BestPath();
  // A final link that has every way of ending the sentence as an alternative.
  const decoder::WordLink* CloseSentence();

 private:
  using AltLink = decoder::AltLink;
  using CharLink = decoder::CharLink;
  using InstanceType = decoder::InstanceType;
  using NodeAddress = decoder::NodeAddress;
  using Token = decoder::Token;
  using TokenSet = decoder::TokenSet;
  using WordLink = decoder::WordLink;

  struct CachedEmission {
    int frame = -1;
    float score = 0;
  };

  // frame_loop.cpp
  void BeginFrame();
  int AdvanceCharacters();
  void LeaveCharacters();
  void ProcessWordEnds();
  void ProcessJunctions();
  void GatherFinishedWords();
  int EnterTreeRoots();
  void FlushRootsAndWordEnds();
  void EndLine(bool rootsAreEmpty);
  WordLink* BestHistory();

  // propagation.cpp
  void PropagateHmmInst(NodeInst& instance);
  void PropagateLstmInst(NodeInst& instance);
  void Emit(NodeInst& instance, TokenSet& state, float score) const;
  float GetStateEmissionScore(int state);
  float PredictBestHmmInstScore(const NodeInst& instance);

  // transitions.cpp
  void PropagateInstExit(NodeInst& instance);
  void EnterSuccessor(const NodeInst& from, int node);
  void EnterNode(const NodeInst& from, NodeAddress at);
  void Admit(const NodeInst& from, const TokenSet& tokens, NodeInst& target);
  void DrainPassThroughNodes();
  int CaseMappedModel(NodeAddress at) const;
  NodeInst& InstanceAt(NodeAddress at, int model = decoder::kNoModel);
  bool IsJunction(NodeAddress at) const;
  decoder::LanguageScores::Transition GetLmTransScore(int state, int tree, int node) const;
  void ApplyLmLookAhead(TokenSet& set, int tree, int node) const;
  void ApplyWordEndLm(TokenSet& set, int tree, int node) const;

  // word_ends.cpp
  CharLink* EndCharacter(const NodeInst& instance, const TokenSet& set, const Token& token);
  void RecordWordEnd(TokenSet& set, NodeAddress at);
  void Recombine(Token& kept, const Token& rival, float rivalScore);
  void ReopenWord(Token& token);
  void FinishWords(TokenSet& set);
  WordLink* CloseOpenWord(const NodeInst& instance, const TokenSet& set, Token& token);
  WordLink* CloseBestOpenWord();
  void CollectSentenceEnds(const NodeInst& instance, const TokenSet& set, bool withLm);
  bool EndsSentence(int tree, int node) const;

  // pruning.cpp
  void UpdateThreshold();
  void NoteScore(NodeInst& instance);
  TokenSet* GetBestStateTokenSet() const;
  void AdjustBeamByMaxModel(int activeCount);
  void DropLongCharacters();
  void CollectGarbage();
  void Free(NodeInst& instance);

  // Visits the characters that are active now, newest first, and frees those that it must not keep.
  template <typename Keeps>
  void VisitCharacters(Keeps keep) {
    for (size_t i = characters_.size(); i-- > 0;) {  // `keep` may add more
      if (keep(*characters_[i])) continue;
      Free(*characters_[i]);
      characters_[i] = nullptr;
    }
    std::erase(characters_, nullptr);
  }

  const DBLexTree& Tree(int index) const { return config_.Tree(index); }
  decoder::Pruning MainBeam() const { return {threshold_, tuning_.negatedMainBeam}; }
  void Merge(const TokenSet& source, TokenSet& destination, float offset = 0) {
    merger_.MergeTokenSets(source, destination, MainBeam(), offset);
  }
  decoder::Milestone Now(float score) const {
    return {frame_, static_cast<uint16_t>(segments_.Index()), score};
  }

  const decoder::SearchInputs& inputs_;
  const DecConfig& config_;
  const Options& tuning_;
  const HmmSet* hmms_;  // null under the recurrent model

  decoder::MemHeap heap_;
  decoder::History history_;
  decoder::Instances instances_;
  decoder::TokenMerger merger_;
  std::vector<CachedEmission> emissions_;  // by acoustic state

  // Every live instance is in one of these, oldest first.
  std::vector<NodeInst*> characters_;
  std::vector<NodeInst*> wordEnds_;
  std::vector<NodeInst*> junctions_;
  std::vector<NodeInst*> passThroughs_;  // only until PropagateInstExit() returns
  std::vector<NodeInst*> rootsAndCollectors_;

  TokenSet rootFeed_;     // the words that have just ended, in any tree
  TokenSet sentenceEnd_;  // the same, had the sentence ended with them
  TokenSet scratch_;
  std::vector<Token> recorded_;
  AltLink* endCandidates_ = nullptr;  // from the last frame of the block
  WordLink* lastSentenceEnd_ = nullptr;

  int frame_ = 0;  // the number decoded so far, the current one included
  int blockEndFrame_ = 0;
  bool isLastBlock_ = false;
  decoder::SegmentTrack segments_;
  bool mayExit_ = true;  // whether characters may end with this frame

  float beam_;
  float timePenalty_ = 0;
  float threshold_ = decoder::kNoScore;
  float predictedThreshold_ = decoder::kNoScore;
  float wordEndThreshold_ = decoder::kNoScore;
  float bestScore_ = decoder::kNoScore;
  float bestWordEndScore_ = decoder::kNoScore;
  NodeInst* best_ = nullptr;
};

}  // namespace HWR
