// How tokens go from one node to the next, and what the language model charges them on arrival.

#include <algorithm>

#include "eur/decoder/search/dec_inst_impl.h"

namespace HWR {

using decoder::kAllCapitals;
using decoder::kAsWritten;
using decoder::kInitialCapital;
using decoder::kNoModel;

namespace {

constexpr int kUserTree = 1;

// These hold their tokens for the frame loop, whatever their model byte says.
bool IsRootOrCollector(const DBLexTree& tree, int node) {
  return node == tree.root || node == tree.collector;
}

// Word ends, the root and the collector are ruled out, so their model byte never makes them a
// junction or a terminal.
bool IsStructure(const DBLexTree& tree, int node, uint8_t kind) {
  return tree.ModelByte(node) == kind && !tree.IsWordEnd(node) && !IsRootOrCollector(tree, node);
}

// At these nodes EnterNode folds the spelling types into one, so that tokens of different case
// meet in a single instance.
bool HasOneSpelling(const DBLexTree& tree, int node) {
  return IsRootOrCollector(tree, node) || node == tree.sentenceStart || node == tree.sentenceEnd ||
         IsStructure(tree, node, decoder::kJunctionNode);
}

// Replaces each token's LM part.
template <typename LmScoreOf>
void Rescore(decoder::TokenSet& set, float cutoff, LmScoreOf lmScoreOf) {
  // The old part is in the score already, so only the difference is added: a score of -3 with an
  // old part of -2 and a new one of -5 becomes -6.
  set.Filter([&](decoder::Token& token) {
    const float lmScore = lmScoreOf(token);
    token.score += lmScore - token.lmPart;
    token.lmPart = lmScore;
    return token.score >= cutoff;
  });
}

}  // namespace

void DecInstImpl::PropagateInstExit(NodeInst& instance) {
  TokenSet& leaving = instance.Exit();
  leaving.ClearIfBelow(threshold_);
  if (leaving.IsEmpty()) return;

  // Done before any successor is entered, so that all of them receive the same character links.
  if (instance.IsCharacter()) {
    for (Token& token : leaving.Tokens()) token.characters = EndCharacter(instance, leaving, token);
  }
  for (const int node : Tree(instance.at.tree).Successors(instance.at.node)) {
    EnterSuccessor(instance, node);
  }
  // Only now, since EnterNode reads this set anew for each successor.
  leaving.Clear();
  DrainPassThroughNodes();
}

// Chooses the spellings in which the node is entered.
void DecInstImpl::EnterSuccessor(const NodeInst& from, int node) {
  const DBLexTree& tree = Tree(from.at.tree);
  const auto enterAs = [&](InstanceType type) { EnterNode(from, {from.at.tree, node, type}); };
  // After a junction in the user tree another word of the phrase begins, so its case is chosen
  // afresh, with all capitals open at once.
  const bool continuesPhrase = from.at.tree == kUserTree && IsJunction(from.at);

  if (from.at.node == tree.root || continuesPhrase) {
    enterAs(kAsWritten);
    if (tree.IsCharacter(node) && config_.model->Cases().upper[tree.ModelByte(node)] >= 0) {
      enterAs(kInitialCapital);
    }
    if (continuesPhrase) enterAs(kAllCapitals);
  } else {
    enterAs(from.at.type);
    if (tree.Node(node).AllowsAllCapitalsFrom(from.at.type)) enterAs(kAllCapitals);
  }
}

void DecInstImpl::EnterNode(const NodeInst& from, NodeAddress at) {
  const DBLexTree& tree = Tree(at.tree);
  int model = kNoModel;
  if (tree.IsCharacter(at.node)) {
    model = CaseMappedModel(at);
    // Tested before InstanceAt, so that a character outside the wanted range never takes up an
    // instance.
    if ((config_.classMask[model] & config_.codeRange) == 0) return;
  } else if (IsStructure(tree, at.node, decoder::kTerminalNode)) {
    return;  // nothing ever leaves it
  } else if (HasOneSpelling(tree, at.node)) {
    at.type = kAsWritten;
  }

  // The tokens are changed in a copy, since other successors are still to get them.
  const bool finishesWord = at.node == tree.collector || (model == kNoModel && IsJunction(at));
  const bool isSpelt = tree.rexNodes.Contains(at.node) && !tree.lookAheadNodes.Contains(at.node);
  if (!finishesWord && !isSpelt) return Admit(from, from.Exit(), InstanceAt(at, model));

  NodeInst& target = InstanceAt(at, model);
  // One scratch set is enough, because InstanceAt only queues a pass-through node and does not
  // enter its successors here.
  scratch_.Assign(from.Exit());
  if (finishesWord) FinishWords(scratch_);
  if (at.node == tree.collector && frame_ == blockEndFrame_) {
    CollectSentenceEnds(target, scratch_, true);
  }
  if (isSpelt) {
    // Taken before the penalty, so that the penalty counts against the beam. With a cutoff of -10
    // and a penalty of -2, a token at -9 is dropped.
    const float cutoff = MainBeam().CutoffAt(scratch_.Base());
    scratch_.Filter([&](Token& token) { return (token.score += tuning_.rexPenalty) >= cutoff; });
  }
  Admit(from, scratch_, target);
}

// The entry may already hold tokens from another predecessor, and these go through the steps below
// again. No LM score is counted twice, since Rescore replaces the old part.
void DecInstImpl::Admit(const NodeInst& from, const TokenSet& tokens, NodeInst& target) {
  const auto [treeIndex, node, type] = target.at;
  const DBLexTree& tree = Tree(treeIndex);
  TokenSet& entry = target.Entry();
  Merge(tokens, entry);

  if (target.IsCharacter() && from.at.node == tree.root) {
    entry.Filter([&](const Token& token) {
      const CharLink* last = SkipBoundary(token.word->characters);
      return !last || last->IsBoundary() || config_.model->MayFollow(last->model, target.model);
    });
  }
  if (tree.lookAheadNodes.Contains(node)) {
    ApplyLmLookAhead(entry, treeIndex, node);
  } else if (node < tree.wordEndCount && !tree.rexNodes.Contains(node)) {
    ApplyWordEndLm(entry, treeIndex, node);
    bestWordEndScore_ = std::max(bestWordEndScore_, entry.Base());
  }
  target.score = std::max(target.score, entry.Base());
}

// From a queue, since a chain of these nodes may be of any length.
void DecInstImpl::DrainPassThroughNodes() {
  // By index, with the size read each time: EnterNode may append to this list, which can move its
  // elements.
  for (size_t i = 0; i < passThroughs_.size(); ++i) {
    NodeInst& instance = *passThroughs_[i];
    if (!instance.Exit().IsEmpty()) {
      for (const int node : Tree(instance.at.tree).Successors(instance.at.node)) {
        EnterNode(instance, {instance.at.tree, node, kAsWritten});
      }
    }
    Free(instance);
  }
  passThroughs_.clear();
}

// Under an initial capital only a node that begins a word is mapped, under all capitals every one.
// A model whose entry in the table is negative has no capital form and stays as it is.
int DecInstImpl::CaseMappedModel(NodeAddress at) const {
  const DBLexTree& tree = Tree(at.tree);
  const int model = tree.ModelByte(at.node);
  const bool isCapital =
      at.type == kAllCapitals || (at.type == kInitialCapital && tree.BeginsWord(at.node));
  const int capital = isCapital ? config_.model->Cases().upper[model] : kNoModel;
  return capital >= 0 ? capital : model;
}

// All ways into one address share its instance, so their tokens compete there. The list chosen
// settles how long it lives: DrainPassThroughNodes frees the pass-through nodes, while the others
// stay on their lists.
NodeInst& DecInstImpl::InstanceAt(NodeAddress at, int model) {
  if (NodeInst* live = instances_.Find(at)) return *live;
  const DBLexTree& tree = Tree(at.tree);
  auto& list = model != kNoModel                  ? characters_
               : tree.IsWordEnd(at.node)          ? wordEnds_
               : IsRootOrCollector(tree, at.node) ? rootsAndCollectors_
               : IsJunction(at)                   ? junctions_
                                                  : passThroughs_;
  return *list.emplace_back(&instances_.NewNodeInst(at, model));
}

bool DecInstImpl::IsJunction(NodeAddress at) const {
  return IsStructure(Tree(at.tree), at.node, decoder::kJunctionNode);
}

// To the word that ends at this node.
decoder::LanguageScores::Transition DecInstImpl::GetLmTransScore(int state, int tree,
                                                                 int node) const {
  auto transition =
      inputs_.language.ToWord(state, Tree(tree).LmId(node), Tree(tree).ModelByte(node));
  // Counts as part of the LM score from here on, until AddArc in the traceback separates it again.
  transition.score += tuning_.insPenalty;
  return transition;
}

void DecInstImpl::ApplyLmLookAhead(TokenSet& set, int tree, int node) const {
  const float lookAhead = inputs_.language.LookAhead(Tree(tree).LookAheadByte(node));
  Rescore(set, MainBeam().CutoffAt(set.Base()), [&](const Token&) { return lookAhead; });
}

void DecInstImpl::ApplyWordEndLm(TokenSet& set, int tree, int node) const {
  // At a sentence end no token is dropped for its score.
  const float cutoff =
      EndsSentence(tree, node) ? decoder::kNoCutoff : MainBeam().CutoffAt(set.Base());
  Rescore(set, cutoff, [&](Token& token) {
    const auto transition = GetLmTransScore(token.word->lmState, tree, node);
    // Kept on the token, while its word link still holds the state before this word, so a repeated
    // pass starts from the same state.
    token.lmState = transition.nextState;
    return transition.score;
  });
}

}  // namespace HWR
