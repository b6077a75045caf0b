/*
 * Holds the steps that the line rules share: finding a path by its length, asking for the
 * segmenter's scores, moving or adding paths, and giving slots their candidates. The methods are
 * const but change the line's own path list, so a reference to a path goes stale once one is added
 * or moved. CopyBestWordPaths empties a path that it cannot read, and RemoveInvalidWordPaths is
 * what then drops it from the list.
 */
#include "cjk/recog/paths/line_paths.h"

#include <algorithm>

#include "cjk/segment/char_recog.h"
#include "cjk/segment/path_info.h"
#include "cjk/segment/span_table.h"
#include "core/numeric.h"

namespace HWR::cjk {
namespace {

constexpr int64_t kOverlongSpanScore = -70000;

segment::SpanTable SpansOf(const LinePaths& line) {
  return {line.line, static_cast<int>(line.groups.size()), segment::kMaxSpanGroups};
}

// Two squarish characters with room between them, which the best path took for one wide one.
bool ReadsBetterAsTwo(const Slot& one, const Slot& left, const Slot& right, int unit) {
  // In a unit of 64, each half must be wider than 64 and the joined character wider than 128. The
  // halves may overlap by less than 6.
  const auto isFullWidth = [unit](const Slot& slot) {
    return slot.width > unit && slot.width > 0.6 * slot.height;
  };
  return isFullWidth(left) && isFullWidth(right) && one.width > 2 * unit &&
         one.width > 1.36 * one.height && GapBetween(left.box, right.box) > -(unit / 10);
}

bool StandFarApart(const Slot& left, const Slot& right) {
  return GapBetween(left.box, right.box) > 1.5 * std::max(left.height, right.height);
}

}  // namespace

// The path needs at least one character, since the result of the search is dereferenced.
int TallestOf(const Path& path) {
  return std::ranges::max_element(path.chars, {}, &Slot::height)->height;
}

Path MergedIntoOneChar(Path path) {
  Slot& whole = path.chars.front();
  for (const Slot& part : std::span(path.chars).subspan(1)) SgmntPathInfo::AddTempl(whole, part);
  // The candidates were those of the first part alone. Clearing them makes RecognizeTemplate read
  // the joined ink instead of returning early.
  whole.ClearCandidates();
  path.chars.resize(1);
  return path;
}

void GetPathRect(Slot& slot, StrokeRecords strokes) {
  RectHcr box;
  for (const int stroke : slot.StrokeIndices()) box.Include(strokes[stroke].box);
  slot.SetBox(box);
}

std::optional<int> LinePaths::FirstWithChars(int charNum, int from) const {
  for (int i = from; i < Count(); ++i) {
    if (paths[i].CharNum() == charNum) return i;
  }
  return std::nullopt;
}

std::optional<int> LinePaths::LastWithOneChar() const {
  for (int i = Count() - 1; i >= 0; --i) {
    if (paths[i].CharNum() == 1) return i;
  }
  return std::nullopt;
}

int64_t LinePaths::CutScore(int first, int count) const {
  const segment::SpanTable spans = SpansOf(*this);
  // A span that the table does not hold gets a fixed low score, so callers can compare without
  // checking first.
  return spans.Contains({first, count}) ? spans.Score({first, count}) : kOverlongSpanScore;
}

stTempRecInfor LinePaths::LeadingSpan(int count) const {
  const segment::SpanTable spans = SpansOf(*this);
  return spans.Contains({0, count}) ? spans.Result({0, count}) : stTempRecInfor();
}

void LinePaths::MoveToFront(int index) const {
  // The paths passed over keep their order: with index 2, A B C D becomes C A B D.
  std::rotate(paths.begin(), paths.begin() + index, paths.begin() + index + 1);
}

void LinePaths::PushFront(Path path) const {
  if (!HasRoom()) paths.resize(kMaxWordPaths - 1);
  paths.insert(paths.begin(), std::move(path));
}

void LinePaths::AppendFinestPath(std::vector<Slot> chars) const {
  // The size is taken before the characters are moved away. The list must not be empty, as the new
  // score follows that of the last path.
  const int cutNum = static_cast<int>(chars.size());
  paths.push_back({.cutNum = cutNum,
                   .cutScoreSum = FollowingCutScore(paths.back().cutScoreSum),
                   .chars = std::move(chars)});
}

int LinePaths::RecognizeTemplate(Slot& slot) const {
  if (slot.candNum > 0 && slot.Best() != kNoCode) return slot.Recount();

  StrokePointList ink;
  for (const int stroke : slot.StrokeIndices()) AppendStroke(ink, line.StrokePoints(stroke));
  slot.SetCandidates(segment::GetCharRecogFeature(param, ink).candidates);
  return slot.Recount();
}

void LinePaths::CopyBestWordPaths() const {
  for (Path& path : paths) {
    const bool readable = std::ranges::all_of(path.chars, [this](Slot& slot) {
      if (RecognizeTemplate(slot) == 0) return false;
      // Keeps the best distance usable as a divisor, which ConfidenceRatio makes of it.
      if (slot.dists[0] == 0) slot.dists[0] = 1;
      return true;
    });
    if (!readable) path.chars.clear();
  }

  // The exact counts also keep out paths that were just emptied, so the slots read below exist.
  if (Count() != 2 || paths[0].CharNum() != 1 || paths[1].CharNum() != 2) return;
  const Slot& left = paths[1].chars[0];
  const Slot& right = paths[1].chars[1];
  if (ReadsBetterAsTwo(paths[0].chars[0], left, right, param.UnitSize) ||
      (IsKorean(param.LangID) && line.StrokeNum() == 2 && StandFarApart(left, right))) {
    MoveToFront(1);
  }
}

void LinePaths::RemoveInvalidWordPaths() const {
  std::erase_if(paths, [](const Path& path) { return !InRange(path.CharNum(), 1, kMaxPathChars); });
}

}  // namespace HWR::cjk
