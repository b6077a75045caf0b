// What the post-processing of one line is given, and the ranked strings that it leaves.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>

#include "cjk/common/word_path.h"
#include "core/language.h"
#include "core/stroke_info.h"

namespace HWR {

// Views only. The post-processing changes the paths and their slots, and nothing else.
struct stPostGlobalInfoHcr {
  // The line as it was written, symbols included. Where some were taken out, a slot's stroke index
  // must go through the kept-stroke map before it is used here.
  InkView rawPoints;
  StrokeRecords rawStrokes;
  // The processed line, which the slots index. Neither ink has an end-of-ink pair.
  InkView points;
  StrokeRecords strokes;
  std::span<stWordPathHcr> paths;  // alternative readings of this one line, best first

  int16_t mode = kModeLine;
  int32_t lineIndex = 0;       // in the page
  bool latinCheck = true;      // search the line for Latin words
  int32_t strokeOffset = 0;    // written strokes of the lines up to and including this one
  int32_t requestStrokes = 0;  // of the whole page

  int PointNum() const { return static_cast<int>(points.size()); }
  int StrokeNum() const { return static_cast<int>(strokes.size()); }
  int RawStrokeNum() const { return static_cast<int>(rawStrokes.size()); }
  int PathNum() const { return static_cast<int>(paths.size()); }
  // The index in the page of the line's first written stroke.
  int FirstPageStroke() const { return strokeOffset - RawStrokeNum(); }
};

namespace cjk {

inline constexpr int kMaxLineStrings = 10;
inline constexpr int kLineStringPlaces = 15;  // with room for the passes that shift strings
inline constexpr uint16_t kNoPath = 0xFFFF;

// One reading of a line.
struct LineString {
  std::u16string text;                  // at most kMaxPathChars units, without an end mark
  std::bitset<kMaxPathChars> userWord;  // by position: part of a word of the user's dictionary
};

}  // namespace cjk

// The result of one line, best first. The three lists are kept apart on purpose: several passes
// move strings and leave the scores and path indices at their ranks.
struct stLineCandBufHcr {
  std::array<cjk::LineString, cjk::kLineStringPlaces> strings;
  std::array<uint16_t, cjk::kMaxLineStrings> scores{};     // as the stage that wrote them scores
  std::array<uint16_t, cjk::kMaxLineStrings> pathIndex{};  // the path that each string came from
  int count = 0;

  std::span<cjk::LineString> Valid() { return {strings.data(), static_cast<size_t>(count)}; }
  std::span<const cjk::LineString> Valid() const {
    return {strings.data(), static_cast<size_t>(count)};
  }

  void MarkEmpty() {
    count = 0;
    pathIndex[0] = cjk::kNoPath;
  }
  bool IsMarkedEmpty() const { return pathIndex[0] == cjk::kNoPath; }
};

}  // namespace HWR
