/*
 * Converts a line's ink between the marked point stream and separate strokes that carry their own
 * records. FromPairs splits the stream, MoveStroke and Measure change the strokes in place, and
 * Pairs and Records write them out again. Take both outputs from the same state, because the
 * records index the stream by position.
 */
#include "eur/common/line_ink.h"

#include <algorithm>

namespace HWR::eur {

LineInk LineInk::FromPairs(InkView pairs) {
  LineInk line;
  int32_t number = 0;
  for (const Stroke stroke : Strokes(pairs)) {
    if (!stroke.empty()) {
      line.strokes.push_back(
          {.points = {stroke.begin(), stroke.end()}, .box = BoxOf(stroke), .srcStrokeIdx = number});
    }
    // Empty strokes count too, so srcStrokeIdx follows the input: if the second of three is empty,
    // the two kept get 0 and 2.
    ++number;
  }
  return line;
}

int LineInk::PairCount() const {
  // One for kInkEnd; each stroke then adds its points and a mark, so strokes of 3 and 5 points
  // give 1 + 4 + 6 = 11.
  int count = 1;
  for (const LineStroke& stroke : strokes) count += stroke.PointCount() + 1;
  return count;
}

RectHcr LineInk::Bounds() const {
  RectHcr box;
  for (const LineStroke& stroke : strokes) box.Include(BoxOf(stroke.points));
  return box;
}

void LineInk::Measure() {
  for (LineStroke& stroke : strokes) stroke.box = BoxOf(stroke.points);
}

void LineInk::MoveStroke(int from, int to) {
  const auto first = strokes.begin();
  if (to < from) {
    // The strokes in between shift by one place and keep their order: with from 3 and to 1, A B C
    // D becomes A D B C.
    std::rotate(first + to, first + from, first + from + 1);
  } else {
    std::rotate(first + from, first + from + 1, first + to + 1);
  }
}

StrokePointList LineInk::Pairs() const {
  StrokePointList pairs;
  pairs.reserve(static_cast<size_t>(PairCount()));
  for (const LineStroke& stroke : strokes) AppendStroke(pairs, stroke.points);
  pairs.push_back(kInkEnd);
  return pairs;
}

std::vector<stCursiveStrokeHcr> LineInk::Records() const {
  std::vector<stCursiveStrokeHcr> records;
  records.reserve(strokes.size());
  int32_t firstPoint = 0;
  for (const LineStroke& stroke : strokes) {
    records.push_back({.left = stroke.box.MinX,
                       .right = stroke.box.MaxX,
                       .top = stroke.box.MinY,
                       .bottom = stroke.box.MaxY,
                       .pointNum = stroke.PointCount(),
                       .strokeIdx = static_cast<int32_t>(records.size()),
                       .firstPoint = firstPoint,
                       .strokeType = stroke.strokeType,
                       .srcStrokeIdx = stroke.srcStrokeIdx,
                       .piecePos = stroke.piecePos});
    // The extra one steps over the stroke's mark in Pairs(): after a first stroke of 3 points the
    // next begins at 4.
    firstPoint += stroke.PointCount() + 1;
  }
  return records;
}

}  // namespace HWR::eur
