/*
 * Works on the letter codes in place, as a chain in which later passes see what earlier ones
 * decided. A lone letter and the sentence initials come first, before any mean exists. The mean
 * heights are then taken once, and letters are measured against them and against their neighbours
 * in the word. Where the means are missing or contradict each other, the remaining passes are
 * skipped. Y grows downwards, so a smaller MinY is a higher top.
 */
#include "eur/post/letters/letter_case.h"

#include "eur/post/char_ink.h"
#include "eur/post/letters/initial_case.h"
#include "eur/post/letters/letter_sizes.h"

namespace HWR::eurpost {
namespace {

bool IsSizeOnlyLetter(char16_t code) {
  return IsIn(code, u"COSUVXZcosuvxzÍÓÚÜíóúü") ||
         IsIn(code, u"ГЗИЙКЛНОПСХЦЧЪЬЭгзийклнопсхцчъьэҚқҢңҰұӘәӨө");
}

void LowerFlatLoneLetter(Sentence& sentence) {
  HwrCharHyp& letter = sentence.First(0);
  if (sentence.CharTotal() != 1 || !IsSizeOnlyLetter(letter.code)) return;
  const int width = letter.box.Width();
  // A zero width cannot be divided by and leaves the letter as it is. A letter 40 high and 100
  // wide gives 0.4 and is lowered, while one 50 high stays.
  if (width != 0 && static_cast<double>(letter.box.Height()) / width <= 0.45) {
    LowerSizeOnlyLetter(letter);
  }
}

// One letter of a word against the heights of the sentence.
class SizedLetter {
 public:
  SizedLetter(const Sentence& sentence, CharPos pos, const CaseHeights& heights, int language)
      : letter_(sentence.At(pos)),
        previous_(pos.index > 0 ? &sentence.At(pos.word, pos.index - 1) : nullptr),
        next_(pos < sentence.LastPos(pos.word) ? &sentence.At(pos.word, pos.index + 1) : nullptr),
        heights_(heights),
        language_(language),
        top_(letter_.box.MinY),
        height_(AbsHeight(letter_)) {}

  void JudgeBySize(bool amongCapitals) const {
    if (!heights_.tall.Known()) {
      // Without tall letters only the first letter of a word is judged, against the small mean.
      // With a mean of 20, a height under 34 is lowered, one over 45 may be raised, and those
      // between keep their case.
      if (previous_ || !heights_.small.Known()) return;
      if (height_ < 1.7 * heights_.small.Whole()) LowerSizeOnlyLetter(letter_);
      if (TowersOverSmallLetters()) UpperSizeOnlyLetter(letter_);
    } else if (IsLowerCaseByLang(language_, letter_.code)) {
      if ((!previous_ || amongCapitals) && IsOversized()) UpperSizeOnlyLetter(letter_);
    } else if (IsUpperCaseByLang(language_, letter_.code)) {
      if (IsUndersized() && !NextConfirmsCapital()) LowerSizeOnlyLetter(letter_);
    }
  }

  // These two are told from their capitals by place, not by size.
  void RaiseHighPOrZ() const {
    const bool applies =
        letter_.code == u'z' || (letter_.code == u'p' && SplitCharIntoStrokes(letter_).size() <= 2);
    if (!applies || !next_ || IsBelowSmallPredecessor()) return;
    const int all = heights_.all.Whole();
    // With means of 30 for all, 20 for small and 40 for tall letters, the rise is 20, the largest
    // of 18, 20 and 20. The top must be higher than that above a next letter of x-height. Before a
    // tall letter it may even lie slightly lower.
    const double rise =
        std::max({0.6 * all, 1.0 * heights_.small.Whole(), 0.5 * heights_.tall.Whole()});
    if ((IsXHeightLetter(next_->code) && top_ < next_->box.MinY - rise) ||
        (IsTallLetter(next_->code) && top_ < next_->box.MinY + 0.1 * all)) {
      letter_.code = ToAsciiUpper(letter_.code);
    }
  }

 private:
  bool IsBelowSmallPredecessor() const {
    return previous_ && IsLowerCaseByLang(language_, previous_->code) && top_ > previous_->box.MinY;
  }

  bool TowersOverSmallLetters() const {
    const int small = heights_.small.Whole();
    // Height alone can come from a long tail, so the top must also stand at least half a small
    // height above a small next letter.
    const bool levelWithNext =
        next_ && IsSmallXLetter(next_->code) && top_ > next_->box.MinY - small / 2;
    return height_ > 2.25 * small && !levelWithNext;
  }

  bool IsOversized() const {
    return height_ >= 1.5 * heights_.tall.Whole() && !IsBelowSmallPredecessor() &&
           (!heights_.small.Known() || TowersOverSmallLetters());
  }

  bool IsUndersized() const {
    return height_ < 0.6 * heights_.tall.Whole() ||
           (heights_.small.Known() && height_ <= 1.25 * heights_.small.Whole()) ||
           (previous_ && IsXHeightLetter(previous_->code) && top_ > previous_->box.MinY);
  }

  bool NextConfirmsCapital() const {
    if (!next_) return false;
    const RectHcr& next = next_->box;
    if (IsRoundSmallLatin(next_->code)) {
      return top_ < next.MinY - height_ / 2 && height_ > 2.5 * next.Height();
    }
    return IsTallLetter(next_->code) && top_ < next.MinY + height_ / 7 &&
           std::abs(height_ - next.Height()) < height_ / 7;
  }

  // The methods are const but write through this reference, so the next letter of the word finds
  // its predecessor already judged.
  HwrCharHyp& letter_;
  const HwrCharHyp* previous_;  // both within the word
  const HwrCharHyp* next_;
  const CaseHeights& heights_;
  int language_;
  int top_;
  int height_;
};

void JudgeLettersByHeights(Sentence& sentence, const CaseHeights& heights, int language) {
  for (int word = 0; word < sentence.WordNum(); ++word) {
    if (IsAlphanumericCode(sentence, word)) continue;
    // Counted before the loop changes any code, so the share stays the same for the whole word.
    // Two capitals in four letters are enough.
    const auto capitals = std::ranges::count_if(sentence.Chars(word), [&](const HwrCharHyp& c) {
      return IsUpperCaseByLang(language, c.code);
    });
    for (int i = 0; i < sentence.CharNum(word); ++i) {
      const SizedLetter letter(sentence, {word, i}, heights, language);
      letter.JudgeBySize(/*amongCapitals=*/sentence.CharNum(word) <= 2 * capitals);
      letter.RaiseHighPOrZ();
    }
  }
}

}  // namespace

void CorrectLetterCase(Sentence& sentence, const PassContext& context) {
  const int language = context.Language();
  LowerFlatLoneLetter(sentence);
  JudgeSentenceInitials(sentence, language);

  // The means group letters by code, so they are taken after the passes above have settled theirs.
  const CaseHeights heights = CollectCaseHeightStats(sentence);
  if (!heights.Usable()) return;
  JudgeLettersByHeights(sentence, heights, language);
  JudgeWideInitials(sentence, context.Baseline().CoreHeight());
  RaiseRoundInitials(sentence);
  if (IsDotGroupLanguage(language)) JudgeTurkishInitials(sentence);
}

}  // namespace HWR::eurpost
