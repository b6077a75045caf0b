/*
 * Cuts runs of ink into strokes at the marks between them, and measures boxes, places and
 * directions of the result. The strokes point into the ink they were cut from and give their start
 * as an index into their run. SplitRunIntoStrokes does the cutting, and CollectWordStrokes gathers
 * its results over a word.
 */
#include "eur/post/char_ink.h"

#include <cstdlib>

#include "core/hwr_math.h"

namespace HWR::eurpost {
namespace {

// A stretch of moves inside one window of angles. The weight starts at 1, a tiny move adds 1 and a
// longer one 2, so one long move or two tiny ones make it count, but a single tiny one does not.
class DirectionRun {
 public:
  DirectionRun(int lowAngle, int highAngle) : low_(lowAngle), high_(highAngle) {}

  bool Counts() const { return weight_ > 2; }

  // False when the move breaks the run.
  bool Take(int dx, int dy) {
    // So short a move has no reliable direction, so it never breaks the run.
    if (std::abs(dx) <= 2 && std::abs(dy) <= 2) {
      ++weight_;
      return true;
    }
    const int slope = HWRMath::CalcTangentValue(std::abs(dx), std::abs(dy));
    // With a slope of 45, a move down to the left gives 135, and any move upward gives -45,
    // whichever side it goes to.
    const int angle = dy < 0 ? -slope : (dx < 0 ? 180 - slope : slope);
    // Angles inside the window cannot spread further than it is wide.
    if (!InRange(angle, low_, high_)) return false;
    weight_ += 2;
    return true;
  }

 private:
  int low_;
  int high_;
  int weight_ = 1;
};

}  // namespace

RectHcr InkBox(const HwrCharHyp& character) {
  RectHcr box;
  for (int run = 0; run < character.runCount; ++run) box.Include(BoxOf(Run(character, run)));
  return box;
}

std::vector<RunStroke> SplitRunIntoStrokes(InkView run, int capacity) {
  std::vector<RunStroke> strokes;
  for (const Stroke stroke : Strokes(run)) {
    if (stroke.empty()) continue;
    // One stroke too many discards them all, so a caller never works on a part of the ink.
    if (std::ssize(strokes) >= capacity) return {};
    strokes.push_back({stroke, BoxOf(stroke), OffsetOf(stroke, run)});
  }
  return strokes;
}

std::span<const RunStroke> WordStrokes::Of(int character) const {
  if (character < 0 || character + 1 >= std::ssize(first)) return {};
  return std::span(strokes).subspan(first[character], first[character + 1] - first[character]);
}

WordStrokes CollectWordStrokes(const Sentence& sentence, int word, int capacity) {
  WordStrokes found;
  // Characters with 2, 0 and 1 strokes give 0, 2, 2, 3. The extra entry lets Of() take the
  // difference for the last character too.
  found.first.push_back(0);
  for (const HwrCharHyp& character : sentence.Chars(word)) {
    for (int run = 0; HasInk(character) && run < character.runCount; ++run) {
      const int room = capacity - static_cast<int>(found.strokes.size());
      const InkView pairs = Run(character, run);
      const auto strokes = SplitRunIntoStrokes(pairs, room);
      // An empty result can mean no room or nothing but marks; only the first makes the collection
      // incomplete.
      if (strokes.empty() && !std::ranges::all_of(pairs, IsMark)) found.whole = false;
      found.strokes.insert(found.strokes.end(), strokes.begin(), strokes.end());
    }
    found.first.push_back(static_cast<int>(found.strokes.size()));
  }
  return found;
}

RectHcr GetStrokesRect(std::span<const RunStroke> strokes, int skipLast) {
  RectHcr box;
  for (int i = 0; i < std::ssize(strokes) && (i == 0 || i + skipLast < std::ssize(strokes)); ++i) {
    box.Include(strokes[i].box);
  }
  return box;
}

// The returned pairs begin with the mark itself, so a caller has to step over it to reach the next
// stroke.
InkView GetNextStrokeRect(InkView pairs, RectHcr& box) {
  const auto end = std::ranges::find_if(pairs, IsMark);
  box.Include(BoxOf(InkView(pairs.begin(), end)));
  return {end, pairs.end()};
}

std::optional<StrokeSpan> FindCharStrokeSpan(InkView run, InkView points,
                                             std::span<const stCursiveStrokeHcr> pieces) {
  run = WithoutClosingMarks(run);
  if (run.empty()) return std::nullopt;
  const auto pieceOf = [&](int pair) {
    return std::ranges::find_if(pieces, [pair](const stCursiveStrokeHcr& piece) {
      // A piece that starts at pair 20 with 10 points holds pairs 20 to 29. The marks between
      // pieces belong to none.
      return InRange(pair - piece.firstPoint, 0, piece.pointNum - 1);
    });
  };
  const int firstPair = OffsetOf(run, points);
  const int lastPair = firstPair + static_cast<int>(run.size()) - 1;
  const auto first = pieceOf(firstPair);
  const auto last = pieceOf(lastPair);
  if (first == pieces.end() || last == pieces.end()) return std::nullopt;
  return StrokeSpan{static_cast<int>(first - pieces.begin()), firstPair - first->firstPoint,
                    static_cast<int>(last - pieces.begin()), lastPair - last->firstPoint};
}

int CountDirectionRuns(InkView pairs, int lowAngle, int highAngle) {
  int count = 0;
  for (const Stroke stroke : Strokes(pairs)) {
    DirectionRun run(lowAngle, highAngle);
    for (size_t i = 1; i < stroke.size(); ++i) {
      if (run.Take(stroke[i].x - stroke[i - 1].x, stroke[i].y - stroke[i - 1].y)) continue;
      count += run.Counts();
      // The move that broke the run is not offered to the new one, which has the same window and
      // would refuse it too.
      run = DirectionRun(lowAngle, highAngle);
    }
    count += run.Counts();
  }
  return count;
}

}  // namespace HWR::eurpost
