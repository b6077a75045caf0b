/*
 * Answers dictionary queries by word or by word number. Word queries go through LookUp, which asks
 * the view's trie for one length or, outside exact mode, for one length after another; its callers
 * turn the match into a cost, an index or a matched length. Numbers begin at 1, and the per-word
 * cost arrays are indexed by the number less one.
 */
#include "cjk/lm/dictionary/dict_lib.h"
#include "core/error.h"

namespace HWR {
namespace {

template <typename Unit>
lm::TrieMatch LookUp(const lm::WordTrie<Unit>& words, std::basic_string_view<Unit> key,
                     lm::LookupMode mode, FunctionName name) {
  if (key.size() > lm::kMaxLookupLength) return Fail(kErrGeneral, name, lm::TrieMatch());
  const int keyLength = static_cast<int>(key.size());
  if (mode == lm::LookupMode::kExact) return words.Find(key, keyLength);

  lm::TrieMatch best;
  // A word shorter than the key cannot begin with it. With words of 1 to 5 units and a key of 2,
  // lengths 2, 3, 4 and 5 are tried, and the shortest that holds a match wins.
  for (int64_t length = std::max(keyLength, words.Shortest()); length <= words.Longest();
       ++length) {
    const lm::TrieMatch match = words.Find(key, static_cast<int>(length));
    if (match.number != lm::kNoWord) return match;
    best.matched = std::max(best.matched, match.matched);
  }
  return best;
}

}  // namespace

lm::WordLookup DictLib::LookupWEx2(const DictStructW& view, std::u16string_view word,
                                   lm::LookupMode mode) {
  const lm::TrieMatch match = LookUp(view.words, word, mode, "DictLib::LookupWEx2");
  return {match.matched, match.number, view.unigramCosts.ValueOrZero(match.number - 1)};
}

int DictLib::ResLookupWEx2(const DictResStructW& view, std::u16string_view word,
                           lm::LookupMode mode) {
  return LookUp(view.words, word, mode, "DictLib::ResLookupWEx2").matched;
}

int DictLib::LookupEx2(const DictStruct& view, std::u8string_view word, lm::LookupMode mode) {
  return LookUp(view.words, word, mode, "DictLib::LookupEx2").matched;
}

int DictLib::GetWordIndexW(const DictStructW& view, std::u16string_view word) {
  return LookupWEx2(view, word, lm::LookupMode::kExact).index;
}

int DictLib::GetUnigramIndexW(const DictStructW& view, std::u16string_view word) {
  const lm::WordLookup found = LookupWEx2(view, word, lm::LookupMode::kExact);
  // The index test comes first, since without a word there is no back-off entry to read. A word
  // with neither cost is answered as unknown.
  const bool usable =
      found.index != lm::kNoWord &&
      (found.value != lm::kNoCost || view.backOffCosts[found.index - 1] != lm::kNoCost);
  return usable ? found.index : view.unknownWord;
}

std::optional<uint16_t> DictLib::LookUpBiGramModelByIndexW(const DictStructW& view, int first,
                                                           int second) {
  constexpr FunctionName kName = "LookUpBiGramModelByIndexEx";
  if (!view.bigram) return Fail(kErrMissing, kName, std::nullopt);
  // Find would give the same empty answer for a number out of range as for a pair that is not
  // stored; testing here records the former as an error.
  if (!view.bigram->Covers(first) || !view.bigram->Covers(second)) {
    return Fail(kErrGeneral, kName, std::nullopt);
  }
  return view.bigram->Find(first, second);
}

}  // namespace HWR
