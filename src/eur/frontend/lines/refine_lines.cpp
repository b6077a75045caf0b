/*
 * Repairs a rough grouping of strokes into lines. Survey parts the text from thin ink and measures
 * the spread of the text, which then serves as the yardstick for the passes of Page. These regroup
 * the text across the page direction, join neighbours, attach the thin ink, split lines that hold
 * two, and at last move single strokes. Each pass works on the list the one before it leaves. The
 * result is not sorted by position, since thin ink that fits nowhere goes to the end of the list.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

#include "eur/frontend/lines/line_clustering.h"

namespace HWR::frontend {
namespace {

using Lines = std::vector<LineCluster>;

constexpr LineEquation kDiagonal{0.7071067811865475, -0.7071067811865475, 0};

// Separates the ink that shows how far writing spreads around its line from the dashes and dots
// that do not. It compares squared residuals with a length; the factors were tuned that way.
class Survey {
 public:
  Survey(const Lines& lines, const LineEquation& direction, double lineUnit)
      : direction_(direction), lineUnit_(lineUnit) {
    for (const LineCluster& line : lines) {
      // A small group that strays from the page direction is broken into single strokes, which are
      // then judged one by one. With a line unit of 90 the limit is 2250, an rms distance of about
      // 47.
      if (IsThin(line) || line.StrokeCount() > 4 || Residual(line) < 25 * lineUnit_) {
        Add(line);
      } else {
        for (const SplitStroke* stroke : line.strokes) Add(ClusterOf({stroke, 1}));
      }
    }
  }

  // The rms distance of the text from its centre lines; none when the text has no length.
  std::optional<double> Spread() const {
    // This also keeps the division below from a zero length.
    if (totalLength_ < DBL_EPSILON) return std::nullopt;
    return std::sqrt(weightedResiduals_ / totalLength_);
  }

  Lines text;
  Lines thin;

 private:
  bool IsThin(const LineCluster& ink) const {
    // Thinness is measured against the ink's own best line, so a slanted dash is thin too. With a
    // line unit of 90 the mean squared residual must be below 9.
    return MeanSquaredResidual(ink, FitLine(ink)) < 0.1 * lineUnit_;
  }
  double Residual(const LineCluster& ink) const {
    return MeanSquaredResidual(ink, LineThroughCentroid(ink, direction_));
  }

  void Add(const LineCluster& ink) {
    if (IsThin(ink)) return thin.push_back(ink);
    const LineEquation centre = LineThroughCentroid(ink, direction_);
    // The root is the length along a line of this slope for one unit of x, about 1.41 at slope 1.
    const double length =
        std::sqrt(1 + centre.Slope() * centre.Slope()) * ProjectClusterExtent(centre, ink).Length();
    // Long ink weighs more. A length of 100 with residual 25 and one of 300 with residual 9 give
    // 5200 / 400 = 13, so a spread of about 3.6.
    weightedResiduals_ += length * Residual(ink);
    totalLength_ += length;
    text.push_back(ink);
  }

  LineEquation direction_;
  double lineUnit_;
  double weightedResiduals_ = 0;
  double totalLength_ = 0;
};

// The passes of the refinement, over a page whose direction and spread are known.
struct Page {
  LineEquation direction;
  double spread;
  int language;

  LineEquation CentreOf(const InkSums& ink) const { return LineThroughCentroid(ink, direction); }
  double Offset(const InkSums& first, const InkSums& second) const {
    return CentroidOffsetDistance(first, second, direction);
  }
  // The first sums are passed by value, so the trial merge leaves the caller's ink as it was.
  bool FitOneLine(InkSums first, const InkSums& second) const {
    first.Add(second);
    return OwnRmsResidual(first) < 1.5 * spread;
  }
  bool MayJoin(const LineCluster& first, const LineCluster& second) const {
    return FitOneLine(first, second) && AreSideBySide(first, second, direction, language);
  }

  Lines GroupByOffset(Lines items) const;
  Lines JoinNeighbours(const Lines& groups) const;
  void PlaceThinInk(Lines& lines, const Lines& thin) const;
  std::optional<std::pair<LineCluster, LineCluster>> TrySplit(const LineCluster& line) const;
  Lines SplitDoubleLines(Lines lines) const;
  Lines ReassignStrokes(Lines lines) const;
};

Lines Page::GroupByOffset(Lines items) const {
  // All centre lines share the page direction, so their constant terms alone order them across the
  // page.
  std::ranges::stable_sort(items, {}, [&](const LineCluster& item) { return CentreOf(item).c; });
  Lines groups;
  // The list must have an item; RefineLines returns earlier when there is no text.
  LineCluster current = items.front();
  for (size_t i = 1; i < items.size(); ++i) {
    const double offset = Offset(current, items[i]);
    if (offset >= 2 * spread) {
      // Merging has moved the centroid of the current group, so it may now lie close to groups
      // closed before. They are taken back before it is closed itself.
      while (!groups.empty() && Offset(current, groups.back()) < 2 * spread) {
        MergeCluster(current, groups.back());
        groups.pop_back();
      }
      // The item is nearer to its successor than to the current group, so these two begin a new
      // group. With a spread of 10, offsets of 15 to the group and 5 to the next item lead here.
      // The extra step skips the successor, which is already used.
      groups.push_back(std::exchange(current, items[i]));
    } else if (i + 1 < items.size() && Offset(items[i], items[i + 1]) < offset) {
      groups.push_back(std::exchange(current, Merged(items[i], items[i + 1])));
      ++i;
    } else {
      MergeCluster(current, items[i]);
    }
  }
  groups.push_back(std::move(current));
  return groups;
}

Lines Page::JoinNeighbours(const Lines& groups) const {
  Lines lines;
  LineCluster current = groups.front();
  for (size_t i = 1; i < groups.size(); ++i) {
    const LineCluster& group = groups[i];
    if (!MayJoin(current, group)) {
      lines.push_back(std::exchange(current, group));
      continue;
    }
    // A group that could join either side goes to the one whose centre its points lie nearer to,
    // and a tie goes to the next.
    const bool prefersNext = i + 1 < groups.size() && MayJoin(group, groups[i + 1]) &&
                             MeanSquaredResidual(group, CentreOf(groups[i + 1])) <=
                                 MeanSquaredResidual(group, CentreOf(current));
    if (!prefersNext) {
      MergeCluster(current, group);
      continue;
    }
    LineCluster pair = Merged(group, groups[++i]);
    // The next group is used up by now. If all three fit one line they become one, otherwise the
    // pair starts a line that later groups can still join.
    if (FitOneLine(pair, current)) {
      MergeCluster(current, pair);
    } else {
      lines.push_back(std::exchange(current, std::move(pair)));
    }
  }
  lines.push_back(std::move(current));
  return lines;
}

void Page::PlaceThinInk(Lines& lines, const Lines& thin) const {
  // Thin ink without a line waits here, so that later thin ink cannot attach to it and the pointer
  // to the nearest line stays valid.
  Lines leftOver;
  for (const LineCluster& ink : thin) {
    LineCluster* nearest = nullptr;
    // Ink at five spreads or more from every line becomes a line of its own.
    double least = 5 * spread;
    for (LineCluster& line : lines) {
      if (const double distance = RmsResidual(ink, CentreOf(line)); distance < least) {
        least = distance;
        nearest = &line;
      }
    }
    if (nearest) {
      MergeCluster(*nearest, ink);
    } else {
      leftOver.push_back(ink);
    }
  }
  std::ranges::move(leftOver, std::back_inserter(lines));
}

struct Sides {
  LineCluster first;
  LineCluster second;
  int switches = 0;  // from one side to the other, along the writing
};

// Gives each stroke to the nearer of two lines, and ties to the second.
Sides Divide(std::span<const SplitStroke* const> strokes, const LineEquation& first,
             const LineEquation& second) {
  Sides sides;
  const LineCluster* previous = nullptr;
  for (const SplitStroke* stroke : strokes) {
    const bool toSecond =
        MeanSquaredResidual(*stroke, second) <= MeanSquaredResidual(*stroke, first);
    LineCluster& side = toSecond ? sides.second : sides.first;
    AddStrokeToCluster(side, *stroke);
    if (previous && previous != &side) ++sides.switches;
    previous = &side;
  }
  return sides;
}

// Two lines that were taken for one were still written one after the other.
std::optional<std::pair<LineCluster, LineCluster>> Page::TrySplit(const LineCluster& line) const {
  std::vector<const SplitStroke*> strokes = line.strokes;
  // Both the consecutive runs and the count of switches follow the writing, so the strokes need
  // that order. The copy leaves the line itself unchanged.
  SortInWritingOrder(strokes);
  const LineEquation centre = CentreOf(line);
  // The first guess is two lines, one spread to either side of the common centre.
  const Sides rough = Divide(strokes, OffsetLine(centre, spread), OffsetLine(centre, -spread));
  if (rough.first.strokes.empty() || rough.second.strokes.empty()) return std::nullopt;

  const LineCluster firstRun = LongestConsecutiveRun(rough.first.strokes);
  const LineCluster secondRun = LongestConsecutiveRun(rough.second.strokes);
  // The longest run must hold at least half of its side: stroke numbers 3, 4, 5 and 9 have a run
  // of three out of four and pass.
  if (2 * firstRun.StrokeCount() < rough.first.StrokeCount() ||
      2 * secondRun.StrokeCount() < rough.second.StrokeCount()) {
    return std::nullopt;
  }
  // The second division uses the centres of the runs alone, so that strays of the first guess do
  // not pull them.
  Sides parts = Divide(strokes, CentreOf(firstRun), CentreOf(secondRun));
  // Two lines written one after the other switch once. Going back to the first line for a dot and
  // on again makes three, which is still allowed.
  if (parts.switches > 3 || !IsSoundSplit(spread, line, parts.first, parts.second, direction)) {
    return std::nullopt;
  }
  return std::pair(std::move(parts.first), std::move(parts.second));
}

Lines Page::SplitDoubleLines(Lines lines) const {
  Lines result;
  for (LineCluster& line : lines) {
    if (auto parts = TrySplit(line)) {
      // Both parts stay next to each other in the list, because BestLineFor compares a stroke's
      // line with its neighbours there.
      result.push_back(std::move(parts->first));
      result.push_back(std::move(parts->second));
    } else {
      result.push_back(std::move(line));
    }
  }
  return result;
}

// The stroke's own line, or a neighbour in the list that suits it much better.
size_t BestLineFor(const SplitStroke& stroke, size_t own, std::span<const LineEquation> centres) {
  const auto muchNearer = [&](size_t other) {
    // The residuals are squares, so a factor of 3 means about 1.73 times the distance: 30 against
    // 9 moves the stroke, 30 against 10 does not.
    return MeanSquaredResidual(stroke, centres[own]) >
           3 * MeanSquaredResidual(stroke, centres[other]);
  };
  // The line before is tried first and wins even if the line after would be nearer still.
  if (own > 0 && muchNearer(own - 1)) return own - 1;
  if (own + 1 < centres.size() && muchNearer(own + 1)) return own + 1;
  // Strokes of the first line may also move on when their box touches only the second centre. This
  // needs two centres, which ReassignStrokes makes sure of.
  if (own == 0 && RectCrossesLine(stroke.box, centres[1]) &&
      !RectCrossesLine(stroke.box, centres[0])) {
    return 1;
  }
  return own;
}

Lines Page::ReassignStrokes(Lines lines) const {
  if (lines.size() < 2) return lines;
  std::vector<LineEquation> centres;
  // The centres are taken before any stroke moves, so the outcome does not depend on the order of
  // the strokes.
  for (const LineCluster& line : lines) centres.push_back(CentreOf(line));

  Lines result(lines.size());
  for (size_t own = 0; own < lines.size(); ++own) {
    for (const SplitStroke* stroke : lines[own].strokes) {
      AddStrokeToCluster(result[BestLineFor(*stroke, own, centres)], *stroke);
    }
  }
  // A line may have lost all its strokes to its neighbours, and an empty one must not be reported.
  std::erase_if(result, [](const LineCluster& line) { return line.strokes.empty(); });
  return result;
}

}  // namespace

Lines RefineLines(Lines lines, double lineUnit, int language) {
  if (lines.size() < 2) return lines;
  LineEquation direction = MeanTextDirection(lines);
  // A mean direction steeper than 2, about 63 degrees, is replaced by the diagonal, whichever its
  // sign.
  if (std::abs(direction.Slope()) > 2) direction = kDiagonal;

  Survey survey(lines, direction, lineUnit);
  if (survey.text.empty()) return std::move(survey.thin);
  const auto spread = survey.Spread();
  // Without a spread the passes have no yardstick, so the lines go back as they came.
  if (!spread) return lines;

  const Page page{direction, *spread, language};
  lines = page.JoinNeighbours(page.GroupByOffset(std::move(survey.text)));
  page.PlaceThinInk(lines, survey.thin);
  return page.ReassignStrokes(page.SplitDoubleLines(std::move(lines)));
}

}  // namespace HWR::frontend
