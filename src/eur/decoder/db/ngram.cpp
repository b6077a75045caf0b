#include "eur/decoder/db/ngram.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"

namespace HWR {

using decoder::kLmNoHistory;
using decoder::kLmSentenceEnded;
using decoder::LmTransition;

namespace {

auto Positions(const DBNGram& model, int context) {
  return std::views::iota(model.contextStart[context], model.contextStart[context + 1]);
}

// The state whose only history is `id`.
int StateAfter(const DBNGram& model, uint8_t id) {
  return id == model.sentenceEndId ? kLmSentenceEnded : id;
}

bool BackOffChainsEnd(const DBNGram& model) {
  // A chain may join one that is known to end, but must not meet itself.
  std::vector<int> visitedFrom(model.ContextCount(), -1);
  for (int first = 0; first < model.ContextCount(); ++first) {
    int context = first;
    while (context >= 0 && visitedFrom[context] < 0) {
      visitedFrom[context] = first;
      context = model.backOffContext[context];
      if (context >= model.ContextCount()) return false;
    }
    if (context >= 0 && visitedFrom[context] == first) return false;
  }
  return true;
}

bool HasSoundContexts(const DBNGram& model) {
  const int contexts = model.ContextCount();
  const auto expanded = std::ranges::count_if(std::views::iota(0, model.expansionBitCount),
                                              [&](int at) { return model.IsExpanded(at); });
  return model.LmIdCount() + expanded <= contexts && model.contextStart[0] == 0 &&
         model.contextStart[contexts] == std::ssize(model.successorId) &&
         std::ranges::is_sorted(model.contextStart.Values()) && BackOffChainsEnd(model);
}

bool IsSound(const DBNGram& model) {
  const auto isLmId = [&](uint8_t id) { return id < model.LmIdCount(); };
  return InRange(model.expansionBitCount, 0, std::ssize(model.successorId)) &&
         std::ranges::all_of(model.successorId.Values(), isLmId) &&
         (model.ContextCount() == 0 || HasSoundContexts(model));
}

// After a trigram the history is whatever the nearest shorter context makes of the same id.
int DestinationByBackOff(const DBNGram& model, std::span<const int32_t> destination, int context,
                         uint8_t id) {
  if (id == model.sentenceEndId) return kLmSentenceEnded;
  while ((context = model.backOffContext[context]) >= 0) {
    if (const auto found = FindSEntry(model, context, id)) return destination[*found];
  }
  return id;
}

}  // namespace

std::optional<DBNGram> LoadNGramApkBin(Bytes component) {
  ByteReader in(component);
  ByteReader data(component);
  // The offset of an empty table is not looked at.
  const auto table = [&]<typename T>(PackedArray<T>& array, int64_t count) {
    const int64_t offset = in.I64();
    if (count != 0) array = data.Seek(offset).Array<T>(count);
  };

  DBNGram model;
  model.sentenceStartId = in.Skip(decoder::kComponentHeaderSize).U8();
  model.sentenceEndId = in.U8();
  const int64_t contexts = in.Skip(2).I32();
  const int64_t successors = in.I32();
  const int64_t lmIds = in.I32();
  model.expansionBitCount = in.I32();
  table(model.contextStart, contexts > 0 ? contexts + 1 : 0);
  table(model.backOffContext, contexts);
  table(model.backOffWeight, contexts);
  table(model.successorId, successors);
  table(model.successorProb, successors);
  in.Skip(8);  // room for the destination table, which is computed
  table(model.unigram, lmIds);
  model.table = in.Read<NGQTable>();
  table(model.expansionBits, (int64_t{model.expansionBitCount} + 7) / 8);
  return in.ok() && data.ok() && IsSound(model) ? std::optional(model) : std::nullopt;
}

std::optional<int> FindSEntry(const DBNGram& model, int context, uint8_t id) {
  int low = model.contextStart[context];
  int high = model.contextStart[context + 1] - 1;
  while (low <= high) {
    const int middle = low + (high - low) / 2;
    if (model.successorId[middle] == id) return middle;
    if (model.successorId[middle] < id) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return std::nullopt;
}

std::vector<int32_t> CreateNGramSEDest(const DBNGram& model) {
  if (model.contextStart.empty()) return {};
  std::vector<int32_t> destination(model.successorId.size(), kLmNoHistory);
  for (int at = 0, context = model.LmIdCount(); at < model.expansionBitCount; ++at) {
    if (model.IsExpanded(at)) destination[at] = context++;
  }

  // The expanded bigrams come first, so theirs are the contexts right after those of one id.
  int twoIdContextsEnd = model.LmIdCount();
  for (int at = 0; at < model.contextStart[model.LmIdCount()]; ++at) {
    if (model.IsExpanded(at)) {
      ++twoIdContextsEnd;
    } else {
      destination[at] = StateAfter(model, model.successorId[at]);
    }
  }

  for (int context = model.LmIdCount(); context < twoIdContextsEnd; ++context) {
    for (const int at : Positions(model, context)) {
      destination[at] = DestinationByBackOff(model, destination, context, model.successorId[at]);
    }
  }
  return destination;
}

LmTransition NGram::GetTransProb(int state, uint8_t id) const {
  if (state == kLmSentenceEnded) return {NGQTable::kImpossible, StateAfter(model_, id)};
  if (state == decoder::kLmSentenceStart) return GetTransProbStart(id);
  if (id == model_.sentenceEndId) return {model_.table.zeroIndex, kLmSentenceEnded};
  // The first two cases name an id as the next state even when the model has no contexts.
  if (state < 0 || state >= model_.ContextCount()) return GetTransProbBad(id);
  return FromContext(state, id);
}

LmTransition NGram::GetTransProbStart(uint8_t id) const {
  return {id == model_.sentenceStartId ? model_.table.zeroIndex : NGQTable::kImpossible,
          StateAfter(model_, id)};
}

LmTransition NGram::GetTransProbBad(uint8_t id) const {
  const bool forgets = IsUnigram() && id != model_.sentenceEndId;
  return {GetUnigramById(id), forgets ? kLmNoHistory : StateAfter(model_, id)};
}

// Backs off once to a shorter context, however long the chain, and then to the unigram.
LmTransition NGram::FromContext(int context, uint8_t id) const {
  if (const auto at = FindSEntry(model_, context, id)) {
    return {model_.successorProb[*at], destination_[*at]};
  }
  const NGQTable& table = model_.table;
  uint8_t weight = model_.backOffWeight[context];
  if (const int shorter = model_.backOffContext[context]; shorter >= 0) {
    if (const auto at = FindSEntry(model_, shorter, id)) {
      return {table.Combine(model_.successorProb[*at], weight), destination_[*at]};
    }
    weight = table.Combine(weight, model_.backOffWeight[shorter]);
  }
  return {table.Combine(weight, GetUnigramById(id)), id};
}

void NGram::ApplyLmScaleNGram(NGQTable& table, float scale, float offset) {
  for (float& score : table.scores) score = std::fma(score, scale, offset);
}

}  // namespace HWR
