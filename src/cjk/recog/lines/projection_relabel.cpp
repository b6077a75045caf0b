/*
 * Corrects the line numbers that the strokes got from the row projection. CombineLowLine joins
 * neighbouring lines that look like parts of one, judged by size, distance and the order of
 * writing. RelabelStrokes moves single strokes in three passes, each of which works on the numbers
 * that the one before left. The line cores that it tests against are computed once, before the
 * first pass, and do not follow the moves. Both functions change the Projection in place.
 */
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "cjk/recog/lines/page.h"
#include "cjk/recog/lines/projection.h"

namespace HWR::cjk {
namespace {

constexpr int kFarAway = 16384;

struct LineShape {
  // Starts inside out, so that the first Include takes over the stroke's box. A line without
  // strokes keeps this box and has a negative height.
  RectHcr box{kFarAway, 0, kFarAway, 0};
  int strokeNum = 0;

  int Height() const { return box.Height() + 1; }
};

// Of the strokes written one after the other within the two lines, the share that changes line.
double AlternationShare(const Projection& p, int upper) {
  int pairs = 0;
  int changes = 0;
  for (int s = 0; s + 1 < p.StrokeNum(); ++s) {
    const int a = p.strokes[s].lineIndex;
    const int b = p.strokes[s + 1].lineIndex;
    if (!InRange(a, upper, upper + 1) || !InRange(b, upper, upper + 1)) continue;
    ++pairs;
    changes += a != b ? 1 : 0;
  }
  // Strokes numbered 0, 1, 0, 0 give three pairs with two changes, a share of 0.67.
  return pairs == 0 ? 0 : static_cast<double>(changes) / pairs;
}

bool AreOneLine(const LineShape& upper, const LineShape& lower, double alternation, int size) {
  const RectHcr& a = upper.box;
  const RectHcr& b = lower.box;
  const bool overlap = b.MaxX > a.MinX && b.MinX < a.MaxX;
  const int across = std::min(std::abs(b.MinX - a.MaxX), std::abs(b.MaxX - a.MinX));
  // Negative only when the lines overlap in both directions. Lines that lie side by side count the
  // larger of the two distances.
  const int gap = overlap ? b.MinY - a.MaxY : std::max(b.MinY - a.MaxY, across);
  const int centreDistance = ((b.MinY + b.MaxY) - (a.MinY + a.MaxY)) >> 1;

  // For a size of 96, flat means lower than 64 with at most 7 strokes, or lower than 32 with any
  // number.
  const bool lowerIsFlat =
      (lower.Height() < 2 * size / 3 && lower.strokeNum <= 7) || lower.Height() < size / 3;
  const bool flatAndClose =
      lowerIsFlat && gap < (3 * size) >> 1 && gap < lower.Height() / 3 && gap < upper.Height() / 3;
  const bool lowerIsFragment = lower.Height() < upper.Height() / 5 && lower.strokeNum <= 3;
  const bool upperIsFragment = upper.strokeNum <= 2 && gap < 0;
  // For a size of 96, a share above 0.2 joins lines whose centres are less than 124 apart, and one
  // above 0.15 is enough if the lines overlap by more than 12 rows.
  const bool writtenInTurns =
      (alternation > 0.2 && static_cast<int>(size * 1.3) > centreDistance) ||
      (alternation > 0.15 && gap < -(size >> 3));
  const bool upperIsSpeck = std::max({gap, a.Width(), a.Height()}) < size >> 2;
  const bool upperIsFlatAndClose = gap < size >> 3 && upper.Height() < size >> 1;
  return flatAndClose || lowerIsFragment || upperIsFragment || writtenInTurns || upperIsSpeck ||
         upperIsFlatAndClose;
}

class Relabeller {
 public:
  explicit Relabeller(Projection& projection) : p_(projection) {
    for (int line = 0; line < p_.lineNum; ++line) cores_.push_back(CoreOf(line));
  }

