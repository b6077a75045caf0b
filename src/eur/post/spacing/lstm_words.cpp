/*
 * Settles where words begin and end by weighing the gaps in the ink against the average character
 * width and a usual gap. The general entry point and the English one each build a Spacer, which
 * first walks the characters inside words and splits at wide gaps, then walks the words and joins
 * them across narrow ones. The two differ in the tests they hand to those walks. The sentence is
 * edited in place, and the Spacer moves the index of its last word along.
 */
#include "eur/post/spacing/lstm_words.h"

#include "core/error.h"
#include "eur/post/code_sets.h"
#include "eur/post/spacing/gap_scaling.h"

namespace HWR::eurpost {
namespace {

// No word is split beside one of these.
bool IsNeutral(char16_t code) {
  return IsInRanges(code, u"!/:@[^{~\u066A\u066C\u0901\u0903\u0E4C\u0E4F") ||
         IsIn(code, u"…、€×÷£\u060C\u061B\u061F\u093C\u094D\u0964\u0E2F\u0E3F\u0E46\u0E5A\u0E5B");
}

bool IsDevanagariSign(char16_t code) {
  return IsInRanges(code, u"\u0901\u0903\u093E\u0943\u0947\u0949\u094B\u094D") ||
         IsIn(code, u"\u093C\u0945");
}

// Marks that do not show where a Devanagari word ends.
bool IsOffHeadline(char16_t code) {
  return IsIn(code,
              u"\"'°,.\u0901\u0902\u093C\u0941\u0942\u0943\u0945\u0947\u0948\u0949\u094B\u094C");
}

// Whether the gap between two letters of the Arabic script says nothing about a word boundary.
bool IsGapUninformative(char16_t before, char16_t after, int language) {
  // Alef, dal, reh, waw and their like do not connect to the next letter, so a gap follows them
  // even in the middle of a word.
  if (IsIn(before, u"\u0627\u0629\u062F\u0630\u0631\u0632\u0648\u0649")) return true;
  if (!IsAnyOf(language, kLangPersian, kLangUrdu)) return false;
  return after == 0x06A9 || IsIn(before, u"\u06BA\u06D2") ||
         (after == 0x067E && IsIn(before, u"\u062A\u06C1")) ||
         (after == 0x0622 && IsIn(before, u"\u0646\u06C1"));
}

std::u16string Folded(std::u16string_view text) {
  // One character comes out for each that goes in, so a position in the folded text is also valid
  // in the original. AreSeparateSyllables relies on this.
  std::u16string folded;
  for (const char16_t code : text) folded += FoldLatinBaseLetter(code);
  return folded;
}

// Whether the lexicon knows the right syllable by itself, and not as the rest of the left one.
bool AreSeparateSyllables(const WordGap& gap, const Lexicon& lexicon) {
  if (gap.left.size() < 2 || gap.right.size() < 2) return false;
  const std::u16string joined = std::u16string(gap.left).append(gap.right);
  WordCheck check = lexicon.IsNatrualWord(Folded(joined));
  // With a left syllable of 3 letters, a failPos of 0 to 2 lies in the left one and proves nothing
  // about the boundary. From 3 on, the left was passed and the right one broke the word. Folding
  // may cause the early failure, hence the second try with the marks kept.
  const auto failsInLeft = [&] { return check.failPos < std::ssize(gap.left); };
  if (!check.Accepted() && failsInLeft()) check = lexicon.IsNatrualWord(joined);
  if (check.Accepted() || failsInLeft()) return false;
  return lexicon.IsNatrualWord(Folded(gap.right)).Accepted() ||
         lexicon.IsNatrualWord(gap.right).Accepted();
}

// The walks over a range of words that all languages share. The sentence has characters.
class Spacer {
 public:
  // The average width is a division by the number of characters, so both entry points turn away a
  // sentence without any before they build this.
  Spacer(Sentence& sentence, WordRange words, int language, const SpacingInput& input)
      : sentence_(sentence),
        words_(words),
        language_(language),
        ink_(input.ink),
        charWidth_(ClampedCharWidth(ink_.InkedWidth() / sentence.CharTotal())),
        halfThreshold_(HalfThreshold(input.gapThreshold)) {}

  int LastWord() const { return words_.last; }

  // With a half threshold of 12 and a character width of 18, a gap of 20 splits a Devanagari word,
  // while other scripts need more than 24.
  bool IsWideInsideWord(int gap) const {
    return gap > charWidth_ && gap > (IsDevanagari(language_) ? 1 : 2) * halfThreshold_;
  }
  // Either test is enough. With the same 12 and 18, a boundary from 12 upwards stays, so gaps of
  // 12 to 24 leave the decoder's words as they are outside Devanagari.
  bool IsNarrowBetweenWords(int gap) const { return gap < halfThreshold_ || 2 * gap < charWidth_; }

