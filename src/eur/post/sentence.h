// One sentence hypothesis under correction: access to its words and characters, and the edits that
// all passes share. An edit that is refused answers false and changes nothing.
#pragma once

#include <algorithm>
#include <compare>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

#include "eur/decoder/result/sent_rst.h"

namespace HWR::eurpost {

// The character slots of a request. References to slots stay valid while the pool lives.
class SlotPool {
 public:
  explicit SlotPool(HwrSentRst& result);
  SlotPool(const SlotPool&) = delete;
  SlotPool& operator=(const SlotPool&) = delete;

  HwrCharHyp& operator[](int slot) const { return slots_[slot]; }

  // Takes a slot and stores `character`, whose code must not be 0. The first call takes a new slot
  // and later ones the lowest free slot; once a call has failed, all fail. Some rules look at
  // neighbouring slots, so this order is behaviour.
  std::optional<int16_t> AllocCharHypSlot(const HwrCharHyp& character);
  void Free(int slot);

 private:
  std::vector<HwrCharHyp>& slots_;
  int cursor_;  // where the next search starts
  bool reusing_ = false;
};

// A character by word and place in the word. Positions compare in text order.
struct CharPos {
  int word = 0;
  int index = 0;

  friend constexpr auto operator<=>(const CharPos&, const CharPos&) = default;
};

// The codes beside a character; 0 where there is none.
struct Neighbours {
  char16_t previous = 0;
  char16_t next = 0;

  template <typename Predicate>
  bool Any(Predicate test) const {
    return test(previous) || test(next);
  }
};

// A view, like a span: constness does not reach the words. No word is empty between two edits.
// Inserting or removing a word invalidates references to words, never those to characters.
class Sentence {
 public:
  Sentence(SlotPool& slots, HwrSentHyp& hyp) : slots_(slots), hyp_(hyp) {}

  SlotPool& Slots() const { return slots_; }
  HwrSentHyp& Hyp() const { return hyp_; }

  int WordNum() const { return hyp_.WordNum(); }
  HwrWordHyp& Word(int word) const { return hyp_.words[word]; }
  int CharNum(int word) const { return Word(word).CharNum(); }
  int CharTotal() const;

  HwrCharHyp& At(int word, int index) const { return slots_[Word(word).charIdx[index]]; }
  HwrCharHyp& At(CharPos pos) const { return At(pos.word, pos.index); }
  HwrCharHyp& First(int word) const { return At(word, 0); }
  HwrCharHyp& Last(int word) const { return At(LastPos(word)); }
  CharPos LastPos(int word) const { return {word, CharNum(word) - 1}; }

  // The neighbours in the text, across words.
  std::optional<CharPos> Previous(CharPos pos) const;
  std::optional<CharPos> Next(CharPos pos) const;
  Neighbours AroundInText(CharPos pos) const;
  Neighbours AroundInWord(CharPos pos) const;

  // Ranges of HwrCharHyp&, for loops that neither add nor remove characters.
  auto Chars(int word) const { return std::views::transform(Word(word).charIdx, Lookup{&slots_}); }
  auto Chars() const {
    return hyp_.words | std::views::transform(&HwrWordHyp::charIdx) | std::views::join |
           std::views::transform(Lookup{&slots_});
  }

  std::u16string Text(int word) const;
  bool IsLone(int word, char16_t code) const {
    return CharNum(word) == 1 && First(word).code == code;
  }
  template <typename Predicate>
  bool AllCodes(int word, Predicate test) const {
    return std::ranges::all_of(Chars(word), test, &HwrCharHyp::code);
  }

 private:
  struct Lookup {
    SlotPool* slots;
    HwrCharHyp& operator()(int slot) const { return (*slots)[slot]; }
  };

  SlotPool& slots_;
  HwrSentHyp& hyp_;
};

// The box of a word. Characters after the first count only when their bottom is not 0.
RectHcr GetWordRectByChar(const Sentence& sentence, int word);

// Whether the word holds only digits, the marks between digits, and letters that look like digits.
bool IsNumericLikeWord(const Sentence& sentence, int word);
// Whether a pattern matched the word and it mixes ASCII letters and digits, and nothing else.
bool IsAlphanumericCode(const Sentence& sentence, int word);

// Splits a word behind its character `index`. Both parts inherit its other fields.
bool InsertWordRecord(Sentence& sentence, int word, int index);
// Adds a word that holds only `character`, and so becomes word `place`. Its other fields are
// those of `fields`.
bool InsertLoneWord(Sentence& sentence, int place, const HwrCharHyp& character,
                    HwrWordHyp fields = {});
// Adds a character to a word, where it gets the position `pos`.
bool InsertChar(Sentence& sentence, CharPos pos, const HwrCharHyp& character);
// Frees the character's slot. A word goes with its only character.
void RemoveChar(Sentence& sentence, CharPos pos);

// Appends word `source` to word `target`, and removes it.
bool MergeTwoWord(Sentence& sentence, int target, int source);
void MergeAllWords(Sentence& sentence);

// Offers each word from `first` + 1 to `last` to the word before it. A merged word is compared with
// the next one. Returns the new index of the last word.
template <typename Predicate>
int MergeWordsIf(Sentence& sentence, int first, int last, Predicate joinsPrevious) {
  for (int word = first + 1; word <= last;) {
    if (joinsPrevious(word) && MergeTwoWord(sentence, word - 1, word)) {
      --last;
    } else {
      ++word;
    }
  }
  return last;
}

template <typename Predicate>
void MergeWordsIf(Sentence& sentence, Predicate joinsPrevious) {
  MergeWordsIf(sentence, 0, sentence.WordNum() - 1, joinsPrevious);
}

// Gives the ink of `source` to `target`, whose box stays, and removes `source`. The two runs must
// follow each other in text order.
bool MergeCharHyp(Sentence& sentence, CharPos target, CharPos source);
// Gives a division sign the minus sign that was read from its own bar.
void MergeDivisionSign(Sentence& sentence, CharPos sign, CharPos minus);

enum class WordEnd { kHead, kTail };

// Cuts the word's first or last stroke, which has `pointNum` points, off into a word of its own
// before or behind it. The two words are then `word` and `word` + 1.
bool SplitOneWordToTwo(Sentence& sentence, int word, char16_t code, int pointNum,
                       const RectHcr& box, WordEnd end);

}  // namespace HWR::eurpost
