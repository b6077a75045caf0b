/*
 * Looks again at where the best path cuts a short line into characters, and may move another path
 * to the front. Widths, gaps, stroke counts and the score of two neighbours as one character
 * decide whether a cut is firm or may be undone. A path with fewer characters is preferred if it
 * differs just by undoing such cuts; then a path of one character may win on the shape of the
 * whole ink. Both steps reorder `line.paths` in place, so the second judges whatever the first
 * left in front.
 */
#include <algorithm>

#include "cjk/recog/paths/path_rules.h"
#include "core/numeric.h"

namespace HWR::cjk {
namespace {

constexpr int kMinimumSeed = 0x6FFF;  // no minimum comes out above this

// What follows a stroke group.
enum class Boundary : uint8_t { kNone, kFirm, kMergeable };

// Overlaps and touching boxes do not lower the mean gap: widths of 40, 50 and 60 with steps of 10
// and -4 give a width of 50 and a gap of 10. The path must have a character, as its count is a
// divisor.
struct Spacing {
  explicit Spacing(const Path& path) {
    int gapCount = 0;
    for (int i = 0; i < path.CharNum(); ++i) {
      width += path.chars[i].width;
      if (i == 0) continue;
      const auto step = static_cast<int16_t>(GapBetween(path.chars[i - 1].box, path.chars[i].box));
      gap += std::max<int>(step, 0);
      gapCount += step > 0 ? 1 : 0;
    }
    width /= path.CharNum();
    gap = DivOrZero(gap, gapCount);
  }

  // Means: of the characters, and of the gaps where there are any.
  int width = 0;
  int gap = 0;
};

// Two characters that follow each other in the best path.
struct Neighbours {
  // `left` and `right` refer into the best path, so a pair must not be used after the paths are
  // reordered. `index` must leave a character to its right.
  Neighbours(const LinePaths& line, const Spacing& spacing, int index)
      : mean(spacing),
        left(line.Best().chars[index]),
        right(line.Best().chars[index + 1]),
        gap(GapBetween(left.box, right.box) - 1) {
    // The cut score is asked for by stroke groups. For characters of 2, 1 and 3 groups and an
    // index of 1, it covers 4 groups from group 2 on.
    int firstGroup = 0;
    for (int i = 0; i < index; ++i) firstGroup += line.Best().chars[i].groupNum;
    cut = line.CutScore(firstGroup, left.groupNum + right.groupNum);
  }

  // A mean width of 40 and a mean gap of 10 give min(12, 5) + 80, so a span of 85 is already too
  // wide.
  bool TooWideForOne() const {
    return right.box.MaxX - left.box.MinX >=
           std::min(3 * mean.width / 10, mean.gap / 2) + 2 * mean.width;
  }

