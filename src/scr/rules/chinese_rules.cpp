#include "scr/rules/chinese_rules.h"

#include "core/ideographs.h"
#include "scr/rules/mixed_steps.h"

namespace HWR {
namespace {

using scr::Character;
using scr::CodeSet;
using scr::RankedCodes;

constexpr int32_t kChineseBits = 0xE600;
constexpr int32_t kCalculatorBit = 0x0800;
constexpr int32_t kMixedLayoutBit = 0x1000;
constexpr int32_t kLettersAndGestures = 0x0083;

constexpr size_t kMaxPairsOfTwoBars = 5000;

constexpr std::array<CodeSet, 4> kCodesByStrokes = {
    u"abcdefghklmnopqrstuvwxyzABCDGIJKLMNOPQRSTUVWXYZ012346789"
    u",。、'(〈·〉)-./>_<@&~`\\|^{}ˊ][\r\x1E \b+*±×$乙",
    u"ABDEFGHIJKMNPQRTVXYZabdfghijknpqtuxyz457?!\":;《》=$][+×￡&@^{}…*÷±€%￥#卜",
    u"AEFGHIKkYNBR…*÷±€%$@￥#",
    u"￥#*%",
};

bool IsExemptFromRules(char16_t code) {
  return InRange(code, 0xF100, 0xF1FF) || InRange(code, 0xAAA1, 0xAFFE) ||
         InRange(code, 0xF8A1, 0xFEFE) || InRange(code, 0xA140, 0xA7A0);
}

// How far a stroke travels to the right within the pairs that are examined.
int RightwardSpan(const scr::AreaInk& ink, int index) {
  const ByteInkView stroke = ink.strokes[index];
  const auto start = static_cast<size_t>(stroke.data() - ink.pairs.data());
  if (stroke.empty() || start >= kMaxPairsOfTwoBars) return 0;
  return stroke.first(std::min(stroke.size(), kMaxPairsOfTwoBars - start)).back().x - stroke[0].x;
}

// Returns whether the character may still be a letter, a digit or a symbol.
bool WeighHanziAgainstLetters(const Character& c) {
  if (!IsHanzi(c.Best()) || c.BestIs(u"乙")) return true;
  const int width = c.ink.Width();
  const int height = c.ink.Height();
  const bool narrow = 3 * width < 2 * height;
  if (c.BestIs(u"工") && narrow) c.leading.ToFront(u"I");
  if (c.BestIs(u"丁") && 4 * height > 7 * width) {
    c.leading.ToFront(u"J");
    return false;
  }
  if (c.BestIs(u"士七") && narrow && c.ink.StrokeCount() < 3) c.leading.ToFront(u"t");
  return 2 * width <= height && !c.BestIs(u"丫了井");
}

// A low ring is a full stop. On a full screen height says little, so '。' follows the other rings.
void PlaceFullStop(const Character& c) {
  constexpr CodeSet kRings = u"Oo0";
  if (!c.BestIs(kRings)) return;
  if (c.Position() == scr::WritePosition::kLow) {
    c.all.ForceToFront(u'。');
  } else if (c.params.fullScreen == 1) {
    const auto codes = c.all.Codes();
    const std::u16string_view list(codes.data(), codes.size());
    const size_t afterRings = list.find_last_of(kRings) + 1;
    if (std::min(list.rfind(u'。'), list.size()) > afterRings) {
      RankedCodes(codes.subspan(afterRings)).ForceToFront(u'。');
    }
  }
}

// Respells `variant` as `usual`, until that gives a second `usual`, which is removed.
void MergeSpellings(RankedCodes& range, char16_t variant, char16_t usual) {
  bool seen = false;
  for (int rank = 0; rank < range.Count(); ++rank) {
    if (!IsAnyOf(range.At(rank), variant, usual)) continue;
    if (seen) return range.Remove(rank);
    range.Codes()[rank] = usual;
    seen = true;
  }
}

void PreferLatinLayout(RankedCodes range) {
  MergeSpellings(range, u'ˊ', u'/');
  MergeSpellings(range, u'.', u'·');
  range.ToFront(u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-/\\·\bˊ");
}

}  // namespace

class ChineseMixCharRecognizer::ChineseMixCharRecognizerImpl : Character {
 public:
  explicit ChineseMixCharRecognizerImpl(const Character& c) : Character(c) {}

