#include <algorithm>
#include <cstdlib>

#include "core/global_preproc.h"
#include "core/language.h"
#include "engine/noise.h"

namespace HWR {
namespace {

// The strokes' boxes when there are at most `most`, all small and each level with the one before
// and near it; otherwise none.
std::vector<RectHcr> RowOfDots(InkView ink, int unit, size_t most) {
  const int quarter = unit >> 2;
  std::vector<RectHcr> dots;
  for (const Stroke stroke : Strokes(ink)) {
    const RectHcr dot = BoxOf(stroke);
    if (dots.size() == most || dot.Width() + 1 >= quarter || dot.Height() + 1 >= quarter) return {};
    if (!dots.empty() && (std::abs(dot.CenterX() - dots.back().CenterX()) >= unit ||
                          std::abs(dot.CenterY() - dots.back().CenterY()) >= quarter)) {
      return {};
    }
    dots.push_back(dot);
  }
  return dots;
}

// One quick, flat stroke. A carefully drawn one has more points, and may be the ideograph "one".
bool IsQuickDash(InkView pairs) {
  if (pairs.size() > 14 || std::ranges::count_if(pairs, IsMark) != 1) return false;
  const RectHcr box = BoxOf(pairs);
  return box.Height() <= 19 &&
         static_cast<float>(box.Width()) / (static_cast<float>(box.Height()) + 0.1F) > 5.0F;
}

// One stroke of a few points, hardly larger than a tap.
bool IsSpeck(InkView pairs, int unit) {
  if (pairs.size() > 5 || std::ranges::count_if(pairs, IsStrokeEnd) >= 2) return false;
  const RectHcr box = BoxOf(pairs);
  const int side = std::max(box.Width(), box.Height()) + 1;
  return side <= 5 && unit > 2 * side;
}

}  // namespace

bool CheckDotShape(InkView ink, uint16_t unit) {
  const auto dots = RowOfDots(ink, unit, 3);
  return dots.size() == 3 && dots[0].MaxX < dots[1].MinX && dots[1].MaxX < dots[2].MinX;
}

bool IsSuspensionForCheckNoiseStokes(InkView ink, uint16_t unit) {
  return RowOfDots(ink, unit, 4).size() >= 3;
}

char16_t NoiseProcessor::CheckDot(int langId, uint16_t codeRange, InkView ink, uint16_t unit) {
  const InkView pairs = !ink.empty() && IsInkEnd(ink.back()) ? ink.first(ink.size() - 1) : ink;

  if ((codeRange & kRangePunctuation) != 0) {
    if (pairs.size() == 2) return u'.';
    if (GlobalPreproc::IsColon(ink, unit)) return u':';
    if (pairs.empty() || IsQuickDash(pairs)) return u'-';
  } else if (pairs.empty() || IsSpeck(pairs, unit) || GlobalPreproc::IsColon(ink, unit)) {
    return kMarkOutOfRange;
  }

  if (!IsCjk(langId) || !CheckDotShape(ink, unit)) return kNoLoneMark;
  return (codeRange & kRangeSymbols) != 0 ? u'…' : kMarkOutOfRange;
}

}  // namespace HWR
