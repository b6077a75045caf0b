// Compiles an application's words into a blob: the language id and the image's length, 32 bits
// each, and then the image. A word list ends each word with 0xFFFF; words of 1 to 8 units are kept,
// with 'A' to 'Z' lowered as the word search lowers what it looks up.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "cjk/lm/dictionary/trie_builder.h"
#include "core/byte_writer.h"

namespace HWR {

class MTCUserDict {
 public:
  // Fills `build` and returns the size of its blob; 0 when no word is kept.
  static size_t GetResMemSizeCJK(std::u16string_view words, lm::TrieBuilder& build);
  // Returns kOk, or kErrGeneral with nothing written when the buffer is not of that size or the
  // words are more than an image can count. Empties `build` either way.
  static int WriteUserDictCJK(std::span<std::byte> buffer, int16_t language,
                              lm::TrieBuilder& build);
};

namespace lm {

inline constexpr size_t kUserBlobHeadSize = 8;
inline constexpr size_t kUserBlobLengthOffset = 4;  // LoadDictRes takes the blob from here on

// Both steps in one. On failure the error is recorded.
std::optional<Image> CompileUserDictionary(std::u16string_view words, int16_t language);

// Whether the blob holds all that it states, and an image that can be bound.
bool IsSoundUserDictionary(Bytes blob);

// The size of the whole blob, as its first kUserBlobHeadSize bytes state it.
size_t StatedUserDictionarySize(Bytes head);

}  // namespace lm
}  // namespace HWR
