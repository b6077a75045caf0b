/*
 * Measures one character's ink for rules that judge its shape and place. Measure cuts the pairs at
 * the end mark, splits them into strokes and stores the box and the outer points; the other
 * functions work from that result. Strokes are views into the caller's pairs, which must therefore
 * outlive them. Coordinates grow downwards, so a smaller y is higher.
 */
#include "scr/rules/area_ink.h"

#include <algorithm>
#include <cstdlib>

namespace HWR {
namespace scr {
namespace {

using SCRPostproc::REC;

void Include(REC& box, BytePoint pair) {
  // A fresh box is inverted, from 10000 to 0, so the first point included sets all four sides.
  box.left = std::min<int16_t>(box.left, pair.x);
  box.top = std::min<int16_t>(box.top, pair.y);
  box.right = std::max<int16_t>(box.right, pair.x);
  box.bottom = std::max<int16_t>(box.bottom, pair.y);
}

bool IsSmallerThan(const REC& box, int size) { return box.Width() < size && box.Height() < size; }

// A flat segment leaves more ink in each row that it crosses than a steep one.
int InkPerRow(int dx, int dy) { return dy <= dx && dx != 0 ? (dx + 1) * 256 / (dy + 1) / 32 : 8; }

// The ink that a segment leaves above `upperLine`, less that below `lowerLine`.
int UpperExcess(BytePoint from, BytePoint to, int upperLine, int lowerLine) {
  if (from == to) return 0;
  // The row where it starts belongs to the segment before, unless it stays in that row.
  const int firstRow = to.y > from.y ? from.y + 1 : to.y;
  const int lastRow = to.y < from.y ? from.y - 1 : to.y;
  // Counts rows strictly above the upper line. With lines at 20 and 60, a vertical segment from y
  // = 10 to 30 has rows 11 to 30, of which 11 to 19 count: 9 rows at 8 each give 72.
  const int above = std::max(0, std::min(lastRow, upperLine - 1) - firstRow + 1);
  const int below = std::max(0, lastRow - std::max(firstRow, lowerLine + 1) + 1);
  return (above - below) * InkPerRow(std::abs(to.x - from.x), std::abs(to.y - from.y));
}

}  // namespace

std::optional<AreaInk> AreaInk::Measure(ByteInkView pairs) {
  const auto end = std::ranges::find(pairs, kByteInkEnd);
  if (end != pairs.end()) pairs = {pairs.begin(), end + 1};
  const auto firstPoint = std::ranges::find_if(pairs, IsPoint);
  // The least usable ink is three pairs: a point, the mark of its stroke and the end mark.
  if (pairs.size() < 3 || firstPoint == pairs.end()) return std::nullopt;

  AreaInk ink;
  ink.pairs = pairs;
  ink.box = SCRPostproc::GetInkAreaRect(pairs);
  ink.first = *firstPoint;
  // This search cannot fail, because a point was found above.
  ink.last = *std::find_if(pairs.rbegin(), pairs.rend(), IsPoint);
  ink.strokes.reserve(SCRPostproc::GetStrokeNum(pairs));
  auto start = pairs.begin();
  for (auto pair = start; pair != pairs.end(); ++pair) {
    if (*pair != kByteStrokeEnd) continue;
    // The view stops before the mark, so two marks in a row give an empty stroke. Pairs after the
    // last stroke mark belong to no stroke.
    ink.strokes.emplace_back(start, pair);
    start = pair + 1;
  }
  return ink;
}

bool AreaInk::HasDrawnStrokes(int count) const {
  return StrokeCount() == count && std::ranges::none_of(strokes, &ByteInkView::empty);
}

bool AreaInk::EndsLevelAndApart() const {
  return std::abs(TravelX()) > Width() * 3 / 4 && std::abs(TravelY()) < Height() / 4;
}

BytePoint AreaInk::LowestPoint(size_t maxPairs) const {
  BytePoint lowest = first;
  for (const BytePoint pair : pairs.first(std::min(maxPairs, pairs.size()))) {
    if (IsPoint(pair) && pair.y > lowest.y) lowest = pair;
  }
  return lowest;
}

std::optional<REC> AreaInk::FirstDotStroke(int size) const {
  for (const ByteInkView stroke : strokes) {
    const REC strokeBox = SCRPostproc::GetInkAreaRect(stroke);
    // An empty stroke has a box of negative size, which would pass as small, so it must be
    // excluded.
    if (!stroke.empty() && IsSmallerThan(strokeBox, size)) return strokeBox;
  }
  return std::nullopt;
}

}  // namespace scr

namespace SCRPostproc {

REC GetInkAreaRect(ByteInkView pairs) {
  REC box;
  for (const BytePoint pair : pairs) {
    if (scr::IsPoint(pair)) scr::Include(box, pair);
  }
  return box;
}

REC GetStrokeRect(const scr::AreaInk& ink, int stroke) {
  return stroke >= 0 && stroke < ink.StrokeCount() ? GetInkAreaRect(ink.strokes[stroke]) : REC{};
}

int GetStrokeNum(ByteInkView pairs) {
  return static_cast<int>(std::ranges::count(pairs, kByteStrokeEnd));
}

int GetMaxStrokeLen(const scr::AreaInk& ink) {
  int longest = 0;
  for (const ByteInkView stroke : ink.strokes) {
    if (stroke.empty()) continue;
    longest = std::max({longest, std::abs(stroke.back().x - stroke.front().x) + 1,
                        std::abs(stroke.back().y - stroke.front().y) + 1});
  }
  return longest;
}

bool IsDotStroke(const scr::AreaInk& ink, int size) {
  // The marks between strokes widen the box too, so that a tiny colon is no dot.
  REC box = ink.box;
  // Leaves out the last two pairs, where the closing marks stand. Measure accepts no fewer than
  // three pairs, so the subtraction cannot wrap.
  for (const BytePoint pair : ink.pairs.first(ink.pairs.size() - 2)) scr::Include(box, pair);
  return scr::IsSmallerThan(box, size);
}

scr::WritePosition SymbolWritePosition(const scr::AreaInk& ink, const scr::WorkBuffer& params) {
  constexpr int kFullScreenMargin = 35;
  const scr::WriteArea area = params.writeArea;
  const int areaHeight = area.bottom - area.top;
  const bool fullScreen = params.fullScreen == 1;
  const int upperLine = area.top + (fullScreen ? kFullScreenMargin : areaHeight / 3);
  const int lowerLine =
      fullScreen ? area.bottom - kFullScreenMargin : area.top + areaHeight * 2 / 3;

  // Two thirds of the ink's height must clear a line. In an area from 0 to 300 the lines are 100
  // and 200: ink from 20 to 80 has a bulk of 40 and is high, as 60 < 100, while ink from 70 to 130
  // reaches 110 and is in the middle.
  const int bulk = ink.Height() * 2 / 3;
  if (ink.box.top + bulk < upperLine) return scr::WritePosition::kHigh;
  return ink.box.bottom - bulk > lowerLine ? scr::WritePosition::kLow : scr::WritePosition::kMiddle;
}

bool IsNotEqualYWay(const scr::AreaInk& ink) {
  const int quarter = ink.Height() / 4;
  int64_t excess = 0;
  for (const ByteInkView stroke : ink.strokes) {
    for (size_t i = 1; i < stroke.size(); ++i) {
      // Signed amounts add up over the strokes, so ink at the top cancels ink at the bottom.
      excess += scr::UpperExcess(stroke[i - 1], stroke[i], ink.box.top + quarter,
                                 ink.box.bottom - quarter);
    }
  }
  // A level bar 16 columns wide in the top row alone adds 16 * 256 / 32 = 128 and passes the
  // limit. A vertical line from 0 to 40 has 9 rows above and 10 below, an excess of only -8.
  return std::abs(excess) > 87;
}

}  // namespace SCRPostproc
}  // namespace HWR
