// Measures strokes: fills their records, classifies them, and finds the height of a line.
#pragma once

#include <vector>

#include "core/seg_param.h"
#include "core/stroke_info.h"

namespace HWR {

inline constexpr int kErrEmptyStroke = 24;

// Which start index a scan writes: `start` or `pageStart`.
enum class ScanMode { kLine, kPage };

class MTCStrokeCommon {
 public:
  struct LineExtent {
    int left = 65535;
    int right = 0;
    int widest = 1;  // the widest stroke, between its edges
  };

  // Fills a record for each closed stroke and adds the strokes to `seg`, which is not reset first.
  // The spare record, where there is room for it, gets the start of what follows the last stroke.
  // Fails with kErrTooManyStrokes at `limit` strokes or when the records run out, and with
  // kErrEmptyStroke; `data.strokeNum` is then 0.
  static int GetStrokeInfo(stPrepDataHcr& data, SegParam& seg, int limit, ScanMode mode);

  // Derives AveDist, AveHeight and AveWidth from the sums.
  static void AdjustSegParamAverageInfo(SegParam& seg);

  static LineExtent GetLineInfoForCoreHeight(StrokeRecords strokes);
  // The height of the characters, even where the line slopes. Negative without strokes.
  static int GetCoreHeight(StrokeRecords strokes);
  // The mean of the tall ones among the first eight windows that hold a stroke.
  static int GetCoreHeightOfLongLine(StrokeRecords strokes, int left, int right, int window,
                                     int step);

  // To be asked in this order, and before SetStrokeType.
  static bool IsDot(int width, int height, const SegParam& seg);
  static bool IsHori(int width, int height, const SegParam& seg);
  static bool IsVert(int width, int height, const SegParam& seg);

  // Gives the direction class, unless an end lies level with or plumb over the centre. With
  // `foldUpperRow`, a stroke that runs leftwards through the upper half counts as running right.
  static void SetStrokeType(stStrokeInfoHcr& stroke, int firstX, int firstY, int lastX, int lastY,
                            int centerX, int centerY, bool foldUpperRow);
};

class PreprocUtilCJK {
 public:
  // The gap between two boxes along one axis; 0 when they touch.
  static int GetNearestDist(const RectHcr& a, const RectHcr& b);
  // The larger of the two distances between the centres.
  static int GetCenterDist(const RectHcr& a, const RectHcr& b);
};

// Writes what the points of a stroke, at least one, say about it, and leaves it unclassified.
void MeasureStroke(Stroke points, stStrokeInfoHcr& stroke);

// The records of an ink's strokes, with `start` set, for those who need no statistics. Empty
// strokes are left out.
std::vector<stStrokeInfoHcr> MeasureStrokes(InkView ink);

// Adds the stroke with this index in its scan to the maxima and sums.
void CountStroke(const RectHcr& box, int index, SegParam& seg);

}  // namespace HWR
