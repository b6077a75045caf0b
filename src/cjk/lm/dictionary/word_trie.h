// The word list inside a dictionary image. Words are grouped by length; within a group a node
// stands for one first character and owns a sorted run of equally wide suffix records in a pool.
// The group of length 1 has a single node, whose records are the characters themselves.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_reader.h"

namespace HWR::lm {

inline constexpr int kImageAlignment = 4;

// As an image's header stores it, behind one leading value.
struct TrieShape {
  int32_t shortest = 0;
  int32_t longest = 0;
  int32_t nodeCount = 0;
  int32_t poolSize = 0;  // in units
};

// One entry of the stored length index.
struct LengthGroup {
  int16_t firstNode = 0;
  int16_t nodeCount = 0;
};

constexpr int RecordWidth(int wordLength) { return std::max(wordLength - 1, 1); }

struct TrieMatch {
  int matched = 0;  // the most leading characters that a probed word shared with the key
  int number = -1;  // of the word when all of the key matched; words count from 1 in stored order
};

// A checked view. `Unit` is char16_t, or char8_t in the 8-bit images.
template <typename Unit>
class WordTrie {
 public:
  using Word = std::basic_string_view<Unit>;

  // Reads from the length index up to the aligned end of the pool.
  static std::optional<WordTrie> Read(ByteReader& in, const TrieShape& shape);

  int Shortest() const { return shape_.shortest; }
  int Longest() const { return shape_.longest; }
  int WordCount() const { return wordCount_; }

  // Seeks a word of `length` characters that begins with `key`.
  TrieMatch Find(Word key, int length) const;
  // In stored order.
  std::vector<std::basic_string<Unit>> WordsOfLength(int length) const;

 private:
  bool NumberWords();
  LengthGroup GroupOf(int length) const;
  std::optional<size_t> StepTrieNode(LengthGroup group, int length, Unit first) const;
  TrieMatch SearchSuffixRecords(size_t node, int width, Word key) const;

  TrieShape shape_;
  PackedArray<LengthGroup> groups_;
  PackedArray<Unit> firstChars_;  // these three by node
  PackedArray<uint16_t> recordCounts_;
  PackedArray<uint32_t> positions_;
  PackedArray<Unit> pool_;
  std::vector<int32_t> firstNumbers_;  // by node: the number of its first word
  int wordCount_ = 0;
};

extern template class WordTrie<char16_t>;
extern template class WordTrie<char8_t>;

}  // namespace HWR::lm
