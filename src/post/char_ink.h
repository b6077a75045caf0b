// Measures the ink of one character: the first run of its record.
#pragma once

#include <vector>

#include "core/result_buffers.h"

namespace HWR::post {

// A box in floats. A new one is empty, and has a negative width and height.
struct _RECT {
  float left = 65535;
  float top = 65535;
  float right = 0;
  float bottom = 0;

  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
  float CenterY() const { return (top + bottom) * 0.5F; }
};

// a x + b y + c = 0
struct Line {
  double a, b, c;
};

enum class ReferenceLine {
  kFitted,                // by least squares
  kChord,                 // through the stroke's two ends
  kExtremes,              // through its highest and its lowest point
  kExtremesOfTwoStrokes,  // the same over the first two strokes
};

class CharInk {
 public:
  static constexpr float kVertical = 10000;

  CharInk() = default;
  CharInk(InkView ink, const stCharResultHwr& record);

  // False for a character without ink.
  explicit operator bool() const { return !run_.empty(); }
  InkView Pairs() const { return run_; }
  Stroke FirstStroke() const { return *Strokes(run_).begin(); }

  // Those that end inside the run.
  int GetStrokeNumber() const;
  bool IsOneStroke() const { return GetStrokeNumber() == 1; }

  Line FitLineLeastSquares() const;
  // The mean over the first stroke; NaN without a point.
  float GetDistanceFromLine(ReferenceLine reference) const;
  // ")" for a steep stroke that bulges to the right, else "/".
  char16_t DecideSlashOrBracket() const;

  // These measure a run that starts inside a stroke from that stroke's first point.
  _RECT GetOutRect() const;
  _RECT GetOneStrokeRect() const;
  // From the first point straight to the last.
  float GetStrokeLength() const;
  // Of the first stroke's chord: negative for "/", positive for "\", kVertical for "|".
  float GetStrokeTangentValue() const;
  // The x at which the first stroke comes nearest to height `y`.
  int GetMatchedXPos(int y) const;
  // How many parts stand side by side.
  int GetSplitPartsOfVerticalProjection() const;
  std::vector<float> GetYaxisVarianceOfEachStroke() const;

 private:
  Line ReferenceLineOf(ReferenceLine reference) const;

  InkView run_;
  InkView wholeStrokes_;
};

// Parts are apart when at least three empty columns lie between them. Everything to the right of
// the last stroke's left edge counts as covered.
int CalculateSplitPartsOfVerticalProjection(const _RECT& box, const std::vector<_RECT>& strokes);

// The truncated mean over the points; 0 without one.
int MeanOf(InkView pairs, uint16_t Point::*coordinate);

constexpr InkView WithoutEnd(InkView ink) {
  return !ink.empty() && IsInkEnd(ink.back()) ? ink.first(ink.size() - 1) : ink;
}

}  // namespace HWR::post
