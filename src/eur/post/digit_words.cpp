/*
 * Corrects the reading of numbers from the size, spacing and strokes of the characters. One pass
 * cuts words at wide gaps, one turns letters that look like digits into digits, one turns a 0 into
 * a 6 by its shape, and one turns a lone dash into a dot. The passes change codes and word borders
 * in the sentence and leave the ink alone.
 */
#include "eur/post/digit_words.h"

#include <array>

#include "eur/post/char_ink.h"
#include "eur/post/code_sets.h"

namespace HWR::eurpost {
namespace {

// The character behind which the word has its first wide gap.
std::optional<int> FindWideGap(const Sentence& sentence, int word) {
  const int count = sentence.CharNum(word);
  if (count < 2) return std::nullopt;
  const auto gapAfter = [&](int i) {
    // Overlapping boxes count as no gap, so they cannot pull the mean below zero.
    return std::max(sentence.At(word, i + 1).box.MinX - sentence.At(word, i).box.MaxX, 0);
  };
  int heightSum = 0;
  int maxHeight = 0;
  int gapSum = 0;
  for (int i = 0; i < count; ++i) {
    const int height = sentence.At(word, i).box.Height() + 1;
    heightSum += height;
    maxHeight = std::max(maxHeight, height);
    if (i + 1 < count) gapSum += gapAfter(i);
  }
  const int meanHeight = heightSum / count;
  const int meanGap = gapSum / (count - 1);
  for (int i = 0; i + 1 < count; ++i) {
    const int gap = gapAfter(i);
    // With a mean height of 20 and a maximum of 30, a gap above 40 is wide in any case. One above
    // 25 is wide only if it also exceeds 1.3 times the mean gap, so evenly spaced digits stay
    // together.
    if (gap > 2 * meanHeight || (gap > (meanHeight + maxHeight) / 2 && gap > 1.3 * meanGap)) {
      return i;
    }
  }
  return std::nullopt;
}

// An 'l' without a hook at its foot.
bool HasNarrowFoot(const HwrCharHyp& character) {
  const int height = character.box.Height() + 1;
  const int footTop = character.box.MinY + 2 * height / 3;
  RectHcr foot;
  for (const Point pair : Run(character)) {
    if (!IsMark(pair) && pair.y > footTop) foot.Include(pair);
  }
  // The foot is the lowest third. At a height of 30 it may be at most 3 wide, since 6 * (3 + 1) =
  // 24 is below 30 and 6 * 5 is not. A foot without points counts as narrow.
  return foot.IsEmpty() || height > 6 * (foot.Width() + 1);
}

// The digit that a Cyrillic letter resembles, or else the code itself.
char16_t CyrillicAsDigit(char16_t code) {
  if (IsIn(code, u"\u0417\u0437")) return u'3';
  if (IsIn(code, u"\u041E\u043E")) return u'0';
  if (IsIn(code, u"\u042C\u044C")) return u'6';
  return code;
}

// The same for the Latin letters whose reading depends on a stroke count.
char16_t DigitByStrokes(const HwrCharHyp& character, int strokes) {
  const char16_t code = character.code;
  // An S in one stroke stays a letter; a 5 is expected to have its bar drawn separately.
  if (IsIn(code, u"Ss") && strokes >= 2) return u'5';
  if (strokes == 1 && (code == u'I' || (code == u'l' && HasNarrowFoot(character)))) return u'1';
  return code;
}

void ConvertLoneLettersBesideDigits(Sentence& sentence) {
  const auto isNumber = [&](int word) {
    return InRange(word, 0, sentence.WordNum() - 1) && sentence.AllCodes(word, IsAsciiDigit);
  };
  for (int word = 0; word < sentence.WordNum(); ++word) {
    if (sentence.CharNum(word) != 1 || !(isNumber(word - 1) || isNumber(word + 1))) continue;
    HwrCharHyp& character = sentence.First(word);
    const int strokes = StrokeNum(character);
    character.code = DigitByStrokes(character, strokes);
    if (strokes == 1) {
      character.code = IsIn(character.code, u"Oo") ? u'0' : CyrillicAsDigit(character.code);
    }
  }
}

std::optional<int> FirstDigitHeight(const Sentence& sentence, int word) {
  for (const HwrCharHyp& character : sentence.Chars(word)) {
    if (IsAsciiDigit(character.code)) return character.box.Height();
  }
  return std::nullopt;
}

// The height of the digits before a word, looking past one word of marks.
std::optional<int> ReferenceHeight(const Sentence& sentence, int word) {
  if (const auto height = FirstDigitHeight(sentence, word - 1)) return height;
  const auto isMark = [](char16_t code) { return IsIn(code, u",-./"); };
  if (word < 2 || !sentence.AllCodes(word - 1, isMark)) return std::nullopt;
  // None makes the caller skip the word. A word without digits gives 0 instead, with which no
  // character is too small to convert.
  return FirstDigitHeight(sentence, word - 2).value_or(0);
}

void ConvertLettersInsideNumbers(Sentence& sentence) {
  const auto isLookAlike = [](char16_t code) { return IsIn(code, u"ZzOoSs|I"); };
  // Starts at the second word, because the reference height comes from a word before it.
  for (int word = 1; word < sentence.WordNum(); ++word) {
    // A word of nothing but look-alikes, such as "zoo", gives no sign that it is a number.
    if (sentence.AllCodes(word, isLookAlike) || !IsNumericLikeWord(sentence, word) ||
        IsAlphanumericCode(sentence, word)) {
      continue;
    }
    const auto reference = ReferenceHeight(sentence, word);
    if (!reference) continue;
    const int strokes = StrokeNum(sentence.First(word));  // stands for every character
    for (HwrCharHyp& character : sentence.Chars(word)) {
      // After digits 40 high, a character below 20 keeps its code.
      if (character.box.Height() < *reference / 2) continue;
      character.code = IsIn(character.code, u"Oo") ? u'0' : DigitByStrokes(character, strokes);
    }
  }
}

char16_t DigitOfPercentage(char16_t code) {
  if (IsIn(code, u"Zz")) return u'2';
  if (IsIn(code, u"Oo")) return u'0';
  if (IsIn(code, u"Ss")) return u'5';
  if (IsIn(code, u"l|")) return u'1';
  return CyrillicAsDigit(code);
}

void ConvertPercentages(Sentence& sentence) {
  for (int word = 0; word + 1 < sentence.WordNum(); ++word) {
    // The percent sign has to be a word of its own. It is strong enough evidence to convert
    // without asking for stroke counts or heights.
    if (!sentence.IsLone(word + 1, u'%') || !IsNumericLikeWord(sentence, word)) continue;
    for (HwrCharHyp& character : sentence.Chars(word)) {
      character.code = DigitOfPercentage(character.code);
    }
  }
}

constexpr int kCountedRows = 100;

// Whether the pen passes many rows of the upper half only once.
bool HasOpenTop(const RunStroke& stroke) {
  // The sides of a closed 0 cross the rows of the upper half twice, while the single upstroke of a
  // 6 crosses them once. Rows are y coordinates as they stand, not offsets from the box, which is
  // why the caller turns away characters that reach kCountedRows.
  std::array<int, kCountedRows> passes{};
  const auto pass = [&](int firstRow, int lastRow) {
    for (int row = firstRow; row <= std::min(lastRow, kCountedRows - 1); ++row) ++passes[row];
  };
  int previous = stroke.First().y;
  for (const Point point : stroke.points) {
    if (point.y > previous) pass(previous + 1, point.y);
    if (point.y < previous) pass(point.y, previous - 1);
    pass(point.y, point.y);
    previous = point.y;
  }
  const int height = stroke.box.Height();
  const int end = std::min(stroke.box.MinY + height / 2, kCountedRows);
  int singleRows = 0;
  for (int row = stroke.box.MinY; row < end; ++row) singleRows += passes[row] == 1;
  // At a height of 40 the upper half has 20 rows, and more than 12 of them must be passed once.
  return singleRows > 0.3 * height;
}

}  // namespace

void SplitDigitWordsByGap(Sentence& sentence, const PassContext&) {
  for (int word = 0; word < sentence.WordNum(); ++word) {
    // The bound of the loop is read anew after a cut, so the added word gets its turn as well.
    if (const auto index = FindWideGap(sentence, word)) InsertWordRecord(sentence, word, *index);
  }
}

void ConvertLookAlikesToDigits(Sentence& sentence, const PassContext&) {
  // Goes first because the digits made here can supply the reference height for the word behind
  // them.
  ConvertLoneLettersBesideDigits(sentence);
  ConvertLettersInsideNumbers(sentence);
  ConvertPercentages(sentence);
}

void ZeroToSixByShape(Sentence& sentence, const PassContext& context) {
  for (HwrCharHyp& character : sentence.Chars()) {
    if (character.code != u'0' || character.box.MaxY >= kCountedRows) continue;
    const auto strokes = SplitCharIntoStrokes(character);
    // The shape is only judged on one complete stroke. If the pen ran on from or into a neighbour,
    // its first and last points would not be where the digit starts and ends.
    if (strokes.size() != 1 || !IsWholeStrokes(context.Points(), Run(character))) continue;
    const RunStroke& stroke = strokes.front();
    // A 0 closes near its start, whereas a 6 starts at the top and ends in its bowl. At a height
    // of 50 the end must lie more than 20 below the start.
    const bool endsLow = stroke.Last().y - stroke.First().y > 0.4 * stroke.box.Height();
    if (endsLow && HasOpenTop(stroke)) character.code = u'6';
  }
}

void DashToDotBySize(Sentence& sentence, const PassContext& context) {
  const stGlobalInfoEurHcr& info = context.info;
  // The dash has to be all that was written, in one stroke.
  if (sentence.WordNum() != 1 || !sentence.IsLone(0, u'-') || info.strokes.size() != 1) return;
  const RectHcr& written = info.strokes.front().box;
  // A unit size of 60 gives a limit of 12; one of 20 would give 4 and is raised to 6. Both sides
  // must stay below it, so a short but visible dash remains a dash.
  const int limit = std::max(6, static_cast<int>(0.2 * info.param.UnitSize));
  if (written.Width() < limit && written.Height() < limit) sentence.First(0).code = u'.';
}

}  // namespace HWR::eurpost
