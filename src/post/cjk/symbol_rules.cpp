#include <algorithm>

#include "post/cjk/common_rules.h"
#include "post/cjk/context.h"

namespace HWR::FinalPostProcessorCJKCommon {
namespace {

using namespace post;

int Trunc(double value) { return static_cast<int>(value); }

// Gives the code that a symbol should have, seeing the box of its neighbour.
using Decision = char16_t (*)(char16_t code, const CharInk& ink, const _RECT& neighbour);

std::optional<int> NeighbourOf(const ResultEditor& best, int i) {
  for (const Side side : {kLeft, kRight}) {
    const int place = PastBlank(best, i, side);
    const bool adjacent = place == i + side;
    if (best.Has(place) && (adjacent || !IsIn(best[place], u" \u00A0"))) return place;
  }
  return std::nullopt;
}

void ProcessSymbolsByGeometry(ResultEditor& best, std::u16string_view symbols, Decision decide) {
  for (int i = 0; i < best.Count(); ++i) {
    if (!IsIn(best[i], symbols)) continue;
    const CharInk ink = best.InkOf(i);
    const CharInk neighbour = best.InkOf(NeighbourOf(best, i).value_or(-1));
    if (ink && neighbour) best.Set(i, decide(best[i], ink, neighbour.GetOutRect()));
  }
}

// An apostrophe in the neighbour's lowest third is a comma, and a comma in its highest an
// apostrophe.
char16_t ChooseCommaOrQuote_CJ(char16_t code, const CharInk& ink, const _RECT& neighbour) {
  const auto y = static_cast<float>(Trunc(ink.GetOutRect().CenterY()));
  if (code == u'\'') return y > neighbour.top + 2 * neighbour.Height() / 3 ? u',' : code;
  return y < neighbour.top + neighbour.Height() / 3 ? u'\'' : code;
}

// The same by halves.
char16_t ChooseCommaOrQuote_KOR(char16_t code, const CharInk& ink, const _RECT& neighbour) {
  const int below = Trunc(ink.GetOutRect().CenterY()) - Trunc(neighbour.CenterY());
  if (below == 0) return code;
  return below > 0 ? u',' : u'\'';
}

// The neighbour without its highest and its lowest quarter.
struct MiddleBand {
  explicit MiddleBand(const _RECT& box)
      : upper(Trunc(box.top + 0.25 * box.Height())),
        lower(Trunc(box.bottom - 0.25 * box.Height())) {}

