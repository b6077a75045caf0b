/*
 * Lets a reading as one character win over a path that cuts the same ink into parts. One rule
 * compares the parts with the known components of the whole character and swaps the two paths, one
 * lifts the score of characters whose strokes lie apart, and one builds a new path from the
 * segmenter's reading of the whole span. Each works on the line's path list in place, and the
 * front path is the one to beat.
 */
#include <algorithm>

#include "cjk/common/components.h"
#include "cjk/recog/paths/path_rules.h"
#include "cjk/segment/path_score.h"
#include "core/ideographs.h"
#include "core/numeric.h"

namespace HWR::cjk {
namespace {

// Characters that the segmenter is apt to cut, by the most strokes that they are written with.
struct LooseCharacters {
  int maxStrokes;
  std::u16string_view codes;
};
constexpr LooseCharacters kLooseCharacters[] = {
    {2, u"丷八冂冖凵刂卜\uE81C"},
    {3, u"%…←→⑴⑵⑶⑹⑺⑻⑼⒜⒝⒞⒟⒠⒢⒣⒧⒨⒩⒪⒬⒭⒮⒱⒲⒵㈠丬宀屮巛忄氵"},
    {4, u"↳⇐⇒⑷⑸⒡⒤⒥⒫⒯⒰⒳⒴《》㈡㈦㈧㈨㈩㓁㣺卝灬爫"},
    {5, u"⒦㈢氺癶罒"},
    {6, u"㈤㈥糹艸"},
    {7, u"㈣"},
};

bool IsLooseCharacter(char16_t code, int strokeNum) {
  return std::ranges::any_of(kLooseCharacters, [=](const LooseCharacters& row) {
    // A row also accepts fewer strokes than its limit: "氵" fits a line of two or three strokes,
    // but not one of four.
    return row.maxStrokes >= strokeNum && row.codes.find(code) != std::u16string_view::npos;
  });
}

bool IsRunnerUp(char16_t code, const Slot& slot) {
  return IsAnyOf(code, slot.codes[1], slot.codes[2]);
}

// Weighs a path of one character against a best path that may have cut it into its parts.
class ProcessTwoCharsForChnImpl {
 public:
  // Keeps references into both paths, so it must be done with before either is moved. `parts`
  // needs two characters or more. The members are set in the order of their declaration, and the
  // later ones read the earlier.
  ProcessTwoCharsForChnImpl(const Path& parts, const Path& whole)
      : parts_(parts.chars),
        first_(parts_[0]),
        second_(parts_[1]),
        whole_(whole.chars[0]),
        height_(std::max(first_.height, second_.height)),
        gap_(GapBetween(first_.box, second_.box)),
        lead_(parts.cutScoreSum - whole.cutScoreSum) {}

  bool PrefersWhole(int rankOfWhole) const {
    // For parts 100 high, a whole 160 wide may still win from rank 3 but not from rank 4, and one
    // of 200 or more never does.
    if (whole_.width >= 2 * height_ || (rankOfWhole > 3 && 3 * height_ < 2 * whole_.width)) {
      return false;
    }
    if (parts_.size() > 2) return OuterPartFits();
    return BothPartsFit() || OnePartFits(FindLeftComponent(whole_.Best()), first_, second_) ||
           OnePartFits(FindRightComponent(whole_.Best()), second_, first_);
  }

 private:
  bool BothPartsFit() const {
    const auto row = FindLeftRightParts(whole_.Best());
    if (!row) return false;
    const bool leftIsBest = first_.Best() == row->left;
    const bool rightIsBest = second_.Best() == row->right;
    const bool bothRead = (leftIsBest || IsRunnerUp(row->left, first_)) &&
                          (rightIsBest || IsRunnerUp(row->right, second_));
    // The surer the parts, the more room they may have. With a second part 40 wide, a gap of 15
    // passes when both are best readings, but not when one is a runner-up, where the gap must stay
    // below 10.
    if (leftIsBest && rightIsBest ? gap_ < second_.width / 2 && lead_ < 8000
                                  : bothRead && gap_ < second_.width / 4 && lead_ < 5000) {
      return true;
    }
    // With only one part read as expected, the boxes must touch or overlap and the whole must be
    // taller than wide.
    return (leftIsBest || rightIsBest) && gap_ <= 0 && whole_.width < height_ && lead_ < 5000;
  }

  bool OnePartFits(std::optional<char16_t> code, const Slot& part, const Slot& rest) const {
    // The part that is not the known component has to give a reason for joining: it is narrower
    // than the parts are high and scores below the whole.
    if (!code || rest.width >= height_ || whole_.charScore <= rest.charScore) return false;
    return (part.Best() == *code && gap_ < part.width / 3 && lead_ < 6000) ||
           (IsRunnerUp(*code, part) && gap_ < part.width / 4 && 2 * whole_.width < 3 * height_ &&
            lead_ < 5000);
  }

