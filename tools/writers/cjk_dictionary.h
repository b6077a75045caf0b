// Builds the word dictionary of a Japanese or Korean database.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "cjk/lm/dictionary/image_format.h"
#include "core/byte_writer.h"

namespace orla::tools {

// A pair without a bigram costs its second word's unigram plus its first word's back-off.
struct WordCosts {
  uint16_t unigram = 0;
  uint16_t backOff = 0;
};

struct CjkDictionary {
  // Two entries that no line can spell, since they mix letters and marks. They are added if absent.
  static constexpr char16_t kStartWord[] = u"<s>";
  static constexpr char16_t kUnknownWord[] = u"<u>";

  std::map<std::u16string, WordCosts> words;  // Latin letters in lower case, as Add keeps them
  // Between words of the list. Without any, the image has no bigram part. The largest cost is also
  // that of an unknown word, and the most that any pair can cost.
  std::map<std::pair<std::u16string, std::u16string>, uint16_t> bigrams;
  int charSet = HWR::lm::kFirstUtf16CharSet;
  int blockShift = 16;  // at most 16

  // Adds a word in the form that lines are looked up in, with 'A' to 'Z' lowered; a word with
  // capitals would never be found. One that differs from a word already there only in capitals is
  // that word, and leaves its costs as they are.
  void Add(std::u16string_view word, WordCosts costs);
};

// Throws std::logic_error for content that an image cannot hold.
HWR::Image WriteDictionaryImage(const CjkDictionary& dictionary);
// The image behind its length, as a database stores it.
HWR::Image WriteDictionaryBlob(const CjkDictionary& dictionary);

}  // namespace orla::tools
