#include <algorithm>

#include "core/dot_rows.h"
#include "core/global_preproc.h"
#include "core/language.h"
#include "engine/noise.h"

namespace HWR {
namespace {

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
