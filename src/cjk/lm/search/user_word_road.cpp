#include "cjk/lm/search/word_roads.h"

namespace HWR::lm {
namespace {

constexpr int64_t kUserCharCost = 200;  // of each character of a user word, and of the one after it
constexpr int64_t kMixedNumeralCost = 1000;

static_assert(kMaxUserWordLength <= kMaxNodeLength);

// The rank of the slot's first Chinese numeral, if the slot could be read as a digit as well.
int AmbiguousNumeralRank(const stTemplateInfoHcr& slot) {
  const size_t rank = slot.Codes().find_first_of(cjk::kChineseNumerals);
  const bool isAmbiguous =
      rank != std::u16string_view::npos && std::ranges::any_of(slot.Codes(), IsAsciiDigit);
  return isAmbiguous ? static_cast<int>(rank) : cjk::kAbsent;
}

// Only single characters vote. Unlike in the character search, dropped candidates are looked at.
bool StandsAmongDigits(std::span<const PlacedWord> words, int index, Slots slots) {
  const auto vote = [&](int neighbour) {
    if (!InRange(neighbour, 0, std::ssize(words) - 1) || words[neighbour].node->length > 1)
      return 0;
    return MinusVote(slots[words[neighbour].start], cjk::kRecognizedCandidates);
  };
  return vote(index - 1) + vote(index + 1) > 0;
}

// Rewards a reading's longest number, and reads 一 among digits as a minus sign. The readings that
// share the changed node see the sign, so it lengthens the numbers of those that come later.
void FavourNumbers(WordLattice& lattice, stCandWordNodeInfo& last, Slots slots) {
  const std::vector<PlacedWord> words = lattice.GetBackPath(last);
  DigitRun run;
  for (int index = 0; index < std::ssize(words); ++index) {
    if (words[index].node->length > 1) {
      run.End();
      continue;
    }
    const stTemplateInfoHcr& slot = slots[words[index].start];
    uint8_t& rank = words[index].node->ranks[0];
    run.Add(slot, rank);
    if (slot.codes[rank] != u'一') continue;
    const int minus = slot.FindIncludingDropped(u'-');
    if (InRange(minus, 0, cjk::kRecognizedCandidates - 1) &&
        StandsAmongDigits(words, index, slots)) {
      rank = static_cast<uint8_t>(minus);
    }
  }
  last.score -= run.Bonus();
}

}  // namespace

UserWordRoad::UserWordRoad(char16_t prevChar, const PostProcParam& params,
                           const stGlobalParamHcr& param)
    : param_(param),
      userWords_(param.Memory->DictResStruct.get()),
      lineContext_(ContextOf(prevChar)),
      languageWeight_(params.GetLMScoreThres()) {}

// `cost(back, word)` is the language cost of a word after that node of the start column.
template <typename Cost>
void UserWordRoad::LmMatrixNodeMergeRes(WordLattice& lattice, int start, Slots slots,
                                        std::span<const SpeltWord> words, Cost cost) const {
  const stCandWordPath& source = lattice[start];
  stCandWordPath& target = lattice[start + static_cast<int>(slots.size())];
  int extensions = 0;
  for (int back = 0; back < source.size(); ++back) {
    for (size_t index = 0; index < words.size(); ++index, ++extensions) {
      if (index > 0 && extensions >= kExtensionBudget) break;
      stCandWordNodeInfo node = NodeAfter(source[back], back, words[index], slots.size());
      node.languageSum += Truncated(languageWeight_ * static_cast<float>(cost(back, words[index])));
      for (size_t slot = 0; slot < slots.size(); ++slot) {
        node.recognitionSum += slots[slot].dists[node.ranks[slot]];
      }
      node.score = node.languageSum + node.recognitionSum;
      target.Insert(node);
    }
  }
}

void UserWordRoad::AddUserWords(WordLattice& lattice, int start, Slots slots) {
  const auto& words = cache_.WordsOf(slots, [this](SlotCodes codes) {
    return DictLib::CorrectWordbyResW(*userWords_, codes, kMaxWordsPerSpan);
  });
  LmMatrixNodeMergeRes(lattice, start, slots, words,
                       [&](int, const SpeltWord&) { return kUserCharCost * std::ssize(slots); });
}

void UserWordRoad::AddCharacters(WordLattice& lattice, const stWordPathHcr& path, int start,
                                 const PairCosts& pairCosts) const {
  // The context lies before any spaces; their columns repeat its nodes in the same order.
  int contextEnd = start;
  while (contextEnd > 0 && IsSpace(path.chars[contextEnd - 1])) --contextEnd;
  const stTemplateInfoHcr* before = path.SlotAt(contextEnd - 1);
  const int numeralRank = before != nullptr ? AmbiguousNumeralRank(*before) : cjk::kAbsent;

  const stTemplateInfoHcr& slot = path.chars[start];
  const auto cost = [&](int back, const SpeltWord& word) {
    const char16_t code = slot.codes[word.ranks[0]];
    if (before == nullptr) return pairCosts(lineContext_, code);
    const stCandWordNodeInfo& context = lattice[contextEnd][back];
    if (context.length > 1) return kUserCharCost;
    const bool mixesNumerals = context.ranks[0] == numeralRank && IsAsciiDigit(code);
    return pairCosts(before->codes[context.ranks[0]], code) +
           (mixesNumerals ? kMixedNumeralCost : 0);
  };
  LmMatrixNodeMergeRes(lattice, start, {&slot, 1}, SingleCharacterWords(slot), cost);
}

WordLattice UserWordRoad::LmMatrixOneSplitPathChnRes(const stWordPathHcr& path, int pathRank) {
  const PairCosts pairCosts(param_, path, pathRank);
  const int longest = userWords_ != nullptr ? userWords_->words.Longest() : 1;
  WordLattice lattice(path);
  lattice.Build([&](int end, int sinceSpace) {
    for (int length = std::min(sinceSpace, longest); length > 1; --length) {
      AddUserWords(lattice, end - length, Slots(path.chars).subspan(end - length, length));
    }
    AddCharacters(lattice, path, end - 1, pairCosts);
  });

  if (param_.LangID == kLangChineseSimplified) {
    for (stCandWordNodeInfo& last : lattice.Final()) FavourNumbers(lattice, last, path.chars);
    lattice.Final().Rerank();
  }
  const int charCount = std::max(NonSpaceCount(path), 1);
  for (stCandWordNodeInfo& last : lattice.Final()) last.score /= charCount;
  return lattice;
}

}  // namespace HWR::lm