  int upper;
  int lower;
};

// A mark that reaches across the line is a slash or a bracket; one that stays at its edge is not.
char16_t ChooseCommaBracketOrSlash(char16_t code, const CharInk& ink, const _RECT& neighbour) {
  const MiddleBand band(neighbour);
  const int half = Trunc(0.5 * neighbour.Height());
  const _RECT box = ink.GetOutRect();
  const int top = Trunc(box.top);
  const int bottom = Trunc(box.bottom);
  const int height = Trunc(box.Height());

  if (IsIn(code, u",'")) {
    const bool reachesAcross = code == u',' ? top < band.upper : bottom > band.lower;
    return reachesAcross && height > half ? ink.DecideSlashOrBracket() : code;
  }
  if (height < half && top > band.lower) return u',';
  return height < half && bottom < band.upper ? u'\'' : code;
}

// The stroke turns between up and down two to four times, at heights that differ.
bool IsWave(Stroke stroke) {
  if (stroke.size() < 3) return false;
  bool rising = stroke[1].y < stroke[0].y;
  std::vector<int> turnHeights;
  for (size_t j = 2; j < stroke.size(); ++j) {
    const float smoothed = static_cast<float>(stroke[j - 2].y + stroke[j - 1].y + stroke[j].y) / 3;
    const float drop = static_cast<float>(stroke[j].y) - smoothed;
    if (rising ? drop < 1 : drop > -1) continue;
    rising = !rising;
    if (j >= 3) turnHeights.push_back(stroke[j].y);
  }
  return InRange(std::ssize(turnHeights), 2, 4) &&
         std::ranges::max(turnHeights) - std::ranges::min(turnHeights) >= 2.5;
}

// One wavy stroke at middle height, drawn from left to right.
char16_t ChooseSwungDash(char16_t code, const CharInk& ink, const _RECT& neighbour) {
  const MiddleBand band(neighbour);
  const _RECT box = ink.GetOutRect();
  const int y = Trunc(box.CenterY());
  const Stroke stroke = ink.FirstStroke();
  const bool swung = ink.IsOneStroke() && band.upper < y && y < band.lower &&
                     Trunc(box.Width()) > Trunc(neighbour.Width()) / 3 && IsWave(stroke) &&
                     ink.GetDistanceFromLine(ReferenceLine::kChord) >= 2.5 &&
                     box.Height() / box.Width() >= 0.3 &&
                     stroke.back().x - stroke.front().x >= 0.8 * BoxOf(stroke).Width();
  return swung ? u'~' : code;
}

// One stroke that hardly leaves its chord.
char16_t ChooseDash(char16_t code, const CharInk& ink, const _RECT&) {
  return ink.IsOneStroke() && ink.GetDistanceFromLine(ReferenceLine::kChord) < 3.7 ? u'-' : code;
}

// One stroke wholly within the neighbour's lowest fifth, or below it. Both edges are tested: a
// stroke without a point has the empty box, whose top lies low and whose bottom high.
char16_t ChooseUnderScore(char16_t code, const CharInk& ink, const _RECT& neighbour) {
  const float lowestFifth = neighbour.top + neighbour.Height() * 4 / 5;
  const _RECT box = ink.GetOutRect();
  return ink.IsOneStroke() && box.top >= lowestFifth && box.bottom >= lowestFifth ? u'_' : code;
}

}  // namespace

void ProcessForCommaAndQuotationMark_CJ(ResultEditor& best) {
  ProcessSymbolsByGeometry(best, u"',", ChooseCommaOrQuote_CJ);
}

void ProcessForCommaAndQuotationMark_KOR(ResultEditor& best) {
  ProcessSymbolsByGeometry(best, u"',", ChooseCommaOrQuote_KOR);
}

void ProcessForCommaAndBracketOrSlash(ResultEditor& best) {
  ProcessSymbolsByGeometry(best, u",')/", ChooseCommaBracketOrSlash);
}

void ProcessForSwungDash(ResultEditor& best) {
  ProcessSymbolsByGeometry(best, u".\"-", ChooseSwungDash);
}

void ProcessForDash(ResultEditor& best) { ProcessSymbolsByGeometry(best, u"~", ChooseDash); }

void ProcessForUnderScore(ResultEditor& best) {
  ProcessSymbolsByGeometry(best, u"-", ChooseUnderScore);
}

// A comma that is tiny beside the largest characters is a full stop.
void ProcessForCommaAndFullStopMark(ResultEditor& best) {
  if (!IsIn(u',', best.Text())) return;

  float widest = 0;
  float tallest = 0;
  for (int i = 0; i < best.Count(); ++i) {
    if (IsBlankOrBreak(best[i])) continue;
    const _RECT box = best.InkOf(i).GetOutRect();
    widest = std::max(widest, box.Width());
    tallest = std::max(tallest, box.Height());
  }
  for (int i = 0; i < best.Count(); ++i) {
    if (best[i] != u',') continue;
    const CharInk ink = best.InkOf(i);
    const _RECT box = ink.GetOutRect();
    if (ink.Pairs().size() <= 1 || (box.Width() / widest < 0.1 && box.Height() / tallest < 0.05)) {
      best.Set(i, u'.');
    }
  }
}

// Between operands, "x" multiplies and "_" subtracts.
void ProcessForCalculator(ResultEditor& best) {
  for (int i = 0; i < best.Count(); ++i) {
    const char16_t before = best[PastBlank(best, i, kLeft)];
    if (IsIn(best[i], u"xX") && EndsOperand(before) &&
        BeginsOperand(best[PastBlank(best, i, kRight)])) {
      best.Set(i, u'×');
    } else if (best[i] == u'_' && IsNumeric(before) && IsNumeric(best[i + 1])) {
      best.Set(i, u'-');
    }
  }
}

// A small ya, yu or yo only ever follows a kana of the i column.
void ProcessForJpnLowerCase(ResultEditor& best) {
  for (int i = 1; i < best.Count(); ++i) {
    if (IsIn(best[i], u"ゃゅょ") && !IsIn(best[i - 1], u"きぎしじちぢにひびぴみり")) {
      best.Set(i, static_cast<char16_t>(best[i] + 1));
    }
  }
}

}  // namespace HWR::FinalPostProcessorCJKCommon
