/*
 * Starts from the words of the decoder and corrects their boundaries by the ink. Words that nearly
 * touch are joined first, then Turkish words may be split with the lexicon, then numbers are
 * joined; last, all boundaries go if the gaps show no wide class. The mean gaps are taken before
 * the first merge, since merging turns gaps between words into gaps inside them. Devanagari and
 * right-to-left text skip the first two steps.
 */
#include "eur/post/spacing/hmm_spacing.h"

#include <cstdlib>

#include "eur/post/char_ink.h"
#include "eur/post/code_sets.h"
#include "eur/post/line_layout.h"
#include "eur/post/spacing/gap_kmeans.h"

namespace HWR::eurpost {
namespace {

constexpr int kFewCharacters = 10;

GapMeans MeasureGaps(const Sentence& sentence, int coreSize) {
  int64_t sum = 0;
  int count = 0;
  for (int word = 0; word < sentence.WordNum(); ++word) {
    for (int i = 1; i < sentence.CharNum(word); ++i, ++count) {
      sum += std::max(Gap(sentence.At(word, i - 1), sentence.At(word, i)), 0);
    }
  }
  GapMeans means{.inWords = static_cast<int>(DivOrZero(sum, count))};

  sum = 0;
  count = 0;
  for (int word = 1; word < sentence.WordNum(); ++word) {
    const int gap = Gap(sentence.Last(word - 1), sentence.First(word));
    // With a mean of 4 inside words and a core size of 20, only gaps from 9 to 79 count, so
    // neither touching words nor distant ink shifts the mean.
    if (gap >= 1 && gap > 2 * means.inWords && gap < 4 * coreSize) {
      sum += gap;
      ++count;
    }
  }
  // Without a usable gap this is twice the core size. If the mean inside words is 0 as well, it
  // stays 0, and SplitWordByLexicon then does nothing.
  means.betweenWords =
      count == 0 && means.inWords > 0 ? 2 * coreSize : static_cast<int>(DivOrZero(sum, count));
  return means;
}

bool EndsWord(char16_t code) { return IsInRanges(code, u"!&(/:@[]{~") || IsIn(code, u"£€"); }
// The range from : to ] takes in the ASCII capitals, so MergeWordsByStrokeGap never joins a word
// that starts with one to the word before it.
bool StartsWord(char16_t code) { return IsInRanges(code, u"!&(/:]{~") || IsIn(code, u"£€ÇÖÜĞŞİ"); }

// The gap between a word and the one before it.
int GapBetweenBodies(const Sentence& sentence, int word, int inWordGap, int coreSize) {
  const auto isSmall = [coreSize](const RunStroke& stroke) {
    return stroke.box.Width() < coreSize / 3 && stroke.box.Height() < 2 * coreSize / 3;
  };
  const int right = GetWordRectByChar(sentence, word - 1).MaxX;
  const int left = GetWordRectByChar(sentence, word).MinX;

  // For a core size of 30 a stroke is small below 10 wide and 20 high. Once a mark at the head is
  // skipped, the tail is not looked at.
  const auto head = SplitCharIntoStrokes(sentence.First(word));
  if (head.size() >= 2 && isSmall(head[0]) &&
      head[1].box.MinX - head[0].box.MaxX > 5 * inWordGap / 6) {
    return GetStrokesRect(std::span(head).subspan(1)).MinX - right;
  }
  const auto tail = SplitCharIntoStrokes(sentence.Last(word - 1));
  if (tail.size() >= 2 && isSmall(tail.back()) &&
      tail.back().box.MinX - tail[tail.size() - 2].box.MaxX > inWordGap) {
    return left - GetStrokesRect(tail, 1).MaxX;
  }
  return left - right;
}

// Gives one code for one code, so lowering a text keeps its indexes. Capitals sit on even codes in
// some ranges and on odd ones in others: U+011E becomes U+011F, and U+0179 becomes U+017A.
char16_t LowerLatin(char16_t code) {
  if (IsAsciiUpper(code) || (InRange(code, 0x00C0, 0x00DE) && code != 0x00D7)) {
    return static_cast<char16_t>(code + 0x20);
  }
  const bool isCapital = code % 2 == 0 ? IsInRanges(code, u"\u0100\u0136\u014A\u0176") ||
                                             IsIn(code, u"\u0218\u021A\u1EBC\u1EF8")
                                       : IsInRanges(code, u"\u0139\u0147\u0179\u017D");
  if (isCapital) return static_cast<char16_t>(code + 1);
  if (code == 0x0178) return 0x00FF;
  return code == 0x018F ? u'\u0259' : code;
}

// One above the other, or of very different heights.
bool IsStackedPair(const RectHcr& a, const RectHcr& b) {
  const bool aIsUpper = a.CenterY() <= b.CenterY();
  const RectHcr& upper = aIsUpper ? a : b;
  const RectHcr& lower = aIsUpper ? b : a;
  if (lower.MinX < upper.CenterX() && upper.CenterX() < lower.MaxX) {
    return upper.MaxY <= lower.MinY + 0.1 * lower.Height();
  }
  // Heights 50 and 4 qualify, 50 and 5 do not: the smaller must be under a tenth of the taller.
  return 0.9 * std::max(a.Height(), b.Height()) < std::abs(a.Height() - b.Height());
}

void MergeNumbers(Sentence& sentence, int coreSize) {
  const auto isCloseNumber = [&](int word) {
    return sentence.AllCodes(word, IsAsciiDigit) &&
           GetWordRectByChar(sentence, word).MinX - GetWordRectByChar(sentence, word - 1).MaxX <
               coreSize / 3;
  };
  MergeWordsIf(sentence, [&](int word) {
    return sentence.AllCodes(word - 1, IsAsciiDigit) && isCloseNumber(word);
  });
  // Must follow the joining of digits: $ 1 2 becomes $12, whereas an early $1 would no longer be
  // all digits and would leave the 2 apart.
  MergeWordsIf(sentence, [&](int word) {
    return sentence.CharNum(word - 1) == 1 && IsIn(sentence.First(word - 1).code, u"$¥€") &&
           isCloseNumber(word);
  });
}

bool HasLineBoundary(const Sentence& sentence, bool rightToLeft) {
  for (int word = 1; word < sentence.WordNum(); ++word) {
    const HwrCharHyp& earlier = sentence.Last(word - 1);
    const HwrCharHyp& later = sentence.First(word);
    if ((rightToLeft ? Gap(later, earlier) : Gap(earlier, later)) == kLineGap) return true;
  }
  return false;
}

}  // namespace

void MergeWordsByStrokeGap(Sentence& sentence, GapMeans means, int coreSize) {
  // With a mean of 30 between words, distances from an overlap of 9 up to a gap of 15 join.
  MergeWordsIf(sentence, [&](int word) {
    return !EndsWord(sentence.Last(word - 1).code) && !StartsWord(sentence.First(word).code) &&
           InRange(GapBetweenBodies(sentence, word, means.inWords, coreSize), -9,
                   means.betweenWords / 2);
  });
}

void SplitWordByLexicon(Sentence& sentence, const Lexicon& lexicon, int wordGap, int language) {
  if (language != kLangTurkish || wordGap < 1) return;
  for (int word = 0; word < sentence.WordNum(); ++word) {
    std::u16string lowered = sentence.Text(word);
    std::ranges::transform(lowered, lowered.begin(), LowerLatin);
    const std::u16string_view text = lowered;
    // Both parts keep at least two characters: a word of five is tried at 2 and 3.
    for (int split = 2; split < std::ssize(text) - 1; ++split) {
      if (Gap(sentence.At(word, split - 1), sentence.At(word, split)) >= 11 * wordGap / 10 &&
          lexicon.IsNatrualWord(text.substr(0, split)).Accepted() &&
          lexicon.IsNatrualWord(text.substr(split)).Accepted()) {
        InsertWordRecord(sentence, word, split - 1);
        // `text` no longer fits the shortened word. The outer loop goes on with the split-off
        // part, which may be split again.
        break;
      }
    }
  }
}

void EstimateSpaceAndSplitWords(Sentence& sentence, const PassContext& context) {
  const int language = context.Language();
  const int coreSize = context.holder.CoreSize();
  const int decodedWords = sentence.WordNum();

  if (!IsDevanagari(language) && !IsRightToLeft(language)) {
    const GapMeans means = MeasureGaps(sentence, coreSize);
    MergeWordsByStrokeGap(sentence, means, coreSize);
    SplitWordByLexicon(sentence, context.lexicon, means.betweenWords, language);
    if (sentence.WordNum() == 1) {
      // Two characters that the decoder had as two words and that were merged above get no mark.
      if (decodedWords != 2 && sentence.CharNum(0) == 2 &&
          IsStackedPair(sentence.First(0).box, sentence.Last(0).box)) {
        sentence.Hyp().score[kPosteriorScore] = kStackedPairMark;
      }
      return;
    }
  }

  MergeNumbers(sentence, coreSize);
  if (HasLineBoundary(sentence, IsRightToLeft(language))) return;
  const bool few = sentence.CharTotal() < kFewCharacters;
  // When the estimate fails, the words stay as they are. A width that was found is not used here;
  // it only shows that spaces exist.
  if (EstimateSpace_KMeans(sentence, sentence.WordNum() - 1, few) == kNoSpaceClass) {
    MergeAllWords(sentence);
  }
}

}  // namespace HWR::eurpost
