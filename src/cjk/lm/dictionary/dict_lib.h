// The dictionaries of the word language model. An image is checked when it is bound and is then
// only viewed: it must outlive its view, and any number of requests may share both.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "cjk/lm/dictionary/word_bigram.h"
#include "cjk/lm/dictionary/word_trie.h"

namespace HWR {

// The dictionary of a database.
struct DictStructW {
  int32_t charSet = lm::kFirstUtf16CharSet;
  int32_t startWord = 0;
  int32_t unknownWord = 0;
  lm::WordTrie<char16_t> words;
  PackedArray<uint16_t> unigramCosts;  // both by word number - 1
  PackedArray<uint16_t> backOffCosts;
  std::optional<lm::WordBigram> bigram;
  int32_t largestCost = 0;  // of the bigrams; without them, of the unigrams

  bool IsKnownWord(int number) const {
    return number != unknownWord && number >= 1 && number <= static_cast<int>(unigramCosts.size());
  }
};

// The user's words.
struct DictResStructW {
  lm::WordTrie<char16_t> words;
};

// The 8-bit forms, for languages other than Chinese, Japanese and Korean.
struct DictStruct {
  int32_t charSet = 0;
  lm::WordTrie<char8_t> words;
  std::optional<lm::WordBigram> bigram;
};
struct DictResStruct {
  lm::WordTrie<char8_t> words;
};

namespace lm {

inline constexpr int kErrDictionary = 44;
inline constexpr int kMaxLookupLength = 40;
inline constexpr int kNoWord = -1;
inline constexpr int kUserWord = -2;  // as a word number

enum class LookupMode {
  kPrefix = 0,  // longer words that begin with the key count too
  kExact = 1,
};

struct WordLookup {
  int matched = 0;      // leading characters
  int index = kNoWord;  // the word's number and its unigram cost, when all of them matched
  uint16_t value = 0;
};

// A word that can be spelt from consecutive slots.
struct SpeltWord {
  std::array<uint8_t, kMaxLookupLength> ranks{};  // the candidate taken from each slot
  int value = 0;
  int index = 0;
};

// The usable candidates of consecutive slots.
using SlotCodes = std::span<const std::u16string_view>;

}  // namespace lm

class DictLib {
 public:
  // The main forms return the bound length and the user forms 1; all return -1, and leave the view
  // as it was, for an image that they refuse.
  static int InitDictStructW(DictStructW* view, Bytes image);
  static int InitDictStructResW(DictResStructW* view, Bytes image);
  static int InitDictStruct(DictStruct* view, Bytes image);
  static int InitDictStructRes(DictResStruct* view, Bytes image);

  static lm::WordLookup LookupWEx2(const DictStructW& view, std::u16string_view word,
                                   lm::LookupMode mode);
  static lm::WordLookup LookupWEx(const DictStructW& view, std::u16string_view word,
                                  lm::LookupMode mode) {
    return LookupWEx2(view, word, mode);
  }

  // These return the number of leading characters matched.
  static int ResLookupWEx2(const DictResStructW& view, std::u16string_view word,
                           lm::LookupMode mode);
  static int ResLookupWEx(const DictResStructW* view, std::u16string_view word,
                          lm::LookupMode mode) {
    return view != nullptr ? ResLookupWEx2(*view, word, mode) : 0;
  }
  static int LookupEx2(const DictStruct& view, std::u8string_view word, lm::LookupMode mode);
  static int LookupEx(const DictStruct& view, std::u8string_view word, lm::LookupMode mode) {
    return LookupEx2(view, word, mode);
  }

  // kNoWord for an absent word.
  static int GetWordIndexW(const DictStructW& view, std::u16string_view word);
  // The unknown word's number for a word that is absent or has no costs.
  static int GetUnigramIndexW(const DictStructW& view, std::u16string_view word);

  static std::optional<uint16_t> LookUpBiGramModelByIndexW(const DictStructW& view, int first,
                                                           int second);
  static int GetMaxBiGramFreqW(const DictStructW& view) { return view.largestCost; }

  // The cheapest words that the slots can spell, cheapest first. `userView` may be null.
  static std::vector<lm::SpeltWord> CorrectWordbyDictW(const DictStructW& view,
                                                       const DictResStructW* userView,
                                                       lm::SlotCodes slots, int capacity);
  // The first of the user's words that the slots can spell; only their ranks are set.
  static std::vector<lm::SpeltWord> CorrectWordbyResW(const DictResStructW& view,
                                                      lm::SlotCodes slots, int capacity);

  // Stops at a NUL.
  static void StrToLowerW(std::span<char16_t> text);
  // Nothing for a code that the 8-bit character set lacks.
  static std::optional<uint8_t> CharSetMapW(char16_t code);
};

namespace lm {

// Bind a blob, which is a 32-bit length followed by the image. They return kOk, or kErrDictionary
// with the view left as it was.
int LoadDict(Bytes blob, std::shared_ptr<const DictStructW>& view);
int LoadDictRes(Bytes blob, std::shared_ptr<const DictResStructW>& view);
int LoadDict(Bytes blob, std::shared_ptr<const DictStruct>& view);
int LoadDictRes(Bytes blob, std::shared_ptr<const DictResStruct>& view);

}  // namespace lm
}  // namespace HWR
