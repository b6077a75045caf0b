// The working record of one European request. Line separation fills it first, every decoded line
// adds to it, and the post-processing reads it whole.
#pragma once

#include <cstdint>
#include <new>
#include <span>
#include <vector>

#include "core/cursive_line.h"
#include "core/ink.h"
#include "core/request_state.h"
#include "core/seg_param.h"
#include "core/stroke_info.h"
#include "core/symbol_info.h"

namespace HWR {

class DecMod;
struct HwrSentRst;

namespace eur {

inline constexpr int kMaxFullStops = 1024;  // in one request

// A full stop that was taken out of its line before decoding.
struct FullStop {
  RectHcr box;               // in the line's normalised coordinates
  int32_t strokeIdx = 0;     // into `strokes` of the request
  uint16_t decodedLine = 0;  // the number of lines decoded before its own
  uint16_t lineIndex = 0;
};

// A line that holds nothing but a dot. It is not decoded.
struct DotLine {
  int32_t strokeIdx = 0;   // into `strokes` of the request
  int32_t pairOffset = 0;  // its place in `points`; -1 before the first decoded line
  uint16_t lineIndex = 0;
};

}  // namespace eur

// "Line index" counts all lines from the top of the page; "decoded line" counts only those that
// reached the decoder.
struct stGlobalInfoEurHcr {
  explicit stGlobalInfoEurHcr(stGlobalParamHcr& engineState)
      : param(engineState), ink(param.PntData ? param.PntData->Ink() : std::span<Point>()) {
    if (statistics.Construct() == 0) throw std::bad_alloc();
    statistics.SetDistHeight(32767);
  }
  stGlobalInfoEurHcr(const stGlobalInfoEurHcr&) = delete;
  stGlobalInfoEurHcr& operator=(const stGlobalInfoEurHcr&) = delete;

  stGlobalParamHcr& param;
  DecMod* decoder = nullptr;  // the driver's

  // The written ink, which line separation puts in line order.
  std::span<Point> ink;
  std::vector<stStrokeInfoHcr> strokes;  // of every stroke that has a point; `start` indexes `ink`
  SegParam statistics;

  // The decoded lines, normalised and over-segmented, as one ink with one end. Each line has its
  // own origin until the post-processing lays them side by side. Character runs point into it, so
  // it must not grow once there is a result.
  StrokePointList points;
  // One for each stroke of `points`, which firstPoint indexes; srcStrokeIdx indexes `strokes`.
  std::vector<stCursiveStrokeHcr> pieces;
  stBaselineHcr lastBaseline;          // of the line that was prepared last
  std::vector<int32_t> lineStrokeNum;  // by decoded line: its strokes in `points`
  std::vector<int32_t> segPoints;      // frame numbers in the whole stream, with their signs
  // The frames as the models scored them, so that a stretch can be decoded again.
  std::vector<float> featureStore;

  // What the decoder never sees, and the post-processing puts back.
  std::vector<eur::DotLine> dotLineList;
  std::vector<eur::FullStop> fullStopList;     // at most eur::kMaxFullStops
  std::vector<tagTSFinderSymInfo> symbolList;  // at most kMaxSymbols, line after line

  HwrSentRst* sentRst = nullptr;  // the driver's; empty until the stream has ended
  int hypNum = 0;                 // its sentences in use
  int chosenHyp = 0;              // the one behind the best candidate
  bool noLineLayout = false;      // leave the lines on top of each other

  int LineNum() const { return static_cast<int>(lineStrokeNum.size()); }
};

}  // namespace HWR
