// The symbols beyond common punctuation, in two passes: the first defers those whose strokes do
// not fit, and the second replaces look-alikes in place.
#include "cjk/struct/chains/shapes.h"
#include "cjk/struct/chains/symbol_chains.h"

namespace HWR::structural {
namespace {

using S = StrokeShape;

// A stem, and an angle that starts at the same height: a "k".
bool PostProc_0x003c(const Candidate& c) {
  const S& stem = c.stroke1;
  return c.strokeNum == 2 && stem.Height() > 3 * stem.Width() && 3 * stem.Width() < c.Width() &&
         4 * stem.Height() > 3 * c.Height() &&
         std::abs(stem.startY - c.stroke2.startY) < 0.4 * c.Height();
}

// Two strokes that stand apart, one over the other, are not the arms of an angle, which meet.
bool PostProc_0x003c_0x003e_0x3008_0x3009(const Candidate& c, const Stacked& s) {
  return c.top == s.upper.top && s.Gap() > std::min(s.upper.Height(), s.lower.Height());
}

// A first stroke that starts in its right half is no yen sign's, which starts on its left.
bool PostProc_0xffe5(const Candidate& c) { return c.stroke1.Width() < 2 * StartInset(c.stroke1); }

// A small dot level with the top or the foot of the character before it is no middle dot.
Verdict PostProc_0x00b7(Candidate& c) {
  const S& s = c.stroke1;
  if (!c.IsOneStroke() || !c.prev || 2 * s.Height() >= c.prev->Height() ||
      10 * s.Height() >= 3 * c.band.Height() ||
      (c.baseline.height > 0 && 2 * s.Height() >= c.baseline.height)) {
    return kGoOn;
  }
  if (20 * (s.top - c.prev->top) < c.prev->Height()) return c.RaiseOrInsert(u'\'');
  if (20 * (c.prev->bottom - s.bottom) >= c.prev->Height()) return kGoOn;
  const bool tick = 4 * std::abs(Dx(s)) > 3 * s.Width() && 4 * std::abs(Dy(s)) > 3 * s.Height();
  return c.RaiseOrInsert(tick ? u',' : u'.');
}

// An end close to its left side, or both ends high: no ampersand, whose ends are clear of its
// left side and one of them low.
bool PostProc_0x0026(const Candidate& c, const S& s) {
  return s.Width() > 4 * std::min(StartInset(s), EndInset(s)) ||
         5 * (std::max(s.startY, s.endY) - c.top) < 2 * s.Height();
}

// Two strokes, one of which turns back: no equals sign, whose bars both run across.
bool PostProc_0x003d(const Candidate& c) {
  const auto turnsBack = [](const S& s) { return 2 * std::abs(Dx(s)) < s.Width(); };
  return c.strokeNum == 2 && (turnsBack(c.stroke1) || turnsBack(c.stroke2));
}

// Ends at about the same height: no angle, which runs from top to bottom.
bool PostProc_0x003e(const Candidate&, const S& s) { return 2 * std::abs(Dy(s)) < s.Height(); }

// No bulge to the right of both its ends, or too few points for one: no closing bracket;
bool PostProc_0x003e_0x005d_0x007d(const Candidate&, const S& s) {
  return s.right - std::max(s.startX, s.endX) <= 1 || s.pointNum <= 2;
}

// likewise to the left for an opening one. A thin one between letters is a letter.
bool PostProc_0x0028_0x003c_0x005b_0x007b(const Candidate& c, const S& s) {
  const bool inWord = IsAsciiLetter(c.CodeBeside(-1)) && IsAsciiLetter(c.CodeBeside(1));
  return std::min(StartInset(s), EndInset(s)) < 2 || s.pointNum < 3 ||
         (s.Height() > 5 * s.Width() && inWord);
}

// Too low for a bracket of either kind.
bool PostProc_0x0029_0x003e_0x005d_0x007d_0x3009(const Candidate& c) {
  return 3 * c.band.Height() > 10 * c.Height();
}
constexpr auto PostProc_0x0028_0x003c_0x005b_0x007b_0x3008 =
    PostProc_0x0029_0x003e_0x005d_0x007d_0x3009;

// Drawn upward, or too few points: no bracket, since brackets are drawn downward,
bool PostProc_0x0028_0x0029_0x002a_0x003c_0x003e_0x005b_0x005d_0x007b_0x007c_0x007c(
    const Candidate&, const S& s) {
  return s.pointNum <= 2 || Dy(s) <= 0;
}

// nor one that ends near the height where it started.
bool PostProc_0x0028_0x0029_0x005b_0x005d_0x007b_0x007d(const Candidate&, const S& s) {
  return 4 * std::abs(Dy(s)) < s.Height();
}

// One stroke that ends at its tip, or two that do not rise and then go down: no caret.
bool PostProc_0x005e(const Candidate& c) {
  if (c.IsOneStroke()) return EndDepth(c.stroke1) < 2;
  return c.strokeNum == 2 && !(Rises(c.stroke1) && Dx(c.stroke2) > 0 && Dy(c.stroke2) > 0);
}

// Two strokes, or one no wider than tall: no swung dash.
bool PostProc_0x007e(const Candidate& c) {
  return c.strokeNum >= 2 || c.stroke1.Height() >= c.stroke1.Width();
}

// Not thin, or not drawn down from its top to its foot: no bar.
bool PostProc_0x007c(const Candidate&, const S& s) {
  return Dy(s) <= 0 || 4 * Dy(s) < 3 * s.Height() || 4 * MarginY(s) > s.Height() ||
         5 * s.Width() > s.Height();
}

// Two strokes are none of these, unless they make a Korean backslash.
bool PostProc_0x0028_0x0029_0x002f_0x005c_0x005f_0x007b_0x007c_0x007d_0x007e(const Candidate& c) {
  return c.strokeNum >= 2 && !IsKoreanBackslash(c);
}

// Anything but a clean falling diagonal that reaches the line's lower half is no backslash.
bool PostProc_0x005c(const Candidate& c, const S& s) {
  const bool reachesDown =
      c.line.StrokeCount() < 2 || c.band.Height() >= 2 * (c.band.bottom - s.bottom);
  return !IsKoreanBackslash(c) &&
         !(Falls(s) && RunsCornerToCorner(s, 4) && EndInset(s) > 1 && reachesDown);
}

// Anything but a clean rising diagonal is no slash.
bool PostProc_0x002f(const Candidate&, const S& s) {
  return !(Rises(s) && RunsCornerToCorner(s, 5));
}

// Two strokes that do not stand one over the other make none of these marks,
bool PostProc_0x0021_0x003a_0x003b_0x003f_0x00a1_0x00bf(const Candidate& c) {
  return c.strokeNum == 2 && !StackedStrokes(c);
}

// and one is too few, unless the dot of a question mark became the next character.
Verdict PostProc_0x0021_0x003a_0x003b_0x003f_0x00a1_0x00bf_0x300a_0x300b(Candidate& c) {
  const bool dotFollows = c.code == u'?' && c.next && 5 * c.next->Height() < c.Height() &&
                          5 * (c.next->top - c.top) > 4 * c.Height() &&
                          c.path.chars[c.index + 1].strokeNum == 1;
  if (!c.IsOneStroke() || dotFollows) return kGoOn;
  if (c.language == kLangChineseSimplified && cjk::CandidateList::IsRank(c.rank + 1)) {
    c.tpl.dists[c.rank] = c.tpl.dists[c.rank + 1];
  }
  return Defer(c);
}

// Less than a third of a neighbour.
bool PostProc_0x0021_0x003f_0x00a1_0x00bf(const Candidate& c) {
  return c.AnyNeighbour([&](const Neighbour& n) { return 3 * c.Height() < n.Height(); });
}

// Two strokes of like height are not a bar and a dot.
bool PostProc_0x0021_0x00a1(const Candidate& c) {
  return c.strokeNum == 2 && 2 * c.stroke1.Height() <= 3 * c.stroke2.Height() &&
         2 * c.stroke2.Height() <= 3 * c.stroke1.Height();
}

// A bar over a dot, or a dot over a bar, is no colon.
bool PostProc_0x003a_0x003b(const Candidate& c, const Stacked& s) {
  const int upper = s.upper.Height();
  const int lower = s.lower.Height();
  const int taller = s.TallerHeight();
  const bool close = s.Gap() < 2 * taller;
  const bool barOnTop = lower > 0 && upper > 5 * lower;
  const bool longBarBelow =
      std::max(s.upper.pointNum, s.lower.pointNum) > 10 && lower >= 8 * upper && upper >= 6 &&
      ((c.areaHeight < 10 * taller && close) || 50 * taller > 3 * c.areaHeight);
  const bool thinBarBelow =
      c.tpl.Count() >= 2 && close &&
      (s.lower.Width() == 0 || (lower > 5 * s.lower.Width() && lower > 4 * upper));
  return barOnTop || longBarBelow || thinBarBelow;
}

// Two strokes one over the other are no at sign, whose strokes lie inside each other.
bool PostProc_0x0040(const Candidate& c) { return StackedStrokes(c).has_value(); }

// Too long for a dot.
bool PostProc_0x0022_0x00b7(const Candidate& c) { return c.maxStrokeLen >= 26; }

// One stroke that ends no lower than it starts is no per cent sign.
bool PostProc_0x0025(const Candidate&, const S& s) { return Dy(s) <= 0; }

// An end close to its left side, or less than twice as tall as wide: no opening parenthesis.
bool PostProc_0x0028(const Candidate&, const S& s) {
  return std::min(StartInset(s), EndInset(s)) < 2 || s.Height() < 2 * s.Width();
}

// Strokes side by side are no colon, nor is a dot over a tail that sweeps left.
bool PostProc_0x003a(const Candidate& c) {
  if (c.strokeNum != 2) return false;
  if (std::abs(c.stroke1.startY - c.stroke2.startY) <
      std::min(c.stroke1.Width(), c.stroke2.Width()))
    return true;
  const auto s = StackedStrokes(c);
  return s && Dx(s->lower) < 0 && Dy(s->lower) > 0 && 5 * EndInset(s->lower) < s->lower.Width() &&
         s->lower.Width() < s->lower.Height();
}

// In the line's upper half.
bool PostProc_0x005f(const Candidate& c, const S& s) {
  return c.line.StrokeCount() >= 2 && c.band.Height() > 2 * (s.top - c.band.top);
}

// In the line's lowest quarter.
bool PostProc_0x002d(const Candidate& c, const S& s) {
  return c.line.StrokeCount() >= 2 && 4 * (s.top - c.band.top) > 3 * c.band.Height();
}

// A tail that sweeps right to near its right side is no semicolon's.
bool PostProc_0x003b(const Candidate&, const Stacked& s) {
  return Dx(s.lower) > 0 && 5 * EndFromRight(s.lower) < s.lower.Width();
}

// A lower stroke taller than the upper: no exclamation mark, whose bar is on top. The only
// candidate needs clearer evidence against it.
bool PostProc_0x0021(const Candidate& c, const Stacked& s) {
  const int lower = s.lower.Height();
  return c.tpl.Count() >= 2 ? lower > s.upper.Height()
                            : lower > 2 * s.upper.Height() && lower > 5 * s.lower.Width();
}

// An upper stroke taller than the lower: no inverted one, whose bar is below.
bool PostProc_0x00a1(const Candidate&, const Stacked& s) {
  return s.upper.Height() > s.lower.Height();
}

// The two last letters of "Hawaii".
bool PostProc_0x0021_0x003a(const Candidate& c) {
  const auto waEndsAt = [&](int offset) {
    return c.CodeBeside(offset) == u'a' && IsIn(c.CodeBeside(offset - 1), u"Ww");
  };
  const bool first = IsIn(c.code, u"!:") && (c.codeRange & kRangeLowerCase) != 0 &&
                     IsIn(c.CodeBeside(1), u"!:") && waEndsAt(-1);
  return c.index >= 5 && (first || (c.CodeBeside(-1) == u'i' && waEndsAt(-2)));
}

// Fewer than three strokes, or three of unlike size: no ellipsis.
bool PostProc_0x2026(const Candidate& c) {
  const auto [lowest, tallest] =
      std::minmax({c.stroke1.Height(), c.stroke2.Height(), c.StrokeAt(2).Height()});
  return c.strokeNum <= 2 || (c.strokeNum == 3 && lowest >= 2 && tallest > 7 * lowest);
}

// Far smaller than the line, or than its small letters.
bool PostProc_0x0029(const Candidate& c, const S& s) {
  return c.baseline.height >= 1 && 5 * (s.top - c.top) < c.baseline.height &&
         10 * s.Height() < std::max(3 * c.band.Height(), 6 * c.baseline.height);
}

// Anything but a long, flat stroke to the left is no backspace gesture.
bool PostProc_0x0008(const Candidate& c, const S& s) {
  return !(s.Width() > 2 * s.Height() && Dx(s) < 0 && c.unit < 4 * s.Width());
}

// A large, straight diagonal is no comma.
bool PostProc_0x002c(const Candidate& c, const S& s) {
  const bool large = 3 * c.unit < std::max(c.Height(), c.Width()) || c.areaHeight < 2 * c.Height();
  return large && Rises(s) && 10 * MarginY(s) <= std::min(s.Height(), 20) &&
         10 * MarginX(s) <= std::min(s.Width(), 20);
}

constexpr Rule<> kShapeRules[] = {
    {u"<", PostProc_0x003c, Defer},
    {u"<>〈〉", TwoStacked<PostProc_0x003c_0x003e_0x3008_0x3009>, Defer},
    {u"￥", PostProc_0xffe5, Defer},
    {u"·", nullptr, PostProc_0x00b7},
    {u"&", OneStroke<PostProc_0x0026>, Defer},
    {u"=", PostProc_0x003d, Defer},
    {u">", OneStroke<PostProc_0x003e>, Defer},
    {u">]}", OneStroke<PostProc_0x003e_0x005d_0x007d>, Defer},
    {u")>]}〉", PostProc_0x0029_0x003e_0x005d_0x007d_0x3009, Defer},
    {u"(<[{", OneStroke<PostProc_0x0028_0x003c_0x005b_0x007b>, Defer},
    {u"(<[{〈", PostProc_0x0028_0x003c_0x005b_0x007b_0x3008, Defer},
    {u"()*<>[]{|}",
     OneStroke<PostProc_0x0028_0x0029_0x002a_0x003c_0x003e_0x005b_0x005d_0x007b_0x007c_0x007c>,
     Defer},
    {u"()[]{}", OneStroke<PostProc_0x0028_0x0029_0x005b_0x005d_0x007b_0x007d>, Defer},
    {u"^", PostProc_0x005e, Defer},
    {u"~", PostProc_0x007e, Defer},
    {u"|", OneStroke<PostProc_0x007c>, Defer},
    {u"()/\\_{|}~", PostProc_0x0028_0x0029_0x002f_0x005c_0x005f_0x007b_0x007c_0x007d_0x007e, Defer},
    {u"\\", OneStroke<PostProc_0x005c>, Defer},
    {u"/", OneStroke<PostProc_0x002f>, Defer},
    {u"!:;?¡¿", PostProc_0x0021_0x003a_0x003b_0x003f_0x00a1_0x00bf, Defer},
    {u"!:;?¡¿《》", nullptr, PostProc_0x0021_0x003a_0x003b_0x003f_0x00a1_0x00bf_0x300a_0x300b},
    {u"!?¡¿", PostProc_0x0021_0x003f_0x00a1_0x00bf, Defer},
    {u"!¡", PostProc_0x0021_0x00a1, Defer},
    {u":;", TwoStacked<PostProc_0x003a_0x003b>, Defer},
    {u"@", PostProc_0x0040, Defer},
    {u"·", PostProc_0x0022_0x00b7, Defer},
    {u"%", OneStroke<PostProc_0x0025>, Defer},
    {u"(", OneStroke<PostProc_0x0028>, Defer},
    {u":", PostProc_0x003a, Defer},
    {u"_", OneStroke<PostProc_0x005f>, Defer},
    {u"-", OneStroke<PostProc_0x002d>, Defer},
    {u";", TwoStacked<PostProc_0x003b>, Defer},
    {u"!", TwoStacked<PostProc_0x0021>, Defer},
    {u"¡", WithRival<TwoStacked<PostProc_0x00a1>>, Defer},
    {u"", PostProc_0x0021_0x003a, RaiseOrInsert<u'i'>},
    {u"…", PostProc_0x2026, Defer},
    {u")", OneStroke<PostProc_0x0029>, Defer},
    {u"\b", OneStroke<PostProc_0x0008>, Defer},
    {u",", OneStroke<PostProc_0x002c>, RaiseOrReplace<u'/'>},
};

// A short slash or bar is a comma or a full stop when low, and an apostrophe when high.
Verdict PostProc_0x002f_0x005c_0x007c(Candidate& c) {
  const S& s = c.stroke1;
  const int side = std::max(c.Height(), c.Width());
  const bool small = c.areaHeight > 20 * s.Height() || c.unit >= 2 * LongerSide(s);
  if (IsKoreanBackslash(c) || !c.IsOneStroke() || side >= 2 * c.unit || !AllowsMarks(c) || !small)
    return kGoOn;

  const bool alone = c.IsOnlyStrokeOfLine();
  if (alone ? c.areaHeight < 2 * s.top : c.band.Height() < 2 * (s.top - c.band.top)) {
    if (Rises(s)) return c.RaiseOrReplace(u',');
    return 2 * c.unit > 5 * side ? c.RaiseOrReplace(u'.') : kGoOn;
  }
  const bool high =
      alone ? c.areaHeight > 4 * s.bottom : c.band.Height() > 2 * (s.bottom - c.band.top);
  return high ? c.RaiseOrReplace(u'\'') : kGoOn;
}

// A tall angle is a CJK bracket, and a wide one a comparison sign.
template <char16_t kSign, char16_t kBracket>
Verdict ChooseAngle(Candidate& c) {
  const char16_t fitting = c.Height() >= 2 * c.Width() ? kBracket : kSign;
  return c.code != fitting ? c.RaiseOrReplace(fitting) : kGoOn;
}
constexpr auto PostProc_0x003c_0x3008 = ChooseAngle<u'<', u'〈'>;
constexpr auto PostProc_0x003e_0x3009 = ChooseAngle<u'>', u'〉'>;

// A small, raised ring after a digit is a degree sign.
bool PostProc_0x0030_0x004f_0x006f(const Candidate& c) {
  return c.prev && IsAsciiDigit(c.prev->code) && c.prev->Height() > 3 * c.Height() &&
         c.bottom < (c.prev->top + c.prev->bottom) / 2;
}

// Three specks in a row.
bool PostProc_0x2026_2(const Candidate& c) {
  const auto isSpeck = [&](const S& s) {
    return 20 * LongerSide(s) <= std::min(c.areaHeight, 100) && 4 * s.pointNum <= c.unit;
  };
  return c.strokeNum == 3 && c.Width() > c.Height() && isSpeck(c.stroke1) && isSpeck(c.stroke2) &&
         isSpeck(c.strokeLast);
}

// Straight arms of like length, drawn rightward and downward, that cross near the middle.
bool FormPlus(const S& flat, const S& upright) {
  const int width = flat.Width();
  const int height = upright.Height();
  const int crossing = 10 * (flat.top + flat.bottom - 2 * upright.top);
  return width > 5 * flat.Height() && height > 5 * upright.Width() && height < 2 * width &&
         width < 2 * height &&
         10 * std::max(StartInset(flat), EndFromRight(flat)) < std::max(width, 30) &&
         10 * std::max(StartDepth(upright), EndHeight(upright)) < std::max(height, 30) &&
         flat.left < upright.left && upright.right < flat.right && upright.top < flat.top &&
         flat.bottom < upright.bottom && 7 * height < crossing && crossing < 15 * height;
}

bool IsWholeLineOfTwoStrokes(const CharView& c) {
  return c.strokeNum == 2 && c.line.StrokeCount() == 2;
}

// A lone cross is a plus sign, though a "t" keeps its place.
bool PostProc_0x0074(const Candidate& c) {
  return c.code != u't' && IsWholeLineOfTwoStrokes(c) &&
         (FormPlus(c.stroke1, c.stroke2) || FormPlus(c.stroke2, c.stroke1));
}

// Two lone dots, the upper one first: far apart for their size, or simply small.
bool PostProc_0x0069(const Candidate& c, const Stacked& s) {
  const int upper = s.upper.Height();
  const int lower = s.lower.Height();
  const bool lowerIsDot = s.lower.Width() >= 1 ? lower < 4 * s.lower.Width() : upper > lower;
  const bool apart =
      s.Gap() > 2 * s.TallerHeight() && 3 * lower > upper && 3 * upper > lower && lowerIsDot;
  const bool small =
      c.unit > 4 * std::max(s.upper.pointNum, s.lower.pointNum) && c.unit > s.TallerHeight();
  return IsWholeLineOfTwoStrokes(c) && s.lowerPosition == 1 && (apart || small);
}

// A thin stroke before a digit, with one end far nearer its left side than the other, is a one.
bool PostProc_0x0028_2(const Candidate& c, const S& s) {
  const auto [nearer, farther] = std::minmax({StartInset(s), EndInset(s)});
  return c.rank == 0 && c.tpl.codes[1] == u'1' && IsAsciiDigit(c.CodeBeside(1)) &&
         s.Height() > 4 * s.Width() && 3 * farther > 10 * nearer;
}

constexpr Rule<> kLookAlikeRules[] = {
    {u"/\\|", nullptr, PostProc_0x002f_0x005c_0x007c},
    {u"<〈", nullptr, PostProc_0x003c_0x3008},
    {u">〉", nullptr, PostProc_0x003e_0x3009},
    {u"0Oo", PostProc_0x0030_0x004f_0x006f, RaiseOrReplace<u'°'>},
    {u"", PostProc_0x2026_2, RaiseOrReplace<u'…'>},
    {u"", PostProc_0x0074, RaiseOrInsert<u'+'>},
    {u"i", TwoStacked<PostProc_0x0069>, RaiseOrInsert<u':'>},
    {u"(", WithRival<OneStroke<PostProc_0x0028_2>>, RaiseOrInsert<u'1'>},
};

// A tiny character whose stroke gets somewhere.
bool IsTinyTick(const CharView& c) {
  const auto isTiny = [&](int side, int area) {
    return side <= 5 || (40 * side <= area && side < c.unit >> 2);
  };
  return isTiny(c.Width(), c.areaWidth) && isTiny(c.Height(), c.areaHeight) &&
         (2 * std::abs(Dx(c.stroke1)) > c.Width() || 2 * std::abs(Dy(c.stroke1)) > c.Height());
}

}  // namespace

void SpecSymPost(const StructChar& character) {
  Candidate c(character);
  if (IsTinyTick(c)) c.tpl.MoveToFront(u"',-.^`´、。");
  ComSymPost(character);
  RunChain(c, kShapeRules);
  ExamineCandidates(c, kLookAlikeRules);
}

}  // namespace HWR::structural
