/*
 * Finds word gaps in Korean paths and puts a slot with a space into each. MeasureSpacing derives
 * the path's own scale from its character widths and gaps, and IsWordGap judges each neighbouring
 * pair against it. RemoveBlankForKor takes spaces out again where a closing mark follows.
 */
#include "cjk/lm/lines/korean_spacing.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "cjk/lm/code_classes.h"

namespace HWR {
namespace {

using Slot = stTemplateInfoHcr;

constexpr uint16_t kSpaceDistance = 1000;
constexpr int kMinTypicalGap = 6;

bool IsNarrowOrMark(char16_t code) {
  return lm::IsMarkCode(code) || IsIn(code, u"_«»\u2018\u2019\u201C\u201E\u20B41li\u3163");
}

bool IsHalfWidth(char16_t code) {
  return IsAsciiDigit(code) || IsAsciiLower(code) || IsIn(code, u"IJ") || lm::IsHangulJamo(code);
}

int WidthOf(const Slot& slot) { return slot.box.Width() + 1; }
int GapBetween(const Slot& left, const Slot& right) { return right.box.MinX - left.box.MaxX; }

// A slot 5 wide and 24 high counts (20 < 24); heights up to 8 do not, so dots stay out.
bool IsTallAndNarrow(const Slot& slot) {
  const int height = slot.box.Height() + 1;
  return 4 * WidthOf(slot) < height && height > 8;
}

// What a gap is measured against.
struct Spacing {
  int wide = 0;    // half the width of a character
  int narrow = 0;  // four tenths of it
  int typicalGap = kMinTypicalGap;
  int largestGap = 0;  // 0 when all characters touch
};

Spacing MeasureSpacing(const stWordPathHcr& path) {
  int markWidths = 0;
  int charWidths = 0;
  int charNum = 0;
  std::vector<int> gaps;
  for (int at = 0; at < path.CharNum(); ++at) {
    const Slot& slot = path.chars[at];
    if (IsNarrowOrMark(slot.Best())) {
      markWidths += WidthOf(slot);
      continue;
    }
    // Half-width characters count double, so digits and full syllables give a comparable average.
    // Marks are left out, and so are the gaps in front of them.
    charWidths += IsHalfWidth(slot.Best()) ? 2 * WidthOf(slot) : WidthOf(slot);
    ++charNum;
    const int gap = at > 0 ? GapBetween(path.chars[at - 1], slot) : 0;
    if (gap > 0) gaps.push_back(gap);
  }

  Spacing spacing;
  if (charNum == 0) {
    spacing.wide = spacing.narrow = std::max(markWidths / path.CharNum(), 32);
  } else {
    const int average = charWidths / charNum;
    spacing.wide = average / 2;
    // An average of 40 gives `wide` 20 and `narrow` 16.
    spacing.narrow = average * 4 / 10;
    if (spacing.wide < 10) spacing.wide = spacing.narrow = 10;
  }

  std::ranges::sort(gaps, std::greater());
  // For 10 characters this picks the fifth largest gap. With four gaps or fewer, the minimum of 6
  // stays.
  const int typical = charNum * 42 / 100;
  if (typical < std::ssize(gaps)) spacing.typicalGap = std::max(gaps[typical], kMinTypicalGap);
  if (!gaps.empty()) spacing.largestGap = gaps.front();
  return spacing;
}

// Operators, brackets and thin characters are written with more room around them.
int ApparentGap(const Slot& left, const Slot& right, const Spacing& spacing) {
  // With `wide` at 20, a gap of 40 before "+" counts as 20, and as 15 if a neighbour is also thin.
  int gap = GapBetween(left, right);
  if (IsIn(right.Best(), u"-)+×÷=") || IsIn(left.Best(), u"(+-×÷")) gap -= spacing.wide;
  return IsTallAndNarrow(left) || IsTallAndNarrow(right) ? 3 * gap / 4 : gap;
}

bool IsWordGap(const Slot& left, const Slot& right, const Spacing& spacing) {
  const auto [wide, narrow, typical, largest] = spacing;
  const int gap = ApparentGap(left, right, spacing);
  const int percent = largest == 0 ? 100 : gap * 100 / largest;

  // With `wide` 20, `typical` 10 and `largest` 40, a gap of 24 passes: it is 60 percent of the
  // largest and over 1.56 times the typical one.
  if (gap > wide && ((percent > 40 && 200 * gap > 312 * typical) || gap > 3 * typical)) return true;
  if (gap > narrow && percent > 60 && gap > 2 * typical) return true;
  if (gap > 17 * wide / 10) return true;

  // The distance between the centres, which lets a smaller gap pass when the characters stand far
  // apart.
  int pitch = (right.box.MinX + right.box.MaxX - left.box.MinX - left.box.MaxX) >> 1;
  if (left.Best() == u'-' || right.Best() == u'-') pitch -= wide;
  return pitch > typical + wide && gap > narrow &&
         ((percent > 40 && gap > 2 * (typical + 2)) || gap > 5 * (typical + 2) / 2);
}

Slot SpaceBefore(Slot slot) {
  slot.ClearCandidates();
  slot.codes[0] = u' ';
  slot.dists[0] = kSpaceDistance;
  slot.candNum = 1;
  // The copy keeps the next slot's box but must not claim its strokes too.
  slot.strokeNum = 0;
  return slot;
}

bool InsertSpaces(stWordPathHcr& path) {
  if (path.CharNum() < 2) return false;
  const Spacing spacing = MeasureSpacing(path);
  std::vector<Slot> spaced{path.chars.front()};
  for (int at = 1; at < path.CharNum(); ++at) {
    const Slot& slot = path.chars[at];
    if (IsWordGap(path.chars[at - 1], slot, spacing)) spaced.push_back(SpaceBefore(slot));
    spaced.push_back(slot);
  }
  // A path that would grow too long gets no spaces at all rather than some.
  if (spaced.size() == path.chars.size() || spaced.size() >= cjk::kMaxPathChars - 1) return false;
  path.chars = std::move(spaced);
  return true;
}

}  // namespace

// Returns how many paths changed, not how many spaces went in.
int POSTProcessWordSpacingKor::InsertBlankForKor(stPostGlobalInfoHcr& post) {
  int spacedPaths = 0;
  for (stWordPathHcr& path : post.paths) {
    if (InsertSpaces(path)) ++spacedPaths;
  }
  return spacedPaths;
}

void POSTProcessWordSpacingKor::RemoveBlankForKor(stPostGlobalInfoHcr& post) {
  for (stWordPathHcr& path : post.paths) {
    for (int at = 1; at < path.CharNum() - 1; ++at) {
      if (path.chars[at].Best() == u' ' && IsIn(path.chars[at + 1].Best(), u"?!,.")) {
        // The mark moves into this place and the loop steps past it. The first and last slots are
        // not examined.
        path.chars.erase(path.chars.begin() + at);
      }
    }
  }
}

}  // namespace HWR