  // `isSpace` judges the scaled gap between two characters.
  template <typename Judge>
  void Split(Judge isSpace) {
    for (int word = words_.first; word <= words_.last; ++word) {
      // Both loop bounds are read anew at each step. After a split the characters behind it form
      // the next word, and the raised last index keeps that word inside the walk.
      for (int i = 1; i < sentence_.CharNum(word); ++i) {
        const auto gap = GapInsideWord(sentence_.At(word, i - 1), sentence_.At(word, i));
        if (gap && isSpace(*gap) && InsertWordRecord(sentence_, word, i - 1)) ++words_.last;
      }
    }
  }

  // `joins` judges the gap before a word, where the ink alone does not decide.
  template <typename Judge>
  void Merge(Judge joins) {
    int previousWidth = kLineGap;
    words_.last =
        MergeWordsIf(sentence_, words_.first, words_.last, [&, behind = WordsBehind()](int word) {
          if (sentence_.Word(word - 1).textLine != sentence_.Word(word).textLine) {
            previousWidth = kLineGap;
            return false;
          }
          if (ContinuesPreviousWord(word)) {
            previousWidth = 0;
            return true;
          }
          // The last index is stale until MergeWordsIf returns, so the end of the range comes from
          // the number of words behind it, taken before the first merge. With 10 words and a last
          // index of 6, 3 are behind, and words up to 5 have a next one.
          const bool hasNext = word + 1 < sentence_.WordNum() - behind;
          const std::u16string left = sentence_.Text(word - 1);
          const std::u16string right = sentence_.Text(word);
          const std::u16string next = hasNext ? sentence_.Text(word + 1) : u"";
          // Such a gap is replaced by the half threshold, which is not below itself, so the
          // character width decides: a half of 12 joins at a width of 30, since 24 is less, but
          // not at 20.
          const bool uninformative =
              IsRightToLeft(language_) && IsGapUninformative(left.back(), right.front(), language_);
          const WordGap gap{.width = uninformative ? halfThreshold_ : GapBefore(word),
                            .left = left,
                            .right = right,
                            .next = next,
                            .previousWidth = previousWidth,
                            .nextWidth = hasNext ? GapBefore(word + 1) : kLineGap};
          previousWidth = gap.width;
          return joins(word, gap);
        });
  }

  // The gap before a word, if one stroke runs over it and the word's first character.
  std::optional<int> GapUnderHeadline(int word) const {
    int index = sentence_.CharNum(word - 1) - 1;
    while (index >= 0 && IsOffHeadline(sentence_.At(word - 1, index).code)) --index;
    if (index < 0) return std::nullopt;
    const int edge = sentence_.At(word - 1, index).box.MaxX;
    const RectHcr& first = sentence_.First(word).box;
    if (first.MaxX < edge) return std::nullopt;
    // Each column up to the end of the next character must match the one at the edge; the first
    // that differs leaves the words apart. For an edge at 100 and a box from 106 to 130, columns
    // 100 to 130 are compared and the gap is 6.
    for (int x = edge; x <= first.MaxX; ++x) {
      if (ink_.Column(x) != ink_.Column(edge)) return std::nullopt;
    }
    return first.MinX - edge;
  }

 private:
  // Edits inside the range leave this unchanged.
  int WordsBehind() const { return sentence_.WordNum() - 1 - words_.last; }

  int Gap(const RectHcr& earlier, const RectHcr& later) const {
    return IsRightToLeft(language_) ? earlier.MinX - later.MaxX : later.MinX - earlier.MaxX;
  }

  int GapBefore(int word) const {
    return Gap(GetWordRectByChar(sentence_, word - 1), GetWordRectByChar(sentence_, word));
  }

  std::optional<int> GapInsideWord(const HwrCharHyp& previous, const HwrCharHyp& current) const {
    if (IsNeutral(previous.code) || IsNeutral(current.code)) return std::nullopt;
    int gap = Gap(previous.box, current.box);
    if (IsDevanagari(language_)) {
      if (IsDevanagariSign(current.code)) return std::nullopt;
      // Only the empty columns right after the previous box count. If it ends at 40, the next
      // starts at 50 and column 45 is the first with ink, the gap is 5 and not 10. Overlapping
      // boxes give 1.
      int x = previous.box.MaxX + 1;
      while (x < current.box.MinX && ink_.Column(x) == 0) ++x;
      gap = x - previous.box.MaxX;
    }
    return ScaleGapByLanguage(gap, previous.code, current.code, language_);
  }

