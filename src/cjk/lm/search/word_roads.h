// The two ways to fill a word lattice. One object serves all paths of a line, and gives each a
// lattice whose final column is ranked by scores that can be compared across paths.
#pragma once

#include "cjk/lm/post_params.h"
#include "cjk/lm/search/word_lattice.h"

namespace HWR::lm {

// Japanese and Korean: the database's words, scored by its word bigrams.
class DictionaryRoad {
 public:
  DictionaryRoad(const PostProcParam& params, const stGlobalParamHcr& param);

  WordLattice LmMatrixOneSplitPath(const stWordPathHcr& path);

 private:
  int GetMaxSearchWordLen(Slots sinceSpace) const;
  std::vector<SpeltWord> WordsOf(Slots slots);
  int64_t GetRecScoreForWord(const SpeltWord& word, Slots slots) const;
  int64_t LanguageCost(int previous, int word) const;
  void LmMatrixNodeMerge(WordLattice& lattice, int start, Slots slots);
  void WeighCutScores(stCandWordPath& column, const stWordPathHcr& path) const;

  const DictStructW* dictionary_;  // without one, every word is unknown and costs nothing
  int language_;
  float languageWeight_;
  float cutWeight_;
  int64_t costCeiling_ = 0;
  SpanCache cache_;
};

// Chinese with a user dictionary: single characters scored by character bigrams, and the user's
// words at a low flat cost.
class UserWordRoad {
 public:
  UserWordRoad(char16_t prevChar, const PostProcParam& params, const stGlobalParamHcr& param);

  WordLattice LmMatrixOneSplitPathChnRes(const stWordPathHcr& path, int pathRank);

 private:
  void AddUserWords(WordLattice& lattice, int start, Slots slots);
  void AddCharacters(WordLattice& lattice, const stWordPathHcr& path, int start,
                     const PairCosts& pairCosts) const;
  template <typename Cost>
  void LmMatrixNodeMergeRes(WordLattice& lattice, int start, Slots slots,
                            std::span<const SpeltWord> words, Cost cost) const;

  const stGlobalParamHcr& param_;
  const DictResStructW* userWords_;  // may be null
  char16_t lineContext_;
  float languageWeight_;
  SpanCache cache_;
};

}  // namespace HWR::lm
