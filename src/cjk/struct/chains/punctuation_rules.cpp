// The common punctuation, in two passes: first by place and size beside the neighbours, then by
// what a small character is most likely to be in each language.
#include "cjk/struct/chains/shapes.h"
#include "cjk/struct/chains/symbol_chains.h"

namespace HWR::structural {
namespace {

bool UsesIdeographicMarks(const CharView& c) {
  return IsChinese(c.language) || IsJapanese(c.language);
}

// Higher than a comma or a full stop would be.
bool IsRaisedBeside(const CharView& c, const Neighbour& n) {
  return 10 * (n.bottom - c.bottom) > 3 * n.Height() || 5 * (c.top - n.top) < 2 * n.Height();
}

bool EndsInUpperHalfOf(const CharView& c, const Neighbour& n) {
  return n.Height() < 2 * (n.bottom - c.bottom);
}

bool EndsInUpperHalfOfANeighbour(const CharView& c) {
  return c.AnyNeighbour([&](const Neighbour& n) { return EndsInUpperHalfOf(c, n); });
}

bool IsLargeBetweenNeighbours(const CharView& c) {
  const auto isLarge = [&](const Neighbour& n) {
    return 5 * c.Height() > 2 * n.Height() && 2 * (c.top - n.top) < n.Height();
  };
  return c.prev && c.next && isLarge(*c.prev) && isLarge(*c.next);
}

bool FallsToTheLeft(const StrokeShape& s) { return Dx(s) < 0 && Dy(s) > 0; }

// Too large or too high, though a tiny mark that ends the line may stand at any height.
bool PostProcCJ_0x3001_0x3002(const Candidate& c) {
  const bool tinyAtTheEnd = c.prev && !c.next && c.prev->Height() >= 4 * c.stroke1.Height();
  return UsesIdeographicMarks(c) &&
         (IsLargeBetweenNeighbours(c) || (c.prev && !tinyAtTheEnd && IsRaisedBeside(c, *c.prev)) ||
          (c.next && IsRaisedBeside(c, *c.next)));
}

// A small ring on its own may be an ideographic full stop.
bool PostProcCJ_0x004f(const Candidate& c) {
  return UsesIdeographicMarks(c) && c.IsAloneInPath() && c.Lists(u'o') &&
         c.areaHeight > 4 * c.Height() && !c.Lists(u'。');
}

// An ideographic comma is an open tick; a long one on its own is a backslash.
Verdict PostProcCJ_0x3001(Candidate& c) {
  if (!UsesIdeographicMarks(c) || !c.IsOneStroke()) return kGoOn;
  if (std::abs(Dx(c.stroke1)) < 0.4 * c.Width() && std::abs(Dy(c.stroke1)) < 0.4 * c.Height())
    return Defer(c);
  return c.IsAloneInPath() && c.Height() > c.unit ? c.RaiseOrInsert(u'\\') : kGoOn;
}

// A small ring low behind a character.
bool PostProcCJ_0x0030_0x004f_0x006f_0x4e03_0x5315(const Candidate& c) {
  return UsesIdeographicMarks(c) && c.prev && c.Height() < 0.35 * c.prev->Height() &&
         c.top - c.prev->top > 0.55 * c.prev->Height();
}

// Too large or too high.
bool PostProc_0x002c_0x002e(const Candidate& c) {
  return IsLargeBetweenNeighbours(c) ||
         c.AnyNeighbour([&](const Neighbour& n) { return IsRaisedBeside(c, n); });
}

// A small mark low in the line, or a lone one in the top third of the area.
bool PostProc_0x0027(const Candidate& c) {
  if (c.IsAloneInPath()) return c.top < c.areaHeight / 3;
  return c.band.Height() > 4 * c.Height() && 5 * (c.band.bottom - c.top) < 2 * c.band.Height();
}

Verdict RaiseCommaOrFullStop(Candidate& c) {
  return c.RaiseOrInsert(FallsToTheLeft(c.stroke1) ? u',' : u'.');
}

// A small mark high beside a neighbour, or a lone one high in the area.
bool PostProc_0x002c_0x002e_2(const Candidate& c) {
  if (c.IsAloneInPath()) return c.bottom < c.areaHeight / 3;
  return c.band.Height() > 4 * c.Height() && EndsInUpperHalfOfANeighbour(c);
}

// Too low for an apostrophe.
bool PostProc_0x0027_0x0060(const Candidate& c) {
  const auto isLowBeside = [&](const Neighbour& n) {
    return 5 * (c.top - n.top) > 2 * n.Height() || 2 * n.Height() > 5 * (n.bottom - c.bottom);
  };
  return (c.IsOneStroke() && c.HasOtherInk() && c.AnyNeighbour(isLowBeside)) ||
         (c.IsOnlyStrokeOfLine() && 5 * c.stroke1.bottom > 4 * c.areaHeight);
}

// High behind a character, or a lone tick at the top of the area.
bool PostProc_0x002c_0x002e_0x3001_0x3002(const Candidate& c) {
  return (c.IsOneStroke() && c.prev && c.HasOtherInk() && EndsInUpperHalfOf(c, *c.prev)) ||
         (c.IsOnlyStrokeOfLine() && FallsToTheLeft(c.stroke1) && 5 * c.stroke1.top < c.areaHeight);
}

// One stroke that rises, or ends at its right edge, is no comma.
bool PostProc_0x002c(const Candidate& c) {
  return c.IsOneStroke() && (Dy(c.stroke1) < 0 || c.stroke1.endX == c.stroke1.right);
}

// Too long for a tick.
bool PostProc_0x002c_0x0027(const Candidate& c) { return c.maxStrokeLen > c.unit; }

// Too long for a dot.
bool PostProc_0x002e(const Candidate& c) { return c.maxStrokeLen >= 26; }

// Anything but one flat stroke in the middle half of the line is no hyphen.
bool PostProc_0x002d(const Candidate& c) {
  const StrokeShape& s = c.stroke1;
  const bool offMiddle = c.line.StrokeCount() >= 2 &&
                         !InRange(4 * (s.top - c.band.top), c.band.Height(), 3 * c.band.Height());
  return c.strokeNum >= 2 || offMiddle || 5 * s.Height() > 2 * s.Width() ||
         5 * s.Height() > std::max(c.areaHeight, 250);
}

// Too many strokes for a small mark.
constexpr auto PostProc_0x0027_0x002c_0x002e_0x3002_0xff0c_0xff0e = HasStrokes<3>;

// Tall, or anywhere but low in the line.
bool PostProc_0x002c_0x002e_3(const Candidate& c) {
  const StrokeShape& s = c.stroke1;
  const int band = c.band.Height();
  const bool spansTheMiddle =
      band > 3 * (s.top - c.band.top) && band > 3 * (c.band.bottom - s.bottom);
  return c.IsOneStroke() && c.line.StrokeCount() >= 2 &&
         (band < 2 * s.Height() || spansTheMiddle || EndsInUpperHalfOfANeighbour(c) ||
          c.top == c.band.top);
}

// One stroke across the middle of the line, more than half as high as its small letters.
bool PostProc_0x0027_0x002c_0x002d_0x002e(const Candidate& c) {
  const StrokeShape& s = c.stroke1;
  const int band = c.band.Height();
  return c.IsOneStroke() && c.HasOtherInk() && c.tpl.Count() >= 2 &&
         5 * (c.band.bottom - s.bottom) < 2 * band && 5 * (s.top - c.band.top) < 2 * band &&
         10 * s.Height() > 3 * band &&
         !(c.baseline.height >= 1 && c.baseline.height >= 2 * s.Height());
}

// The same, ending in its lower half.
bool PostProc_0x002c_2(const Candidate& c) {
  return PostProc_0x0027_0x002c_0x002d_0x002e(c) && 2 * EndDepth(c.stroke1) > c.stroke1.Height();
}

bool IsOneStrokeWithRivalsInALine(const Candidate& c) {
  return c.IsOneStroke() && c.tpl.Count() >= 2 && c.line.StrokeCount() >= 2;
}

// It reaches the line's lowest quarter.
bool PostProc_0x0027_2(const Candidate& c) {
  return IsOneStrokeWithRivalsInALine(c) &&
         4 * (c.stroke1.bottom - c.band.top) > 3 * c.band.Height();
}

// It stays in the line's top quarter, or hangs far below the small letters.
bool PostProc_0x002c_3(const Candidate& c) {
  const StrokeShape& s = c.stroke1;
  const bool farBelow =
      c.baseline.height > 2 * s.Height() && 2 * (s.bottom - c.baseline.bottom) > c.baseline.height;
  return IsOneStrokeWithRivalsInALine(c) &&
         (4 * (c.band.bottom - s.bottom) > 3 * c.band.Height() || farBelow);
}

// Taller than a fifth of the writing area.
bool PostProc_0x0027_0x002c_0x002d_0x002e_2(const Candidate& c) {
  return 5 * c.Height() > c.areaHeight;
}

// A lone tick high in the area.
bool PostProc_0x002c_0x002e_4(const Candidate& c) {
  return c.IsOnlyStrokeOfLine() && 10 * c.bottom < 3 * c.areaHeight && FallsToTheLeft(c.stroke1);
}

// A lone stroke drawn leftward is a comma,
bool PostProc_0x002e_2(const Candidate& c) { return c.IsOnlyStrokeOfLine() && Dx(c.stroke1) < 0; }

// and any other a full stop.
bool PostProc_0x002c_4(const Candidate& c) { return c.IsOnlyStrokeOfLine() && Dx(c.stroke1) >= 0; }

// The same two, for an apostrophe low in the area.
bool PostProc_0x0027_3(const Candidate& c) {
  return 10 * c.top > 7 * c.areaHeight && PostProc_0x002e_2(c);
}
bool PostProc_0x0027_4(const Candidate& c) {
  return 10 * c.top > 7 * c.areaHeight && PostProc_0x002c_4(c);
}

// A ring at middle height between a digit and a digit or a measure word is a zero.
bool PostProc_0x004f_0x006f_0x3002(const Candidate& c) {
  const int centre = (c.stroke1.top + c.stroke1.bottom) >> 1;
  const auto margin = [centre](const Neighbour& n) {
    return std::min(n.bottom - centre, centre - n.top);
  };
  return c.IsOneStroke() && c.rank == 0 && c.prev && IsAsciiDigit(c.prev->code) &&
         5 * margin(*c.prev) > 2 * c.prev->Height() && c.next &&
         (IsAsciiDigit(c.next->code) || IsIn(c.next->code, u"多份片株条个位只匹头颗根张余")) &&
         20 * margin(*c.next) > 7 * c.next->Height();
}

constexpr Rule<> kPlacementRules[] = {
    {u"、。", PostProcCJ_0x3001_0x3002, Defer},
    {u"O", PostProcCJ_0x004f, InsertAfter<u'。'>},
    {u"、", nullptr, PostProcCJ_0x3001},
    {u"0Oo七匕", PostProcCJ_0x0030_0x004f_0x006f_0x4e03_0x5315, RaiseOrInsert<u'。'>},
    {u",.", PostProc_0x002c_0x002e, Defer},
    {u"'", PostProc_0x0027, RaiseCommaOrFullStop},
    {u",.", PostProc_0x002c_0x002e_2, RaiseOrInsert<u'\''>},
    {u"'`", PostProc_0x0027_0x0060, Defer},
    {u",.、。", PostProc_0x002c_0x002e_0x3001_0x3002, Defer},
    {u",", PostProc_0x002c, Defer},
    {u"',", PostProc_0x002c_0x0027, Defer},
    {u".", PostProc_0x002e, Defer},
    {u"-", PostProc_0x002d, Defer},
    {u"',.。\uFF0C\uFF0E", PostProc_0x0027_0x002c_0x002e_0x3002_0xff0c_0xff0e, Defer},
    {u",.", PostProc_0x002c_0x002e_3, Defer},
    {u",", PostProc_0x002c_2, Defer},
    {u"',-.", PostProc_0x0027_0x002c_0x002d_0x002e, Defer},
    {u"'", PostProc_0x0027_2, Defer},
    {u",", PostProc_0x002c_3, Defer},
    {u"',-.", PostProc_0x0027_0x002c_0x002d_0x002e_2, Defer},
    {u",.", PostProc_0x002c_0x002e_4, RaiseOrInsert<u'\''>},
    {u".", PostProc_0x002e_2, RaiseOrInsert<u','>},
    {u"'", PostProc_0x0027_3, RaiseOrInsert<u','>},
    {u",", PostProc_0x002c_4, RaiseOrInsert<u'.'>},
    {u"'", PostProc_0x0027_4, RaiseOrInsert<u'.'>},
    {u"Oo。", PostProc_0x004f_0x006f_0x3002, RaiseOrInsert<u'0'>},
};

// A long, flat stroke from left to right, clear of the line's top and bottom quarters.
bool IsLongDash(const CharView& c) {
  const int band = c.band.Height();
  return c.Width() > 3 * c.Height() && c.Width() > 5 * (c.stroke1.startX - c.left) &&
         c.Width() > 5 * (c.right - c.strokeLast.endX) && 3 * c.areaHeight > 20 * c.Height() &&
         band < 4 * (c.top - c.band.top) && band < 4 * (c.band.bottom - c.bottom) &&
         3 * band < 4 * c.Width();
}

// In Chinese, that is the ideograph "one".
bool PostProc_0x0027_0x002c_0x002d_0x002e_0x005f(const Candidate& c) {
  return IsChinese(c.language) && (c.codeRange & 0x200) != 0 && IsLongDash(c);
}

// Clearly less high than each neighbour, of which there is at least one.
bool IsShorterThanNeighbours(const CharView& c, int height) {
  return !c.IsAloneInPath() &&
         !c.AnyNeighbour([&](const Neighbour& n) { return 20 * height >= 13 * n.Height(); });
}

bool StartsLowAfter(const CharView& c, const Neighbour& prev) {
  return 5 * (c.top - prev.top) > 3 * prev.Height();
}

// Small, and between two characters either low or else high and drawn across.
bool IsPlacedLikeKoreanMark(const CharView& c) {
  return IsShorterThanNeighbours(c, c.Height()) &&
         (!c.prev || !c.next || StartsLowAfter(c, *c.prev) ||
          (5 * (c.prev->bottom - c.bottom) > 3 * c.prev->Height() &&
           2 * std::abs(Dx(c.stroke1)) > c.Width()));
}

bool IsNarrow(const CharView& c) { return c.band.Height() > 4 * c.Width(); }
bool EndsHighInLine(const CharView& c) {
  return 10 * (c.band.bottom - c.bottom) > 7 * c.band.Height();
}
bool StartsNearFootOf(const CharView& c, const Neighbour& n) {
  return 5 * (n.bottom - c.top) < 2 * n.Height();
}

// 0 when the shape is no mark's.
char16_t KoreanMarkForShape(const CharView& c) {
  const int band = c.band.Height();
  const bool straight = TempInflectionPointCal(c.ink, &Point::y) == 0;
  if (EndsHighInLine(c) && IsNarrow(c)) return straight ? u'\'' : 0;
  if (c.Width() > 4 * c.Height() && 5 * (c.top - c.band.top) > 2 * band &&
      5 * (c.band.bottom - c.bottom) > 2 * band) {
    return u'-';
  }
  if (!IsNarrow(c) || band <= 4 * (c.band.bottom - c.top) ||
      (c.prev && !StartsNearFootOf(c, *c.prev)))
    return 0;
  if (Dx(c.stroke1) < 0) return u',';
  return straight ? u'.' : 0;
}

// A small Korean character that stands clear of its neighbours is a mark.
Verdict PostProc_KoreanSymbol(Candidate& c) {
  constexpr std::u16string_view kMarks = u"',-.";
  const int halfWidth = c.Width() >> 1;
  if (!IsKorean(c.language) || IsIn(c.code, u"Oo0") || 4 * c.Height() >= c.band.Height() ||
      (c.prev && c.prev->right - c.left >= halfWidth) ||
      (c.next && c.right - c.next->left >= halfWidth) || !IsPlacedLikeKoreanMark(c)) {
    return kGoOn;
  }

  if (!c.ListsAnyOf(kMarks)) {
    const char16_t mark = KoreanMarkForShape(c);
    return mark != 0 ? c.RaiseOrInsert(mark) : kGoOn;
  }
  if (IsIn(c.code, kMarks)) return kGoOn;
  if (c.tpl.DistAt(c.rank + 1) != cjk::kNoDistance) c.tpl.dists[c.rank] = c.tpl.DistAt(c.rank + 1);
  return Defer(c);
}

// So is a small Chinese character between two others.
Verdict PostProc_ChineseSymbol(Candidate& c) {
  if (!IsChinese(c.language) || !c.prev || !c.next || IsLongDash(c) || c.code == u'一' ||
      4 * c.Height() >= std::max(c.prev->Height(), c.next->Height())) {
    return kGoOn;
  }
  if (c.ListsAnyOf(u"'\u2019.,\u201A、。"))
    return IsIn(c.code, u",-.'\u2019\u201A、。o") ? kGoOn : Defer(c);

  if (!IsNarrow(c)) return kGoOn;
  if (EndsHighInLine(c)) return c.RaiseOrInsert(u'\'');
  if (3 * c.band.Height() <= 10 * (c.band.bottom - c.top) || !StartsNearFootOf(c, *c.prev))
    return kGoOn;
  if (Dx(c.stroke1) < 0) return c.RaiseOrInsert(u'\u201A');
  const bool closed =
      20 * Dx(c.stroke1) < 7 * c.Width() && 20 * std::abs(Dy(c.stroke1)) < 7 * c.Height();
  return closed ? c.RaiseOrInsert(u'。') : kGoOn;
}

// Not flat enough, or far above a neighbour's foot or above its top.
bool PostProc_0x002d_2(const Candidate& c) {
  const auto isFarAbove = [&](const Neighbour& n) {
    return 4 * std::max(n.top - c.top, n.bottom - c.bottom) > 3 * n.Height();
  };
  return c.IsOneStroke() &&
         (c.stroke1.Width() < 2 * c.stroke1.Height() || c.AnyNeighbour(isFarAbove));
}

constexpr Rule<> kSmallCharacterRules[] = {
    {u"',-._", PostProc_0x0027_0x002c_0x002d_0x002e_0x005f, RaiseOrInsert<u'一'>},
    {u"", nullptr, PostProc_KoreanSymbol},
    {u"", nullptr, PostProc_ChineseSymbol},
    {u"-", PostProc_0x002d_2, Defer},
};

// A tiny stroke beside Korean characters, or a small one that is not yet read as a mark.
bool IsKoreanFullStop(const CharView& c) {
  if (!IsKorean(c.language) || !c.IsOneStroke() || (c.codeRange & kRangePunctuation) == 0)
    return false;
  const int side = LongerSide(c.stroke1);
  const bool tiny = side < c.unit >> 3 && IsShorterThanNeighbours(c, c.stroke1.Height()) &&
                    (!c.prev || !c.next || StartsLowAfter(c, *c.prev));
  return tiny || (side < c.unit >> 2 && c.tpl.Count() >= 1 && IsPlacedLikeKoreanMark(c) &&
                  !IsIn(c.tpl.Best(), u",.'"));
}

}  // namespace

void ComSymPost(const StructChar& character) {
  Candidate c(character);
  if (IsKoreanFullStop(c)) ReArrangeCand(u'.', 0, c.tpl);
  RunChain(c, kPlacementRules);
  RunChain(c, kSmallCharacterRules);
}

}  // namespace HWR::structural
