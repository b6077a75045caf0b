#include "cjk/struct/japanese/jpn_rule_actions.h"

#include <cstdlib>

#include "cjk/struct/split_slot.h"

namespace HWR::structural {
namespace {

// The small form takes the rank with a fifth of the distance, and no other rule sees it.
Verdict SettleAsSmall(JpnChar& c) {
  c.RaiseOrInsert(SmallFormOf(c.code));
  c.tpl.dists[c.rank] /= 5;
  return c.KeepAndStop();
}

void HalveTopAgainstSecond(JpnChar& c) { c.tpl.dists[0] = c.tpl.dists[1] / 2; }

// Lower than that part of the previous character, and of the next one if it has a height.
bool IsLowerThanNeighbours(const JpnChar& c, double ofPrev, double ofNext) {
  return c.height < ofPrev * c.prevHeight &&
         (c.height < ofNext * c.nextHeight || c.nextHeight == 0);
}

// A flat next character says nothing about the size. A neighbour without ink has an empty box, and
// so a negative height: then the size is not judged at all.
bool SitsLikeSmallYa(const JpnChar& c) {
  if (c.prevHeight < 1 || c.nextHeight < 0) return false;
  if (c.nextHeight == 0 || c.nextHeight < 0.3 * c.height) {
    return c.height < 0.6 * c.prevHeight && c.belowPrev > 0.6 * c.prevHeight;
  }
  return c.nextHeight > 0.3 * c.height && c.bottom > c.prevBottom &&
         ((c.height < 0.61 * c.prevHeight && c.nextHeight > c.height &&
           c.belowPrev > 0.3 * c.prevHeight) ||
          (c.height < 0.8 * c.prevHeight && c.height < 0.8 * c.nextHeight &&
           c.belowPrev > 0.4 * c.prevHeight));
}

// Both たっ and たつ are common, so after た only the size decides.
bool IsFullSizeAfterTa(const JpnChar& c) {
  const int64_t prevWidth = c.prev->Width();
  const auto area = static_cast<double>(int64_t{c.height} * c.Width());
  const auto prevArea = static_cast<double>(c.prevHeight * prevWidth);
  return (c.height > 0.45 * c.prevHeight || c.Width() > 0.55 * c.prev->Width()) &&
         c.height > 0.32 * c.bandHeight && area > 0.23 * prevArea;
}

}  // namespace

Verdict ShrinkYa(JpnChar& c) {
  if (SitsLikeSmallYa(c) && c.Lists(u'ゃ')) return SettleAsSmall(c);
  const bool smallAfterHiragana = c.rank == 0 && IsAnyOf(c.RankOf(u'ゃ'), cjk::kAbsent, 1) &&
                                  IsFullSizeHiragana(c.prevCode) &&
                                  c.height < 0.61 * c.prevHeight && c.height < 0.55 * c.bandHeight;
  return smallAfterHiragana ? SettleAsSmall(c) : kGoOn;
}

Verdict ShrinkYu(JpnChar& c) {
  const bool small = IsLowerThanNeighbours(c, 0.62, 0.6) && c.rank == 0 && c.RankOf(u'ゅ') == 1;
  return small ? SettleAsSmall(c) : kGoOn;
}

Verdict ShrinkYo(JpnChar& c) {
  const int smallRank = c.RankOf(u'ょ');
  if (smallRank == cjk::kAbsent) return kGoOn;

  const bool low = IsLowerThanNeighbours(c, 0.56, 0.54);
  if (low && c.strokeNum <= 3) {
    c.tpl.codes[c.rank] = u'ょ';
    return c.KeepAndStop();
  }
  if (c.rank != 0 || smallRank == 0) return kGoOn;

  const bool sunken =
      c.belowPrev > 0.37 * c.prevHeight && c.bottom - c.prevBottom > 0.2 * c.prevHeight;
  const bool afterSmallKatakana = IsKatakana(c.prevCode) && IsSmallKana(c.prevCode);
  return sunken || (low && !afterSmallKatakana) ? SettleAsSmall(c) : kGoOn;
}

// Each of two signs widens the lead of the small form.
Verdict ShrinkU(JpnChar& c) {
  uint16_t& loser = c.tpl.dists[c.tpl.Find(u'ぅ')];
  if (17 * c.height < 2 * c.areaHeight && 13 * c.height < 10 * c.prevHeight) {
    loser = ScaledDistance(loser, 200);
    c.RaiseOrInsert(u'ぅ');
  }
  if (20 * c.height < 2 * c.areaHeight && 11 * c.height < 10 * c.prevHeight &&
      4 * c.prevHeight < 10 * c.belowPrev) {
    loser = ScaledDistance(loser, 250);
    c.RaiseOrInsert(u'ぅ');
  }
  return kGoOn;
}

Verdict ShrinkTsu(JpnChar& c) {
  const bool small = c.rank == 0 && c.RankOf(u'っ') <= 1 && IsFullSizeHiragana(c.prevCode) &&
                     0.46 * c.prevHeight > c.height;
  return small ? SettleAsSmall(c) : kGoOn;
}

// The candidate is dropped, even when よ has just taken its rank.
Verdict EnlargeYo(JpnChar& c) {
  const bool big = c.prevHeight > 0 && c.prevHeight <= c.height;
  if (c.Lacks(u'よ') || c.strokeNum > 2 || !(big || c.Beside(IsSmallKana))) return kGoOn;
  c.Exchange(u'よ', 150);
  return kDisposed;
}

Verdict EnlargeLineInitialYo(JpnChar& c) {
  c.RaiseOrInsert(u'よ');
  c.rank = c.tpl.Count();  // the list stands: no further candidate is examined
  return kDisposed;
}

Verdict EnlargeTsu(JpnChar& c) {
  const bool afterFlatCharacter =
      IsAnyOf(c.prevCode, kKanjiOne, u'~', kLongVowelMark, u'し', u'っ', u'つ');
  if (c.prevHeight > 0 && c.height > c.prevHeight && !afterFlatCharacter && c.Lists(u'つ') &&
      c.rank == 1) {
    c.tpl.codes[1] = u'つ';
    c.tpl.dists[0] /= 4;
  }
  if (c.IsAloneInPath() && c.IsInFirstLine() && c.RankOf(u'つ') <= 1 && c.rank <= 1) {
    c.RaiseOrInsert(u'つ');
    HalveTopAgainstSecond(c);
  }
  if (c.prevCode == u'た') {
    c.RaiseOrInsert(IsFullSizeAfterTa(c) ? u'つ' : u'っ');
    c.tpl.dists[0] /= 7;
  }
  return kGoOn;
}

Verdict EnlargeKatakanaYa(JpnChar& c) {
  EnlargeWhenAlone(c);
  if (c.IsFirst() && c.nextHeight > 0 && c.nextHeight < c.height && c.RankOf(u'ヤ') == 0 &&
      c.rank == 1) {
    HalveTopAgainstSecond(c);
  }
  return kGoOn;
}

Verdict EnlargeWhenAlone(JpnChar& c) {
  const char16_t fullSize = FullSizeFormOf(c.code);
  if (c.IsAloneInPath() && c.RankOf(fullSize) == 1 && c.rank == 0) {
    c.RaiseOrInsert(fullSize);
    HalveTopAgainstSecond(c);
  }
  return kGoOn;
}

bool ContractsSyllable(const JpnChar& c) {
  return c.Lists(SmallFormOf(c.code)) && IsIn(c.prevCode, u"きぎしじちぢにひびぴみり") &&
         c.height < 0.8 * c.prevHeight && c.height < 0.7 * c.bandHeight &&
         c.belowPrev > c.prevHeight / 4 &&
         (c.top + c.bottom > c.nextTop + c.nextBottom || c.IsLast());
}

Verdict Contract(JpnChar& c) {
  const char16_t small = SmallFormOf(c.code);
  c.RaiseOrInsert(small);
  if (c.code == small) c.tpl.dists[c.rank] /= 3;
  return kGoOn;
}

// A narrow ring at the foot of the line and of the previous character.
Verdict FullStopOrDefer(JpnChar& c) {
  const bool closes = 5 * std::abs(Dx(c.stroke1)) < c.Width() ||  //
                      5 * std::abs(Dy(c.stroke1)) < c.height;
  const bool fullStop = c.bandHeight > 4 * c.Width() &&
                        3 * c.bandHeight > 10 * (c.band.bottom - c.top) && closes &&
                        5 * (c.prevBottom - c.top) < 2 * c.prevHeight;
  return fullStop ? c.RaiseOrInsert(u'。') : Defer(c);
}

// A comma runs from corner to corner; a full stop comes back to where it began.
Verdict ChooseIdeographicStop(JpnChar& c) {
  const StrokeShape& stroke = c.stroke1;
  const int dx = std::abs(Dx(stroke));
  const int dy = std::abs(Dy(stroke));
  if (c.IsOneStroke() && 5 * dx > 3 * stroke.Width() && 5 * dy > 3 * stroke.Height()) {
    return c.RaiseOrInsert(u'、');
  }
  return 5 * dx < stroke.Width() || 5 * dy < stroke.Height() ? c.RaiseOrInsert(u'。') : kGoOn;
}

Verdict PromoteMiddleDot(JpnChar& c) {
  // `bottom` is a coordinate, not a depth in the line: the rule was tuned that way.
  const bool dot = c.bottom > 0.4 * c.bandHeight && c.height < 0.2 * c.bandHeight && !c.IsFirst() &&
                   c.Width() < 0.2 * c.PrevSlot().width &&
                   FindInCand(u'い', c.PrevSlot()) == cjk::kAbsent;
  if (!dot) return kGoOn;
  ReArrangeCand(u'·', 0, c.tpl);
  c.tpl.dists[0] /= 7;
  if (c.keptNum == 0) return kGoOn;
  // The former best has passed the rules already, and is kept in the dot's place.
  c.tpl.codes[c.keptNum] = c.tpl.codes[c.rank];
  return c.KeepAndStop();
}

Verdict RemoveLowerTwo(JpnChar& c) {
  if (const int two = c.RankOf(u'2'); two > c.rank) RemoveRank(c.tpl, two);
  return kGoOn;
}

Verdict RemoveCandidate(JpnChar& c) {
  if (c.tpl.Count() < 2) return kGoOn;
  RemoveRank(c.tpl, c.rank);
  --c.rank;  // the one that moved up is next
  return kDisposed;
}

Verdict SplitIntoOneAndTwo(JpnChar& c) {
  SplitSlot(c, u'1', u'2');
  ++c.source.charIdx;
  c.deferred.clear();  // they were readings of both strokes together
  return kDisposed;
}

}  // namespace HWR::structural
