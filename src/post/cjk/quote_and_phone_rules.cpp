/*
 * Turns small, high digits and bars beside Hangul into quotation marks, low bars into commas, and
 * slashes in phone numbers into ones. The syllable nearby sets the scale for marks, and the
 * neighbouring digits set it for slashes. Both passes edit the result in place from left to right,
 * so a one made from a slash counts as a digit for the slashes after it.
 */
#include "post/cjk/common_rules.h"
#include "post/cjk/context.h"
#include "post/cjk/digit_rules.h"

namespace HWR::FinalPostProcessorCJKCommon {
namespace {

using namespace post;

// For a syllable from y 100 to 200 the centre of the mark must lie at 125 or above. Marks that
// rise over the syllable pass too.
bool IsInTopQuarter(const _RECT& mark, const _RECT& syllable) {
  return mark.CenterY() <= syllable.CenterY() - syllable.Height() / 4;
}

// The syllable that a doubled digit at `i` could quote: "66" opens, "99" closes, "11" does either.
std::optional<int> SyllableBesidePair(const ResultEditor& best, int i) {
  if (best[i] != best[i + 1]) return std::nullopt;
  // For "11" the syllable on the left is preferred, and the one on the right is used only if there
  // is none. The right side is searched from the second digit.
  if (const auto left = HangulBeside(best, i, kLeft); left && IsIn(best[i], u"19")) return left;
  return IsIn(best[i], u"16") ? HangulBeside(best, i + 1, kRight) : std::nullopt;
}

void MergePairToQuotationMark(ResultEditor& best, int i, const CharInk& syllable) {
  const _RECT reference = syllable.GetOutRect();
  // Sixes may be up to 0.8 of the syllable's height, ones and nines only 0.6. Both digits must
  // pass, or the pair stays.
  const double tallest = (best[i] == u'6' ? 0.8 : 0.6) * reference.Height();
  const auto isSmallAndHigh = [&](const CharInk& ink) {
    const _RECT box = ink.GetOutRect();
    return ink && box.Height() <= tallest && IsInTopQuarter(box, reference);
  };
  if (syllable && isSmallAndHigh(best.InkOf(i)) && isSmallAndHigh(best.InkOf(i + 1))) {
    best.Merge(i, u'"');
  }
}

// The same for a single character.
std::optional<int> SyllableBesideSingle(const ResultEditor& best, int i) {
  if (const auto right = HangulBeside(best, i, kRight); right && IsIn(best[i], u"61lI/")) {
    return right;
  }
  return IsIn(best[i], u"91lI/") ? HangulBeside(best, i, kLeft) : std::nullopt;
}

char16_t MarkBesideSyllable(char16_t code, const _RECT& stroke, const _RECT& syllable) {
  const bool curled = IsIn(code, u"69");
  // The width is also compared with the syllable's height. A stroke that is too large keeps its
  // code.
  if (stroke.Height() > (curled ? 0.8 : 0.4) * syllable.Height() ||
      stroke.Width() > (curled ? 0.5 : 0.4) * syllable.Height()) {
    return code;
  }
  if (IsInTopQuarter(stroke, syllable)) return u'\'';
  // Beside a syllable from y 100 to 200, a small "l" centred at 120 is a quotation mark, at 180 a
  // comma, and at 150 it stays. Sixes and nines never become commas.
  return !curled && stroke.CenterY() >= syllable.CenterY() + syllable.Height() / 4 ? u',' : code;
}

bool IsInFreeStandingPhoneNumber(const ResultEditor& best, int i) {
  const auto [digits, start, end] = GetValidPhoneSymbolCount(best, i);
  // Blanks belong to the stretch themselves. In "가 010/1234" it reaches back to the syllable, so
  // the blank just inside it shows that the number stands free.
  return digits > 4 && (start < 0 || best[start + 1] == u' ' || best[start] == u'\n') &&
         (end >= best.Count() || best[end - 1] == u' ' || best[end] == u'\n');
}

// Steep, not much longer than the digits beside it, and not the bar of a fraction.
bool SlashReadsAsOne(const ResultEditor& best, int i) {
  const CharInk slash = best.InkOf(i);
  const float slope = slash.GetStrokeTangentValue();
  if (!IsAsciiDigit(best[i - 1]) || !IsAsciiDigit(best[i + 1])) return IsSteeperThan(slope, kTan50);
  if (!best.InkOf(i - 1) || !best.InkOf(i + 1)) return false;

  const _RECT left = best.InkOf(i - 1).GetOutRect();
  const _RECT right = best.InkOf(i + 1).GetOutRect();
  const bool besideZero = best[i - 1] == u'0' || best[i + 1] == u'0';  // often written small
  // Beside a zero the huge height in effect switches off the limit on length. Otherwise digits 100
  // tall allow a length below 147.
  const float digitHeight = besideZero ? 10000 : (left.Height() + right.Height()) / 2;
  return slope < -kTan50 && slash.GetStrokeLength() < 1.47 * digitHeight &&
         !IsFractionBar(left, slash.GetOutRect(), right);
}

}  // namespace

void ProcessForQuotationMark(ResultEditor& best) {
  for (int i = 0; i < best.Count(); ++i) {
    if (!best.InkOf(i)) continue;
    // Pairs come first, or the first digit of a pair would be rewritten as a single mark. A pair
    // that has a syllable but fails the measurements is not tried singly.
    if (const auto quoted = SyllableBesidePair(best, i)) {
      MergePairToQuotationMark(best, i, best.InkOf(*quoted));
    } else if (const CharInk syllable = best.InkOf(SyllableBesideSingle(best, i).value_or(-1));
               syllable && best.InkOf(i).IsOneStroke()) {
      best.Set(
          i, MarkBesideSyllable(best[i], best.InkOf(i).GetOneStrokeRect(), syllable.GetOutRect()));
    }
  }
}

void ProcessForPhoneNumber(ResultEditor& best) {
  for (int i = 0; i < best.Count(); ++i) {
    if (best[i] == u'/' && best.InkOf(i).IsOneStroke() && IsInFreeStandingPhoneNumber(best, i) &&
        SlashReadsAsOne(best, i)) {
      best.Set(i, u'1');
    }
  }
}

}  // namespace HWR::FinalPostProcessorCJKCommon
