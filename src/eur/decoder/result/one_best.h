// The best path of an utterance, as the search leaves it. Frames are those of the ink.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace HWR {

struct OneBestArea {
  static constexpr std::string_view kName = "online";
  // Of a longer path the end is kept.
  static constexpr size_t kMaxWords = 256;
  static constexpr size_t kMaxCharacters = 256;  // of all words together

  struct Extent {
    int32_t startFrame = 0;
    int32_t endFrame = 0;
    uint16_t startSegment = 0;
    uint16_t endSegment = 0;
  };

  struct Character {
    uint16_t model = 0;
    char16_t code = 0;
    Extent extent;
    float score = 0;  // gained since the character before
    int32_t blankFrames = 0;
    int32_t charFrames = 0;
  };

  struct Word {
    float score = 0;  // gained since the word before, lmScore included
    float lmScore = 0;
    int32_t node = 0;
    int32_t type = 0;
    Extent extent;
    std::vector<Character> characters;  // none at the sentence's start and end
  };

  std::vector<Word> words;    // in text order
  int32_t framesLeftOut = 0;  // those of the characters before the first that is kept
};

}  // namespace HWR
