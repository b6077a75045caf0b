#include "scr/rules/japanese_korean_rules.h"

#include <cstdlib>

#include "core/text.h"
#include "scr/rules/mixed_steps.h"

namespace HWR::SCRPostprocJK {
namespace {

using namespace SCRPostproc;
using scr::AreaInk;
using scr::Character;
using scr::CodeSet;

constexpr std::array<CodeSet, 4> kCodesByStrokes = {
    u"abcdefghklmnopqrstuvwxyzABCDGIJKLMNOPQRSTUVWXYZ012346789"
    u",。、'(〈·〉)-./>_<@&~`\\|^{}ˊ][\r\x1E \b+*±×$",
    u"ABDEFGHIJKMNPQRTVXYZabdfghijknpqtuxyz457 !\"#$%&*+:;=?@[]^{}±×÷…€《》기니￡￥",
    u"AEFGHIKkYNBR…*÷±€%$@￥#나",
    u"￥#*%다",
};

constexpr CodeSet kNeverFourStrokes =
    u"abcdefghijklmnopqrstuvwxyzABCDGHIJKLMNOPQRSTUVWXYZ0123456789"
    u"\b\r\x1E !\"$&'()+,-./:;<=>?@[\\]^_`{|}~·×ˊ、。〈〉《》￡";
constexpr CodeSet kNeverManyStrokes =
    u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    u"\b\r\x1E !\"$%&'()*+,-./:;<=>?@[\\]^_`{|}~±·×÷ˊ…€、。〈〉《》￡";

// Syllables that are easily confused by their final ㅇ or ㄴ.
constexpr CodeSet FinalNg =
    u"강갱겅겡경광괭굉긍깅끙낭냉넝넹녕뇽능닝당뒹딩땅떵렁롱룅릉링명밍벙벵병봉뿡상생성셩송"
    u"솽승쌩쏭앙양영옹왕왱용응잉정젱죵징쨩창청촁촹췽층킁킹탕탱툉팅팡펭평핑항행황훵휭";
constexpr CodeSet FinalN =
    u"간갠건겐견관괜괸근긴끈난낸넌넨년뇬눈는닌단뒨딘딴떤런론뢴른린면민번벤변본뿐산샌선션"
    u"손솬슨쌘쏜안얀연온완왠욘은인전젠죤진짠찬천쳰촨췬츤큰킨탄탠퇸틴판펜편핀한핸환훤휜";

// The ring of ㅇ ends near its start; ㄴ ends far to the side.
void FinalConsonantProcJK(const Character& c) {
  if (c.ink.StrokeCount() < 2 || c.ink.strokes.back().empty()) return;
  const ByteInkView stroke = c.ink.strokes.back();
  const int gap = std::abs(stroke.front().x - stroke.back().x);
  const int width = GetInkAreaRect(stroke).Width();
  if (c.BestIs(FinalNg)) {
    if (3 * gap > 2 * width) c.close.ToBack(FinalNg);
  } else if (c.BestIs(FinalN)) {
    if (3 * gap < width) c.close.ToBack(FinalN);
  }
}

bool IsSpaceGesture(const Character& c) {
  if (c.ink.StrokeCount() != 1 || !c.BestIs(u",n1A")) return false;
  return c.ink.EndsLevelAndApart() || (c.BestIs(u",") && c.ink.box.right - c.ink.last.x <= 2);
}

// An upright stroke that stands well between the ends of the other one, as in '4'.
bool IsStemThrough(ByteInkView stem, ByteInkView other, int margin) {
  const int middle = (stem.front().x + stem.back().x) / 2;
  const auto [left, right] = std::minmax(other.front().x, other.back().x);
  return std::abs(stem.back().x - stem.front().x) < margin && left + margin < middle &&
         middle < right - margin;
}

void WeighHangulAgainstDigits(const Character& c) {
  const bool oneStroke = c.ink.StrokeCount() == 1;
  if (c.BestIs(u"니나다")) {
    const auto& strokes = c.ink.strokes;
    const int tiny = c.params.sizeThreshTiny;
    const bool crossed = c.ink.HasDrawnStrokes(2) && (IsStemThrough(strokes[0], strokes[1], tiny) ||
                                                      IsStemThrough(strokes[1], strokes[0], tiny));
    if (crossed || (oneStroke && c.all.At(1) == u'4')) c.leading.ToFront(u"4");
  } else if (c.BestIs(u"그") && oneStroke && c.all.At(1) == u'2') {
    c.leading.ToFront(u"2");
  }
}

// Two strokes side by side make 니.
void ReadSeparateStrokesAsNi(const Character& c) {
  if (!c.BestIs(u"n4qu") || !c.ink.HasDrawnStrokes(2)) return;
  const REC a = GetStrokeRect(c.ink, 0);
  const REC b = GetStrokeRect(c.ink, 1);
  const int slack = c.params.sizeThreshTiny / 2;
  if (b.left > a.right - slack || a.left > b.right - slack) c.leading.ToFront(u"니");
}

// A stem with a tick on its right is the vowel of 나.
void ThreeStrokeProcJK(const Character& c) {
  if (!c.BestIs(u"YA4qu") || !c.ink.HasDrawnStrokes(3)) return;
  const auto isTickOf = [&](const REC& tick, const REC& stem) {
    return tick.left > stem.right - c.params.sizeThreshTiny && tick.bottom < stem.bottom &&
           tick.top > stem.top;
  };
  const REC second = GetStrokeRect(c.ink, 1);
  const REC third = GetStrokeRect(c.ink, 2);
  if (isTickOf(third, second) || isTickOf(second, third)) c.leading.ToFront(u"나");
}

// An upright second stroke is the vowel of 기.
void ReadFinalStemAsGi(const Character& c) {
  if (!c.BestIs(u"mnM") || !c.ink.HasDrawnStrokes(2)) return;
  const REC stem = GetStrokeRect(c.ink, 1);
  if (stem.Height() > 4 * stem.Width()) c.leading.ToFront(u"기");
}

void ReorderByLongestStrokeJK(const Character& c) { OrderByLongestStroke(c); }

void ReorderByStrokeNumberJK(const Character& c) {
  const scr::RankedCodes range = IsHangulSyllable(c.Best()) ? c.close : c.leading;
  PreferByStrokeCount(range, c.ink, kCodesByStrokes);
  if (c.ink.StrokeCount() == 4) range.ToBack(kNeverFourStrokes);
  if (!InRange(c.ink.StrokeCount(), 1, 4)) range.ToBack(kNeverManyStrokes);
}

// Tells Hangul, letters, digits and symbols from their look-alikes.
void SeparateClasses(const Character& c) {
  if (c.all.Count() < 2) return;
  if (IsSpaceGesture(c)) return c.leading.ToFront(u" ");
  if (c.BestIs(u"_-")) {
    c.leading.ToFront(u"-_");
    ReadLowDashAsUnderscore(c);
  }
  if (c.BestIs(u"2") && c.ink.StrokeCount() == 2) c.leading.ToFront(u"그");
  if (IsHangulSyllable(c.Best())) {
    WeighHangulAgainstDigits(c);
    if (c.ink.Height() < 2 * c.ink.Width()) return;  // too wide for a letter
  }
  ReadSeparateStrokesAsNi(c);
  ThreeStrokeProcJK(c);
  ReadFinalStemAsGi(c);
  OrderDigitsAndCases(c);
  ReorderByLongestStrokeJK(c);
  ReorderByStrokeNumberJK(c);
  PlaceDots(c);
  OrderByAspect(c);
  OrderByPosition(c, /*neverHigh=*/u".,_…", /*neverLow=*/u"`\"'^~…");
  ConfuseAbcProc(c.all, c.ink, c.params);
  OrderByDotStroke(c, u"i!?");
  OrderByTail(c);
  OrderBarsAndSlashes(c, u"=그");
  if (c.BestIs(u"Oo0") && c.Position() == scr::WritePosition::kLow) c.all.ForceToFront(u'。');
  OrderSimpleMarks(c);
}

bool IsExemptFromRules(const Character& c) {
  const bool gesture =
      c.ink.StrokeCount() == 1 && c.BestIs(u"\r \b") && !IsDotStroke(c.ink, c.params.sizeThreshDot);
  return gesture || InRange(c.Best(), 0xF100, 0xF1FF);
}

}  // namespace

void ProcessByCharInfo(std::span<char16_t> codes, std::span<const uint16_t> dists,
                       ByteInkView areaInk, int32_t mask, const scr::WorkBuffer& params) {
  const auto ink = AreaInk::Measure(areaInk);
  if (!ink) return;
  const Character c(scr::RankedCodes(codes), SelectCandidate(dists, scr::kCloseRatio), *ink,
                    params);
  if (IsExemptFromRules(c)) return;

  const scr::AllowedClasses allowed(mask, kRangeCjkScript);
  if (allowed.AreMixed()) {
    SeparateClasses(c);
    FinalConsonantProcJK(c);
  } else if (allowed.letters) {
    AbcCharProc(c);
  } else if (allowed.digits) {
    NumberCharProc(c);
  } else if (allowed.symbols) {
    SymbolCharProc({c.all, SelectCandidate(dists, scr::kCloseSymbolRatio), *ink, params});
  } else if (allowed.script) {
    FinalConsonantProcJK(c);
    AcrossCharProc(c.all, *ink);
  }
}

}  // namespace HWR::SCRPostprocJK