  // With three parts or more, only the first and the last are compared with a component, since the
  // cuts between them need not match any.
  bool OuterPartFits() const {
    if (whole_.width > height_) return false;
    const Slot& last = parts_.back();
    const int lastGap = GapBetween(parts_[parts_.size() - 2].box, last.box);
    const auto beginsWith = [&](std::optional<char16_t> code) {
      // A component that was not found is an empty optional, which equals no character, so it
      // needs no check of its own.
      return first_.Best() == code && gap_ < height_ / 8;
    };
    const auto endsWith = [&](std::optional<char16_t> code) {
      return last.Best() == code && lastGap < height_ / 8;
    };

    const char16_t code = whole_.Best();
    const auto row = FindLeftRightParts(code);
    if (row && (beginsWith(row->left) || endsWith(row->right)) && lead_ < 5000) return true;
    return lead_ < 6000 &&
           ((beginsWith(FindLeftComponent(code)) && second_.charScore < whole_.charScore) ||
            (endsWith(FindRightComponent(code)) && first_.charScore < whole_.charScore));
  }

  std::span<const Slot> parts_;
  const Slot& first_;
  const Slot& second_;
  const Slot& whole_;
  int height_;
  int gap_;
  int64_t lead_;  // of the parts' cut score over the whole's
};

}  // namespace

void ChooseOneOrTwoChars(const LinePaths& line) {
  const auto one = line.LastWithOneChar();
  if (!one || line.Best().CharNum() < 2) return;
  // Two characters in the best path are assured here, as the constructor reads both. The former
  // best path takes over the rank of the one that replaces it.
  if (ProcessTwoCharsForChnImpl(line.Best(), line.paths[*one]).PrefersWhole(*one)) {
    std::swap(line.Best(), line.paths[*one]);
  }
}

void PromoteOneCharPath(const LinePaths& line, int index) {
  Path& path = line.paths[index];
  // The stroke count is that of the whole line, not of the slot.
  const auto isLoose = [&](char16_t code) { return IsLooseCharacter(code, line.line.StrokeNum()); };
  if (line.Best().cutNum > 4 || path.CharNum() != 1 ||
      std::ranges::none_of(path.chars[0].Codes().substr(0, 2), isLoose)) {
    return;
  }

  // The raised cut score has to be in place before ScorePath runs, as the total is worked out anew
  // from the path.
  path.cutScoreSum =
      std::ranges::max_element(line.paths, {}, &Path::cutScoreSum)->cutScoreSum + 30000;
  constexpr segment::ScoreRule kWithoutBigram{
      .cutsOfOneChar = true, .oneCharPairs = 0, .averagesByChars = false};
  segment::ScorePath(path, kWithoutBigram, segment::PathWeights(line.param.PathWeight))
      .StoreIn(path);
  // Climbs only past neighbours with a lower total: with 900, 700 and 800 at index 2, it passes
  // 700 and stops behind 900. After a swap `path` names another path, hence the access by index.
  for (; index > 0 && line.paths[index - 1].totalScore < line.paths[index].totalScore; --index) {
    std::swap(line.paths[index - 1], line.paths[index]);
  }
}

void AddWholeLinePath(const LinePaths& line) {
  const Path& best = line.Best();
  const auto isHanzi = [](const Slot& slot) { return IsHanzi(slot.Best()); };
  const int width = best.chars.back().box.MaxX - best.chars.front().box.MinX;
  const int height = TallestOf(best);
  const int64_t cutScore = line.CutScore(0, best.cutNum);
  const stTempRecInfor whole = line.LeadingSpan(best.cutNum);
  // The ink must be less than 1.2 times as wide as high. The sixth candidate must lie clearly
  // behind the first: distances of 50 and 61 give 122 and pass, 50 and 60 give 120 and do not.
  if (best.CharNum() <= 2 || std::ranges::none_of(best.chars, isHanzi) || 5 * width >= 6 * height ||
      best.cutScoreSum >= best.cutNum * cutScore + 5000 || !whole.IsRecognized() ||
      DivOrZero(100 * whole.dists[5], whole.dists[0]) <= 120) {
    return;
  }

  // Works on a copy, because `best` refers into the list that PushFront is about to shift.
  Path merged = MergedIntoOneChar(best);
  merged.cutScoreSum = cutScore;
  merged.chars[0].SetCandidates(whole);
  line.PushFront(std::move(merged));
}

}  // namespace HWR::cjk
