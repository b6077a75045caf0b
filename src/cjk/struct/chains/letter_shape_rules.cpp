// Each predicate is true when the strokes contradict the letter.
#include "cjk/struct/chains/letter_rules.h"

namespace HWR::structural {
namespace {

using S = StrokeShape;

bool ListsBelow(const Candidate& c, char16_t other) { return c.RankOf(other) > c.rank; }

// It ends where it began, well inside its box.
bool ClosesInside(const S& s) {
  return 5 * std::abs(Dy(s)) < s.Height() && 5 * std::abs(Dx(s)) < s.Width() &&
         s.Width() < 4 * EndFromRight(s) && s.Height() < 4 * EndHeight(s);
}

// It stands on the foot of the line and reaches its top: a capital.
bool PostProc_0x0070(const Candidate& c) {
  const int small = c.baseline.height;
  return small >= 1 && c.top == c.band.top && small < std::abs(c.top - c.baseline.top) &&
         small > 2 * (c.band.bottom - c.bottom);
}

// An upper stroke that is narrow, or not very wide and clear of the stem, is no top of a "J",
// unless it is a rising bar wider than tall.
bool PostProc_0x004a(const Candidate&, const Stacked& s) {
  const S& bar = s.upper;
  if (Dx(bar) > 0 && Dy(bar) < 0 && bar.Width() > bar.Height()) return false;
  return (s.Gap() > bar.Height() && bar.Width() < 4 * bar.Height()) ||
         bar.Width() < 2 * bar.Height();
}

// A dot well clear of the stem makes an "i".
bool PostProc_0x0049(const Candidate&, const Stacked& s) {
  return s.Gap() > s.upper.Height() && s.upper.Width() < 3 * s.upper.Height();
}

// An upper stroke that does not rise with each end near a side of its own corner is no acute
// accent.
bool PostProc_0x00ed(const Candidate&, const Stacked& strokes) {
  const S& s = strokes.upper;
  const auto isNear = [&](int across, int down) {
    return 5 * across <= std::min(s.Width(), 25) || 5 * down <= std::min(s.Height(), 25);
  };
  const auto [leftX, rightX] = std::minmax(s.startX, s.endX);
  const auto [topY, bottomY] = std::minmax(s.startY, s.endY);
  return !(Rises(s) && isNear(s.right - rightX, topY - s.top) &&
           isNear(leftX - s.left, s.bottom - bottomY));
}

// The dot is a clean acute accent, and that letter is listed.
bool PostProc_0x0069(const Candidate& c, const Stacked& strokes) {
  const S& s = strokes.upper;
  return ListsBelow(c, u'í') && LongerSide(s) >= 6 && 3 * s.Width() > 2 * s.Height() && Rises(s) &&
         MarginX(s) < 6 && MarginY(s) < 6;
}

// After its highest point, the pen comes back near the left edge.
bool SwingsBackLeft(const Candidate& c, const S& s) {
  if (StartHeight(s) <= 0 || StartDepth(s) <= 1 || InflectionPointCal(c) >= 3 ||
      c.line.NearCrossPoint(c.StrokeNumber(0)) >= 2) {
    return false;
  }
  const int leftmost = std::min(s.right, BoxOf(c.ink.subspan(FindTopIdx(c.ink, s.top))).MinX);
  return s.Width() > 4 * (leftmost - s.left);
}

// A full-height stem with a hook at its top. The hook may be smaller when the bar came first.
bool HasStemOfF(const Candidate& c) {
  const auto strokes = StrokesByDepth(c);
  if (!strokes) return false;
  const S& s = strokes->deeper;
  const bool hooked = c.stroke1.bottom == s.bottom ? 50 * StartDepth(s) > 3 * s.Height()
                                                   : 20 * StartDepth(s) > s.Height();
  return 5 * s.Height() > 4 * c.band.Height() && s.Height() < 15 * s.Width() && hooked &&
         s.Height() < 2 * StartHeight(s) && EndFromRight(s) >= 3 && Dy(s) > 0 &&
         (EndInset(s) < 2 || s.Height() < 5 * StartDepth(s));
}

// A loop, an "f", or a narrow stroke over the other.
bool PostProc_0x0074(const Candidate& c) {
  const auto stacked = StackedStrokes(c);
  return OneStroke<SwingsBackLeft>(c) || (ListsBelow(c, u'f') && HasStemOfF(c)) ||
         (stacked && stacked->upper.Width() < 2 * stacked->upper.Height());
}

// A large stroke that starts at its top or foot or sets off leftward, a narrow one alone, one that
// sets off leftward clear of its left side, one like an "a", or a closed one: no "e".
bool PostProc_0x0065(const Candidate& c, const S& s) {
  const bool large = 5 * s.Height() > 3 * c.band.Height() && s.Height() > s.Width() &&
                     c.HasOtherInk() &&
                     !(c.baseline.height > 0 && 3 * c.baseline.height >= 2 * s.Height());
  const bool startsLeftward = c.PairCount() > 4 && SetsOffLeft(c, 4);
  if (large && (StartDepth(s) < 3 || s.Height() > 5 * StartHeight(s) || startsLeftward))
    return true;
  if (s.Height() > 2 * s.Width() && !c.HasOtherInk()) return true;
  if (Dy(s) > 0 && s.Width() < 4 * std::min(StartInset(s), EndInset(s)) && c.PairCount() > 6 &&
      SetsOffLeft(c, 6))
    return true;

  const bool likeA = ListsBelow(c, u'a') && 2 * std::abs(Dy(s)) > s.Height() && Dx(s) > 0 &&
                     5 * EndFromRight(s) < s.Width() && c.PairCount() > 15 && startsLeftward &&
                     c.PairAt(15).x < c.PairAt(0).x;
  return likeA || ClosesInside(s);
}

// Two strokes, one that sets off flat to the right, one no taller than the small letters, or a line
// of capitals: no "l".
bool PostProc_0x006c(const Candidate& c) {
  const S& s = c.stroke1;
  const int small = c.baseline.height;
  const Point first = c.PairAt(0);
  const Point later = c.PairAt(10);
  const bool setsOffFlat = 5 * s.Height() < 4 * c.band.Height() && c.PairCount() >= 11 &&
                           SetsOffRight(c, 2) &&
                           std::abs(first.x - later.x) > std::abs(first.y - later.y);
  const bool tooShort =
      s.Height() < small && (s.top >= c.baseline.top || small > 2 * (c.baseline.top - s.top));
  return c.strokeNum >= 2 || setsOffFlat || tooShort || small < 0;
}

// A ring is closed: this one is open at its right, or runs clockwise and misses its start.
bool PostProc_0x0030_0x004f_0x006f(const Candidate& c, const S& s) {
  const bool crosses = c.CrossesItself(0);
  const bool endsFarBelow = 5 * Dy(s) > (StartDepth(s) < 3 ? 2 : 1) * s.Height();
  if (endsFarBelow && 2 * s.Height() < 5 * EndDepth(s) && !crosses &&
      std::min(StartFromRight(s), EndFromRight(s)) < 4)
    return true;

  if (StartInset(s) < 3 ? !(crosses && 5 * Dx(s) > 2 * s.Width()) : crosses) return false;
  const bool startFits =
      Dx(s) > 0 ? 3 * s.Height() < 10 * StartHeight(s) : 3 * s.Height() > 10 * StartHeight(s);
  return startFits && std::abs(Dx(s)) + std::abs(Dy(s)) >= 11 && 4 * std::abs(Dx(s)) > s.Width() &&
         c.PairCount() >= 5 && SetsOffRight(c, 4);
}

// Tall, and without the hook with which a "c" begins.
bool IsTallOpenCurve(const Candidate& c, const S& s) {
  if (7 * c.band.Height() >= 10 * s.Height() ||
      (StartDepth(s) > 2 && s.Height() <= 5 * StartHeight(s)))
    return false;
  const bool outgrowsSmallLetters =
      c.baseline.height > 0 && 3 * c.baseline.height < 2 * s.Height() && c.line.StrokeCount() >= 2;
  return outgrowsSmallLetters || StartInset(s) < 3 || s.Height() > 4 * StartHeight(s);
}

// A closed stroke, one open to the left, a tall open curve, or one like an "e", an "a" or an "l" is
// no "c".
bool PostProc_0x0043_0x0063(const Candidate& c, const S& s) {
  const bool closed =
      c.line.FarCrossPoint(c.StrokeNumber(0)) > 0 &&
      std::min(s.Height(), s.Width()) / 2 > std::min(std::abs(Dx(s)), std::abs(Dy(s)));
  const bool openToTheLeft = s.Width() > 4 * std::max(StartInset(s), EndInset(s));
  const bool likeE = c.PairCount() > 10 && SetsOffRight(c, 4) && c.PairAt(10).x > c.PairAt(0).x &&
                     StartDepth(s) > 1 && 5 * StartInset(s) < 2 * s.Width();
  if (closed || openToTheLeft || IsTallOpenCurve(c, s) || likeE) return true;

  const bool likeA = ListsBelow(c, u'a') && InflectionPointCal(c) > 1 &&
                     (c.CrossesItself(0) || MovesSteadily(c, &Point::y, 1, LastPair(c) - 8, 4, 2));
  const bool likeL = 3 * s.Width() < 2 * s.Height() && StartDepth(s) <= 2 &&
                     5 * StartInset(s) < std::max(2 * s.Width(), 50) &&
                     7 * s.Height() < 10 * Dy(s) && Dx(s) > 0;
  return likeA || likeL;
}

// The stem begins low and runs to the right, or has no hook at its top: a "t".
bool HasStemOfT(const Candidate& c) {
  const auto strokes = StrokesByDepth(c);
  if (!strokes) return false;
  const S& s = strokes->deeper;
  if (4 * StartDepth(s) > 3 * s.Height() && 2 * EndDepth(s) > s.Height() && Dx(s) > 0) return true;

  const int upperEndX = Dy(c.stroke1) > 0 ? c.stroke1.startX : c.stroke1.endX;
  const bool topIsElsewhere = std::abs(upperEndX - c.PairAt(FindTopIdx(c.ink, c.top)).x) > 5;
  const bool hooked = 50 * std::min(StartDepth(s), EndDepth(s)) > 3 * s.Height();
  const bool curvesLeft = EndFromRight(s) > 2 && Dx(s) <= 0 && StartInset(s) > 2;
  return !(hooked || s.Width() >= strokes->other.Width() || topIsElsewhere || curvesLeft);
}

// A "t", or else between digits a five.
Verdict PostProc_0x0066(Candidate& c) {
  if (ListsBelow(c, u't') && HasStemOfT(c)) return Defer(c);
  const bool five = InRange(c.RankOf(u'5'), 0, 4) && IsAsciiDigit(c.CodeBeside(-1)) &&
                    IsAsciiDigit(c.CodeBeside(1));
  return five ? c.RaiseOrInsert(u'5') : kGoOn;
}

// Too short for a "d", and begun high: an "a".
bool PostProc_0x0064(const Candidate& c, const S& s) {
  const auto across = [&](int from) { return std::abs(c.PairAt(from).x - c.PairAt(10).x); };
  const auto down = [&](int from) { return std::abs(c.PairAt(from).y - c.PairAt(10).y); };
  const bool stemFirst = StartDepth(s) < 7 * s.Height() && 5 * across(0) < down(0);
  const bool bowlFirst = s.Height() <= 4 * StartDepth(s) && 2 * down(2) <= 5 * across(2);
  return 5 * s.Height() < 4 * c.band.Height() &&
         !(c.PairCount() >= 11 && (stemFirst || bowlFirst)) && 5 * StartDepth(s) < 3 * s.Height() &&
         5 * StartInset(s) > s.Width();
}

// Of one stroke begun high or of two, a stem that is not tall or a highest point reached late: no
// "h", whose tall stem comes first.
bool PostProc_0x0068(const Candidate& c) {
  const S& s = c.stroke1;
  if (c.strokeNum > 2 || (c.IsOneStroke() && 5 * StartDepth(s) >= 2 * s.Height())) return false;
  const bool stemIsTall =
      c.IsOneStroke() ? 5 * s.Height() >= 3 * s.Width() : s.Height() >= c.stroke2.Height();
  return !stemIsTall || 10 * FindTopIdx(c.ink, c.top) > std::max(3 * c.PairCount(), 100);
}

// A tall stem first, and so a highest point reached early: no "n".
bool PostProc_0x006e_1(const Candidate& c) {
  const S& s = c.stroke1;
  const bool tallStem = c.IsOneStroke()
                            ? s.Height() < 4 * StartDepth(s) && 5 * s.Width() < 2 * s.Height()
                            : c.strokeNum == 2 && 4 * s.Height() > 5 * c.stroke2.Height() &&
                                  5 * s.Height() > 3 * c.band.Height() &&
                                  5 * (c.stroke2.top - s.top) > 2 * s.Height();
  return tallStem && 5 * FindTopIdx(c.ink, c.top) < std::max(c.PairCount(), 50);
}

// A small stroke over a thin stem, or over a body much larger than it, is a dot that none of these
// has.
bool PostProc_Others1(const Candidate& c, const Stacked& s) {
  const int body = s.lower.Height();
  const bool overStem = IsIn(c.code, u"lVfOPop") && body > 5 * s.lower.Width();
  const bool overBody =
      IsIn(c.code, u"EUZzLlCGaOSoscde") && std::min(s.lower.Width(), body) > 2 * s.upper.Width();
  return body > 2 * s.upper.Height() && (overStem || overBody);
}

// A stroke that ends in its lower half, or begins at its foot and climbs to the right, is no "v".
bool PostProc_0x0056_0x0076(const Candidate& c, const S& s) {
  const bool climbs = c.baseline.height < 2 * s.Height() && s.Height() > s.Width() &&
                      s.Height() > 5 * StartHeight(s) && EndDepth(s) > 0 &&
                      -5 * Dy(s) > 4 * s.Height() && Dx(s) > 0;
  return s.Height() < 2 * EndDepth(s) || climbs;
}

// A separate upper stroke that is no top bar of these letters.
bool PostProc_Others2(const Candidate&, const Stacked& s) {
  const int width = s.upper.Width();
  const int height = s.upper.Height();
  const int below = s.lower.Width();
  const bool veryWide = width > 3 * below;
  const bool wideAndRising = width > 2 * std::max(height, 10) && Dy(s.upper) < 0;
  const bool flatBar = below < 2 * width && width > 3 * std::max(height, 3);
  const bool closeLid =
      width >= 2 * height && height > s.Gap() && 5 * below > 4 * width && 5 * width > 4 * below;
  return !(veryWide || wideAndRising || flatBar || closeLid);
}

// Two strokes from one left edge that overlap in height, the higher one reaching further right.
bool PostProc_0x0069_0x00ed(const Candidate& c) {
  const auto s = StrokesByDepth(c);
  return s && s->other.bottom > s->deeper.top && s->deeper.bottom > s->other.top &&
         5 * std::abs(s->deeper.left - s->other.left) < c.Width() &&
         s->other.right > s->deeper.right;
}

// Both ends near its top, a course drawn the mirrored way, or one like an "a": no "s", which runs
// from its top right to its bottom left.
bool PostProc_0x0053_0x0073_1(const Candidate& c, const S& s) {
  if (std::max(StartDepth(s), EndDepth(s)) < s.Height() >> 2) return true;
  if (4 * std::abs(Dy(s)) < 3 * s.Height()) {
    const bool mirroredDown =
        s.Width() < 4 * StartFromRight(s) && s.Width() < 2 * EndInset(s) && SetsOffRight(c, 2);
    const bool mirroredUp = s.Width() < 4 * EndFromRight(s) && s.Width() < 2 * StartInset(s);
    if (Dy(s) != 0 && (Dy(s) > 0 ? mirroredDown : mirroredUp)) return true;
  }
  const bool endsRightward =
      7 * s.Width() < 10 * EndInset(s) || MovesSteadily(c, &Point::x, 1, LastPair(c) - 4, 4);
  return ListsBelow(c, u'a') && TurnsInY(c) >= 2 && 9 * s.Width() > 10 * std::abs(Dx(s)) &&
         Dy(s) > 0 && StartInset(s) >= 2 && endsRightward;
}

// A stroke that ends high, or near its start, is no "c".
bool PostProc_0x006e_2(const Candidate& c, const S& s) {
  const bool endsHigh = TurnsInY(c) < 2 && c.LastPoint().x >= c.PairAt(LastPair(c) - 1).x &&
                        s.Height() > 4 * EndDepth(s);
  return endsHigh || (5 * std::abs(Dx(s)) < 2 * s.Width() && 4 * std::abs(Dy(s)) < s.Height());
}

// A winding stroke that ends low is no "r"; nor is a looped stem with a low bar that begins left of
// it.
bool PostProc_0x0072(const Candidate& c) {
  if (c.IsOneStroke()) {
    const S& s = c.stroke1;
    const bool flicksUp = TurnsInY(c) > 1 && StartInset(s) >= 2 &&
                          MovesSteadily(c, &Point::y, -1, LastPair(c) - 3, 3);
    return s.Height() < 2 * EndDepth(s) &&
           (flicksUp || (InflectionPointCal(c) > 1 && (StartInset(s) > 2 || c.CrossesItself(0))));
  }
  const auto strokes = StrokesByDepth(c);
  if (!strokes) return false;
  const auto& [stem, bar] = *strokes;
  return 3 * bar.Width() > 4 * bar.Height() && stem.Height() < 2 * (bar.top - c.top) &&
         bar.Width() < 5 * (stem.left - bar.left) &&
         stem.Height() < 5 * std::min(StartHeight(stem), EndHeight(stem));
}

// One stroke that begins at its left and ends high, closes inside or outgrows the small letters is
// no "a"; a second stroke that reaches well below the first makes a "q".
bool PostProc_0x0061(const Candidate& c) {
  const S& s = c.stroke1;
  const S& stem = c.stroke2;
  if (c.IsOneStroke()) {
    const bool endsHigh =
        s.Height() > 4 * EndDepth(s) && 3 * StartInset(s) < std::min(s.Height(), s.Width());
    const bool tooTall =
        c.baseline.height >= 1 && 7 * c.baseline.height < 4 * s.Height() && EndFromRight(s) > 0;
    return endsHigh || ClosesInside(s) || tooTall;
  }
  return c.strokeNum == 2 && 3 * s.Height() < 2 * stem.Height() && EndFromRight(stem) > 0 &&
         c.Height() < 4 * (stem.bottom - s.bottom) && c.Height() > 4 * std::abs(stem.top - s.top);
}

// A stroke that ends near its start is closed, and no "u".
bool PostProc_0x0075(const Candidate&, const S& s) {
  return 4 * std::abs(Dx(s)) < s.Width() && 4 * std::abs(Dy(s)) < s.Height();
}

// Ends far apart make no ring. A narrow one that closes at its top, alone or in a number, is a
// zero.
bool PostProc_0x004f_0x006f(const Candidate& c, const S& s) {
  const bool endsLow = 2 * EndDepth(s) > s.Height();
  const bool endsHighWithoutLoop = 2 * EndDepth(s) < s.Height() && !HasLoop(c, 0);
  const bool runsAcross = 9 * s.Width() < 10 * Dx(s) && (endsLow || endsHighWithoutLoop);
  const bool runsDown =
      Dx(s) > 0 && 2 * std::abs(Dy(s)) > s.Height() && 5 * EndFromRight(s) < s.Width();
  const bool inNumber =
      !c.HasOtherInk() || (c.lineCharNum >= 2 && IsAsciiDigit(c.path.chars.front().Best()));
  const bool zero = s.Height() > 2 * s.Width() && 4 * std::abs(Dy(s)) < s.Height() &&
                    3 * s.Height() > 10 * std::max(StartDepth(s), EndDepth(s)) && inNumber;
  return runsAcross || runsDown || zero;
}

// A stroke shorter than the small letters, or two alike without a loop, that ends at its right
// side: no "g", whose descender curls back.
bool PostProc_0x0067(const Candidate& c) {
  const S& s = c.stroke1;
  const S& tail = c.stroke2;
  if (c.IsOneStroke()) return c.baseline.height > s.Height() && EndFromRight(s) <= 2;
  return c.strokeNum == 2 && 5 * s.Height() > 4 * tail.Height() && s.Height() < 2 * tail.Height() &&
         c.Height() > 2 * (std::max(s.startY, tail.startY) - c.top) &&
         5 * std::abs(s.bottom - tail.bottom) < 2 * std::max(s.Height(), tail.Height()) &&
         !HasLoop(c, 0) && !HasLoop(c, 1) && EndFromRight(tail) <= 2;
}

// With a rival, a first stroke begun on its right or, of two, a closed first stroke is no "u";
// nor is one thin stroke that ends low.
bool PostProc_0x0055_0x0075(const Candidate& c) {
  const S& s = c.stroke1;
  const bool rival = c.tpl.Count() >= 2;
  if (c.IsOneStroke()) {
    return (rival && 3 * StartInset(s) > 2 * s.Width()) ||
           (TurnsInY(c) < 2 && 7 * s.Height() < 10 * EndDepth(s) && s.Height() > 3 * s.Width());
  }
  const bool closing = 5 * std::abs(Dy(s)) < s.Height() && 4 * std::abs(Dx(s)) < 3 * s.Width();
  return rival && c.strokeNum == 2 && (StartInset(s) > c.Width() / 2 || closing);
}

// A lower stroke that ends at its right without a loop, or a bar in place of the dot: no "j".
bool PostProc_0x006a(const Candidate& c, const Stacked& strokes) {
  const S& bar = strokes.upper;
  const S& s = strokes.lower;
  const bool noHook = Dy(s) != 0 && (Dy(s) > 0 ? EndFromRight(s) : StartFromRight(s)) < 3 &&
                      !HasLoop(c, strokes.lowerPosition);
  return noHook || (std::max(6 * bar.Height(), s.Height()) < 2 * bar.Width() &&
                    bar.Width() + 4 * bar.left < 4 * s.right);
}

// A hooked lower stroke or a stem on top, or of three strokes two small ones that do not line up
// as one dot: no "i".
bool PostProc_0x0069_1(const Candidate& c) {
  if (const auto strokes = StackedStrokes(c)) {
    const S& upper = strokes->upper;
    const S& s = strokes->lower;
    const bool hooked = s.Width() > 4 * EndInset(s) &&
                        5 * EndHeight(s) > std::max(s.Height(), 25) && s.Height() < 4 * s.Width() &&
                        !HasLoop(c, strokes->lowerPosition);
    return hooked || (upper.Height() > 2 * s.Height() && upper.Height() > 5 * upper.Width());
  }
  for (int stem = 0; c.strokeNum == 3 && c.hatKind != 0 && stem < 3; ++stem) {
    const S& a = c.StrokeAt((stem + 1) % 3);
    const S& b = c.StrokeAt((stem + 2) % 3);
    if (c.StrokeAt(stem).Height() > std::max(a.Height(), b.Height()))
      return std::abs(a.left - b.left) > 11;
  }
  return false;
}

// The upper stroke gets nowhere downward, and hardly meets the other.
bool PostProc_0x005a_0x007a_1(const Candidate& c) {
  if (c.strokeNum != 2 || c.stroke1.top == c.stroke2.top) return false;
  const auto [upper, lower] =
      std::minmax(c.stroke1, c.stroke2, [](const S& a, const S& b) { return a.top < b.top; });
  return 5 * std::abs(Dy(upper)) < 2 * upper.Height() &&
         3 * upper.Height() > 10 * (upper.bottom - lower.top);
}

// One stroke far above the small letters; or a bar that crosses a stem or lies on it: a "t" or "T".
bool PostProc_0x0065_1(const Candidate& c) {
  if (c.IsOneStroke()) {
    const S& s = c.stroke1;
    const int small = c.baseline.height;
    return (5 * s.Height() > 3 * c.band.Height() || s.Height() > 2 * small) &&
           s.Height() > s.Width() && small >= 1 && small < 2 * (c.baseline.top - s.top);
  }
  const auto strokes = StrokesByDepth(c);
  if (!strokes) return false;
  const auto& [stem, bar] = *strokes;
  const bool crossBar =
      bar.top > stem.top && stem.Height() > 2 * bar.Height() && bar.Height() < bar.Width();
  const bool sticksOutLeft = bar.Width() < 4 * (stem.left - bar.left);
  const bool wideAndTouching = bar.Width() > 2 * stem.Width() && stem.top - bar.bottom <= 4;
  const bool barFirst = c.stroke2.bottom == stem.bottom;
  return (crossBar && sticksOutLeft) || (wideAndTouching && (barFirst || crossBar));
}

constexpr Rule<> kRules[] = {
    {u"p", WithRival<PostProc_0x0070>, Defer},
    {u"J", WithRival<TwoStacked<PostProc_0x004a>>, Defer},
    {u"I", WithRival<TwoStacked<PostProc_0x0049>>, Defer},
    {u"í", WithRival<TwoStacked<PostProc_0x00ed>>, Defer},
    {u"i", WithRival<TwoStacked<PostProc_0x0069>>, Defer},
    {u"t", WithRival<PostProc_0x0074>, Defer},
    {u"e", WithRival<OneStroke<PostProc_0x0065>>, Defer},
    {u"l", WithRival<PostProc_0x006c>, Defer},
    {u"0Oo", WithRival<OneStroke<PostProc_0x0030_0x004f_0x006f>>, Defer},
    {u"Cc", WithRival<OneStroke<PostProc_0x0043_0x0063>>, Defer},
    {u"f", nullptr, PostProc_0x0066},
    {u"d", WithRival<OneStroke<PostProc_0x0064>>, Defer},
    {u"h", WithRival<PostProc_0x0068>, Defer},
    {u"n", WithRival<PostProc_0x006e_1>, Defer},
    {u"lVfOPopEUZzLCGaSscde", WithRival<TwoStacked<PostProc_Others1>>, Defer},
    {u"Vv", WithRival<OneStroke<PostProc_0x0056_0x0076>>, Defer},
    {u"FNacdefLlorstTuvz", WithRival<TwoStacked<PostProc_Others2>>, Defer},
    {u"ií", WithRival<PostProc_0x0069_0x00ed>, Defer},
    {u"Ss", WithRival<OneStroke<PostProc_0x0053_0x0073_1>>, Defer},
    {u"c", WithRival<OneStroke<PostProc_0x006e_2>>, Defer},
    {u"r", WithRival<PostProc_0x0072>, Defer},
    {u"a", WithRival<PostProc_0x0061>, Defer},
    {u"u", WithRival<OneStroke<PostProc_0x0075>>, Defer},
    {u"Oo", WithRival<OneStroke<PostProc_0x004f_0x006f>>, Defer},
    {u"g", WithRival<PostProc_0x0067>, Defer},
    {u"Uu", PostProc_0x0055_0x0075, Defer},
    {u"j", WithRival<TwoStacked<PostProc_0x006a>>, Defer},
    {u"i", WithRival<PostProc_0x0069_1>, Defer},
    {u"Zz", WithRival<PostProc_0x005a_0x007a_1>, Defer},
    {u"e", WithRival<PostProc_0x0065_1>, Defer},
};

}  // namespace

constinit const std::span<const Rule<>> kLetterShapeRules = kRules;

}  // namespace HWR::structural
