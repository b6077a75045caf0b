/*
 * Joins two key-ordered token sets under a common base by building the union in the merger's own
 * buffer, where SelectNBestTokens then trims it in place to the destination's capacity.
 */
#include "eur/decoder/search/token_set.h"

#include <functional>

namespace HWR::decoder {

void TokenMerger::Interleave(std::span<const Token> source, float sourceBase, TokenSet& destination,
                             Pruning pruning) {
  // Neither shift is above 0: bases of -10 for the source and -14 for the destination give -10, so
  // the source's scores stay and the destination's drop by 4.
  const float base = std::max(sourceBase, destination.Base());
  const float cutoff = pruning.CutoffAt(base);
  const float newShift = sourceBase - base;
  const float oldShift = destination.Base() - base;

  size_t count = 0;
  const auto take = [&](const Token& token, float shift) {
    const float score = token.score + shift;
    if (score >= cutoff) (merged_[count++] = token).score = score;
  };

  const std::span<const Token> held = destination.Tokens();
  auto old = held.begin();
  for (const Token& token : source) {
    while (old != held.end() && old->key < token.key) take(*old++, oldShift);
    if (old != held.end() && old->key == token.key) {
      // The held token is not stepped over here, so the next round or the final loop takes it.
      if (old->score + oldShift >= token.score + newShift) continue;
      ++old;
    }
    take(token, newShift);
  }
  while (old != held.end()) take(*old++, oldShift);

  destination.Assign(SelectNBestTokens(std::span(merged_).first(count), destination.Capacity()),
                     base);
}

// Keeps their order. Of those that tie for the last place, the earliest go.
std::span<Token> TokenMerger::SelectNBestTokens(std::span<Token> tokens, size_t count) {
  if (tokens.size() <= count) return tokens;
  const auto scores = std::span(scores_).first(tokens.size());
  std::ranges::transform(tokens, scores.begin(), &Token::score);
  const auto best = scores.first(count);
  std::ranges::nth_element(scores, best.end() - 1, std::greater());
  const float lowest = best.back();

  // Scores 0, -2, -2, -5 with room for two give a lowest of -2 and one tie to drop, so the first
  // -2 goes.
  auto tiesToDrop = std::ranges::count(scores.subspan(count), lowest);
  auto kept = tokens.begin();
  for (const Token& token : tokens) {
    if (token.score > lowest || (token.score == lowest && tiesToDrop-- <= 0)) *kept++ = token;
  }
  return tokens.first(count);
}

}  // namespace HWR::decoder
