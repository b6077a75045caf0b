/*
 * Makes each edit on the text and on the records in the same call, so that index i means one
 * character in both. Expand and Insert check the limit before they touch either, and Merge builds
 * on ExtendRun and Erase.
 */
#include "post/result_editor.h"

#include <algorithm>

namespace HWR::post {

ResultEditor::ResultEditor(std::u16string text, std::span<const stCharResultHwr> records,
                           InkView ink, int limit)
    : text_(std::move(text)),
      records_(records.begin(), records.end()),
      ink_(WithoutEnd(ink)),
      limit_(std::min(limit, kGrowthLimit)) {}

void ResultEditor::Set(int i, char16_t code, const stCharResultHwr& record) {
  text_[i] = code;
  records_[i] = record;
}

bool ResultEditor::Expand(int i, std::u16string_view text) {
  const size_t added = text.size() - 1;
  if (!CanGrowBy(static_cast<int>(added))) return false;
  text_.replace(i, 1, text);
  records_.insert(records_.begin() + i, added, stCharResultHwr(records_[i]));
  return true;
}

bool ResultEditor::Insert(int i, char16_t code, const stCharResultHwr& record) {
  if (!CanGrowBy(1)) return false;
  text_.insert(i, 1, code);
  records_.insert(records_.begin() + i, record);
  return true;
}

void ResultEditor::Erase(int i) {
  text_.erase(i, 1);
  records_.erase(records_.begin() + i);
}

void ResultEditor::Merge(int i, char16_t code) {
  text_[i] = code;
  // The runs grow before Erase takes away the next record, from which their added lengths are
  // read.
  for (int run = 0; run < kMaxRuns; ++run) {
    ExtendRun(records_[i], run, records_[i + 1].RunPointNum[run], ink_);
  }
  Erase(i + 1);
}

// The lengths are not compared here: the caller has to hand in one record for each character.
void ResultEditor::Replace(std::u16string text, std::vector<stCharResultHwr> records) {
  text_ = std::move(text);
  records_ = std::move(records);
}

void ExtendRun(stCharResultHwr& record, int run, int pairs, InkView ink) {
  record.RunPointNum[run] = SaturatingCast<int32_t>(int64_t{record.RunPointNum[run]} + pairs);
  // Cuts the sum to the ink that is there: 5 pairs and 4 more, with 7 left from the start of the
  // run, give 7.
  record.RunPointNum[run] = static_cast<int32_t>(RunIn(WithoutEnd(ink), record, run).size());
}

}  // namespace HWR::post
