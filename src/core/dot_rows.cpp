#include "core/dot_rows.h"

#include <cstdlib>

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

}  // namespace

bool CheckDotShape(InkView ink, uint16_t unit) {
  const auto dots = RowOfDots(ink, unit, 3);
  return dots.size() == 3 && dots[0].MaxX < dots[1].MinX && dots[1].MaxX < dots[2].MinX;
}

bool IsSuspensionForCheckNoiseStokes(InkView ink, uint16_t unit) {
  return RowOfDots(ink, unit, 4).size() >= 3;
}

}  // namespace HWR
