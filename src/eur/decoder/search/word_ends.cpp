// How the tokens' characters and words become links of the history.

#include <algorithm>
#include <utility>

#include "eur/decoder/search/dec_inst_impl.h"

namespace HWR {

// The token's chain with the instance's character ending at this frame.
decoder::CharLink* DecInstImpl::EndCharacter(const NodeInst& instance, const TokenSet& set,
                                             const Token& token) {
  return history_.New(CharLink{.previous = token.characters,
                               .model = instance.model,
                               .end = Now(set.ScoreOf(token) - token.lmPart),
                               .blankFrames = token.blankFrames,
                               .charFrames = token.charFrames});
}

// Leaves one token, on a new word link, for each LM state.
void DecInstImpl::RecordWordEnd(TokenSet& set, NodeAddress at) {
  const decoder::Pruning pruning{wordEndThreshold_, tuning_.negatedMainBeam};
  const float cutoff =
      EndsSentence(at.tree, at.node) ? decoder::kNoCutoff : pruning.CutoffAt(set.Base());

  recorded_.clear();
  for (const Token& token : set.Tokens()) {
    if (token.score < cutoff) continue;
    const auto place = std::ranges::lower_bound(recorded_, token.lmState, {}, &Token::lmState);
    if (place != recorded_.end() && place->lmState == token.lmState) {
      Recombine(*place, token, set.ScoreOf(token));
      continue;
    }
    WordLink* word = history_.New(WordLink{.previous = token.word,
                                           .characters = token.characters,
                                           .node = at.node + config_.NodeOffset(at.tree),
                                           .type = at.type,
                                           .lmState = token.lmState,
                                           .end = Now(set.ScoreOf(token)),
                                           .lmScore = token.lmPart});
    recorded_.insert(place, token)->ContinueFrom(word);
  }
  set.Assign(recorded_, set.Base());
  set.Renormalise();

  const DBLexTree& tree = Tree(at.tree);
  for (Token& token : set.Tokens()) {
    for (AltLink* other = token.word->alternatives; other; other = other->next) {
      other->score -= token.word->end.score;
    }
    if (at.node != tree.sentenceStart && at.node != tree.sentenceEnd) ReopenWord(token);
  }
}

// The better of two ways to a new word link becomes its own, and the other an alternative.
void DecInstImpl::Recombine(Token& kept, const Token& rival, float rivalScore) {
  WordLink& word = *kept.word;
  AltLink loser{word.alternatives, rival.word, rival.characters, rivalScore, rival.lmPart};
  if (rival.score > kept.score) {
    kept.score = rival.score;
    std::swap(word.previous, loser.word);
    std::swap(word.characters, loser.characters);
    std::swap(word.end.score, loser.score);
    std::swap(word.lmScore, loser.lmScore);
  }
  if (tuning_.useLattice) word.alternatives = history_.New(loser);
}

// More characters may follow a word-end node, so the token keeps the word's until FinishWords().
void DecInstImpl::ReopenWord(Token& token) {
  WordLink& word = *token.word;
  CharLink boundary = word.characters ? *word.characters : CharLink{.end = word.end};
  boundary.previous = std::exchange(word.characters, nullptr);
  boundary.model = CharLink::kWordBoundary;
  token.characters = history_.New(boundary);
  token.lmPart = word.lmScore;
}

// Other tokens may still be spelling on from the same link, so each takes a copy of it.
void DecInstImpl::FinishWords(TokenSet& set) {
  for (Token& token : set.Tokens()) {
    WordLink word = *token.word;
    word.characters = SkipBoundary(token.characters);
    if (word.characters) word.end = word.characters->end;
    word.end.score = set.ScoreOf(token);
    token.ContinueFrom(history_.New(word));
  }
}

// Ends the token's running character and word here and now. Closing it again gives the same link.
decoder::WordLink* DecInstImpl::CloseOpenWord(const NodeInst& instance, const TokenSet& set,
                                              Token& token) {
  const WordLink& last = *token.word;
  if (!instance.IsCharacter() || (last.characters && last.end.frame == frame_)) return token.word;

  CharLink* chain = EndCharacter(instance, set, token);
  const bool isPastWordEnd = !last.characters && last.previous;
  if (isPastWordEnd) {
    token.ContinueFrom(history_.New(WordLink{.previous = last.previous,
                                             .characters = chain,
                                             .alternatives = last.alternatives,
                                             .lmState = decoder::kLmNoHistory,
                                             .end = Now(set.ScoreOf(token)),
                                             .lmScore = last.lmScore}));
    return token.word;
  }

  // The beginning of a lexicon word is no word: each character stands alone.
  for (const CharLink* character : InTextOrder(chain)) {
    if (character->IsBoundary()) continue;
    CharLink* alone = history_.New(*character);
    alone->previous = nullptr;
    token.word = history_.New(WordLink{.previous = token.word,
                                       .characters = alone,
                                       .lmState = decoder::kLmNoHistory,
                                       .end = character->end,
                                       .lmScore = inputs_.language.ZeroGram()});
  }
  return token.word;
}

decoder::WordLink* DecInstImpl::CloseBestOpenWord() {
  const TokenSet* set = GetBestStateTokenSet();
  return set ? CloseOpenWord(*best_, *set, set->Best()) : nullptr;
}

void DecInstImpl::CollectSentenceEnds(const NodeInst& instance, const TokenSet& set, bool withLm) {
  for (Token& token : set.Tokens()) {
    WordLink* word = CloseOpenWord(instance, set, token);
    const float lmScore = withLm ? GetLmTransScore(word->lmState, 0, Tree(0).sentenceEnd).score
                                 : inputs_.language.ZeroGram();
    const float total = set.ScoreOf(token) - token.lmPart + lmScore;
    if (total > decoder::kDeadScore) {
      endCandidates_ = history_.New(AltLink{endCandidates_, word, nullptr, total, lmScore});
    }
  }
}

// No beam may take away the last way of ending the sentence. A junction may pass any number.
bool DecInstImpl::EndsSentence(int tree, int node) const {
  return node >= 0 && node < Tree(tree).wordEndCount &&
         Tree(tree).LmId(node) == Tree(0).LmId(Tree(0).sentenceEnd);
}

}  // namespace HWR
