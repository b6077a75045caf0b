// The word paths of one line, with what the rules that rework them have in common.
#pragma once

#include <optional>

#include "cjk/common/segment_line.h"
#include "core/request_state.h"

namespace HWR::cjk {

using Slot = stTemplateInfoHcr;
using Path = stWordPathHcr;

// Negative where the two overlap.
constexpr int GapBetween(const RectHcr& left, const RectHcr& right) {
  return right.MinX - left.MaxX;
}

// The cut score of a path that a rule adds behind one of this score.
constexpr int64_t FollowingCutScore(int64_t score) { return score <= 20000 ? score + 100 : score; }

// The height of its tallest character.
int TallestOf(const Path& path);

// The path with all its ink in one slot, which has no candidates yet.
Path MergedIntoOneChar(Path path);

// Sets the box and the size of a slot from its strokes.
void GetPathRect(Slot& slot, StrokeRecords strokes);

// A view: the paths are the line's.
struct LinePaths {
  LinePaths(stSegGlobalInfoHcr& segInfo, stGlobalParamHcr& request)
      : line(segInfo),
        param(request),
        paths(segInfo.wordPaths),
        strokes(segInfo.strokeInfo),
        groups(request.Memory->PreSegGroups.groups) {}

  stSegGlobalInfoHcr& line;
  stGlobalParamHcr& param;
  std::vector<Path>& paths;
  const StrokeRecords strokes;
  const std::vector<stTemplatePreSegHcr>& groups;

  int Count() const { return static_cast<int>(paths.size()); }
  bool HasRoom() const { return Count() < kMaxWordPaths; }
  Path& Best() const { return paths.front(); }

  std::optional<int> FirstWithChars(int charNum, int from = 0) const;
  std::optional<int> LastWithOneChar() const;

  // Of `count` groups from `first` on, taken as one character.
  int64_t CutScore(int first, int count) const;
  stTempRecInfor LeadingSpan(int count) const;

  void MoveToFront(int index) const;
  // The last path of a full list falls off.
  void PushFront(Path path) const;
  // Adds a path of these characters, one for each group, behind the others.
  void AppendFinestPath(std::vector<Slot> chars) const;

  // Recognizes a slot that has no candidates yet. Returns how many it has.
  int RecognizeTemplate(Slot& slot) const;
  // Gives every slot its candidates, and empties a path in which one gets none.
  void CopyBestWordPaths() const;
  void RemoveInvalidWordPaths() const;
};

}  // namespace HWR::cjk
