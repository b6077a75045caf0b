/*
 * Opens a stored table of character pairs and answers what a pair costs. Open checks the table
 * once and builds an index by first code, so that a lookup needs one array access and one halving
 * search among the followers. GetBigramProbS folds both codes before the lookup and may cap the
 * cost after it.
 */
#include "cjk/common/char_bigram.h"

#include <algorithm>

#include "cjk/common/halving_search.h"
#include "core/error.h"
#include "core/language.h"
#include "core/text.h"

namespace HWR {
namespace {

// A short Chinese line says too little for a rare pair to be held against it in full.
constexpr int kShortLineGroups = 12;
constexpr int64_t kShortLineCeiling = 5000;

char16_t Folded(char16_t code, int language) {
  if (code > u'Z') return code;
  // In simplified Chinese, 3 is looked up as 三. Letters become lower case for the CJK languages,
  // so A and a share their pairs.
  if (language == kLangChineseSimplified && IsAsciiDigit(code)) {
    return cjk::kChineseNumerals[code - u'0'];
  }
  return IsCjk(language) ? ToAsciiLower(code) : code;
}

}  // namespace

std::optional<CharBigramTable> CharBigramTable::Open(Bytes table) {
  ByteReader in(table);
  CharBigramTable view;
  view.defaultCost_ = in.Skip(2).U16();
  const int firstCount = in.Skip(2).U16();
  view.firsts_ = in.Skip(8).Array<First>(firstCount);
  view.seconds_ = PackedArray<Second>(in.Rest());
  if (!in.ok()) return std::nullopt;

  // One slot for each 16-bit code. At most 65535 records fit the count, so the last index is 65534
  // and cannot be mistaken for kNoRow.
  view.rows_.assign(0x10000, kNoRow);
  for (const First first : view.firsts_.Values()) {
    // Added in 64 bits, since a large position plus the count could wrap in 32 and pass the check.
    const uint64_t end = uint64_t{first.position} + first.count;
    if (first.count > 0 && end > view.seconds_.size()) return std::nullopt;
    const auto row = cjk::FindByKey(view.firsts_, first.code, &First::code);
    // The range of an empty record was not checked, so it gets no row and its code takes the
    // default cost.
    if (row && view.firsts_[*row].count > 0) view.rows_[first.code] = static_cast<uint16_t>(*row);
  }
  return view;
}

uint16_t CharBigramTable::LookUpCharBigram(char16_t first, char16_t second) const {
  if (rows_[first] == kNoRow) return defaultCost_;
  const First row = firsts_[rows_[first]];
  const auto followers = seconds_.subspan(row.position, row.count);
  const auto found = cjk::FindByKey(followers, second, &Second::code);
  return found ? followers[*found].cost : defaultCost_;
}

int LMTool::LoadLM(Bytes table, std::optional<CharBigramTable>* holder) {
  if (holder == nullptr) return Fail(kErrMissing, "LMTool::LoadLM", kNoHolder);
  *holder = CharBigramTable::Open(table);
  return kDone;
}

int64_t LMTool::GetBigramProbS(char16_t first, char16_t second, int language, int groupCount,
                               const CharBigramTable* table) {
  if (table == nullptr) return cjk::kNeutralBigramCost;
  const int64_t cost = table->LookUpCharBigram(Folded(first, language), Folded(second, language));
  const bool capped =
      language == kLangChineseSimplified && InRange(groupCount, 1, kShortLineGroups);
  // With 5 groups a cost of 8000 becomes 5000; with 20 it stays 8000.
  return capped ? std::min(cost, kShortLineCeiling) : cost;
}

}  // namespace HWR
