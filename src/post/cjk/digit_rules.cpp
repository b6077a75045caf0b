/*
 * Corrects digits, points, slashes, brackets and quotation marks that were mistaken for one
 * another, judging by a character's ink and by what stands beside it. RunDigitChain measures a
 * character once and hands it to the rules in order until one settles it. Changes go straight into
 * the result, so later rules and later characters read the corrected text, while the measurements
 * stay those taken at the start. A rule that merges or inserts characters therefore settles at
 * once. Larger y values lie lower on the page, which is how marks on the baseline are told from
 * high ones.
 */
#include "post/cjk/digit_rules.h"

#include <cmath>

#include "core/language.h"
#include "post/cjk/common_rules.h"
#include "post/cjk/context.h"

namespace HWR::post {
namespace {

ChainStep Settle(const DigitChar& c, char16_t code) {
  c.Become(code);
  return kSettled;
}

// Digits and letters both count as word characters here. The left neighbour wins when both sides
// have one.
std::optional<int> WordCharacterBeside(const DigitChar& c) {
  for (const Side side : {kLeft, kRight}) {
    if (c.best.Has(c.i + side) && !IsWordBreak(c.At(side))) return c.i + side;
  }
  return std::nullopt;
}

// A tiny, low zero beside a word is its full stop.
ChainStep ZeroToFullStop(const DigitChar& c, const CharInk& neighbour) {
  if (!neighbour) return kSettled;
  const _RECT box = neighbour.GetOutRect();
  // For a neighbour from y 100 to 200, the zero must be less than 30 tall and its centre must lie
  // below 165.
  const bool tinyAndLow = c.stroke.Height() < 0.3 * box.Height() &&
                          c.stroke.CenterY() > box.CenterY() + 0.15 * box.Height();
  return tinyAndLow ? Settle(c, u'.') : kGoOn;
}

// 0 when the mark is too large or too high to be a decimal point or a comma.
char16_t MarkBetweenDigits(const DigitChar& c, double digitHeight, const _RECT& reference) {
  const auto isWithin = [&](double height, double width) {
    return c.stroke.Height() < height * digitHeight && c.stroke.Width() < width * digitHeight;
  };
  const auto isLowBy = [&](double share) {
    return c.stroke.CenterY() > reference.CenterY() + share * reference.Height();
  };

  // A bar can only become a point. Beside digits 100 tall it must be under 30 high and under 25
  // wide.
  if (IsIn(c.Code(), u"_-")) return isWithin(0.3, 0.25) && isLowBy(0.25) ? u'.' : 0;
  // Taller strokes are tried as a comma first. One that fails both tests can still pass as a point
  // below: 25 tall, 10 wide and low by 0.35 is too thin for the first, too high for the second,
  // and ends as a point.
  if (IsIn(c.Code(), u")1/7") && c.stroke.Height() > 0.2 * digitHeight) {
    if (isWithin(0.5, 0.4) && c.stroke.Width() > 0.2 * digitHeight && isLowBy(0.2)) return u',';
    if (c.stroke.Height() < 0.7 * digitHeight && isLowBy(0.4)) return u',';
  }
  return (isWithin(0.5, 0.4) && isLowBy(0.3)) || (isWithin(0.3, 0.3) && isLowBy(0.2)) ? u'.' : 0;
}

// The flatter the stroke, the less it must outgrow the digits beside it to be a slash.
bool IsSlashBetween(const DigitChar& c, const _RECT& left, const _RECT& right) {
  const float slope = c.ink.GetStrokeTangentValue();
  const double digitHeight = (left.Height() + right.Height()) / 2;
  const auto isLongerThan = [&](double korean, double other) {
    return c.ink.GetStrokeLength() > (c.language == kLangKorean ? korean : other) * digitHeight;
  };
  // Neighbours that step down across the stroke, as in a fraction, let a shorter one pass in the
  // two middle ranges of slope.
  const bool fraction = isLongerThan(1.2, 1.2) && IsFractionBar(left, c.stroke, right);

  // With digits 100 tall, a slope of -1.5 is a slash at any length. A slope of -4 needs a length
  // above 145 in Korean or 130 elsewhere, or above 120 as a fraction bar. Upright and backward
  // strokes have a positive slope and fail every test here.
  if (IsFlatterThan(slope, kTan60)) return true;
  if (IsFlatterThan(slope, 4.6)) return isLongerThan(1.45, 1.3) || fraction;
  if (IsFlatterThan(slope, kTan80)) return isLongerThan(2.0, 1.6) || fraction;
  return IsFlatterThan(slope, 12) && isLongerThan(2.5, 2.0);
}

ChainStep OneOrSlashBetweenOperands(const DigitChar& c, const _RECT& left, const _RECT& right) {
  const float slope = c.ink.GetStrokeTangentValue();
  const bool betweenZeros = c.At(kLeft) == u'0' && c.At(kRight) == u'0';
  // Between two zeros nothing is turned into a slash. A stroke that is neither a slash nor steeper
  // than 70 degrees keeps the code it came with.
  if (!betweenZeros && IsSlashBetween(c, left, right)) {
    c.Become(u'/');
  } else if (IsSteeperThan(slope, kTan70)) {
    c.Become(u'1');
  }
  // The chain goes on so that a one can still be joined into a seven or read as a bracket.
  return kGoOn;
}

// With a blank between, only a long and slanted one is a slash. A zero is often written small, so
// it is not the measure.
ChainStep SpacedOneToSlash(const DigitChar& c, int left, int right) {
  const float leftHeight = c.best.InkOf(left).GetOutRect().Height();
  const float rightHeight = c.best.InkOf(right).GetOutRect().Height();
  float digitHeight = (leftHeight + rightHeight) / 2;
  // In "5 1 0" only the height of the five counts. With zeros on both sides the second assignment
  // wins, and the right one is the measure.
  if (c.best[right] == u'0') digitHeight = leftHeight;
  if (c.best[left] == u'0') digitHeight = rightHeight;
  const bool slash = IsFlatterThan(c.ink.GetStrokeTangentValue(), kTan65) &&
                     c.ink.GetStrokeLength() > 1.5 * digitHeight;
  return slash ? Settle(c, u'/') : kGoOn;
}

bool MayBeHalvesOfSeven(char16_t first, char16_t second) {
  return (first == u'1' && IsIn(second, u"137)>")) || (first == u'(' && IsIn(second, u"37")) ||
         (first == u'/' && IsIn(second, u")>"));
}

// The second stroke is taller, and starts where the first one does or not far to its right.
bool FormSeven(const DigitChar& c, const CharInk& next) {
  const _RECT box = next.GetOneStrokeRect();
  // Two strokes that cover exactly the same columns are refused whatever their distance.
  if (box.left == c.stroke.left && box.right == c.stroke.right) return false;
  const Point start = next.Pairs().front();
  const float distance =
      std::sqrt(static_cast<float>(SquaredDistance(c.ink.Pairs().front(), start)));
  // With a first stroke from x 100 to 140 and a second one 160 tall, the second may start less
  // than 20 away from the start of the first, or anywhere up to x 130.
  return box.Height() > c.stroke.Height() &&
         (distance < 0.125 * box.Height() ||
          start.x <= (c.stroke.left + c.stroke.right) * 0.5 + 0.0625 * box.Height());
}

// A one that bulges far to one side; 0 for any other.
char16_t BracketForBentOne(const DigitChar& c) {
  const InkView pairs = c.ink.Pairs();
  if (pairs.size() <= 2) return 0;
  // The last pair is the stroke's end mark, so the pair before it holds the last point. The sum is
  // twice the middle of the two ends, which avoids a division.
  const int ends = pairs.front().x + pairs[pairs.size() - 2].x;
  const int middle = c.ink.GetMatchedXPos(static_cast<int>(c.stroke.CenterY()));
  // A box without width gives an infinite or undefined ratio, which fails the comparison, so a
  // perfectly upright stroke is never bent.
  const bool bent = c.ink.GetDistanceFromLine(ReferenceLine::kExtremes) >= 10 &&
                    c.stroke.Height() / c.stroke.Width() <= 2.5 &&
                    static_cast<float>(std::abs(ends - 2 * middle)) >= c.stroke.Width() / 2;
  if (!bent) return 0;
  // Ends at x 100 and 104 add up to 204. If the stroke passes x 60 at half height, it lies left of
  // 102 and is an opening bracket.
  return middle < ends / 2 ? u'(' : u')';
}

}  // namespace

void RunDigitChain(ResultEditor& best, int language, std::span<const DigitRule> chain) {
  // The count is read anew each time because rules can merge and insert. They get `i` by
  // reference, so one that inserts can move the loop past its own output.
  for (int i = 0; i < best.Count(); ++i) {
    const CharInk ink = best.InkOf(i);
    if (!ink) continue;
    const DigitChar c{best, i, language, ink, ink.GetStrokeNumber(), ink.GetOneStrokeRect()};
    for (const DigitRule rule : chain) {
      if (rule(c) == kSettled) break;
    }
  }
}

ChainStep processforDigitToDot(const DigitChar& c) {
  if (c.strokeCount > 1 || !(IsNumeric(c.Code()) || IsIn(c.Code(), u"()_-"))) return kGoOn;
  // A zero that touches a word character is compared with that one alone and does not reach the
  // test between digits.
  if (c.Code() == u'0') {
    if (const auto word = WordCharacterBeside(c)) return ZeroToFullStop(c, c.best.InkOf(*word));
  }

  // Between digits, with a blank on one side at most.
  const int left = PastBlank(c.best, c.i, kLeft);
  const int right = PastBlank(c.best, c.i, kRight);
  // The places are 2 apart without a blank and 3 apart with one. A distance of 4 means a blank on
  // both sides, as in "3 - 5", and the sign is left as it is.
  if (!IsNumeric(c.best[left]) || !IsNumeric(c.best[right]) || right - left > 3) return kGoOn;
  // Without ink on both sides there is no scale to measure against, so the remaining rules are
  // skipped too.
  if (!c.best.InkOf(left) || !c.best.InkOf(right)) return kSettled;

  const _RECT leftBox = c.best.InkOf(left).GetOutRect();
  const _RECT rightBox = c.best.InkOf(right).GetOutRect();
  // The size comes from both digits, but the height on the line is taken from one that touches the
  // mark, the left one if both do.
  const char16_t mark = MarkBetweenDigits(c, (leftBox.Height() + rightBox.Height()) / 2,
                                          left == c.i - 1 ? leftBox : rightBox);
  return mark != 0 ? Settle(c, mark) : kGoOn;
}

ChainStep processforOToZero(const DigitChar& c) {
  if (IsIn(c.Code(), u"Oo") && c.At(kLeft) == u'.' && IsAsciiDigit(c.At(kRight))) c.Become(u'0');
  return kGoOn;
}

ChainStep processforOneAndSlash(const DigitChar& c) {
  if (!IsIn(c.Code(), u"1/") || c.strokeCount != 1) return kGoOn;

  // Between two operands, of which one at least is a digit. Only a one may stand apart from them.
  const int left = PastBlank(c.best, c.i, kLeft);
  const int right = PastBlank(c.best, c.i, kRight);
  const bool adjacent = right - left == 2;
  // Blanks on both sides are accepted for a one, unlike in the rule for points. A slash with a
  // blank beside it falls through to the tests below.
  if (EndsOperand(c.best[left]) && BeginsOperand(c.best[right]) &&
      (IsAsciiDigit(c.best[left]) || IsAsciiDigit(c.best[right])) &&
      (adjacent || c.Code() == u'1')) {
    if (!c.best.InkOf(left) || !c.best.InkOf(right)) return kGoOn;
    if (!adjacent) return SpacedOneToSlash(c, left, right);
    return OneOrSlashBetweenOperands(c, c.best.InkOf(left).GetOutRect(),
                                     c.best.InkOf(right).GetOutRect());
  }

  if (c.Code() != u'/') return kGoOn;
  const float slope = c.ink.GetStrokeTangentValue();
  const bool endsLine = !c.best.Has(c.i + 1) || c.At(kRight) == u'\n';
  const bool one = IsAsciiDigit(c.At(kRight)) ? IsSteeperThan(slope, kTan70)
                                              : endsLine && IsSteeperThan(slope, kTan50);
  return one ? Settle(c, u'1') : kGoOn;
}

ChainStep processforQuotationAndEleven(const DigitChar& c) {
  if (c.Code() != u'"') return kGoOn;
  // The right side is asked first, and only the first side that fits is used. A blank is passed
  // over because it offers no size to compare with.
  for (const Side side : {kRight, kLeft}) {
    if (isValidActionLinkSymbol(c.At(side)) && c.At(side) != u' ') {
      return ReadLargeQuotationMark(c, c.i + side);
    }
  }
  return kGoOn;
}

ChainStep ReadLargeQuotationMark(const DigitChar& c, int neighbour) {
  if (!c.best.InkOf(neighbour)) return kSettled;
  const _RECT box = c.ink.GetOutRect();
  const _RECT other = c.best.InkOf(neighbour).GetOutRect();
  // Against a character 100 tall centred at y 150, a mark 85 tall is large wherever it stands, and
  // one 65 tall only if its centre lies below 130.
  const bool large = box.Height() > 0.8 * other.Height() ||
                     (box.Height() > 0.6 * other.Height() &&
                      box.CenterY() > other.CenterY() - 0.2 * other.Height());
  // This does not settle the character: in the Korean chain an "n" made here can still become the
  // seven of "7시".
  if (large && c.strokeCount == 1) {
    c.Become(IsAsciiDigit(c.At(kLeft)) || IsAsciiDigit(c.At(kRight)) ? u'7' : u'n');
  }
  if (!large || c.strokeCount != 2) return kGoOn;
  // Stepping onto the second one keeps the loop from visiting it again. When the text cannot grow,
  // `i` stays.
  if (c.best.Expand(c.i, u"11")) ++c.i;
  return kSettled;
}

ChainStep processforMergeToSeven(const DigitChar& c) {
  const bool halves = MayBeHalvesOfSeven(c.Code(), c.At(kRight));
  // The Korean habit of a seven with a short first stroke, met in "479".
  const bool koreanHabit = c.language == kLangKorean && c.best.Reads(c.i - 1, u"41-9");
  if (!halves && !koreanHabit) return kGoOn;

  const CharInk next = c.best.InkOf(c.i + 1);
  if (!next) return kSettled;
  if (c.strokeCount != 1 || !next.IsOneStroke()) return kGoOn;
  // The Korean habit only asks that the next character be taller than this stroke, since its text
  // pattern is already narrow. The other pairs must also pass the test of position.
  if (halves ? !FormSeven(c, next) : next.GetOutRect().Height() <= c.stroke.Height()) return kGoOn;
  c.best.Merge(c.i, u'7');
  return kSettled;
}

ChainStep processforOneToBracket(const DigitChar& c) {
  if (c.strokeCount != 1) return kGoOn;
  // Settling here matters, as a curved one would otherwise be turned back into a bracket below.
  if (IsIn(c.Code(), u"()") && c.At(kLeft) == u'0' && c.At(kRight) == u'0') return Settle(c, u'1');
  if (c.Code() == u'7' && c.language == kLangKorean && c.stroke.Height() * 3 < c.stroke.Width()) {
    return Settle(c, u'-');
  }
  const char16_t bracket = c.Code() == u'1' ? BracketForBentOne(c) : 0;
  return bracket != 0 ? Settle(c, bracket) : kGoOn;
}

}  // namespace HWR::post

void HWR::FinalPostProcessorCJKCommon::ProcessForDigit(ResultEditor& best, int language) {
  using namespace post;
  // The order matters. Small low strokes become points or commas before the slash rule can claim
  // them, and the bracket rule comes last, for ones that were neither slashes nor halves of a
  // seven.
  static constexpr DigitRule kChain[] = {
      processforDigitToDot,         processforOToZero,      processforOneAndSlash,
      processforQuotationAndEleven, processforMergeToSeven, processforOneToBracket,
  };
  RunDigitChain(best, language, kChain);
}
