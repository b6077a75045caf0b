// The back-off n-gram over LM ids, up to trigrams. It works on quantised indexes throughout; the
// search looks their scores up in its own scaled copy of the table.
#pragma once

#include <optional>
#include <vector>

#include "core/byte_reader.h"
#include "eur/decoder/db/db_format.h"

namespace HWR {

namespace decoder {

// The LM states that are not context numbers.
inline constexpr int kLmNoHistory = -1;
inline constexpr int kLmSentenceStart = -2;
inline constexpr int kLmSentenceEnded = -3;

struct LmTransition {
  uint8_t index = 0;  // the quantised probability
  int nextState = kLmNoHistory;

  bool operator==(const LmTransition&) const = default;
};

}  // namespace decoder

// A view of an n-gram component. Context i is the history of LM id i alone; longer ones follow.
struct DBNGram {
  uint8_t sentenceStartId = 0;
  uint8_t sentenceEndId = 0;
  PackedArray<int32_t> contextStart;    // one more than there are contexts; empty without any
  PackedArray<int32_t> backOffContext;  // negative: none
  PackedArray<uint8_t> backOffWeight;
  PackedArray<uint8_t> successorId;  // ascending within a context
  PackedArray<uint8_t> successorProb;
  PackedArray<uint8_t> unigram;
  PackedArray<uint8_t> expansionBits;
  int expansionBitCount = 0;
  NGQTable table;

  int ContextCount() const { return static_cast<int>(backOffContext.size()); }
  int LmIdCount() const { return static_cast<int>(unigram.size()); }
  // Whether the n-gram that ends at this successor position is itself a context.
  bool IsExpanded(int position) const {
    return position < expansionBitCount && (expansionBits[position / 8] >> position % 8 & 1) != 0;
  }
};

std::optional<DBNGram> LoadNGramApkBin(Bytes component);

// The successor position of `id` in a context.
std::optional<int> FindSEntry(const DBNGram& model, int context, uint8_t id);

// For each successor position, the state that follows its n-gram.
std::vector<int32_t> CreateNGramSEDest(const DBNGram& model);

// Every `id` must be below GetLMIdNum(), as those of a loaded tree are.
class NGram {
 public:
  explicit NGram(const DBNGram& model) : model_(model), destination_(CreateNGramSEDest(model)) {}

  decoder::LmTransition GetTransProb(int state, uint8_t id) const;
  decoder::LmTransition GetTransProbStart(uint8_t id) const;
  decoder::LmTransition GetTransProbBad(uint8_t id) const;  // from the state without history

  uint8_t GetUnigramById(uint8_t id) const { return model_.unigram[id]; }
  int GetLMIdNum() const { return model_.LmIdCount(); }
  bool IsUnigram() const { return model_.contextStart.empty(); }
  const NGQTable& GetNGramQTable() const { return model_.table; }

  static void ApplyLmScaleNGram(NGQTable& table, float scale, float offset);
  static float GetZeroNGramScore(const NGQTable& table) { return table.scores[table.zeroIndex]; }

 private:
  decoder::LmTransition FromContext(int context, uint8_t id) const;

  DBNGram model_;
  std::vector<int32_t> destination_;
};

}  // namespace HWR
