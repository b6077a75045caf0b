// The hypotheses that stand in one state: the best few histories, one token each.
#pragma once

#include <algorithm>
#include <limits>
#include <span>
#include <vector>

#include "eur/decoder/result/scores.h"
#include "eur/decoder/search/history.h"

namespace HWR::decoder {

inline constexpr float kNoCutoff = -std::numeric_limits<float>::infinity();

struct Token {
  float score = 0;   // relative to its set's base
  float lmPart = 0;  // what the open word's look-ahead or transition has added to the score
  int64_t key = 0;   // of `word`; tokens with equal keys have the same future
  WordLink* word = nullptr;
  CharLink* characters = nullptr;  // of the open word
  int32_t lmState = 0;             // after the last word-end node
  int32_t blankFrames = 0;         // both of the running character, in the recurrent model
  int32_t charFrames = 0;

  // Goes on from a word, with nothing open. Keys order by LM state, then node, then type.
  void ContinueFrom(WordLink* link) {
    word = link;
    key = link->lmState * (int64_t{1} << 32) + (link->node + 1) * int64_t{4} + link->type;
    characters = nullptr;
    lmPart = 0;
  }
};

// Tokens by ascending key, in room that the set does not own. Scores are kept relative to a base,
// so that a transition or an emission is one addition for the whole set.
class TokenSet {
 public:
  TokenSet() = default;
  explicit TokenSet(std::span<Token> room)
      : tokens_(room.data()), capacity_(static_cast<int>(room.size())) {}

  std::span<Token> Tokens() const { return {tokens_, static_cast<size_t>(count_)}; }
  int Capacity() const { return capacity_; }
  bool IsEmpty() const { return count_ == 0; }
  float Base() const { return base_; }  // kNoScore when empty
  float ScoreOf(const Token& token) const { return base_ + token.score; }
  // The first of the best; the set must not be empty.
  Token& Best() const { return *std::ranges::max_element(Tokens(), {}, &Token::score); }

  void Clear() { Keep(0, kNoScore); }
  void Add(float score) {
    if (!IsEmpty()) base_ += score;
  }
  void ClearIfBelow(float threshold) {
    if (!(base_ >= threshold)) Clear();  // NaN too
  }

  // Takes those of the tokens that reach the cutoff, as they are. They must fit.
  void Assign(std::span<const Token> tokens, float base, float cutoff = kNoCutoff) {
    int count = 0;
    for (const Token& token : tokens) {
      if (token.score >= cutoff) tokens_[count++] = token;
    }
    Keep(count, base);
  }
  void Assign(const TokenSet& other) { Assign(other.Tokens(), other.base_); }

  // Keeps the tokens for which `keep`, which may change them, is true. The best then scores 0.
  template <typename Keeps>
  void Filter(Keeps keep) {
    int count = 0;
    float best = kNoCutoff;
    for (Token& token : Tokens()) {
      if (!keep(token)) continue;
      best = std::max(best, token.score);
      tokens_[count++] = token;
    }
    Keep(count, base_ + best);
    for (Token& token : Tokens()) token.score -= best;
  }
  void Renormalise() {
    Filter([](const Token&) { return true; });
  }

 private:
  void Keep(int count, float base) {
    count_ = count;
    base_ = count > 0 ? base : kNoScore;
  }

  Token* tokens_ = nullptr;
  int capacity_ = 0;
  int count_ = 0;
  float base_ = kNoScore;
};

// What a token must score to be carried on.
struct Pruning {
  float threshold = kNoScore;        // absolute
  float relativeFloor = kDeadScore;  // within its set

  float CutoffAt(float base) const { return std::max(threshold - base, relativeFloor); }
};

inline constexpr Pruning kNoPruning{.threshold = kNoCutoff};

// Merges sets of one capacity.
class TokenMerger {
 public:
  explicit TokenMerger(size_t capacity) : merged_(2 * capacity), scores_(2 * capacity) {}

  // Adds the source's tokens, `offset` better, to the destination. Of equal keys the better token
  // stays, the destination's on a tie.
  void MergeTokenSets(const TokenSet& source, TokenSet& destination, Pruning pruning,
                      float offset = 0) {
    if (source.IsEmpty()) return;
    const float base = source.Base() + offset;
    if (destination.IsEmpty()) {
      destination.Assign(source.Tokens(), base, pruning.CutoffAt(source.Base()));
    } else if (base >= pruning.threshold) {
      Interleave(source.Tokens(), base, destination, pruning);
    }
  }

 private:
  void Interleave(std::span<const Token> source, float sourceBase, TokenSet& destination,
                  Pruning pruning);
  std::span<Token> SelectNBestTokens(std::span<Token> tokens, size_t count);

  std::vector<Token> merged_;
  std::vector<float> scores_;
};

}  // namespace HWR::decoder
