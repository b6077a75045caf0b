// The rules for one Japanese character: those that see its whole list, around the rule table.
#include <algorithm>
#include <cstdlib>

#include "cjk/struct/chains/symbol_chains.h"
#include "cjk/struct/japanese/jpn_rules.h"
#include "cjk/struct/post_proc_for_struct.h"
#include "cjk/struct/stroke_geometry.h"

namespace HWR {
namespace structural {
namespace {

constexpr std::u16string_view kUpToTwoStrokeChars =
    u"一丁七乙九了二人〆〒いうくこさしすそちつてとぬのひへみむめよらりろるん"
    u"アイウカクコスセソトナニヌノハヒフマムメヤユラリルレワヲン";
constexpr std::u16string_view kThreeStrokeChars =
    u"万丈三上下与丸久亡々あおかぐけじせぞづでにねはびぴべぺまやゆれわ"
    u"エオキケサシタチツテブプミモロ";
constexpr std::u16string_view kFourStrokeChars =
    u"不中丹乏予互五井仁今介仏以えきござずたぢどなふほもをガグゴズゼゾドネバパビピホヨ";
constexpr std::u16string_view kFiveStrokeChars =
    u"且世丘丙主仕他付仙代令ぎげぜばぱギゲザジダヂヅデ";
static_assert(kUpToTwoStrokeChars.size() == 64 && kThreeStrokeChars.size() == 47 &&
              kFourStrokeChars.size() == 40 && kFiveStrokeChars.size() == 24);

// More strokes were written than these characters have, and none of them is a stray dot.
void DemoteByStrokeCount(const JpnChar& c) {
  if (c.strokeNum < 3 || GetDotNum(c) != 0) return;
  c.tpl.MoveToBack(kUpToTwoStrokeChars);
  if (c.strokeNum > 3) c.tpl.MoveToBack(kThreeStrokeChars);
  if (c.strokeNum > 4) c.tpl.MoveToBack(kFourStrokeChars);
  if (c.strokeNum > 5) c.tpl.MoveToBack(kFiveStrokeChars);
}

// At the same distance. The count stays, so the last candidate drops out.
void PlaceBehind(cjk::CandidateList& list, int rank, char16_t code) {
  const int count = list.candNum;
  list.OpenRank(rank);
  list.codes[rank + 1] = code;
  list.candNum = count;
}

// The two look the same, so the worse one moves up behind the better. One alone is doubled, which
// gives the table a copy to rewrite.
void PairLatinHWithKanaN(const JpnChar& c) {
  const int latin = c.RankOf(u'h');
  const int kana = c.RankOf(u'ん');
  const auto [better, worse] = std::minmax(latin, kana);
  if (better != cjk::kAbsent) {
    const char16_t code = c.tpl.codes[worse];
    RemoveRank(c.tpl, worse);
    PlaceBehind(c.tpl, better, code);
  } else if (worse > 0 && worse < c.tpl.Count() - 1) {
    PlaceBehind(c.tpl, worse, c.tpl.codes[worse]);
  }
}

bool IsSpeckAtFootOfLine(const JpnChar& c) {
  const double tenth = c.bandHeight * 0.1;
  return c.strokeNum <= 2 && c.height < tenth && c.Width() < tenth &&
         std::abs(c.bottom - c.band.bottom) < tenth;
}

// Never empties the list.
void KeepOnlyStops(cjk::CandidateList& list) {
  for (int rank = 0; rank < list.Count() && list.Count() > 1;) {
    if (IsIn(list.codes[rank], kStops)) {
      ++rank;
    } else {
      RemoveRank(list, rank);
    }
  }
}

bool IsSmallInLine(const StrokeShape& stroke, const JpnChar& c) {
  return stroke.Width() < c.bandHeight * 0.25 && stroke.Height() < c.bandHeight * 0.25;
}

bool HasDotBelow(const JpnChar& c) {
  return c.strokeNum > 1 && c.stroke1.bottom < c.stroke2.top && IsSmallInLine(c.stroke2, c);
}

bool IsClearQuestionMark(const JpnChar& c) {
  return HasDotBelow(c) && c.stroke2.Width() < c.stroke1.Width() * 0.25 &&
         c.stroke2.Height() < c.stroke1.Height() * 0.25;
}

bool IsClearFullStop(const JpnChar& c) {
  return c.IsOneStroke() && GetSymbolWritePosition(c, c.band) == WritePosition::kLower &&
         IsSmallInLine(c.stroke1, c);
}

bool IsClearExclamationMark(const JpnChar& c) {
  return HasDotBelow(c) && c.stroke1.Width() < c.bandHeight * 0.25 &&
         c.stroke1.Height() > 10 * c.stroke2.Height() &&
         c.stroke2.right - c.stroke1.left < c.bandHeight * 0.25;
}

// The width in the test along y is what the rule was tuned with.
bool IsClearZ(const JpnChar& c) {
  const StrokeShape& stroke = c.stroke1;
  return c.IsOneStroke() && c.height - c.bandHeight < c.bandHeight * 0.25 && c.Lists(u'z') &&
         c.Lists(u'2') && Dx(stroke) - stroke.Width() < stroke.Width() * 0.2 &&
         Dy(stroke) - stroke.Width() < stroke.Height() * 0.2 &&
         TempInflectionPointCal(c.ink, &Point::x) == 2;
}

bool IsClearTilde(const JpnChar& c) {
  return c.IsOneStroke() && c.height < c.bandHeight * 0.25 &&
         GetSymbolWritePosition(c, c.band) == WritePosition::kMiddle &&
         TempInflectionPointCal(c.ink, &Point::y) == 2;
}

// A best candidate whose shape leaves no doubt gets a lead that the language model will respect.
void StrengthenClearShape(const JpnChar& c) {
  static constexpr struct {
    std::u16string_view on;
    bool (*when)(const JpnChar&);
    int lead;
  } kClearShapes[] = {
      {u"?", IsClearQuestionMark, 350},    {u"。", IsClearFullStop, 350},
      {u"!", IsClearExclamationMark, 350}, {u"Zz", IsClearZ, 450},
      {u"~", IsClearTilde, 450},
  };
  for (const auto& shape : kClearShapes) {
    if (IsIn(c.tpl.Best(), shape.on) && shape.when(c)) {
      c.tpl.dists[0] = SaturatingCast<uint16_t>(c.tpl.dists[0] - shape.lead);
    }
  }
}

void JpnPostProcbyChar(const StructChar& character) {
  JpnChar c(character);
  c.tpl.meanX = c.tpl.box.CenterX();
  c.tpl.meanY = c.tpl.box.CenterY();

  DemoteByStrokeCount(c);
  PairLatinHWithKanaN(c);
  if (IsSpeckAtFootOfLine(c)) KeepOnlyStops(c.tpl);
  RunJpnRuleTable(c);
  StrengthenClearShape(c);
}

// No text consists of a small kana.
void EnlargeLoneSmallKana(const StructChar& character) {
  const stPostGlobalInfoHcr& info = character.line.info;
  char16_t& best = character.tpl.codes[0];
  if (info.lineIndex == 0 && info.paths[0].CharNum() == 1 && IsSmallKana(best)) {
    best = FullSizeFormOf(best);
  }
}

}  // namespace
}  // namespace structural

void POSTProcForStructJpn::specialProcessingByLanguage(
    const structural::StructChar& character) const {
  using namespace structural;
  RunMarkAndDigitChains(character);
  JpnPostProcbyChar(character);
  EnlargeLoneSmallKana(character);
}

}  // namespace HWR
