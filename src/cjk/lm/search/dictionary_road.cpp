/*
 * Builds the word lattice of one path and scores it by language cost and recognition distance. For
 * each end slot, LmMatrixOneSplitPath tries spans of falling length, and LmMatrixNodeMerge appends
 * the words of a span to the paths that reach its start. Without a dictionary only single
 * characters serve as words, and each costs the ceiling. The final column is then rescored by the
 * quality of the path's cuts.
 */
#include <cmath>

#include "cjk/lm/search/word_roads.h"

namespace HWR::lm {

DictionaryRoad::DictionaryRoad(const PostProcParam& params, const stGlobalParamHcr& param)
    : dictionary_(param.Memory->DictStruct.get()),
      language_(param.LangID),
      languageWeight_(params.GetLMScoreThres()),
      cutWeight_(params.GetSegmentConst()) {
  if (dictionary_ == nullptr) return;
  const int percent = params.GetDefaultLMFreq();
  costCeiling_ = DictLib::GetMaxBiGramFreqW(*dictionary_);
  // A percentage of -1 keeps the full maximum; 50 turns a maximum of 2000 into 1000.
  if (percent != -1) costCeiling_ = costCeiling_ * percent / 100;
}

WordLattice DictionaryRoad::LmMatrixOneSplitPath(const stWordPathHcr& path) {
  WordLattice lattice(path);
  lattice.Build([&](int end, int sinceSpace) {
    const Slots before = Slots(path.chars).first(end);
    // Longer spans go first, and equal scores keep their order of arrival, so a longer word wins a
    // tie.
    for (int length = GetMaxSearchWordLen(before.last(sinceSpace)); length >= 1; --length) {
      LmMatrixNodeMerge(lattice, end - length, before.last(length));
    }
  });
  WeighCutScores(lattice.Final(), path);
  return lattice;
}

// Latin words may be longer than the language's own.
int DictionaryRoad::GetMaxSearchWordLen(Slots sinceSpace) const {
  // The result never exceeds `available`, so the caller's last(length) stays within the slots
  // since the space.
  const int available = static_cast<int>(sinceSpace.size());
  const int native = IsChinese(language_) ? 4 : IsCjk(language_) ? 6 : 0;
  if (native >= available) return available;

  // Counts back from the last slot while any candidate, not just the best, is a letter. In
  // Chinese, two such slots still give 4, while six give 6 if kMaxNodeLength allows it.
  int latin = 0;
  while (latin < std::min(available, kMaxNodeLength) &&
         std::ranges::any_of(sinceSpace[available - 1 - latin].Codes(), IsAsciiLetter)) {
    ++latin;
  }
  return std::max(latin, native);
}

std::vector<SpeltWord> DictionaryRoad::WordsOf(Slots slots) {
  if (slots.size() > 1) {
    // Spans of several slots yield only dictionary words, whereas a single slot offers its
    // characters even when the dictionary does not know them.
    if (dictionary_ == nullptr) return {};
    return cache_.WordsOf(slots, [this](SlotCodes codes) {
      return DictLib::CorrectWordbyDictW(*dictionary_, nullptr, codes, kMaxWordsPerSpan);
    });
  }

  std::vector<SpeltWord> words = SingleCharacterWords(slots.front());
  if (dictionary_ == nullptr) return words;
  for (SpeltWord& word : words) {
    // Looked up in small form, so both cases share an index; the word's rank still points at the
    // letter as it was read.
    const char16_t code = ToAsciiLower(slots.front().codes[word.ranks[0]]);
    word.index = DictLib::GetUnigramIndexW(*dictionary_, {&code, 1});
  }
  return words;
}

// A Korean distance counts for more the more stroke groups its syllable has.
int64_t DictionaryRoad::GetRecScoreForWord(const SpeltWord& word, Slots slots) const {
  int64_t score = 0;
  for (size_t index = 0; index < slots.size(); ++index) {
    const int dist = slots[index].dists[word.ranks[index]];
    const float groups = static_cast<float>(slots[index].groupNum) + 0.5f;
    // One group leaves the distance as it is (30 becomes 60 * 1.5 / 3 = 30); three groups turn 30
    // into 60 * 3.5 / 3 = 70.
    score += IsKorean(language_) ? Truncated(static_cast<float>(2 * dist) * groups / 3.0f) : dist;
  }
  return score;
}

int64_t DictionaryRoad::LanguageCost(int previous, int word) const {
  if (dictionary_ == nullptr) return costCeiling_;
  const DictStructW& dictionary = *dictionary_;
  // Has to precede the table reads below: word indexes count from 1, so an unknown one must not
  // reach the `- 1`.
  if (!dictionary.IsKnownWord(previous) || !dictionary.IsKnownWord(word)) return costCeiling_;

  // The sum is meant to wrap: a back-off cost can stand for a negative one.
  const auto backedOff = static_cast<uint16_t>(dictionary.unigramCosts[word - 1] +
                                               dictionary.backOffCosts[previous - 1]);
  const auto stored = dictionary.bigram ? dictionary.bigram->Find(previous, word) : std::nullopt;
  return std::min<int64_t>(stored.value_or(backedOff), costCeiling_);
}

void DictionaryRoad::LmMatrixNodeMerge(WordLattice& lattice, int start, Slots slots) {
  const std::vector<SpeltWord> words = WordsOf(slots);
  if (words.empty()) return;
  std::vector<int64_t> recognitionScores;
  // A word's distance does not depend on what precedes it, so it is worked out once and not for
  // each source path.
  for (const SpeltWord& word : words) recognitionScores.push_back(GetRecScoreForWord(word, slots));

  const stCandWordPath& source = lattice[start];
  stCandWordPath& target = lattice[start + static_cast<int>(slots.size())];
  for (int back = 0; back < source.size(); ++back) {
    const bool opensLine = start == 0 && dictionary_ != nullptr;
    // The first word of a line is priced as the successor of the dictionary's start word.
    const int previous = opensLine ? dictionary_->startWord : source[back].wordIndex;
    for (size_t index = 0; index < words.size(); ++index) {
      stCandWordNodeInfo node = NodeAfter(source[back], back, words[index], slots.size());
      node.languageSum += LanguageCost(previous, node.wordIndex);
      node.recognitionSum += recognitionScores[index];
      // Computed afresh from the two running sums, so rounding does not pile up from word to word.
      node.score = Truncated(std::fma(static_cast<float>(node.languageSum), languageWeight_,
                                      static_cast<float>(node.recognitionSum)));
      target.Insert(node);
    }
  }
}

// Scores become means over the path's cuts, and good cuts lower them.
void DictionaryRoad::WeighCutScores(stCandWordPath& column, const stWordPathHcr& path) const {
  // Keeps the doubling of the cut sum below from overflowing.
  constexpr int64_t kDoublable = INT64_MAX / 2;
  const int64_t cutSum = std::clamp(path.cutScoreSum, -kDoublable, kDoublable);
  const auto meanCut = static_cast<float>(DivOrZero(2 * cutSum, path.cutNum));
  for (stCandWordNodeInfo& node : column) {
    // With four cuts, a score of 400 becomes 800 / 4 = 200. A cut sum of 30 gives a mean of 60 / 4
    // = 15, and at weight 2 that takes off 30, leaving 170.
    node.score = DivOrZero(2 * node.score, path.cutNum) - Truncated(meanCut * cutWeight_);
  }
  column.Rerank();
}

}  // namespace HWR::lm
