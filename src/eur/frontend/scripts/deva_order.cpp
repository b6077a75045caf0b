/*
 * Rearranges the strokes of a Devanagari line in place, judging them by boxes, flags and the
 * headline height; y grows downwards. The small low marks are flagged first, which bars them from
 * being moved as letters. Then letters further left are brought forward, and last the marks are
 * set behind the strokes that they overlap. The steps share their state only through the stroke
 * list and its flag bits.
 */
#include "eur/frontend/scripts/deva_order.h"

#include <algorithm>
#include <bitset>
#include <optional>

#include "core/box_relations.h"

namespace HWR::frontend {
namespace {

using eur::LineInk;
using eur::LineStroke;

constexpr uint16_t kLowMarkBits = kStrokeDelayedMark | kStrokeTiny;
constexpr int kHookColumns = 128;

// The columns that the stroke crosses in its lower half.
int LowerColumns(const LineStroke& stroke) {
  // A column beyond the bitset would throw, so the caller checks the width before it calls.
  std::bitset<kHookColumns> columns;
  for (int i = 1; i < stroke.PointCount(); ++i) {
    const Point a = stroke.points[i - 1];
    const Point b = stroke.points[i];
    // Both ends must lie in the lower half; a step that crosses the middle adds no columns.
    if (std::min(a.y, b.y) < stroke.box.CenterY()) continue;
    for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) columns.set(x - stroke.box.MinX);
  }
  return static_cast<int>(columns.count());
}

int SharedColumns(const RectHcr& a, const RectHcr& b) { return OverlapX(a, b) + 1; }

bool AreStacked(const RectHcr& a, const RectHcr& b) {
  // More than nine tenths of the narrower box must be shared: of 20 columns, 19 are enough and 18
  // are not.
  return 10 * SharedColumns(a, b) > 9 * (std::min(a.Width(), b.Width()) + 1);
}

// The later stroke that should take `position`. Two stacked strokes are judged as one.
std::optional<int> FindLeftmost(const LineInk& line, const std::vector<bool>& staysPut,
                                int position) {
  const int coreSize = line.baseline.CoreHeight() + 1;
  const RectHcr& current = line.strokes[position].box;
  // The bar moves left with each find, so a later candidate must end left of the centre of the
  // best one so far.
  int centre = current.CenterX();
  std::optional<int> leftmost;
  for (int later = position + 1; later < line.StrokeCount(); ++later) {
    if (staysPut[later]) continue;
    const int index = later;
    const LineStroke& stroke = line.strokes[index];
    RectHcr box = stroke.box;
    if (later + 1 < line.StrokeCount() && AreStacked(box, line.strokes[later + 1].box)) {
      // The partner is skipped as a candidate of its own. Only the index and flags of the first
      // stroke count, and only that stroke is moved.
      box.Include(line.strokes[++later].box);
    }
    // A stroke that starts further right still counts if it ends more than a core height before
    // the current one does. With a core size of 33 and a current box from 0 to 100, a box from 10
    // to 40 passes, as 60 exceeds 33.
    const bool liesLeft =
        box.MinX < current.MinX || (box.MinX > current.MinX && coreSize < current.MaxX - box.MaxX);
    const bool isLetter =
        !stroke.Has(kStrokeDelayedMark | kStrokeHighMark) && box.Height() > coreSize / 5;
    if (box.MaxX < centre && liesLeft && isLetter) {
      leftmost = index;
      centre = stroke.box.CenterX();
    }
  }
  return leftmost;
}

// By stroke, the share of the mark that lies over it, in thirtieths; one more entry for the end.
std::vector<int> OverlapScores(const std::vector<LineStroke>& strokes, const LineStroke& mark) {
  std::vector<int> scores(strokes.size() + 1);
  for (size_t i = 0; i < strokes.size(); ++i) {
    const RectHcr& box = strokes[i].box;
    if (SharedColumns(box, mark.box) < 1) continue;
    int inside = 0;
    int onEdge = 0;
    for (const Point point : mark.points) {
      inside += point.x >= box.MinX && point.x < box.MaxX;
      onEdge += point.x == box.MaxX;
    }
    // Points on the right edge count towards the share: with 4 of 10 points inside and 1 on the
    // edge, it is 15. A share that rounds down to 0 is later read as no overlap.
    const int share = 30 * (inside + onEdge) / mark.PointCount();
    // The first stroke needs clearly more points inside than on its edge, later ones fewer: one
    // inside and one on the edge fails for the first and passes for the others. A mark that fails
    // at the last stroke scores for the end of the line.
    if (3 * inside > std::max(5 * onEdge, 4 * onEdge + 1) || (i > 0 && 5 * inside > 3 * onEdge)) {
      scores[i] = share;
    } else if (i + 1 == strokes.size()) {
      scores.back() = share;
    }
  }
  return scores;
}

// A later slot also wins by lying lower. The heights are looked up in the order that still holds
// the marks, as they were when the models were trained.
std::optional<size_t> BestSlot(const std::vector<int>& scores, const LineInk& before) {
  const auto depth = [&](size_t slot) {
    // The slot for the end is also a valid index here, because `before` still holds the mark being
    // placed and so has more strokes than the list that was scored.
    return before.strokes[slot].box.MinY + before.strokes[slot].box.MaxY;
  };
  std::optional<size_t> best;
  for (size_t slot = 0; slot < scores.size(); ++slot) {
    if (scores[slot] == 0) continue;
    // Depth can outweigh overlap: after a slot with score 20 and depth 60, one with score 5 and
    // depth 70 wins, and so does one of equal depth.
    if (!best || scores[slot] > scores[*best] || depth(slot) >= depth(*best)) best = slot;
  }
  return best;
}

size_t PlaceByPosition(const std::vector<LineStroke>& strokes, const RectHcr& mark, int middle) {
  if (mark.MaxY > middle) return strokes.size();
  for (size_t i = 0; i < strokes.size(); ++i) {
    const RectHcr& box = strokes[i].box;
    // The first stroke that reaches past the mark's right edge goes behind it. One that ends
    // within the mark goes in front, and those further left are passed over.
    if (box.MaxX > mark.MaxX || box.MinX >= mark.MaxX) return i;
    if (box.MaxX > mark.MinX) return i + 1;
  }
  return strokes.size();
}

}  // namespace

