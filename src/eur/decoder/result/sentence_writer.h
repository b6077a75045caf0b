// Writes one sentence into the result, word by word, and ties its characters to the ink.
#pragma once

#include <span>

#include "eur/decoder/db/dec_config.h"
#include "eur/decoder/result/frame_info.h"
#include "eur/decoder/result/one_best.h"

namespace HWR::decoder {

class SentenceWriter {
 public:
  // Empties the sentence.
  SentenceWriter(const FrameInfo& mapper, HwrSentRst& result, HwrSentHyp& sentence)
      : mapper_(mapper), result_(result), sentence_(sentence) {
    sentence = {};
  }

  // Passes over ink that no word of the sentence stands for.
  void Skip(int frames) {
    HwrCharHyp unused;
    if (frames > 0) mapper_.updateCharInfo(unused, frames, 0, 0, cursor_);
  }

  // Stores as much as the sentence, the word and the result have room for.
  void AddWord(HwrWordHyp word, std::span<const LatticeChar> characters);

 private:
  const FrameInfo& mapper_;
  HwrSentRst& result_;
  HwrSentHyp& sentence_;
  int cursor_ = 0;
};

// The best path as a sentence. It has no words when the path has no characters.
void ConvertOneBest(const DecConfig& config, const OneBestArea& path, const FrameInfo& mapper,
                    HwrSentRst& result, HwrSentHyp& sentence);

}  // namespace HWR::decoder
