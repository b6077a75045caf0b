#include "cjk/struct/chains/shapes.h"
#include "cjk/struct/chains/symbol_chains.h"

namespace HWR::structural {
namespace {

// An "s", if one is listed: the stroke ends on the left, far from where it began.
bool PostProc_0x0038(const Candidate& c) {
  const StrokeShape& s = c.stroke1;
  return c.RankOf(u's') > c.rank && c.IsOneStroke() && 5 * (s.endX - c.left) < 2 * s.Width() &&
         (4 * std::abs(Dx(s)) > 3 * s.Width() || 4 * std::abs(Dy(s)) > 3 * s.Height());
}

// A ring inside a number is a zero.
bool PostProc_0x004f_0x006f(const Candidate& c) {
  return c.prev && c.next && IsAsciiDigit(c.prev->code) &&
         (IsIn(c.next->code, u"Oo") || IsAsciiDigit(c.next->code)) && c.RankOf(u'0') > c.rank;
}

// One stroke that starts low or away from its left side is no seven, which starts at its top left.
bool PostProc_0x0037(const Candidate& c) {
  const StrokeShape& s = c.stroke1;
  return c.IsOneStroke() && 5 * (s.startY - c.top) > 2 * c.Height() &&
         5 * StartInset(s) > s.Width();
}

// Far smaller than a neighbour, and low beside it, or high and drawn across.
bool PostProc_Digits(const Candidate& c) {
  return 3 * c.band.Height() > 10 * c.Height() && c.AnyNeighbour([&](const Neighbour& n) {
    const bool highAndAcross =
        3 * n.Height() < 5 * (n.bottom - c.bottom) && 2 * std::abs(Dx(c.stroke1)) > c.Height();
    return 5 * c.Height() < 2 * n.Height() &&
           (5 * (c.top - n.top) > 3 * n.Height() || highAndAcross);
  });
}

// Two strokes, or one as round as a letter O where more than digits can be meant: no zero.
bool PostProc_0x0030(const Candidate& c) {
  const StrokeShape& s = c.stroke1;
  const bool roundAndAlone =
      5 * s.Height() < 6 * s.Width() && c.IsOnlyStrokeOfLine() && c.codeRange != kRangeDigits;
  const bool wideInsideWord = 9 * s.Height() < 10 * s.Width() &&
                              5 * s.Height() > 3 * c.band.Height() && c.prev && c.next &&
                              !(IsAsciiDigit(c.prev->code) && IsAsciiDigit(c.next->code));
  return c.strokeNum >= 2 || roundAndAlone || wideInsideWord;
}

// One stroke that ends far from the height where it began is no eight.
bool PostProc_0x0038_1(const Candidate& c) {
  return c.IsOneStroke() && 2 * std::abs(Dy(c.stroke1)) > c.stroke1.Height();
}

// One stroke that starts at its foot is no three.
bool PostProc_0x0033(const Candidate& c) {
  return c.IsOneStroke() && 3 * c.stroke1.Height() > 10 * StartHeight(c.stroke1);
}

// One stroke that ends above its start, or hardly below it, is no six.
bool PostProc_0x0036(const Candidate& c) {
  return c.IsOneStroke() && (Dy(c.stroke1) <= 0 || 3 * c.stroke1.Height() > 20 * Dy(c.stroke1));
}

// One stroke that ends above its foot is no four or seven,
bool PostProc_0x0034_0x0037(const Candidate& c) {
  return c.IsOneStroke() && 7 * c.stroke1.Height() > 10 * EndDepth(c.stroke1);
}

// nor, ending in its upper three fifths, a one or a nine.
bool PostProc_0x0031_0x0039(const Candidate& c) {
  return c.IsOneStroke() && 5 * EndDepth(c.stroke1) < 3 * c.stroke1.Height();
}

// A speck in the lower half of the character before it is a full stop.
bool PostProc_DotCharacter(const Candidate& c) {
  return c.IsOneStroke() && 3 * LongerSide(c.stroke1) <= c.unit && c.prev &&
         2 * (c.top - c.prev->top) > c.prev->Height();
}

// A stroke that comes back up to its start is no five.
bool PostProc_0x0035(const Candidate& c) {
  const StrokeShape& s = c.stroke1;
  return c.IsOneStroke() && 2 * std::abs(Dx(s)) < s.Width() && s.Height() > 2 * EndDepth(s) &&
         s.Width() < 5 * EndInset(s);
}

// One stroke that is not a plain bar drawn downward is no one.
bool PostProc_0x0031(const Candidate& c) {
  const StrokeShape& s = c.stroke1;
  const bool plainBar = Dy(s) > 0 && s.Height() <= 2 * EndDepth(s) &&
                        s.Height() >= 2 * StartDepth(s) &&
                        (s.Height() < 10 * StartDepth(s) || 5 * EndHeight(s) <= 2 * s.Height());
  return c.IsOneStroke() && !plainBar;
}

template <char16_t kDigit>
bool LacksDigit(const Candidate& c) {
  return !c.Lists(kDigit);
}

template <char16_t kLetter>
bool LacksLetter(const Candidate& c) {
  return (c.codeRange & kRangeLowerCase) != 0 && !c.Lists(kLetter);
}

// A tall, thin bar before a digit is a one.
bool PostProc_0x006c(const Candidate& c) {
  return c.rank == 0 && c.tpl.Count() >= 2 && c.tpl.codes[1] == u'1' && c.next &&
         IsAsciiDigit(c.next->code) && c.IsOneStroke() &&
         c.stroke1.Height() > 4 * c.stroke1.Width();
}

constexpr Rule<> kDigitRules[] = {
    {u"8", PostProc_0x0038, Defer},
    {u"Oo", PostProc_0x004f_0x006f, Defer},
    {u"7", PostProc_0x0037, Defer},
    {u"0123456789", PostProc_Digits, Defer},
    {u"0", PostProc_0x0030, Defer},
    {u"8", PostProc_0x0038_1, Defer},
    {u"3", PostProc_0x0033, Defer},
    {u"6", PostProc_0x0036, Defer},
    {u"47", PostProc_0x0034_0x0037, Defer},
    {u"19", PostProc_0x0031_0x0039, Defer},
    {u"023456789", PostProc_DotCharacter, Defer},
    {u"5", PostProc_0x0035, Defer},
    {u"1", PostProc_0x0031, Defer},
    // Shape cannot tell these apart, so both are offered to the language model.
    {u"2", LacksLetter<u'z'>, InsertAfter<u'z'>},
    {u"Zz", LacksDigit<u'2'>, InsertAfter<u'2'>},
    {u"0", LacksLetter<u'o'>, InsertAfter<u'o'>},
    {u"Oo", LacksDigit<u'0'>, InsertAfter<u'0'>},
    {u"1", LacksLetter<u'l'>, InsertAfter<u'l'>},
    {u"Ll", LacksDigit<u'1'>, InsertAfter<u'1'>},
    {u"l", PostProc_0x006c, RaiseOrInsert<u'1'>},
};

}  // namespace

void NumPost(const StructChar& character) {
  Candidate c(character);
  RunChain(c, kDigitRules);
}

}  // namespace HWR::structural