  const Spacing& mean;
  const Slot& left;
  const Slot& right;
  int gap;
  int64_t cut = 0;  // the score of both as one character
};

bool AreSurelyTwo(const Neighbours& pair) {
  const auto& [mean, left, right, gap, cut] = pair;
  // The gap must exceed two thirds of the mean width: at a width of 60, a gap of 41 passes and 40
  // does not.
  if (cut < 900 && mean.width < 1.5 * gap) return true;
  if (mean.width / 2 < std::min(left.width, right.width) && pair.TooWideForOne()) return true;
  // Pairs with few strokes get no further test for being two, and are left to the later checks.
  if (left.strokeNum <= 3 || right.strokeNum <= 3 || left.strokeNum + right.strokeNum <= 10) {
    return false;
  }
  return (cut < 900 && std::min(mean.width / 8, mean.gap / 2) < gap) ||
         mean.width < 1.3 * std::min(left.width, right.width);
}

// Two wide characters may be one below this gap. It is larger for a pair that is unlikely as text.
int MergeableGap(const Spacing& mean, bool unlikelyPair) {
  // At a mean width of 80, a mean gap of 8 allows 4, or 8 for an unlikely pair; 15 allows 10 or
  // 13; 30 allows 20 or 30.
  if (mean.gap < mean.width / 8) return unlikelyPair ? mean.gap : mean.gap / 2;
  if (mean.gap > mean.width / 4) {
    return unlikelyPair ? std::min(mean.width / 2, mean.gap) : mean.width / 4;
  }
  return unlikelyPair ? std::min(mean.width / 6, mean.gap) : mean.width / 8;
}

bool MayBeOne(const Neighbours& pair, int64_t bigramCost) {
  const auto& [mean, left, right, gap, cut] = pair;
  const int half = mean.width / 2;
  const int third = mean.width / 3;
  // Where characters stand far apart, a close or overlapping pair stands out, so even a negative
  // score will do.
  if (half < mean.gap && ((cut > -500 && gap < mean.width / 8) || (cut > -1500 && gap < 0))) {
    return true;
  }
  if (left.width > third && right.width > third && cut > -500 &&
      gap < MergeableGap(mean, bigramCost >= 2000)) {
    return true;
  }

  // A pair closer than the limit needs a score above -1000, any other one above 1800.
  const auto fitsWithin = [&](int gapLimit) {
    return pair.cut > (pair.gap < gapLimit ? -1000 : 1800);
  };
  if (bigramCost > 2000) {
    if (right.width > half && left.width < third && left.strokeNum < 3 && fitsWithin(third)) {
      return true;
    }
    if (left.width > half && right.width < half && right.strokeNum == 1 && fitsWithin(half)) {
      return true;
    }
    if (std::min(left.width, right.width) > half &&
        std::max(left.strokeNum, right.strokeNum) <= 2 && fitsWithin(mean.width / 6)) {
      return true;
    }
  }
  return cut > 3500;
}

bool IsClosingMark(const Slot& slot) {
  const auto isMark = [](char16_t code) { return IsAnyOf(code, u'、', u'\'', u',', u'-', u'.'); };
  return (isMark(slot.codes[0]) || isMark(slot.codes[1])) && slot.charScore2 > 1000 &&
         slot.strokeNum == 1;
}

Boundary BoundaryInBestPath(const LinePaths& line, const Spacing& spacing, int index) {
  const Neighbours pair(line, spacing, index);
  // The geometric tests come first, so the bigram is looked up just for pairs they leave open.
  if (AreSurelyTwo(pair)) return Boundary::kFirm;
  if (index + 2 == line.Best().CharNum() && IsClosingMark(pair.right)) return Boundary::kFirm;
  const int64_t cost =
      LMTool::GetBigramProbS(pair.left.Best(), pair.right.Best(), 0, 0, line.param.Memory->LMBuf);
  return MayBeOne(pair, cost) ? Boundary::kMergeable : Boundary::kFirm;
}

// For every group but the last. `after` gives the boundary behind a character.
std::vector<Boundary> BoundariesOf(const Path& path, size_t groupNum, auto after) {
  // Five groups in characters of 2, 1 and 2 give none, after(0), after(1), none. There must be at
  // least one group, or the size would wrap around.
  std::vector<Boundary> boundaries(groupNum - 1, Boundary::kNone);
  size_t end = 0;
  for (int i = 0; i + 1 < path.CharNum(); ++i) {
    end += path.chars[i].groupNum;
    if (InRange(end, size_t{1}, boundaries.size())) boundaries[end - 1] = after(i);
  }
  return boundaries;
}

// The terms of the score stay at their ranks, and so do the boxes of the ink and the first groups.
// The ranking that follows goes by those terms: this is what lets the promoted path win.
void MovePathToFront(const LinePaths& line, int index) {
  // Swaps neighbouring ranks, so the overtaken paths keep their order: moving index 2 turns A B C
  // into C A B. Index 0 changes nothing.
  for (int rank = index; rank > 0; --rank) {
    Path& upper = line.paths[rank - 1];
    Path& lower = line.paths[rank];
    std::swap(upper.cutNum, lower.cutNum);
    std::swap(upper.cutScoreSum, lower.cutScoreSum);
    std::swap(upper.chars, lower.chars);
    // The characters were swapped whole, so this second swap returns these two fields to their
    // former rank.
    for (int i = 0; i < std::min(upper.CharNum(), lower.CharNum()); ++i) {
      std::swap(upper.chars[i].box2, lower.chars[i].box2);
      std::swap(upper.chars[i].extra2, lower.chars[i].extra2);
    }
  }
}

void PreferCoarserPath(const LinePaths& line) {
  const Spacing spacing(line.Best());
  const auto best = BoundariesOf(line.Best(), line.groups.size(),
                                 [&](int i) { return BoundaryInBestPath(line, spacing, i); });
  const auto onlyMerges = [&](const Path& path) {
    const auto own = BoundariesOf(path, line.groups.size(), [](int) { return Boundary::kFirm; });
    // A mergeable cut may be present or missing in the other path. A firm one must be there, and
    // no cut may fall inside a character of the best path.
    return std::ranges::equal(best, own, [](Boundary ofBest, Boundary ofOther) {
      return ofBest == Boundary::kMergeable || ofBest == ofOther;
    });
  };

  int coarsest = 0;
  for (int i = 1; i < std::min(line.Count(), 6); ++i) {
    const Path& path = line.paths[i];
    // The comparison is strict, so of two paths with equally few characters the higher ranked one
    // wins.
    if (path.CharNum() < line.paths[coarsest].CharNum() && onlyMerges(path)) coarsest = i;
  }
  MovePathToFront(line, coarsest);
}

void PreferOneCharPath(const LinePaths& line) {
  const Path& best = line.Best();
  if (best.CharNum() < 2) return;
  RectHcr extent{.MinY = kMinimumSeed};
  for (const Slot& slot : best.chars) extent.Include(slot.box);
  const int width = best.chars.back().box.MaxX - best.chars.front().box.MinX + 1;
  const int height = extent.Height() + 1;
  if (height < 1 || width > 1.5 * height) return;

  const Spacing mean(best);
  for (int i = 0; i + 1 < best.CharNum(); ++i) {
    const Neighbours pair(line, mean, i);
    // One pair is enough to rule out a single character, however close the others are.
    if (pair.gap > mean.width / 4 || pair.TooWideForOne()) return;
    if (std::min(pair.left.charScore2, pair.right.charScore2) > 1000 && pair.gap > mean.width / 8 &&
        pair.cut < -4000) {
      return;
    }
  }
  if (const auto one = line.FirstWithChars(1); one && *one <= 2) MovePathToFront(line, *one);
}

// Allows 2000 for each step between characters, so three characters read poorly above 4000. A last
// character without candidates counts as poor too.
bool ReadsPoorly(const Path& path) {
  const Slot& last = path.chars.back();
  int cheapest = kMinimumSeed;
  for (const int64_t score : std::span(last.pathScores).first(last.Count())) {
    cheapest = std::min<int>(cheapest, static_cast<int16_t>(score));
  }
  return last.Count() == 0 || cheapest > 2000 * (path.CharNum() - 1);
}

}  // namespace

void ReconsiderBoundaries(const LinePaths& line) {
  const Path& best = line.Best();
  if (!InRange(best.CharNum(), 2, 6) || line.groups.size() >= 48 || !ReadsPoorly(best)) return;
  PreferCoarserPath(line);
  PreferOneCharPath(line);
}

}  // namespace HWR::cjk
