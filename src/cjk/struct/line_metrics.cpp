/*
 * Fits the slot boxes to their ink, then stretches the line's band over the strokes, then derives
 * a baseline from the characters' heights. The order matters, because the baseline step compares
 * the new boxes with the new band. A suitable capital sets the baseline outright; failing that,
 * the small letters widen its top and bottom and give it their mean height. The driver hands the
 * same line to successive paths, so what one path leaves in the band and baseline is the next
 * one's starting point.
 */
#include "cjk/struct/line_metrics.h"

#include <algorithm>

#include "cjk/struct/candidate_edits.h"

namespace HWR::structural {
namespace {

struct Heights {
  int largest = 0;
  int smallest = cjk::kUnsetTop;
};

Heights ParaCal_GetHeight(const stWordPathHcr& path) {
  Heights heights;
  for (const stTemplateInfoHcr& slot : path.chars) {
    heights = {std::max(heights.largest, slot.box.Height()),
               std::min(heights.smallest, slot.box.Height())};
  }
  return heights;
}

// A tall capital among characters of like height makes it a line of capitals.
bool SetBaselineByCapital(StructLine& line, const stWordPathHcr& path) {
  // With a band of 50 and heights of 40, 30 and 25, a capital 30 high passes: 50 < 60, 280 < 300
  // and 40 < 50. At 28 it would fail the second test (280 < 280).
  const auto [largest, smallest] = ParaCal_GetHeight(path);
  for (const stTemplateInfoHcr& slot : path.chars) {
    const int height = slot.box.Height();
    if (IsUpperChar(slot.Best()) && line.wordHgt.Height() < 2 * height &&
        7 * largest < 10 * height && largest < 2 * smallest) {
      line.baseline = {slot.box.MinY, slot.box.MaxY,
                       IsAsciiUpper(slot.Best()) ? stBseLineHcr::kSetByLatinCapital
                                                 : stBseLineHcr::kSetByOtherCapital};
      return true;
    }
  }
  return false;
}

// The small letters that are surely small. The first character is never one: it may be a capital.
struct BaseLetters {
  struct Letter {
    int height = 0;
    int index = 0;  // 0 for none
  };

  std::vector<int> indices;
  int heightSum = 0;
  int smallest = cjk::kUnsetTop;
  Letter tallest;
  Letter second;
};

BaseLetters ParaCal_GetHeightOfBaseChar(const stWordPathHcr& path) {
  BaseLetters letters;
  for (int i = 1; i < path.CharNum(); ++i) {
    const stTemplateInfoHcr& slot = path.chars[i];
    // A letter whose second candidate is its own capital is skipped, since its case is in doubt.
    if (!FindBaseChar(slot.Best()) || slot.codes[1] == slot.Best() - kCaseOffset) continue;

    const int height = slot.box.Height();
    letters.indices.push_back(i);
    letters.heightSum += height;
    letters.smallest = std::min(letters.smallest, height);
    if (height > letters.tallest.height) {
      // The old tallest moves down to second: heights 12, 20, 15 end with 20 as tallest and 15 as
      // second.
      if (letters.tallest.height > letters.second.height) letters.second = letters.tallest;
      letters.tallest = {height, i};
    } else if (height > letters.second.height) {
      letters.second = {height, i};
    }
  }
  return letters;
}

// The two tallest are left out when they stand out enough to be misread capitals.
void SetBaselineBySmallLetters(StructLine& line, const stWordPathHcr& path) {
  BaseLetters letters = ParaCal_GetHeightOfBaseChar(path);
  int count = static_cast<int>(letters.indices.size());
  const auto leaveOut = [&](const BaseLetters::Letter& letter) {
    letters.heightSum -= letter.height;
    --count;
    std::erase(letters.indices, letter.index);
  };

  const int band = line.wordHgt.Height();
  const int tallest = letters.tallest.height;
  const int second = letters.second.height;
  // With a smallest letter of 12 and a band of 50, a height of 31 dwarfs it (62 > 60 and 60 > 50),
  // but 30 does not.
  const auto dwarfsSmallest = [&](int height) {
    return 2 * height > 5 * letters.smallest && 5 * letters.smallest > band;
  };
  const bool tallestStandsOut =
      (2 * tallest > 3 * second && tallest < 5 * second) || dwarfsSmallest(tallest);
  if (tallestStandsOut) leaveOut(letters.tallest);
  // The closeness test can hold only if the tallest went out by dwarfing the smallest, as its
  // other ground needs a gap of half. In the example above, a second of 30 follows a tallest of 31
  // out (279 < 300).
  if (dwarfsSmallest(second) ||
      (tallestStandsOut && 9 * tallest < 10 * second && 5 * second > band)) {
    leaveOut(letters.second);
  }

  for (const int i : letters.indices) {
    line.baseline.top = std::min(line.baseline.top, path.chars[i].box.MinY);
    line.baseline.bottom = std::max(line.baseline.bottom, path.chars[i].box.MaxY);
  }
  // With no letter left the old height stays, which also avoids a division by zero.
  if (count != 0 && letters.heightSum != 0) line.baseline.height = letters.heightSum / count;
}

}  // namespace

void ParaCal(StructLine& line, stWordPathHcr& path) {
  for (stTemplateInfoHcr& slot : path.chars) {
    if (slot.StrokeIndices().empty()) continue;
    // Cleared first, so that nothing of the slot's earlier box remains in the new one.
    slot.box = {};
    for (const int stroke : slot.StrokeIndices()) slot.box.Include(line.StrokeAt(stroke).Box());
  }
  for (const StrokeShape& stroke : line.struPost) {
    line.wordHgt = {std::min(line.wordHgt.top, stroke.top),
                    std::max(line.wordHgt.bottom, stroke.bottom)};
  }
  // A path of one character leaves the baseline alone, having nothing to compare it with.
  if (path.CharNum() >= 2 && !SetBaselineByCapital(line, path))
    SetBaselineBySmallLetters(line, path);
}

}  // namespace HWR::structural
