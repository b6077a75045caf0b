#include "cjk/struct/chains/letter_rules.h"

namespace HWR::structural {
namespace {

using S = StrokeShape;

// A stroke that begins low and turns up again before its foot, or one over a separate stroke that
// is not flat: no one.
bool PostProc_0x0031(const Candidate& c) {
  if (const auto stacked = StackedStrokes(c))
    return stacked->lower.Width() < 2 * stacked->lower.Height();
  const S& s = c.stroke1;
  return c.IsOneStroke() && c.tpl.Count() >= 2 && 5 * StartDepth(s) > 2 * s.Height() &&
         s.Height() < 2 * EndDepth(s) && 3 * s.Height() < 20 * EndHeight(s);
}

// Three strokes make an "I".
bool PostProc_0x0031_0x006c(const Candidate& c) { return c.strokeNum == 3; }

// Thin, and without a foot after its lowest point.
bool PostProc_0x004c(const Candidate& c, const S& s) {
  return 3 * s.Width() < s.Height() && std::abs(s.endX - c.PairAt(FindTopIdx(c.ink, s.bottom)).x) <=
                                           2 * std::max(EndHeight(s), 2);
}

// Thin, begun low, and with too few turns for a "k".
bool PostProc_0x004b_0x006b(const Candidate& c, const S& s) {
  return 5 * StartDepth(s) > 3 * s.Height() && s.Height() > 2 * s.Width() &&
         InflectionPointCal(c) <= 2;
}

// Large, highest early, and ending far from where it began: a six.
bool PostProc_0x0030(const Candidate& c, const S& s) {
  return 5 * std::abs(Dy(s)) > 2 * s.Height() && 2 * s.Height() > c.band.Height() &&
         2 * FindTopIdx(c.ink, c.top) <= c.PairCount();
}

// The dot is missing.
bool PostProc_0x0069_0x006a(const Candidate& c) { return c.IsOneStroke(); }

// Thin, and either a loop that begins low on the left or with an end at its top: an "l".
bool PostProc_0x0065_2(const Candidate& c, const S& s) {
  const int higherEnd = std::min(StartDepth(s), EndDepth(s));
  const bool lowLoop = s.Height() < 2 * higherEnd &&
                       std::min(3 * s.Width(), 60) >= 20 * StartInset(s) && HasLoop(c, 0);
  return 5 * c.Width() < 2 * c.Height() && (lowLoop || std::min(s.Height(), 50) >= 10 * higherEnd);
}

bool IsFlickInOneHalf(const CharView& c, const S& s) {
  return s.pointNum < 11 &&
         c.band.Height() < 2 * std::max(s.top - c.band.top, c.band.bottom - s.bottom);
}

// A tiny flick is no letter,
bool PostProc_Alphabet(const Candidate& c, const S& s) {
  return IsAsciiLetter(c.code) && 5 * s.Height() < c.band.Height() && IsFlickInOneHalf(c, s);
}

// and a somewhat larger one is no "l".
bool PostProc_0x006c_1(const Candidate& c, const S& s) {
  return 3 * c.band.Height() > 10 * s.Height() && IsFlickInOneHalf(c, s);
}

// Too tall for a flat mark.
bool PostProc_0x002d_0x002e_0x005f(const Candidate& c, const S& s) {
  return 20 * s.Height() > std::max(3 * c.areaHeight, 500);
}

constexpr auto PostProc_Punctuation = HasStrokes<2>;

// Two strokes of some height that end close together across are no "n", whose strokes end apart.
bool PostProc_0x006e_3(const Candidate& c) {
  return c.strokeNum == 2 && 4 * std::min(c.stroke1.Height(), c.stroke2.Height()) > c.Height() &&
         4 * std::abs(c.stroke1.endX - c.stroke2.endX) < c.Width();
}

// Begun in its lowest third.
bool PostProc_0x0049_1(const Candidate&, const S& s) { return 3 * StartDepth(s) > 2 * s.Height(); }

// One stroke that never turns back up or down is none of these.
bool PostProc_0x0058_0x0078_0x0079(const Candidate& c) {
  return c.IsOneStroke() && TurnsInY(c) == 0;
}

constexpr auto PostProc_0x0054_1 = HasStrokes<3>;

// Four strokes of which at most one besides the topmost is a straight bar: no "i", which is
// a dot over a stem and serifs.
bool PostProc_0x0069_0x00ed_1(const Candidate& c) {
  if (c.strokeNum != 4) return false;
  int dot = 0;
  while (dot < 4 && c.StrokeAt(dot).top != c.top) ++dot;
  int bars = 0;
  for (int position = 0; position < 4; ++position) {
    if (position == dot % 4) continue;
    const S& s = c.StrokeAt(position);
    bars += (s.Width() >= 2 * s.Height() ? 1 : 0) + (s.Height() >= 2 * s.Width() ? 1 : 0);
  }
  return bars <= 1;
}

// Several strokes, the first or the last a free bar: a capital.
bool PostProc_0x0065_3(const Candidate& c) {
  const auto isBar = [](const S& s) { return s.Width() > 3 * s.Height(); };
  return c.strokeNum > 2 && c.hatKind != 0 && (isBar(c.stroke1) || isBar(c.strokeLast));
}

// The only candidate, but a thin stroke that rises over the small letters.
bool PostProc_0x002e(const Candidate& c, const S& s) {
  return (c.codeRange & kRangeLowerCase) != 0 && c.tpl.Count() == 1 && c.baseline.height >= 1 &&
         s.Height() > c.baseline.height && s.Height() > 2 * s.Width() &&
         c.baseline.top > std::min(s.startY, s.endY);
}

// A short, straight stroke behind a character.
bool PostProc_0x002f_0x0031_0x005c_0x006c_0x007c(const Candidate& c, const S& s) {
  return !IsKoreanBackslash(c) && c.prev && AllowsMarks(c) && IsPlacedLikeMark(c) &&
         5 * s.Height() < 2 * c.band.Height() && IsSizedLikeMark(c, c.Height()) && TurnsInY(c) == 0;
}

// Drawn to the right.
bool PostProc_0x002c(const Candidate&, const S& s) { return Dx(s) > 0; }

// A small stroke is a comma or a full stop when low, and an apostrophe when high.
Verdict PostProc_0x0031_0x0049_0x0059_0x006c_0x0076_0x0078(Candidate& c) {
  const S& s = c.stroke1;
  const bool small = c.areaHeight > 40 * s.Height() || 2 * LongerSide(s) <= c.unit;
  if (!c.IsOneStroke() || !AllowsMarks(c) || !small) return kGoOn;

  const bool alone = c.IsOnlyStrokeOfLine();
  if (alone ? 2 * c.areaHeight < 3 * s.top : 4 * (s.top - c.band.top) > 3 * c.band.Height()) {
    if (Rises(s)) {
      c.RaiseOrReplace(u',');
    } else if (5 * std::max(c.Height(), c.Width()) <= 2 * c.unit) {
      c.RaiseOrReplace(u'.');
    }
  }
  const bool high = alone ? c.areaHeight > 2 * s.bottom : c.AnyNeighbour([&](const Neighbour& n) {
    return 5 * (n.bottom - c.bottom) > 3 * n.Height();
  });
  if (!high) return kGoOn;
  return c.RaiseOrReplace(c.IsAloneInPath() && c.top > c.areaHeight / 3 ? u',' : u'\'');
}

// A lone, flat stroke from right to left is the backspace gesture.
bool PostProc_0x000d_0x002d_0x005f(const Candidate& c, const S& s) {
  return c.IsOnlyStrokeOfLine() && s.Width() > 4 * s.Height() && -5 * Dx(s) > 4 * s.Width();
}

constexpr Rule<> kRules[] = {
    {u"1", PostProc_0x0031, Defer},
    {u"1l", WithRival<PostProc_0x0031_0x006c>, Defer},
    {u"L", OneStroke<PostProc_0x004c>, Defer},
    {u"Kk", OneStroke<PostProc_0x004b_0x006b>, Defer},
    {u"0", OneStroke<PostProc_0x0030>, Defer},
    {u"ij", PostProc_0x0069_0x006a, Defer},
    {u"e", OneStroke<PostProc_0x0065_2>, Defer},
    {u"", OneStroke<PostProc_Alphabet>, Defer},
    {u"l", OneStroke<PostProc_0x006c_1>, Defer},
    {u"-._", WithRival<OneStroke<PostProc_0x002d_0x002e_0x005f>>, Defer},
    {u",-._'", PostProc_Punctuation, Defer},
    {u"n", PostProc_0x006e_3, Defer},
    {u"I", OneStroke<PostProc_0x0049_1>, Defer},
    {u"Xxy", PostProc_0x0058_0x0078_0x0079, Defer},
    {u"T", PostProc_0x0054_1, Defer},
    {u"ií", PostProc_0x0069_0x00ed_1, Defer},
    {u"e", WithRival<PostProc_0x0065_3>, RaiseOrReplace<u'E'>},
    {u".", OneStroke<PostProc_0x002e>, RaiseOrReplace<u'l'>},
    {u"/1\\l|", OneStroke<PostProc_0x002f_0x0031_0x005c_0x006c_0x007c>, RaiseOrReplace<u'\''>},
    {u",", OneStroke<PostProc_0x002c>, RaiseOrReplace<u'.'>},
    {u"1IYlvx", nullptr, PostProc_0x0031_0x0049_0x0059_0x006c_0x0076_0x0078},
    {u"\r-_", OneStroke<PostProc_0x000d_0x002d_0x005f>, RaiseOrReplace<u'\b'>},
};

}  // namespace

constinit const std::span<const Rule<>> kLetterMarkRules = kRules;

}  // namespace HWR::structural
