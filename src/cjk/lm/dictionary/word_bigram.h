// What it costs for one dictionary word to follow another: a checked view of a sparse matrix that
// is stored in square blocks.
#pragma once

#include <optional>

#include "cjk/lm/dictionary/image_format.h"

namespace HWR::lm {

class WordBigram {
 public:
  static std::optional<WordBigram> Open(Bytes part);

  int LargestCost() const { return header_.largestCost; }
  bool Covers(int word) const { return word >= 0 && word <= header_.lastWord; }

  // Nothing for a pair that is not stored or not covered. Records no error.
  std::optional<uint16_t> Find(int first, int second) const;

 private:
  WordBigram() = default;

  bool IsTiled() const { return header_.blockCount >= 2; }
  int64_t BlockOf(int first, int second) const;
  PackedArray<FirstWord> FirstWordsOf(size_t block) const;
  bool TilesCoverAllWords() const;
  bool BlockIsSound(size_t block) const;

  BigramHeader header_;
  PackedArray<int32_t> bases_;
  PackedArray<uint32_t> starts_;
  PackedArray<FirstWord> firsts_;
  PackedArray<SecondWord> seconds_;
};

}  // namespace HWR::lm