  // Follows the writing order, up to the first stroke that jumps out of its line's core.
  void FollowWritingOrder() {
    for (int s = 1; s < p_.StrokeNum(); ++s) {
      if (Line(s) != Line(s - 1)) {
        KeepWithPrevious(s);
      } else if (p_.Distance(s, s - 1) > p_.maxExtent && !IsInCore(s)) {
        JoinWhatFollows(s);
        return;
      }
    }
  }

  // A stroke outside its line's core stays with the one before it, if that line is nearer.
  void PreferNearerLine() {
    for (int s = 1; s < p_.StrokeNum(); ++s) {
      if (Line(s) == Line(s - 1) || p_.Distance(s, s - 1) >= p_.maxExtent || IsInCore(s)) continue;
      // Empty when the stroke is alone in its line, and then it stays there. The other distance
      // has a value in any case, as the stroke before belongs to that line.
      const auto own = DistanceToLine(s, Line(s));
      if (own && DistanceToLine(s, Line(s - 1)) < own) Line(s) = Line(s - 1);
    }
  }

  // A stroke written between two of a line goes to whatever it lies nearest to.
  bool ResolveInterleaved(int line) {
    std::vector<int> members;
    for (int s = 0; s < p_.StrokeNum(); ++s) {
      if (Line(s) == line) members.push_back(s);
    }
    if (members.size() > kMaxLineStrokes) return false;

    for (size_t i = 1; i < members.size(); ++i) {
      const int before = members[i - 1];
      // If the line holds strokes 3 and 6, this looks at 4 and 5. The member list is not updated
      // when one of them joins the line.
      for (int s = before + 1; s < members[i]; ++s) {
        if (p_.Distance(s, before) <= p_.maxExtent) Line(s) = Line(NearestRival(s, line, before));
      }
    }
    return true;
  }

 private:
  struct Core {
    int top;
    int bottom;
  };

  int& Line(int stroke) { return p_.strokes[stroke].lineIndex; }

  // The rows around the line's peak that hold at least its mean.
  Core CoreOf(int line) const {
    const bool last = line == p_.lineNum - 1;
    const int first = p_.GapBelow(line - 1).end;
    const int end = last ? p_.height : p_.GapBelow(line).start;
    int64_t sum = 0;
    for (int row = first; row < end; ++row) sum += p_.Row(row);
    const int64_t mean = end > first ? sum / (end - first) : 0;

    // Widens from the peak and ends on the first row below the mean: if rows 12 to 16 reach it and
    // the peak is 14, the core is 11 to 17.
    Core core{p_.PeakRow(line), p_.PeakRow(line)};
    while (core.top > first && p_.Row(core.top) >= mean) --core.top;
    while (core.bottom < end && p_.Row(core.bottom) >= mean) ++core.bottom;
    // The first line's core is open to the top of the ink and the last one's to the bottom, so
    // strokes at the outer edges count as inside.
    return {line == 0 ? 0 : core.top, last ? p_.height : core.bottom};
  }

  bool IsInCore(int stroke) {
    if (!InRange(Line(stroke), 0, p_.lineNum - 1)) return false;
    const Core core = cores_[Line(stroke)];
    const RectHcr& box = p_.strokes[stroke].box;
    // Core rows count from the top of the ink and boxes do not, hence the offset. Touching the
    // core is enough.
    return box.MinY <= p_.box.MinY + core.bottom && box.MaxY >= p_.box.MinY + core.top;
  }

  // The stroke, and those of its line that lie near it, join the next line that is written nearby.
  void JoinWhatFollows(int stroke) {
    const int line = Line(stroke);
    const auto isNear = [&](int other) { return p_.Distance(other, stroke) <= p_.maxExtent; };
    for (int s = stroke + 1; s < p_.StrokeNum(); ++s) {
      // Passes over near strokes of the same line and far ones of other lines. If a far stroke of
      // the same line comes first, the number taken is the old one and nothing moves.
      if ((Line(s) == line) == isNear(s)) continue;
      Line(stroke) = Line(s);
      break;
    }
    for (int s = stroke + 1; s < p_.StrokeNum(); ++s) {
      if (Line(s) == line && isNear(s)) Line(s) = Line(stroke);
    }
  }

