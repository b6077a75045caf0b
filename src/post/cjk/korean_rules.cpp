/*
 * Repairs Korean text after recognition: syllables that are really digits, Hanja confused with
 * signs, a few fixed words, brackets, and the blanks around signs and stop marks. Each public pass
 * walks the whole result and edits it in place, so it sees what it changed further left. The digit
 * pass runs the shared chain with some Korean rules added, while the others combine patterns in
 * the text with measurements of the ink. Where characters are added, the loops rely on the order
 * of edits and on the room left in the result.
 */
#include "post/cjk/korean_rules.h"

#include <algorithm>

#include "core/ideographs.h"
#include "post/cjk/context.h"
#include "post/cjk/digit_rules.h"

namespace HWR::post {
namespace {

constexpr std::u16string_view kStopMarks = u"?!,.";
constexpr std::u16string_view kQuotesAndHryvnia = u"«»‘’“„₴";

bool IsGap(const ResultEditor& best, int i) { return !best.Has(i) || IsBlankOrBreak(best[i]); }
bool StartsWord(const ResultEditor& best, int i) { return IsGap(best, i - 1); }

// The start is stricter than the end: "Hell0," matches, but "(Hell0" does not, because only a
// blank, a line break or the start of the text may come before.
bool IsWholeWord(const ResultEditor& best, int i, std::u16string_view word) {
  const int end = i + static_cast<int>(word.size());
  return StartsWord(best, i) && best.Reads(i, word) &&
         (!best.Has(end) || IsAsciiBreak(best[end]) || IsIn(best[end], u"_£€") ||
          IsIn(best[end], kQuotesAndHryvnia));
}

// Writes `first` and `second` over the character and the next, and goes on behind them.
ChainStep RespellPair(const DigitChar& c, std::u16string_view first, std::u16string_view second) {
  // Room for both parts is checked before either is written, so the pair is never left half
  // respelled. The second part goes in first, since expanding the first would shift its place. For
  // "0" and "10-1" three characters are added, and `i` moves by four onto the last one.
  const int added = static_cast<int>(first.size() + second.size()) - 2;
  if (c.best.CanGrowBy(added)) {
    c.best.Expand(c.i + 1, second);
    c.best.Expand(c.i, first);
    c.i += added + 1;
  }
  return kSettled;
}

// The mobile prefix "010", written so closely that it was read as syllables.
ChainStep processforHangulToDigit(const DigitChar& c) {
  if (c.Code() != u'이') return kGoOn;
  const bool startsWord = StartsWord(c.best, c.i);
  const bool digitFollows = IsAsciiDigit(c.At(2));
  // "이와234" becomes "010-1234": the two syllables stand for "010-1", and the digits after them
  // stay.
  if (startsWord && IsIn(c.At(1), u"와어") && digitFollows) return RespellPair(c, u"0", u"10-1");
  // "이미23" becomes "010123". This case may also occur inside a word, but needs a further character
  // after the digit.
  if (c.At(1) == u'미' && digitFollows && c.best.Has(c.i + 3)) return RespellPair(c, u"01", u"01");
  if (startsWord && IsIn(c.At(1), u"01") && (digitFollows || IsIn(c.At(2), u" -.~"))) {
    return RespellPair(c, u"0", u"10");
  }
  return kGoOn;
}

// Whenever there is a character to compare with, the mark does not stand alone.
ChainStep processforQuotationAndEleven_Kor(const DigitChar& c) {
  if (c.Code() != u'"') return kGoOn;
  // Unlike the shared rule this accepts a syllable as the measure, and one that stands behind a
  // single blank, dash or point.
  const auto neighbour = getCompareIndexforQuotationAndEleven(c.best, c.i);
  return neighbour ? ReadLargeQuotationMark(c, *neighbour) : kGoOn;
}

// "7시" is seven o'clock.
ChainStep processforSevenClock(const DigitChar& c) {
  // The "n" may come from a large quotation mark that an earlier rule of the chain has just
  // reread.
  if (!IsIn(c.Code(), u"n~키") || !StartsWord(c.best, c.i) || c.At(1) != u'시' ||
      !(IsGap(c.best, c.i + 2) || IsAsciiDigit(c.At(2)))) {
    return kGoOn;
  }
  c.Become(u'7');
  return kSettled;
}

// The syllable that a "C" between syllables is measured against.
std::optional<int> SyllableBesideC(const ResultEditor& best, int i) {
  const auto right = HangulBeside(best, i, kRight);
  // At the very start only a syllable that touches the "C" counts. Elsewhere there must be one on
  // both sides, each at most one blank away.
  if (i == 0) return right == 1 ? right : std::nullopt;
  const auto left = HangulBeside(best, i, kLeft);
  if (!left || !right) return std::nullopt;
  // In "가C 나" the left syllable touches and the right one is behind a blank, so the left is the
  // measure. Otherwise it is the right one.
  return *left == i - 1 && *right == i + 2 ? left : right;
}

// A line break found first means that the bracket is not closed on this line.
bool ClosingBracketFollows(const ResultEditor& best, int i) {
  const size_t next = best.Text().find_first_of(u")\n", i);
  return next != std::u16string::npos && best.Text()[next] == u')';
}

// The digit that a syllable's first stroke is, when its second is a one; 0 for other syllables.
char16_t convertHangulToDigit(char16_t syllable) {
  // The two strings run in parallel: "이" gives 0, "기" gives 7 and "리" gives 2. "애" is not among
  // them and yields 0, which sends the caller to its other branch.
  const size_t index = std::u16string_view(u"이기리").find(syllable);
  return index != std::u16string_view::npos ? u"072"[index] : 0;
}

// Empty when the syllable does not fall apart into digits.
std::u16string_view DigitsOfAe(const CharInk& ink) {
  const int parts = ink.GetSplitPartsOfVerticalProjection();
  if (parts == 3) return u"011";
  const std::vector<float> variances = ink.GetYaxisVarianceOfEachStroke();
  // The second stroke must vary in height less than half as much as the third. Variances of 20 and
  // 50 give "04", while 30 and 50 give nothing.
  return parts == 2 && variances.size() == 3 && 2 * variances[1] < variances[2] ? u"04" : u"";
}

int getBlankThresh(int count, int64_t widthSum, int minimum) {
  // Three characters with a width sum of 270 have a mean of 90 and a threshold of 45. Without a
  // measured character the minimum applies.
  return std::max(static_cast<int>(DivOrZero(widthSum, count) / 2), minimum);
}

// Half the mean width of a character, where a half-width one counts double.
int BlankThreshold(const ResultEditor& best) {
  int count = 0;
  int64_t widthSum = 0;
  for (int i = 0; i < best.Count(); ++i) {
    const char16_t code = best[i];
    // Punctuation and bar-like characters would distort the mean width, so they are left out.
    if (IsWordBreak(code) || IsIn(code, kQuotesAndHryvnia) || IsIn(code, u"_1liㅣ")) continue;
    const CharInk ink = best.InkOf(i);
    if (!ink) continue;
    const bool halfWidth = IsAsciiAlnum(code) || InRange(code, u'\u3131', u'\u318C');
    widthSum += static_cast<int64_t>(ink.GetOutRect().Width()) * (halfWidth ? 2 : 1);
    ++count;
  }
  return getBlankThresh(count, widthSum, 32);
}

bool isRemoveForWordSpacing(const ResultEditor& best, int i, int gap, int threshold) {
  // With a threshold of 45, a gap of 90 or more is a real blank and stays, whatever surrounds it.
  if (gap >= 2 * threshold) return false;
  // "3 + 4" loses both its blanks, one by each of the first two tests. An equals sign gives up the
  // blank before it but not the one after it.
  return (IsIn(best[i - 1], u"+/×÷-") && BeginsOperand(best[i + 1])) ||
         (EndsOperand(best[i - 1]) && IsIn(best[i + 1], u"+/-=×÷")) ||
         best.Reads(i - 1, u"입 니다") || best.Reads(i - 1, u"십 니까");
}

}  // namespace

void ProcessForSimiliarChar(ResultEditor& best) {
  for (int i = 0; i < best.Count(); ++i) {
    const CharInk ink = best.InkOf(i);
    if (!ink) continue;

    if (IsIn(best[i], u"-一ㅡ_") && ink.IsOneStroke()) {
      const float slope = ink.GetStrokeTangentValue();
      // A slope of -0.3 leaves the bar alone, -1 makes it a slash and -5 a one.
      if (slope < -kTan30) best.Set(i, slope < -kTan75 ? u'1' : u'/');
    } else if (IsAnyIdeograph(best[i - 1]) || IsAnyIdeograph(best[i + 1])) {
      if (best[i] == u'±') best.Set(i, u'土');
      if (best[i] == u'A') best.Set(i, u'日');
    } else {
      if (best[i] == u'又') best.Set(i, u'7');
      if (best[i] == u'二') best.Set(i, u'=');
      if (best[i] == u'川') best.Expand(i, u"111");
    }
  }
}

void ProcessForDigit_Kor(ResultEditor& best, int language) {
  // The syllable rule leads the chain and settles what it respells. The rule for "7시" must follow
  // the one for quotation marks, whose "n" it picks up.
  static constexpr DigitRule kChain[] = {
      processforHangulToDigit,
      processforDigitToDot,
      processforOToZero,
      processforOneAndSlash,
      processforQuotationAndEleven_Kor,
      processforMergeToSeven,
      processforSevenClock,
      processforOneToBracket,
  };
  RunDigitChain(best, language, kChain);
}

void ProcessForHangul(ResultEditor& best) {
  for (int i = 0; i < best.Count(); ++i) {
    // The last syllable becomes two characters, which is right only when the word stands alone. In
    // a longer word it is kept.
    if (StartsWord(best, i) && best.Reads(i, u"만나재") && IsGap(best, i + 3)) {
      best.Expand(i + 2, u"자!");
    }
    if (best.Reads(i, u"입니라.")) best.Set(i + 2, u'다');
    if (best.Reads(i, u"예켕입니다")) best.Set(i + 1, u'정');
  }
}

void ProcessForHello(ResultEditor& best) {
  for (int i = 0; i < best.Count(); ++i) {
    // The vowel is replaced only if the tail found room, so the word is either fully corrected or
    // untouched.
    if (IsWholeWord(best, i, u"H에7") && best.Expand(i + 2, u"llo")) best.Set(i + 1, u'e');
    if (IsWholeWord(best, i, u"Hell0")) best.Set(i + 4, u'o');
    if (IsWholeWord(best, i, u"시ello")) best.Set(i, u'H');
    if (IsWholeWord(best, i, u"Hell o")) best.Erase(i + 4);
  }
}

// A tall, narrow "C" before a syllable opens the bracket that is closed later in the line.
void ProcessForCToBracket(ResultEditor& best) {
  for (int i = 0; i < best.Count(); ++i) {
    if (!IsIn(best[i], u"Cc")) continue;
    // The place -1 stands for no syllable, and the check of `syllable` below then leaves the "C"
    // as it is.
    const CharInk syllable = best.InkOf(SyllableBesideC(best, i).value_or(-1));
    const _RECT box = best.InkOf(i).GetOutRect();
    // Beside a syllable 100 tall, a "C" 80 tall qualifies if it is narrower than about 44.
    if (syllable && ClosingBracketFollows(best, i) &&
        box.Height() > 0.7 * syllable.GetOutRect().Height() && box.Height() > 1.8 * box.Width()) {
      best.Set(i, u'(');
    }
  }
}

void ProcessForPhoneNumberFor_Kor(ResultEditor& best) {
  for (int i = 0; i < best.Count(); ++i) {
    if (!IsIn(best[i], u"이기리애") || GetValidPhoneSymbolCount(best, i).digits < 4) continue;
    const CharInk ink = best.InkOf(i);
    // A "이" drawn in two strokes is a circle and a bar, and becomes "01". The added one is no
    // syllable, so visiting it next changes nothing.
    if (const char16_t digit = convertHangulToDigit(best[i])) {
      // Another number of strokes means that the syllable does not split cleanly into two digits.
      if (ink.GetStrokeNumber() == 2) best.Expand(i, std::u16string{digit, u'1'});
    } else if (ink.GetStrokeNumber() == 3 && best.CanGrowBy(2)) {
      if (const auto digits = DigitsOfAe(ink); !digits.empty()) best.Expand(i, digits);
      ++i;
    }
  }
}

void ProcessForWordSpacing(ResultEditor& best) {
  // Taken once, before any blank is removed, so that each blank is judged by the same width.
  const int threshold = BlankThreshold(best);
  for (int i = 1; i + 1 < best.Count(); ++i) {
    if (best[i] != u' ') continue;
    const CharInk before = best.InkOf(i - 1);
    const CharInk after = best.InkOf(i + 1);
    if (!before || !after) continue;
    // The gap runs from the right edge of one character to the left edge of the next, and is
    // negative when they overlap.
    const float gap = after.GetOutRect().left - before.GetOutRect().right;
    if (isRemoveForWordSpacing(best, i, static_cast<int>(gap), threshold)) best.Erase(i);
  }
}

void ProcessForStopMark(ResultEditor& best) {
  for (int i = 0; i < best.Count(); ++i) {
    // In "3. 14" the blank follows a point that has digits around it, so the number closes up to
    // "3.14".
    const bool insideNumber =
        IsAsciiDigit(best[i - 2]) && IsIn(best[i - 1], u",.") && IsAsciiDigit(best[i + 1]);
    if (best[i] == u' ' && (IsIn(best[i + 1], kStopMarks) || insideNumber)) best.Erase(i);
  }

  // This needs the first loop to be done: "네 .가" must become "네.가" before the mark touches a
  // syllable, and only then gets its blank, as "네. 가".
  for (int i = 1; i + 1 < best.Count(); ++i) {
    if (!IsHangulSyllable(best[i - 1]) || !IsIn(best[i], kStopMarks) ||
        IsBlankOrBreak(best[i + 1]) || IsIn(best[i + 1], kStopMarks)) {
      continue;
    }
    // The blank starts from a copy of the next character's record, and its run is emptied so that
    // it does not claim that character's ink.
    stCharResultHwr blank = best.Records()[i + 1];
    blank.RunPointNum[0] = blank.RunNum = blank.LineID = 0;
    best.Insert(i + 1, u' ', blank);
  }
}

}  // namespace HWR::post
