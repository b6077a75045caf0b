// Small measurements of ink that both roads use: scans, the byte grid, the outline of a drawn shape
// and the turning points of a trace.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/byte_ink.h"
#include "core/cursive_line.h"
#include "core/ink.h"
#include "core/stroke_info.h"

namespace HWR {

inline constexpr int kMaxCursiveStrokes = 8192;

// Both ends are included.
struct CellRange {
  int lo = 0;
  int hi = 0;

  constexpr int Length() const { return hi - lo + 1; }
  friend constexpr bool operator==(CellRange, CellRange) = default;
};

inline constexpr int kShapeGrid = 64;
inline constexpr uint8_t kEmptyCell = 255;

// One side of a shape: for each row or column, the outermost cell.
using Profile = std::array<uint8_t, kShapeGrid>;

// Two opposite sides, and the rows or columns that are examined.
struct ProfilePair {
  ProfilePair() { min.fill(kEmptyCell); }

  Profile min;
  Profile max{};
  CellRange range{0, kShapeGrid - 1};

  // No room between the sides; true of an empty row too.
  bool IsThin(int i) const { return max[i] <= min[i] + 1; }
};

struct ShapeOutline {
  ProfilePair rows;  // by y: the least and greatest x
  ProfilePair cols;  // by x: the least and greatest y
};

// A trace on the shape grid.
struct FeatureTrace {
  StrokePointList points;
  RectHcr extent;
  // The outer three eighths on each side.
  CellRange left;
  CellRange right;
  CellRange top;
  CellRange bottom;

  // Nothing drawn yet, and the ranges set to the extent.
  ShapeOutline BlankOutline() const;
};

// Points in four overlapping areas of five eighths each way. They start at one, so that an area
// without points does not make every ratio infinite.
struct SubAreaCounts {
  int upperLeft = 1;
  int upperRight = 1;
  int lowerLeft = 1;
  int lowerRight = 1;
};

// A peak is a greatest value. On a trace that is a greatest y: a low point on the page.
enum class ExtremumType : int16_t { kRemoved = -1, kStart = 0, kPeak = 1, kValley = 2, kEnd = 3 };

struct Extremum {
  ExtremumType type;
  int index;

  friend constexpr bool operator==(Extremum, Extremum) = default;
};

class GlobalPreproc {
 public:
  // Scans of ink.

  static int GetStrokeNum(InkView ink);
  // True when the ink is unusable: it holds nothing but marks.
  static bool checkValidationOfInputPointData(InkView ink);
  // Replaces `records` with one for each closed stroke before the end of the ink. Fails with
  // kErrGeneral beyond kMaxCursiveStrokes.
  static int GetStroStruInfo(InkView ink, std::vector<stCursiveStrokeHcr>& records);
  // Two dots, the second below the first.
  static bool IsColon(InkView ink, int unit);
  // Moves the ink to the origin and shrinks it, if need be, to byte coordinates. Every mark becomes
  // a stroke end, and an end of ink is appended. Returns 0, or -1 for an ink without pairs.
  static int ResizePntData(InkView ink, ByteInk& out);

  // Gives four pictures their private codes.
  static void convertedToSystemReservedEncoding(char16_t& code);

  // The outline of a shape. Cells and ranges beyond the grid are ignored.

  struct BoundaryTurns {
    int valleys = 0;
    int peaks = 0;
    int emptyRuns = 0;
  };
  struct ClosedBoundary {
    int wideRows = 0;
    int wideCols = 0;
    int emptyRows = 0;
    int emptyCols = 0;
  };
  struct TraceArea {
    int rowCells = 0;  // enclosed, in rows that are not thin
    int colCells = 0;  // of those, in columns that are not thin
    int area = 0;      // of the two ranges
    bool tooSmall = false;
  };

  // Scales the larger side of `box` to the grid; marks are kept.
  static FeatureTrace getFeatureTrace(InkView trace, const RectHcr& box);
  // The cells from `b` towards `a`, without `a`. After a mark, just `b`; for a mark, none.
  static std::vector<Point> getBmpPntData(Point a, Point b);
  // Draws cells into the outline and counts them.
  static void getPointNumInSubArea(InkView cells, const FeatureTrace& trace, ShapeOutline& outline,
                                   SubAreaCounts& counts);
  // Trims thin tails shorter than an eighth off both ranges.
  static void ModifyBoundary(ShapeOutline& outline);
  // Widens each gap over the narrow rows next to it, and marks it on both sides.
  static void ModifyBoundary2(ProfilePair& sides);

  // The list starts and ends with the ends of the range.
  static std::vector<Extremum> GetPeakValleyPoints(const Profile& profile, CellRange range,
                                                   int& emptyRuns);
  // Removes swings of less than a tenth of `values`, and the ends.
  static void ConfirmPeakValleyPoints(const Profile& profile, std::span<Extremum> list,
                                      CellRange values);
  static void CheckPeakValleyPointsDistance1(const Profile& profile, std::span<Extremum> list,
                                             int threshold);
  static void CheckPeakValleyPointsDistance2(const Profile& profile, std::span<Extremum> list,
                                             int threshold);
  static BoundaryTurns IsBoundarySmoothEx(const Profile& profile, CellRange range);

  // True when the outline is NOT smooth: too many dents and gaps. Runs ModifyBoundary2 first.
  // Mode 1 is the more lenient.
  static bool IsBoundarySmooth(ShapeOutline& outline, int sharpness, int mode);
  // True when the shape is lopsided (with `strict`, in both halves) or, after ModifyBoundary, more
  // than `factor` times as long as wide.
  static bool checkSymmetricAndBoundary(const SubAreaCounts& counts, ShapeOutline& outline,
                                        int factor, bool strict);
  static ClosedBoundary getStatisticForClosedBoundary(const ShapeOutline& outline);
  // Too small: the outline encloses less than a fifth of its box.
  static TraceArea DetectTraceArea(const ShapeOutline& outline);

  // The key points of a trace: where it turns between going up and going down.

  struct TraceTurns {
    int turns = 0;
    int keyPoints = 0;  // before any were removed; at most kMaxKeyPoints
  };
  static constexpr int kMaxKeyPoints = 128;

  // The least swing that counts as a turn in this line.
  static int getThreshForExtremePnt(StrokeRecords strokes);
  // Appends the start and the turns, leaving room for an end entry within `maxCount`. Returns the
  // index at which the scan stopped.
  static int getKeyPointInfo(Stroke trace, const RectHcr& box, int minHeight, int maxCount,
                             std::vector<Extremum>& list);
  static void deleteSmallValleyOrPeak(Stroke trace, std::span<Extremum> list, int threshold);
  // Removes the two ends, or the turn that has become an end.
  static void setErrTypeFlagForKeyPnt(Stroke trace, std::span<Extremum> list, int threshold);
  // The low points that do not fall back more than twice `gap` behind the rightmost one so far.
  static int getValleyNum(Stroke trace, std::span<const Extremum> list, int gap);
  // The four operations above in a row, as both symbol finders use them.
  static TraceTurns CountTurns(Stroke trace, const RectHcr& box, int threshold);
};

// The pairs before the end-of-ink pair; all of them when there is none.
InkView BeforeInkEnd(InkView ink);

}  // namespace HWR