  // 一 and the dashes; 二 and '='.
  void distinguishHorizontalLine() const {
    const int tiny = params.sizeThreshTiny;
    if (ink.StrokeCount() >= 2) all.ToBack(u"一");
    if (BestIs(u"-一_")) {
      leading.ToFront(ink.Width() > tiny + AreaWidth() / 4 ? u"一" : u"-_");
      ReadLowDashAsUnderscore(*this);
    }
    if (BestIs(u"=二") && ink.StrokeCount() == 2) {
      const int growth = RightwardSpan(ink, 1) - RightwardSpan(ink, 0);
      if (growth >= 5 * tiny) {
        leading.ToFront(u"二");
      } else if (growth <= 0) {
        leading.ToFront(u"=");
      }
    }
  }

  void reorderStrokesBasedOnLongestStroke() const { OrderByLongestStroke(*this); }

  void reorderStrokesBasedOnStrokeNumber() const {
    PreferByStrokeCount(IsHanzi(Best()) ? close : leading, ink, kCodesByStrokes);
  }

  void distinguishSlantedStrokes() const { OrderBarsAndSlashes(*this, u"="); }
};

void ChineseMixCharRecognizer::Process(const Character& c) {
  if (c.all.Count() < 2) return;
  const ChineseMixCharRecognizerImpl impl(c);
  impl.distinguishHorizontalLine();
  if (!WeighHanziAgainstLetters(c)) return;
  OrderDigitsAndCases(c);
  impl.reorderStrokesBasedOnLongestStroke();
  impl.reorderStrokesBasedOnStrokeNumber();
  PlaceDots(c);
  OrderByAspect(c);
  OrderByPosition(c, /*neverHigh=*/u"_、。…", /*neverLow=*/u"`‘“”\"'^~…");
  SCRPostproc::ConfuseAbcProc(c.all, c.ink, c.params);
  OrderByDotStroke(c, u"i!?乙");
  OrderByTail(c);
  impl.distinguishSlantedStrokes();
  PlaceFullStop(c);
  OrderSimpleMarks(c);
}

void SCRPostprocCHN::ProcessByCharInfo(std::span<char16_t> codes, std::span<const uint16_t> dists,
                                       ByteInkView areaInk, int32_t mask,
                                       const scr::WorkBuffer& params) {
  using namespace SCRPostproc;
  const auto ink = scr::AreaInk::Measure(areaInk);
  // Made anew for each rule, since some rules shorten the list.
  const auto all = [&] { return RankedCodes(codes); };
  const auto character = [&](float ratio) {
    return Character(all(), SelectCandidate(dists, ratio), *ink, params);
  };
  if (!ink || IsExemptFromRules(all().Best())) return;

  const scr::AllowedClasses allowed(mask, kChineseBits);
  const bool mixedLayout = (mask & kMixedLayoutBit) != 0;
  const bool calculator = (mask & kCalculatorBit) != 0;
  if (allowed.AreMixed()) {
    ChineseMixCharRecognizer::Process(character(scr::kCloseRatio));
  } else {
    if (allowed.letters && !mixedLayout) AbcCharProc(character(scr::kCloseRatio));
    if (allowed.digits && !calculator) NumberCharProc(character(scr::kCloseRatio));
    if (allowed.symbols) SymbolCharProc(character(scr::kCloseSymbolRatio));
    if (allowed.script) AcrossCharProc(all(), *ink);
  }

  if (mixedLayout) {
    ChineseMixCharRecognizer::Process(character(scr::kCloseRatio));
    PreferLatinLayout(all());
  }
  if (calculator) CalFilteringResult(all(), *ink, params);
  if (mask == kLettersAndGestures) DistinguishEngCharwithBack(character(scr::kCloseSymbolRatio));
  PublicPostProc(all(), *ink);
}

}  // namespace HWR
