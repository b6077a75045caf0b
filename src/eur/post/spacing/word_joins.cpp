/*
 * Joins neighbouring words in two passes over the sentence. The first uses the position of the ink
 * to join a word at a hyphen when it was written to the left of the word before it; the second
 * goes by the apostrophe alone.
 */
#include "eur/post/spacing/word_joins.h"

#include <cstdlib>

#include "eur/post/char_ink.h"
#include "eur/post/code_sets.h"

namespace HWR::eurpost {
namespace {

// Whether the word stands closely to the left of what was written before it, a hyphen between them.
bool IsHyphenatedBackwards(const Sentence& sentence, int word, const RectHcr& before,
                           const RectHcr& box, int coreSize) {
  const char16_t lastBefore = sentence.Last(word - 1).code;
  if (IsClosingPunctuation(lastBefore)) return false;
  if (lastBefore != u'-' && !sentence.IsLone(word, u'-')) return false;
  const InkView run = Run(sentence.First(word));
  if (box.MinX >= before.MaxX || box.MaxX >= before.MinX) return false;
  if (run.empty() || run.front().x >= before.MinX) return false;
  const int gap = before.MinX - box.MaxX;
  // Widths of 90 and 60 over 5 characters give 30. If the core size is smaller, a gap of 19 joins,
  // as 57 is less than 60, and one of 20 does not.
  const int charWidth = (std::abs(box.Width()) + std::abs(before.Width())) /
                        (sentence.CharNum(word) + sentence.CharNum(word - 1));
  return 3 * gap < 2 * std::max(charWidth, coreSize);
}

void MergeAtHyphens(Sentence& sentence, int coreSize) {
  RectHcr before = GetWordRectByChar(sentence, 0);
  for (int word = 1; word < sentence.WordNum();) {
    const RectHcr box = GetWordRectByChar(sentence, word);
    if (IsHyphenatedBackwards(sentence, word, before, box, coreSize) &&
        MergeTwoWord(sentence, word - 1, word)) {
      // The index stays, because the next word has moved into this place, and it is compared with
      // the box of the whole merged word.
      before.Include(box);
    } else {
      before = box;
      ++word;
    }
  }
}

void MergeAtApostrophes(Sentence& sentence) {
  for (int word = 0; word + 1 < sentence.WordNum();) {
    // A lone apostrophe goes to the word before it, while a word such as "l'" takes in the one
    // after it.
    const int target = sentence.CharNum(word) == 1 && word > 0 ? word - 1 : word;
    if (sentence.Last(word).code != u'\'' || !MergeTwoWord(sentence, target, target + 1)) {
      ++word;
    } else {
      word = target + 1;
    }
  }
}

}  // namespace

void MergeWordsAtHyphenAndApostrophe(Sentence& sentence, const PassContext& context) {
  if (sentence.WordNum() < 2) return;
  MergeAtHyphens(sentence, context.holder.CoreSize());
  MergeAtApostrophes(sentence);
}

}  // namespace HWR::eurpost
