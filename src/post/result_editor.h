// The best candidate while the final rules work on it. It has one record for each character, and
// only this class adds or removes either, so the two cannot drift apart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/result_buffers.h"
#include "post/char_ink.h"

namespace HWR::post {

class ResultEditor {
 public:
  // No rule grows the text beyond this.
  static constexpr int kGrowthLimit = 8191;

  // The records point into `ink`.
  ResultEditor(std::u16string text, std::span<const stCharResultHwr> records, InkView ink,
               int limit = kGrowthLimit);

  int Count() const { return static_cast<int>(text_.size()); }
  const std::u16string& Text() const { return text_; }
  const std::vector<stCharResultHwr>& Records() const { return records_; }

  // 0 outside the text, which no rule takes for a character.
  char16_t operator[](int i) const { return Has(i) ? text_[i] : u'\0'; }
  bool Has(int i) const { return i >= 0 && i < Count(); }
  bool Reads(int i, std::u16string_view text) const {
    return Has(i) && std::u16string_view(text_).substr(i).starts_with(text);
  }
  // Empty outside the text.
  CharInk InkOf(int i) const { return Has(i) ? CharInk(ink_, records_[i]) : CharInk(); }

  void Set(int i, char16_t code) { text_[i] = code; }
  void Set(int i, char16_t code, const stCharResultHwr& record);

  bool CanGrowBy(int count) const { return Count() + count <= limit_; }
  // Replaces a character by several that share its ink. False, and no change, at the limit.
  bool Expand(int i, std::u16string_view text);
  bool Insert(int i, char16_t code, const stCharResultHwr& record);
  void Erase(int i);
  // Replaces a character and the next by one that has the ink of both.
  void Merge(int i, char16_t code);
  void Replace(std::u16string text, std::vector<stCharResultHwr> records);

 private:
  std::u16string text_;
  std::vector<stCharResultHwr> records_;
  InkView ink_;
  int limit_;
};

// Lengthens a run by `pairs`, as far as the ink goes. The pairs need not be those of the character
// that is merged in: its strokes are taken to follow.
void ExtendRun(stCharResultHwr& record, int run, int pairs, InkView ink);

}  // namespace HWR::post