  void KeepWithPrevious(int stroke) {
    const int line = Line(stroke - 1);
    const auto isOfLine = [&](int s) { return s < p_.StrokeNum() && Line(s) == line; };
    if (isOfLine(stroke + 1) || isOfLine(stroke + 2)) {
      int least = kFarAway;
      bool nearestIsOfLine = false;
      for (int s = 0; s < p_.StrokeNum(); ++s) {
        if (s == stroke || s == stroke + 1 || p_.Distance(s, stroke) >= least) continue;
        least = p_.Distance(s, stroke);
        nearestIsOfLine = isOfLine(s);
      }
      if (nearestIsOfLine) Line(stroke) = line;
    }

    // A last stroke just under the one before it.
    const RectHcr& previous = p_.strokes[stroke - 1].box;
    const RectHcr& box = p_.strokes[stroke].box;
    if (stroke == p_.StrokeNum() - 1 && previous.MinX < box.CenterX() &&
        box.CenterX() < previous.MaxX && box.MinY - previous.MaxY < p_.maxExtent >> 1 &&
        Line(stroke) > line) {
      Line(stroke) = line;
    }
  }

  std::optional<int> DistanceToLine(int stroke, int line) {
    std::optional<int> least;
    for (int s = 0; s < p_.StrokeNum(); ++s) {
      if (s != stroke && Line(s) == line)
        least = std::min(p_.Distance(s, stroke), least.value_or(INT32_MAX));
    }
    return least;
  }

  // Among the line's strokes up to `last` and all those of other lines; later ones win ties.
  int NearestRival(int stroke, int line, int last) {
    int nearest = last;
    int least = INT32_MAX;
    const auto consider = [&](int s) {
      if (p_.Distance(s, stroke) > least) return;
      least = p_.Distance(s, stroke);
      nearest = s;
    };
    // Considered first, so that a stroke of another line wins at equal distance.
    for (int s = 0; s <= last; ++s) {
      if (Line(s) == line) consider(s);
    }
    for (int s = 0; s < p_.StrokeNum(); ++s) {
      if (Line(s) != line && s != stroke) consider(s);
    }
    return nearest;
  }

  Projection& p_;
  std::vector<Core> cores_;
};

}  // namespace

// The upper line keeps its own measures, and the line that moves up is not compared with it.
void CombineLowLine(Projection& projection) {
  std::vector<LineShape> lines(projection.lineNum);
  for (const stStrokeInfoHcr& stroke : projection.strokes) {
    if (!InRange(stroke.lineIndex, 0, projection.lineNum - 1)) continue;
    lines[stroke.lineIndex].box.Include(stroke.box);
    ++lines[stroke.lineIndex].strokeNum;
  }
  for (int line = 1; line < projection.lineNum; ++line) {
    // The share is counted from the current numbers and so includes strokes moved up by earlier
    // joins, while the boxes do not.
    if (AreOneLine(lines[line - 1], lines[line], AlternationShare(projection, line - 1),
                   projection.maxExtent)) {
      projection.CloseUp(line);
      lines.erase(lines.begin() + line);
    }
  }
}

bool RelabelStrokes(Projection& projection) {
  Relabeller relabeller(projection);
  relabeller.FollowWritingOrder();
  relabeller.PreferNearerLine();
  for (int line = 0; projection.lineNum >= 2 && line < projection.lineNum; ++line) {
    if (!relabeller.ResolveInterleaved(line)) return false;
  }
  return true;
}

}  // namespace HWR::cjk