// Tells a hook by its size and by where its two ends lie. With a zone of 33 rows it must be at
// least 37 rows high, higher than wide, and narrower than 66 columns.
bool IsTallHookStroke(const LineStroke& stroke, int baseLine, int top) {
  const RectHcr& box = stroke.box;
  const int zone = baseLine - top + 1;
  const int width = box.Width() + 1;
  const int height = box.Height() + 1;
  const bool isTall = box.MinY < top && box.MaxY > (top + baseLine) / 2 && height > width &&
                      static_cast<float>(height) > 1.1F * static_cast<float>(zone);
  if (!isTall || width >= 2 * zone) return false;

  Point left = stroke.points.front();
  Point right = stroke.points.back();
  if (left.x > right.x) std::swap(left, right);
  if (right.y <= box.MinY || right.x == left.x || left.y <= top) return false;
  // A right end more than half a zone above the lowest point settles it. Otherwise the lower half
  // must be narrow: at most 6 columns of a stroke 20 wide.
  if (zone < 2 * (box.MaxY - right.y)) return true;
  return width < kHookColumns - 1 && 3 * width >= 10 * LowerColumns(stroke);
}

void OrderStrokesDeva(LineInk& line, int top) {
  const int baseLine = line.baseline.baseLine;
  std::vector<bool> staysPut;
  // These flags run parallel to the strokes, so each move below has to be repeated on them.
  for (const LineStroke& stroke : line.strokes) {
    const bool isUpperMark = stroke.box.MaxY < (top + baseLine) / 2 && stroke.box.MinY < top;
    staysPut.push_back(isUpperMark || IsTallHookStroke(stroke, baseLine, top));
  }
  for (int position = 0; position + 1 < line.StrokeCount(); ++position) {
    if (staysPut[position] || line.strokes[position].Has(kStrokeTiny)) continue;
    // A position is filled once. The stroke pushed back is examined at the next position, where it
    // may have to give way again.
    if (const auto leftmost = FindLeftmost(line, staysPut, position)) {
      line.MoveStroke(*leftmost, position);
      staysPut.erase(staysPut.begin() + *leftmost);
      staysPut.insert(staysPut.begin() + position, false);
    }
  }
}

void FlagLowMarks(LineInk& line, int top) {
  const int zone = line.baseline.baseLine - top;
  int reach = 0;
  for (LineStroke& stroke : line.strokes) {
    const RectHcr& box = stroke.box;
    // Includes the stroke itself, so the lag is at least 0. It depends on the strokes before it in
    // the list, so this has to run before the letters are reordered.
    reach = std::max(reach, box.MaxX);
    if (!stroke.Has(kStrokeWrittenBack) || box.MinY < top + 2 * zone / 3) continue;
    const int size = std::max(box.Width(), box.Height());
    const int lag = reach - box.MaxX;
    // With a zone of 32, a mark up to 7 in size must lag by at least 32, and one up to 10 by at
    // least 64.
    if ((4 * size < zone && lag >= zone) || (3 * size < zone && lag >= 2 * zone)) {
      stroke.strokeType |= kLowMarkBits;
    }
  }
}

void PlaceLowMarks(LineInk& line, int top) {
  const int limit = top + 2 * (line.baseline.baseLine - top + 1) / 3;
  std::vector<LineStroke> placed;
  std::vector<LineStroke> marks;
  // The strokes are copied, since the line must keep its old order for the depth lookup until the
  // last mark is placed.
  for (const LineStroke& stroke : line.strokes) {
    const bool isMark =
        (stroke.strokeType & kLowMarkBits) == kLowMarkBits && stroke.box.MinY >= limit;
    (isMark ? marks : placed).push_back(stroke);
  }
  for (LineStroke& mark : marks) {
    const auto slot = BestSlot(OverlapScores(placed, mark), line);
    const size_t place = slot ? std::min(*slot + 1, placed.size())
                              : PlaceByPosition(placed, mark.box, line.baseline.CoreMiddle());
    // Once placed, the mark is an ordinary stroke, and the marks after it may be set behind it.
    mark.strokeType &= static_cast<uint16_t>(~kLowMarkBits);
    placed.insert(placed.begin() + static_cast<std::ptrdiff_t>(place), std::move(mark));
  }
  line.strokes = std::move(placed);
}

}  // namespace HWR::frontend
