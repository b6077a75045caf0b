/*
 * Scores dictionary words against a given one by edit distance and keeps the lowest scores.
 * Run_Deprecated walks the lengths near the word's own, and GetDTWScore fills the two rows that
 * Init took from the caller's buffer. Until an Init has taken a buffer the rows are empty, so each
 * score is kOutOfBand and nothing is kept.
 */
#include "cjk/lm/dictionary/word_matcher.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "core/numeric.h"

namespace HWR {

void DictDTW::Init(std::span<uint16_t> buffer, size_t& size, int mode) {
  constexpr size_t kRowCells = 512;
  size = kWorkSize;
  if (mode == 0 || buffer.size_bytes() < kWorkSize) return;
  row0_ = buffer.first(kRowCells);
  row1_ = buffer.subspan(kRowCells, kRowCells);
}

int DictDTW::AdjustDTWLen(int band, int length) {
  if (band != 0) return band;
  if (length > 12) return 3;
  if (length > 8) return 2;
  return length > 3 ? 1 : 0;
}

uint16_t DictDTW::GetDTWScore(std::span<uint16_t> row0, std::span<uint16_t> row1,
                              std::u8string_view a, std::u8string_view b) {
  constexpr int kBand = 3;
  if (a.size() >= std::min(row0.size(), row1.size())) return kOutOfBand;
  std::span<uint16_t> above = row0.first(a.size() + 1);
  std::span<uint16_t> row = row1.first(a.size() + 1);
  std::iota(above.begin(), above.end(), uint16_t{0});

  for (int i = 1; i <= std::ssize(b); ++i) {
    // Only this first column charges 2 for a character of b: "abcd" as a against "xabcd" as b
    // scores 2, and the other way round 1.
    row[0] = SaturatingCast<uint16_t>(2 * i);
    for (int j = 1; j <= std::ssize(a); ++j) {
      const int replaced = above[j - 1] + (a[j - 1] == b[i - 1] ? 0 : 1);
      const int best = std::min({replaced, above[j] + 1, row[j - 1] + 1});
      row[j] = std::abs(i - j) > kBand ? kOutOfBand : SaturatingCast<uint16_t>(best);
    }
    // The row just filled becomes the one above, so the result is in above after the loop, even
    // when b is empty.
    std::swap(above, row);
  }
  return above.back();
}

void DictDTW::UpdateCandWord(std::vector<stDtwCandWordHcr>& list, const stDtwCandWordHcr& word) {
  if (std::ssize(list) < kMaxCandWords) return list.push_back(word);
  const auto worst = std::ranges::max_element(list, {}, &stDtwCandWordHcr::score);
  // A newcomer that ties with the worst is dropped.
  if (word.score < worst->score) *worst = word;
}

uint16_t DictDTW::FindCandWordIdx(std::span<const stDtwCandWordHcr> list, int threshold) {
  const auto best = std::ranges::min_element(list, {}, &stDtwCandWordHcr::score);
  if (best == list.end() || best->score > threshold) return kNoCandWord;
  return static_cast<uint16_t>(best - list.begin());
}

std::vector<stDtwCandWordHcr> DictDTW::Run_Deprecated(const DictStruct& view,
                                                      std::u8string_view word, int band) {
  constexpr int kWorstKeptScore = 15;
  std::vector<stDtwCandWordHcr> nearest;
  if (!InRange(std::ssize(word), 4, 18)) return nearest;

  const int wordLength = static_cast<int>(word.size());
  // A word of 10 with band 0 gets a reach of 2, so lengths 8 to 12 are walked. The clamp turns a
  // negative band into 0 and keeps a huge one from overflowing the sums below.
  const int reach = std::clamp(AdjustDTWLen(band, wordLength), 0, lm::kMaxLookupLength);
  for (int length = wordLength - reach; length <= wordLength + reach; ++length) {
    uint32_t place = 0;
    for (const std::u8string& entry : view.words.WordsOfLength(length)) {
      const uint16_t score = GetDTWScore(row0_, row1_, word, entry);
      if (score <= kWorstKeptScore) {
        UpdateCandWord(nearest, {static_cast<uint16_t>(length), place, score});
      }
      ++place;
    }
  }
  return nearest;
}

}  // namespace HWR