  // In the middle of a stroke, or with an Arabic vowel sign.
  bool ContinuesPreviousWord(int word) const {
    // A stroke that runs on across the boundary means the pen was not lifted there, so Merge joins
    // without asking its judge.
    const HwrCharHyp& first = sentence_.First(word);
    return ink_.IsSameInputStroke(sentence_.Last(word - 1).coreStart, first.coreStart) ||
           (language_ == kLangArabic && InRange(first.code, 0x064B, 0x0652));
  }

  Sentence& sentence_;
  WordRange words_;
  int language_;
  const InkProjection& ink_;
  int charWidth_;
  int halfThreshold_;
};

}  // namespace

int PostProc_DealWithSpace_LSTM(Sentence& sentence, WordRange words, int language,
                                const SpacingInput& input) {
  if (sentence.CharTotal() == 0)
    return Fail(kErrGeneral, "PostProc_DealWithSpace_LSTM", words.last);
  Spacer spacer(sentence, words, language, input);
  spacer.Split([&](int gap) { return spacer.IsWideInsideWord(gap); });
  spacer.Merge([&](int word, const WordGap& gap) {
    if (language == kLangVietnamese && input.isBest && AreSeparateSyllables(gap, input.lexicon)) {
      return false;
    }
    // No width means no join. For Devanagari that is the case when the headline does not run on
    // into the next word.
    const std::optional<int> width = IsDevanagari(language)
                                         ? spacer.GapUnderHeadline(word)
                                         : AdjustGapByPunctuation(gap, language, false);
    return width && spacer.IsNarrowBetweenWords(*width);
  });
  return spacer.LastWord();
}

void SpaceEnglishWords(Sentence& sentence, int language, const SpacingInput& input) {
  if (sentence.CharTotal() == 0) return;
  const GapStatistics stats = input.ink.Statistics();
  const int pitch = stats.textExtent / sentence.CharTotal();
  const int letterGap = stats.smallMean;
  const bool letterGapKnown = letterGap > 0 && letterGap < pitch;

  Spacer spacer(sentence, {0, sentence.WordNum() - 1}, language, input);
  spacer.Split([&](int gap) {
    // A gap must exceed the pitch in both cases. For a letter gap of 12 and a deviation of 5, it
    // must also reach 22 when the two kinds of gap are separated, or exceed 24 when they are not.
    return gap > pitch && (stats.Separated() ? gap >= letterGap + 2 * stats.smallDeviation
                                             : letterGapKnown && gap > 2 * letterGap);
  });
  spacer.Merge([&](int, const WordGap& gap) {
    const int width = AdjustGapByPunctuation(gap, language, !stats.Separated());
    if (spacer.IsNarrowBetweenWords(width)) return true;
    // With a pitch of 20 and the same 12 and 5, words stay apart from a width of 17. One of 16
    // passes the pitch test at 15 but not the other, and is left to the digits and the lexicon.
    const bool clearlyApart =
        width >= 0.75 * pitch && (!letterGapKnown || width >= letterGap + stats.smallDeviation);
    if (clearlyApart) return false;
    return (IsAsciiDigit(gap.left.back()) && IsAsciiDigit(gap.right.front())) ||
           input.lexicon.IsNatrualWord(std::u16string(gap.left).append(gap.right)).Accepted();
  });
}

char16_t FoldLatinBaseLetter(char16_t code) {
  static constexpr struct {
    char16_t base;
    std::u16string_view ranges;
  } kLetters[] = {
      {u'a', u"ÀÃàãĂă\u1EA0\u1EB7"},
      {u'e', u"ÈÊèê\u1EB8\u1EC7"},
      {u'i', u"ÌÍìíĨĩ\u1EC8\u1ECB"},
      {u'o', u"ÒÕòõƠơ\u1ECC\u1EE3"},
      {u'u', u"ÙÚùúŨũƯư\u1EE4\u1EF1"},
      {u'y', u"ÝÝýý\u1EF2\u1EF9"},
      {u'd', u"Đđ"},
  };
  // The ranges hold both cases, so a capital such as Ế becomes e in one step. Other characters
  // only have their ASCII capitals lowered.
  for (const auto& letter : kLetters) {
    if (IsInRanges(code, letter.ranges)) return letter.base;
  }
  return ToAsciiLower(code);
}

}  // namespace HWR::eurpost
