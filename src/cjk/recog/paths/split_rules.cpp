/*
 * Takes apart characters of the best path that swallowed a neighbour: two Latin letters or digits,
 * or a full stop at the end. Both rules check the geometry first, then recognize the pieces on
 * their own, and change the path only if the new readings hold up. A split makes the path one
 * character longer, so both keep to kMaxPathChars.
 */
#include <algorithm>

#include "cjk/recog/paths/path_rules.h"
#include "core/box_relations.h"
#include "core/ideographs.h"
#include "core/numeric.h"

namespace HWR::cjk {
namespace {

constexpr std::u16string_view kOneStrokeLatin = u"01abcdeghklmnopqrsyzCLOSUVWuvw";

// How far the later candidates fall behind the best one, in percent.
int ConfidenceRatio(const Slot& slot) {
  // A slot without candidates ranks far below any that was read. Otherwise the seventh candidate,
  // or the last of fewer, is compared: distances of 50 and 90 give 180, and a single candidate
  // gives 100.
  if (slot.Count() == 0) return -10000;
  return DivOrZero(100 * slot.dists[std::min(slot.Count(), 7) - 1], slot.dists[0]);
}

Slot ReadAsOneChar(const LinePaths& line, std::span<const int32_t> strokes) {
  Slot slot;
  for (const int stroke : strokes) slot.AddStroke(stroke);
  // The box comes from the strokes, so they have to be added first.
  GetPathRect(slot, line.strokes);
  line.RecognizeTemplate(slot);
  return slot;
}

bool ReadsBetterApart(const Slot& pair, const Slot& left, const Slot& right) {
  const auto isLatin = [](const Slot& slot) {
    return kOneStrokeLatin.find(slot.Best()) != std::u16string_view::npos;
  };
  const auto isUpright = [](const Slot& slot) { return IsAnyOf(slot.Best(), u'L', u'l', u'1'); };
  // Two uprights stay together however clearly they read. Otherwise the parts must be clearer on
  // average than the pair: 150 and 170 beat 155, as 320 is more than 310.
  return isLatin(left) && isLatin(right) && !(isUpright(left) && isUpright(right)) &&
         ConfidenceRatio(left) + ConfidenceRatio(right) > 2 * ConfidenceRatio(pair);
}

bool ReachesPast(Stroke stroke, const RectHcr& dot) {
  return std::ranges::any_of(stroke, [&](Point point) {
    return point.y > dot.MinY && point.y < dot.MaxY && point.x > dot.MinX;
  });
}

void SplitTrailingDot(const LinePaths& line, std::span<const int32_t> rest, int32_t dotStroke,
                      const RectHcr& restBox) {
  const Slot dot = ReadAsOneChar(line, {&dotStroke, 1});
  // The dot must lie wholly in the lower half of the rest. The path is not touched until the
  // remaining ink has also proved to be an ideograph.
  if (!IsAnyOf(dot.Best(), u'。', u'0', u'O', u'o') || dot.box.MinY < restBox.CenterY()) return;
  const Slot character = ReadAsOneChar(line, rest);
  if (!IsUnifiedIdeograph(character.Best())) return;
  line.Best().chars.back() = character;
  line.Best().chars.push_back(dot);
}

}  // namespace

void SplitLatinPairs(const LinePaths& line) {
  if ((line.param.CodeRange & kRangeLetters) == 0) return;
  Path& best = line.Best();
  std::optional<int> minHeight;  // set by the first pair
  for (int i = 0; i < best.CharNum() && best.CharNum() < kMaxPathChars; ++i) {
    const auto pair = best.chars[i].StrokeIndices();
    if (pair.size() != 2) continue;
    const stStrokeInfoHcr& first = line.strokes[pair[0]];
    const stStrokeInfoHcr& second = line.strokes[pair[1]];
    if (GapX(first.box, second.box) <= 0) continue;
    // A quarter of the first pair's first stroke serves as the limit for the whole line: at 80
    // high, strokes of 20 or less are never split off.
    if (!minHeight) minHeight = first.height / 4;
    if (std::min(first.height, second.height) <= *minHeight) continue;

    // Both halves are read before the slot is replaced, because `pair` refers to the strokes
    // stored in it.
    const Slot left = ReadAsOneChar(line, pair.first(1));
    const Slot right = ReadAsOneChar(line, pair.last(1));
    if (!ReadsBetterApart(best.chars[i], left, right)) continue;
    best.chars[i] = left;
    // Stepping on here puts the right half behind the left and keeps the loop from visiting it.
    best.InsertSlot(++i, right);
  }
}

void SeparateTrailingDot(const LinePaths& line, char16_t precedingChar) {
  const Path& best = line.Best();
  const int lastStroke = line.line.StrokeNum() - 1;
  const auto strokes = best.chars.back().StrokeIndices();
  // A copy, since the slot that owns these strokes is overwritten in the split.
  std::vector<int32_t> others(strokes.begin(), strokes.end());
  // Ends here if the line's last stroke is not in the last character, or is all there is of it.
  if (best.CharNum() >= kMaxPathChars || std::erase(others, lastStroke) == 0 || others.empty()) {
    return;
  }

  RectHcr rest{.MinX = 16384, .MinY = 16384};
  for (const int stroke : others) rest.Include(line.strokes[stroke].box);
  const stStrokeInfoHcr& dot = line.strokes[lastStroke];
  if (rest.MinX + rest.MaxX > 2 * dot.box.MinX && rest.MinY + rest.MaxY > 2 * dot.box.MinY) return;
  if (std::ranges::any_of(others, [&](int stroke) {
        return ReachesPast(line.line.StrokePoints(stroke), dot.box);
      })) {
    return;
  }

  // Applies when more than four fifths of the dot's width lies under the rest: over 16 for a dot
  // 20 wide. Then a large, centred dot stays, and so does one below a lone first character less
  // than 2.5 times its height.
  if (4 * dot.width < 5 * (rest.MaxX - dot.box.MinX)) {
    const bool largeAndCentred =
        3 * rest.Height() < 5 * dot.height && 10 * (dot.centerX - rest.CenterX()) < 3 * dot.width;
    const bool alone = precedingChar == 0 && best.CharNum() == 1;
    if (largeAndCentred || (alone && 2 * rest.Height() < 5 * dot.height)) return;
  }
  SplitTrailingDot(line, others, lastStroke, rest);
}

}  // namespace HWR::cjk
