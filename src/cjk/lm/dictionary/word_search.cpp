// Finds the words that the candidates of consecutive slots can spell.
#include "cjk/common/candidate_list.h"
#include "cjk/lm/dictionary/dict_lib.h"
#include "core/text.h"

namespace HWR {
namespace lm {
namespace {

constexpr int kMaxCombinations = 30000;
constexpr int kUserWordValue = 3000;
constexpr char16_t kUnmappable = 0xFF;

// Counts through the ranks like an odometer whose fastest wheel is the first slot. It begins with
// one wheel and takes in another whenever those are through; a candidate that has not been part of
// a match as long as the turning wheels is passed over from then on. The order decides ties.
class Combinations {
 public:
  explicit Combinations(SlotCodes slots) : wheels_(slots.size()) {
    for (size_t slot = 0; slot < slots.size(); ++slot) {
      wheels_[slot].count = std::min(static_cast<int>(slots[slot].size()), cjk::kSlotCandidates);
    }
  }

  uint8_t Rank(size_t slot) const { return static_cast<uint8_t>(wheels_[slot].rank); }

  // `matched` is how many leading characters of the current combination began a word.
  bool NextCandidateCombination(int matched) {
    for (Wheel& wheel : std::span(wheels_).first(matched)) {
      wheel.marks[wheel.rank] = std::max(wheel.marks[wheel.rank], matched);
    }
    return Turn() || (Prune() && TakeInNextWheel());
  }

 private:
  static constexpr int kPruned = -1;

  struct Wheel {
    int count = 0;
    int rank = 0;
    std::array<int, cjk::kSlotCandidates> marks{};  // by rank: its longest match

    // `count` when there is none.
    int LiveRankFrom(int from) const {
      while (from < count && marks[from] == kPruned) ++from;
      return from;
    }
  };

  std::span<Wheel> Turning() { return std::span(wheels_).first(turning_); }

  bool Turn() {
    for (Wheel& wheel : Turning()) {
      wheel.rank = wheel.LiveRankFrom(wheel.rank + 1);
      if (wheel.rank < wheel.count) return true;
      wheel.rank = wheel.LiveRankFrom(0);
    }
    return false;
  }

  // False when a slot is left without candidates.
  bool Prune() {
    for (Wheel& wheel : Turning()) {
      std::ranges::replace_if(
          wheel.marks, [this](int mark) { return mark < turning_; }, kPruned);
      if (wheel.LiveRankFrom(0) == wheel.count) return false;
      wheel.rank = 0;
    }
    return true;
  }

  bool TakeInNextWheel() {
    for (Wheel& wheel : std::span(wheels_).subspan(turning_++)) {
      if (++wheel.rank < wheel.count) return true;
      wheel.rank = 0;
    }
    return false;
  }

  std::vector<Wheel> wheels_;
  int turning_ = 1;
};

// Of the leading characters that are all Latin letters, or all something else.
int LetterClassRunLength(std::u16string_view text) {
  const auto differs = [&](char16_t code) { return IsAsciiLetter(code) != IsAsciiLetter(text[0]); };
  return static_cast<int>(std::ranges::find_if(text, differs) - text.begin());
}

// Calls `visit(text, word)` for each spelling worth a lookup. It returns how many leading
// characters matched, or nothing to end the search.
template <typename Visit>
void ForEachSpelling(SlotCodes slots, Visit visit) {
  if (!InRange(std::ssize(slots), 1, kMaxLookupLength)) return;
  if (std::ranges::any_of(slots, &std::u16string_view::empty)) return;

  Combinations combinations(slots);
  std::u16string text(slots.size(), u'\0');
  SpeltWord word;
  for (int tried = 0; tried < kMaxCombinations; ++tried) {
    for (size_t slot = 0; slot < slots.size(); ++slot) {
      word.ranks[slot] = combinations.Rank(slot);
      text[slot] = slots[slot][word.ranks[slot]];
    }
    DictLib::StrToLowerW(text);
    std::optional<int> matched = LetterClassRunLength(text);
    if (matched == std::ssize(text)) matched = visit(text, word);
    if (!matched || !combinations.NextCandidateCombination(*matched)) return;
  }
}

// Not stable: a word goes behind whichever equal value the halving meets first.
void InsertByValue(std::vector<SpeltWord>& words, const SpeltWord& word, int capacity) {
  int low = 0;
  for (int high = static_cast<int>(words.size()) - 1; low <= high;) {
    const int middle = (low + high) / 2;
    if (words[middle].value > word.value) {
      high = middle - 1;
      continue;
    }
    low = middle + 1;
    if (words[middle].value == word.value) break;
  }
  words.insert(words.begin() + low, word);
  if (std::ssize(words) > capacity) words.pop_back();
}

std::vector<SpeltWord> CheapestWords(const DictStructW& view, const DictResStructW* userView,
                                     SlotCodes slots, int capacity) {
  std::vector<SpeltWord> words;
  ForEachSpelling(slots, [&](std::u16string_view text, const SpeltWord& word) {
    const WordLookup found = DictLib::LookupWEx(view, text, LookupMode::kExact);
    if (found.index != kNoWord) {
      InsertByValue(words, {word.ranks, found.value, found.index}, capacity);
    } else if (DictLib::ResLookupWEx(userView, text, LookupMode::kExact) == std::ssize(text)) {
      InsertByValue(words, {word.ranks, kUserWordValue, kUserWord}, capacity);
    }
    return found.matched;
  });
  return words;
}

}  // namespace
}  // namespace lm

void DictLib::StrToLowerW(std::span<char16_t> text) {
  std::transform(text.begin(), std::ranges::find(text, u'\0'), text.begin(), ToAsciiLower);
}

std::vector<lm::SpeltWord> DictLib::CorrectWordbyDictW(const DictStructW& view,
                                                       const DictResStructW* userView,
                                                       lm::SlotCodes slots, int capacity) {
  if (view.charSet >= lm::kFirstUtf16CharSet) {
    return lm::CheapestWords(view, userView, slots, capacity);
  }
  std::vector<std::u16string> narrowed(slots.begin(), slots.end());
  for (std::u16string& codes : narrowed) {
    for (char16_t& code : codes) code = CharSetMapW(code).value_or(lm::kUnmappable);
  }
  const std::vector<std::u16string_view> narrowSlots(narrowed.begin(), narrowed.end());
  return lm::CheapestWords(view, userView, narrowSlots, capacity);
}

std::vector<lm::SpeltWord> DictLib::CorrectWordbyResW(const DictResStructW& view,
                                                      lm::SlotCodes slots, int capacity) {
  std::vector<lm::SpeltWord> words;
  lm::ForEachSpelling(
      slots, [&](std::u16string_view text, const lm::SpeltWord& word) -> std::optional<int> {
        if (std::ssize(words) >= capacity) return std::nullopt;
        const int matched = ResLookupWEx2(view, text, lm::LookupMode::kExact);
        if (matched == std::ssize(text)) words.push_back(word);
        return matched;
      });
  return words;
}

}  // namespace HWR
