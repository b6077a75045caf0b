// The headers of the dictionary images, as they are stored.
#pragma once

#include <array>
#include <cstdint>

#include "cjk/lm/dictionary/word_trie.h"

namespace HWR::lm {

inline constexpr int32_t kFirstUtf16CharSet = 120;  // below it, words hold 8-bit codes
inline constexpr uint16_t kNoCost = 0xFFFF;
inline constexpr int kMaxUserWordLength = 8;

// Followed by the trie, the unigram costs, the back-off costs and, optionally, the bigram part.
struct UnigramHeader {
  static constexpr std::array<char, 5> kVersion = {"V003"};

  int32_t charSet = kFirstUtf16CharSet;
  TrieShape shape;
  std::array<char, 5> version = kVersion;
  std::array<std::byte, 15> unused1{};
  int32_t wordCount = 0;
  std::array<std::byte, 16> unused2{};
  int32_t startWord = 0;  // precedes the first word of a line
  int32_t unused3 = 0;
  int32_t unknownWord = 0;
  std::array<std::byte, 24> unused4{};
};
static_assert(sizeof(UnigramHeader) == 96);

// Followed by each block's base among the second words, each block's start among the first words
// (both with one closing entry), the first words and the second words.
struct BigramHeader {
  static constexpr std::array<char, 4> kVersion = {"005"};

  int32_t size = 0;
  int32_t unused1 = 0;
  std::array<char, 4> version = kVersion;
  int32_t lastWord = 0;  // the largest number that may be looked up
  int32_t secondCount = 0;
  int32_t largestCost = 0;
  std::array<std::byte, 16> unused2{};
  int32_t blockShift = 0;  // a block is a square of 2^blockShift words a side
  int32_t blocksPerRow = 0;
  int32_t blockCount = 0;
  int32_t unused3 = 0;
  int32_t firstCount = 0;
  std::array<std::byte, 12> unused4{};
};
static_assert(sizeof(BigramHeader) == 72);

// With two blocks or more, words are stored relative to their block's corner.
struct FirstWord {
  uint16_t word;
  uint16_t count;
  int32_t position;  // of its first SecondWord, from the block's base
};
struct SecondWord {
  uint16_t word;
  uint16_t cost;
};

// Followed by the trie and nothing else.
struct UserHeader {
  int32_t language = 0;
  TrieShape shape;
  int32_t wordCount = 0;
  std::array<std::byte, 24> unused{};
};
static_assert(sizeof(UserHeader) == 48);

}  // namespace HWR::lm
