// Finds the words of an 8-bit dictionary that lie within a few edits of a given one.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "cjk/lm/dictionary/dict_lib.h"

namespace HWR {

struct stDtwCandWordHcr {
  uint16_t length = 0;
  uint32_t place = 0;  // among the dictionary's words of that length
  uint16_t score = 0;
};

class DictDTW {
 public:
  static constexpr size_t kWorkSize = 2304;  // bytes
  static constexpr int kMaxCandWords = 10;
  static constexpr uint16_t kNoCandWord = 0xFFFF;
  static constexpr uint16_t kOutOfBand = 10000;

  // Reports the size of the work memory and, unless `mode` is 0, takes `buffer` as that memory.
  void Init(std::span<uint16_t> buffer, size_t& size, int mode);

  // How far a word's length may be from `length`; a `band` other than 0 is the caller's choice.
  static int AdjustDTWLen(int band, int length);

  // The edit distance within three places of the diagonal, where leading characters of `b` cost
  // double to skip. kOutOfBand when the two rows cannot hold one cell more than `a` has characters.
  static uint16_t GetDTWScore(std::span<uint16_t> row0, std::span<uint16_t> row1,
                              std::u8string_view a, std::u8string_view b);

  // Keeps the ten best, in no order.
  static void UpdateCandWord(std::vector<stDtwCandWordHcr>& list, const stDtwCandWordHcr& word);
  // The best one's index, or kNoCandWord when it scores above the threshold.
  static uint16_t FindCandWordIdx(std::span<const stDtwCandWordHcr> list, int threshold);

  // The nearest words to one of 4 to 18 characters, given in the dictionary's own character set.
  std::vector<stDtwCandWordHcr> Run_Deprecated(const DictStruct& view, std::u8string_view word,
                                               int band = 0);

 private:
  std::span<uint16_t> row0_;
  std::span<uint16_t> row1_;
};

}  // namespace HWR
