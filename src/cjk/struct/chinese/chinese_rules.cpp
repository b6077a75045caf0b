// The Chinese rules regroup a character's codes by its best candidate. Distances stay at their
// ranks.
#include <algorithm>

#include "cjk/struct/candidate_edits.h"
#include "cjk/struct/chains/symbol_chains.h"
#include "cjk/struct/chinese/stroke_counts.h"
#include "cjk/struct/post_proc_for_struct.h"
#include "cjk/struct/stroke_geometry.h"
#include "core/ideographs.h"

namespace HWR {
namespace structural {
namespace {

WritePosition PositionOf(const CharView& c) { return GetSymbolWritePosition(c, c.band); }

// Of all ideographs only "one" is as flat as a quarter of the line.
void removeBadCandRlt(const CharView& c) {
  if (4 * c.Height() >= c.band.Height()) return;
  std::u16string ideographs;
  std::ranges::copy_if(c.tpl.Codes(), std::back_inserter(ideographs),
                       [](char16_t code) { return code != u'一' && IsHanzi(code); });
  c.tpl.MoveToBack(ideographs);
}

// Far more strokes were written than these characters have.
void arrangeByStrokeNum(const CharView& c) {
  constexpr int kTooMany[] = {3, 4, 5, 6, 8, 10};
  for (size_t list = 0; list < std::size(kTooMany) && c.strokeNum >= kTooMany[list]; ++list) {
    c.tpl.MoveToBack(kCharactersByStrokeCount[list]);
  }
}

// A bar: long, or in the middle of the line, or at its foot.
void arrangeBySpecialChar1(const CharView& c) {
  const int band = c.band.Height();
  if (c.Width() > c.unit && c.Width() > 0.75 * band) {
    c.tpl.MoveToFront(u"一");
  } else if (c.top - c.band.top > 0.3 * band && c.band.bottom - c.bottom > 0.3 * band) {
    c.tpl.MoveToFront(u"一-");
  } else if (c.HasOtherInk() && PositionOf(c) == WritePosition::kLower &&
             c.areaWidth > 2 * c.Width()) {
    c.tpl.MoveToFront(u"_");
  }
}

// The lower bar of "two" is clearly the longer.
void arrangeBySpecialChar2(const CharView& c) {
  if (c.strokeNum != 2) return;
  if (Dx(c.stroke1) + 14 < Dx(c.stroke2)) c.tpl.MoveToFront(u"二");
  if (Dx(c.stroke1) >= Dx(c.stroke2)) c.tpl.MoveToFront(u"=");
}

// Very narrow, it is a closing bracket.
void arrangeBySpecialChar3(const CharView& c) {
  if (c.Height() > 4 * c.Width()) c.tpl.MoveToFront(u")}");
}

// Narrow ideographs that are Latin letters, and the wide and the narrow "sun". True when the
// character is settled, and no further rule is to see it.
bool arrangeBySpecialChar4(const CharView& c) {
  stTemplateInfoHcr& list = c.tpl;
  if (!IsHanzi(list.Best()) || list.Best() == u'乙') return false;

  const bool narrow = 3 * c.Width() < 2 * c.Height();
  if (list.Best() == u'工' && narrow) list.MoveToFront(u"I");
  if (list.Best() == u'丁' && 7 * c.Width() < 4 * c.Height()) {
    list.MoveToFront(u"J");
    return true;
  }
  if (IsIn(list.Best(), u"士七") && narrow && c.strokeNum <= 2) list.MoveToFront(u"t");
  if (IsIn(list.Best(), u"曰日")) {
    const bool wide = c.Width() >= static_cast<int>(1.2 * (c.Height() + 1));
    list.MoveToFront(wide ? u"曰" : u"日");
    if (wide) list.dists[0] = static_cast<uint16_t>(0.8 * list.dists[0]);
  }
  return c.Height() >= 2 * c.Width() && IsIn(list.Best(), u"丫了井");
}

// A tall ring is a zero.
void arrangeBySpecialChar5(const CharView& c) {
  if (c.Height() > 2 * c.Width()) c.tpl.MoveToFront(u"0");
}

// Marks by their height in the line.
void arrangeByY(const CharView& c) {
  if (!c.HasOtherInk()) return;
  switch (PositionOf(c)) {
    case WritePosition::kUpper:
      c.tpl.MoveToBack(u"_、。…");
      break;
    case WritePosition::kLower:
      c.tpl.MoveToBack(u"`‘“”\"'^~…");
      break;
    case WritePosition::kMiddle:
      if (c.tpl.Best() == u'_') c.tpl.MoveToFront(u"-");
      if (IsIn(c.tpl.Best(), u"'`")) c.tpl.MoveToFront(u",、");
      break;
  }
}

// The first dot is on top of an "i", and at the foot of "!" and "?".
void arrangeBySpecialChar6(const CharView& c) {
  for (const Stroke stroke : Strokes(c.ink)) {
    if (!IsDotStroke(stroke, 9)) continue;
    if (BoxOf(stroke).MinY == c.top) c.tpl.MoveToFront(u"i");
    if (BoxOf(stroke).MaxY == c.bottom) c.tpl.MoveToFront(u"!?");
    return;
  }
}

// A flat "N" is a swung dash.
void arrangeBySpecialChar7(const CharView& c) {
  if (3 * c.Height() < 2 * c.Width()) c.tpl.MoveToFront(u"~");
}

// A "6" that does not curl back to the left is an open curve.
void arrangeBySpecialChar8(const CharView& c) {
  int lowestX = c.left;
  int lowestY = 0;
  for (const Point point : c.ink) {
    if (IsMark(point) || point.y <= lowestY) continue;
    lowestX = point.x;
    lowestY = point.y;
  }
  if (c.left + (c.right - lowestX) / 3 < c.LastPoint().x) c.tpl.MoveToFront(u"cCl(");
}

// The second stroke of a "Z" ends level with some part of the first.
void arrangeBySpecialChar9(const CharView& c) {
  const int y = c.PairAt(c.PairCount() - 4).y;
  if (c.strokeNum == 2 && (c.stroke1.bottom < y || c.stroke1.top >= y)) {
    c.tpl.MoveToBack(u"Zz", std::min(c.tpl.Count(), 2));
  }
}

// A stroke that ends at its lowest point never turned up again.
void arrangeBySpecialChar10(const CharView& c) {
  if (c.LastPoint().y == c.bottom) c.tpl.MoveToFront(u"/\\1|");
}

// A steep slash is a bar.
void arrangeBySpecialChar11(const CharView& c) {
  if (5 * c.Width() < 2 * c.Height()) c.tpl.MoveToFront(u"1|");
}

// A small ring, low in the line or on its own, is a full stop.
void arrangeBySpecialChar12(const CharView& c) {
  if ((PositionOf(c) == WritePosition::kLower && c.Height() < c.unit) ||
      (c.unit > 2 * c.Height() && c.IsAloneInPath())) {
    c.tpl.MoveToFront(u"。");
  }
}

// Two single points are a colon.
void changeSpecialCharOrder1(const CharView& c) {
  if (c.strokeNum == 2 && c.PairCount() == 5) ForceToTop(u':', c.tpl.Count(), c.tpl);
}

// A bar is far more often a one.
void arrangeBySpecialChar13(const CharView& c) { c.tpl.MoveToFront(u"1"); }

// Counts anew, which takes up dropped codes again, and removes private codes unless one is all
// that is left.
void removeOutOfRangeCandidates(const CharView& c) {
  stTemplateInfoHcr& list = c.tpl;
  list.Recount();
  for (int rank = 0; rank < list.candNum && list.candNum >= 2;) {
    if (!InRange(list.codes[rank], u'\uF010', u'\uF05F')) {
      ++rank;
      continue;
    }
    const int last = --list.candNum;
    std::shift_left(&list.codes[rank], &list.codes[last + 1], 1);
    std::shift_left(&list.dists[rank], &list.dists[last + 1], 1);
    list.codes[last] = cjk::kNoCode;
    list.dists[last] = cjk::kNoDistance;
  }
}

struct ChineseRule {
  std::u16string_view best;  // the best candidates that it is for; empty for all
  void (*apply)(const CharView&);
};

constexpr ChineseRule kFirstRules[] = {
    {u"", removeBadCandRlt},          {u"", arrangeByStrokeNum},
    {u"-一_", arrangeBySpecialChar1}, {u"=二", arrangeBySpecialChar2},
    {u"了", arrangeBySpecialChar3},
};

constexpr ChineseRule kLastRules[] = {
    {u"o", arrangeBySpecialChar5},     {u"", arrangeByY},
    {u"i!?乙", arrangeBySpecialChar6}, {u"N", arrangeBySpecialChar7},
    {u"6", arrangeBySpecialChar8},     {u"Zz", arrangeBySpecialChar9},
    {u"Vvl", arrangeBySpecialChar10},  {u"/", arrangeBySpecialChar11},
    {u"Oo0", arrangeBySpecialChar12},  {u"", changeSpecialCharOrder1},
    {u"|", arrangeBySpecialChar13},    {u"", removeOutOfRangeCandidates},
};

void Apply(std::span<const ChineseRule> rules, const CharView& c) {
  for (const ChineseRule& rule : rules) {
    if (rule.best.empty() || IsIn(c.tpl.Best(), rule.best)) rule.apply(c);
  }
}

void ChnPostProcbyChar(const CharView& c) {
  Apply(kFirstRules, c);
  if (!arrangeBySpecialChar4(c)) Apply(kLastRules, c);
}

}  // namespace
}  // namespace structural

void POSTProcForStructChn::specialProcessingByLanguage(
    const structural::StructChar& character) const {
  using namespace structural;
  RunMarkAndDigitChains(character);
  RunLetterChain(character);
  ChnPostProcbyChar(CharView(character));
}

}  // namespace HWR
