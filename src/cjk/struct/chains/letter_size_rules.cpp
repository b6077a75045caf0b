#include "cjk/struct/chains/letter_rules.h"
#include "cjk/struct/split_slot.h"

namespace HWR::structural {
namespace {

using S = StrokeShape;

bool MayBeSplit(const CharView& c) {
  return c.strokeNum == 2 && c.lineCharNum < cjk::kMaxPathChars;
}

template <char16_t kFirst, char16_t kSecond>
Verdict SplitInto(Candidate& c) {
  SplitSlot(c, kFirst, kSecond);
  return kDisposed;
}

// A speck to the lower right of a stroke: "r" and a full stop.
bool PostProc_0x006e(const Candidate& c) {
  const S& body = c.stroke1;
  const S& speck = c.stroke2;
  return MayBeSplit(c) && body.left < speck.left && 7 * speck.Height() < 2 * body.Height() &&
         20 * LongerSide(speck) < 3 * c.band.Height() && body.top + body.bottom < 2 * speck.top &&
         body.left + body.right < 2 * speck.left;
}

// In Korean, a stroke with too few turns for an "m".
bool PostProc_0x006d_0x004d(const Candidate& c) {
  return IsKorean(c.language) && c.IsOneStroke() && TurnsInY(c) <= 2;
}

// The middle of "Hawaii".
bool PostProc_0x006d(const Candidate& c) {
  return c.CodeBeside(-2) == u'H' && c.CodeBeside(-1) == u'a' && c.CodeBeside(1) == u'a' &&
         IsIn(c.CodeBeside(2), u"!:i") && IsIn(c.CodeBeside(3), u"!:i");
}

// Narrow, with a flat first stroke and a second that starts on the left.
bool PostProc_0x005a_0x007a(const Candidate& c) {
  return c.strokeNum >= 2 && 5 * c.stroke1.Height() < 2 * c.stroke1.Width() &&
         3 * c.Width() < 2 * c.Height() && c.Width() > 2 * (c.stroke2.startX - c.left);
}

// A stroke that starts away from its right side and sets off rightward is no "s".
bool PostProc_0x0053_0x0073(const Candidate& c, const S& s) {
  return 5 * (s.startX - c.left) < 4 * c.Width() && SetsOffRight(c, 1);
}

// A bowl that reaches the foot of its stem makes a "D".
bool PostProc_0x0050(const Candidate& c) {
  const S& stem = c.stroke1;
  return c.strokeNum == 2 && stem.Height() > 3 * stem.Width() &&
         5 * stem.Height() > 4 * c.Height() &&
         3 * c.Height() > 20 * std::abs(stem.bottom - c.stroke2.bottom);
}

// A stem without a bar.
bool PostProc_0x0054(const Candidate&, const S& s) { return s.Height() > 5 * s.Width(); }

// Bowls that stand away from their stem: "13".
bool PostProc_0x0042(const Candidate& c) {
  const int distance =
      std::max(c.stroke2.endX - c.stroke1.endX, c.stroke2.startX - c.stroke1.startX);
  return MayBeSplit(c) && c.rank == 0 && (c.codeRange & kRangeDigits) != 0 &&
         2 * distance > c.stroke2.Width();
}

// One low stroke, where a mark would be, is nothing else.
bool PostProc_TinyHeight(const Candidate& c, const S& s) {
  const int band = c.band.Height();
  if (IsIn(c.code, u"、。,-.°一_·'") || 4 * c.Height() >= band) return false;
  const bool compactInTheMiddle =
      band < 4 * std::min(c.top - c.band.top, c.band.bottom - c.bottom) &&
      c.Width() <= 3 * c.Height();
  const bool matchesANeighbour =
      c.AnyNeighbour([&](const Neighbour& n) { return 20 * s.Height() >= 13 * n.Height(); });
  return !compactInTheMiddle && !c.IsAloneInPath() && !matchesANeighbour && IsPlacedLikeMark(c) &&
         band > 2 * s.Height() && IsSizedLikeMark(c, s.Height());
}

// Less than half a neighbour is no capital.
Verdict PostProc_Upper2Lower(Candidate& c) {
  if (c.tpl.Count() < 2 ||
      !c.AnyNeighbour([&](const Neighbour& n) { return n.Height() > 2 * c.Height(); }))
    return kGoOn;
  if (c.language == kLangChineseSimplified && c.rank + 1 < c.tpl.Count())
    c.tpl.dists[c.rank] = c.tpl.dists[c.rank + 1];
  return Defer(c);
}

// Far taller than the small letters, and towering over a neighbour that is no mark.
bool PostProc_Lower2Upper(const Candidate& c) {
  const int small = c.baseline.height;
  const auto towersOver = [&](const Neighbour& n) {
    return 13 * n.Height() < 20 * (n.top - c.top) && !IsIn(n.code, u"·',-.");
  };
  return small >= 1 && 3 * small < 2 * c.band.Height() && 5 * c.Height() > 8 * small &&
         c.AnyNeighbour(towersOver) && c.HasOtherInk();
}

Verdict ExchangeWithNext(Candidate& c) {
  c.tpl.ExchangeCodes(c.rank, c.rank + 1);
  c.code = c.tpl.codes[c.rank];
  return kGoOn;
}

// How far the next candidate's code lies below this one's; 0 without one. Any two codes that lie 32
// apart pass for the two cases of a letter.
int CodeStepToNext(const Candidate& c) {
  return c.rank + 1 < c.tpl.Count() ? c.tpl.codes[c.rank] - c.tpl.codes[c.rank + 1] : 0;
}

// In a line of capitals, a full-height letter whose capital comes next is that capital.
bool PostProc_NonFirstUpper(const Candidate& c) {
  if (c.baseline.height >= 0 || CodeStepToNext(c) != kCaseOffset || !EasyConfChar(c.tpl.Best()))
    return false;
  const int drop = c.top - c.band.top;
  const int capital = c.baseline.bottom - c.baseline.top;
  const int band = c.band.Height();
  const bool fullHeight =
      c.baseline.height == stBseLineHcr::kSetByLatinCapital
          ? 4 * drop < capital && 13 * capital < 20 * c.Height() && 5 * c.Height() > 3 * band
          : 20 * c.Height() > 11 * std::max(capital, band) && 5 * drop < 2 * capital;
  return fullHeight && (c.index == 0 || IsUpperChar(c.path.chars.front().Best()));
}

// The two cases of an accented letter are in the wrong order for the height of its body.
bool PostProc_HatCorrection(const Candidate& c) {
  const int step = CodeStepToNext(c);
  if (c.hatKind == 0 || c.strokeNum != 2 || std::abs(step) != kCaseOffset || c.baseline.height == 0)
    return false;

  // In twentieths of the baseline's band.
  struct Bounds {
    int smallBelow, capitalAbove;
  };
  Bounds bounds{20, 35};
  if (c.baseline.height == stBseLineHcr::kSetByLatinCapital) bounds = {12, 20};
  if (c.baseline.height == stBseLineHcr::kSetByOtherCapital) bounds = {8, 15};
  const int body = 20 * std::max(c.stroke1.Height(), c.stroke2.Height());
  const int band = c.baseline.bottom - c.baseline.top;
  const bool capitalIsFirst = step < 0;
  if (body > bounds.capitalAbove * band) return !capitalIsFirst;
  return body < bounds.smallBelow * band && capitalIsFirst;
}

constexpr Rule<> kRules[] = {
    {u"n", PostProc_0x006e, SplitInto<u'r', u'.'>},
    {u"Mm", WithRival<PostProc_0x006d_0x004d>, Defer},
    {u"m", PostProc_0x006d, RaiseOrInsert<u'w'>},
    {u"Zz", PostProc_0x005a_0x007a, Defer},
    {u"Ss", OneStroke<PostProc_0x0053_0x0073>, Defer},
    {u"P", PostProc_0x0050, Defer},
    {u"T", WithRival<OneStroke<PostProc_0x0054>>, Defer},
    {u"B", PostProc_0x0042, SplitInto<u'1', u'3'>},
    {u"", OneStroke<PostProc_TinyHeight>, Defer},
    {u"CSLMUVWXlO", nullptr, PostProc_Upper2Lower},
    {u"uvwxco", WithRival<PostProc_Lower2Upper>, Defer},
    {u"", PostProc_NonFirstUpper, ExchangeWithNext},
    {u"", PostProc_HatCorrection, ExchangeWithNext},
};

}  // namespace

constinit const std::span<const Rule<>> kLetterSizeRules = kRules;

}  // namespace HWR::structural
