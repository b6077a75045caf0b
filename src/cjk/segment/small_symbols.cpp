/*
 * Tests a slot's strokes against fixed shapes, with limits that scale with the request's unit
 * size. Two strokes must suit the best candidate as dot and stem, while three are judged by size
 * and level alone. Other stroke counts give false.
 */
#include "cjk/segment/small_symbols.h"

#include <cstdlib>

#include "core/text.h"

namespace HWR::segment {
namespace {

bool IsDotAndStem(const stStrokeInfoHcr& first, const stStrokeInfoHcr& second, char16_t code,
                  int unit) {
  const int dotSize = 2 * unit / 5;
  const auto isThin = [&](const stStrokeInfoHcr& s) { return s.adjWidth < dotSize; };
  const auto isDot = [&](const stStrokeInfoHcr& s) { return isThin(s) && s.height < dotSize; };
  const auto isUpright = [](const stStrokeInfoHcr& s) { return s.height > 2 * s.adjWidth; };

  // The allowance is lopsided: at a unit of 50, the second stroke may lie up to 19 to the right of
  // the first, but up to 49 to its left.
  if (second.box.MinX - first.box.MaxX >= dotSize || first.box.MinX - second.box.MaxX >= unit) {
    return false;
  }
  // A second stroke that is a dot is decided here, so "i" and ";" pass only with the dot written
  // first.
  if (isDot(second)) {
    return IsIn(code, u"!！") ? isUpright(first) : IsIn(code, u":?：？") && isThin(first);
  }
  if (!isDot(first)) return false;
  if (IsIn(code, u"ij")) return isUpright(second) || isThin(second);
  return IsIn(code, u":;：；") && isThin(second);
}

bool IsEllipsis(const stStrokeInfoHcr& left, const stStrokeInfoHcr& middle,
                const stStrokeInfoHcr& right, int unit) {
  const auto isSmall = [&](int size) { return 3 * size < 2 * unit; };
  const auto isLevel = [&](const stStrokeInfoHcr& s) {
    return std::abs(s.centerY - middle.centerY) < unit >> 1;
  };
  // At a unit of 30 the middle dot may be up to 24 wide, the others 19.
  return isSmall(left.height) && isSmall(left.adjWidth) && isSmall(middle.height) &&
         6 * middle.adjWidth < 5 * unit && isSmall(right.height) && isSmall(right.adjWidth) &&
         isLevel(left) && isLevel(right);
}

}  // namespace

bool SomeSymbol(const stTemplateInfoHcr& slot, const stSegGlobalInfoHcr& line,
                const stGlobalParamHcr& request) {
  const auto stroke = [&](int n) -> const auto& { return line.strokeInfo[slot.strokes[n]]; };
  if (slot.strokeNum == 2) return IsDotAndStem(stroke(0), stroke(1), slot.Best(), request.UnitSize);
  return slot.strokeNum == 3 && IsEllipsis(stroke(0), stroke(1), stroke(2), request.UnitSize);
}

}  // namespace HWR::segment
