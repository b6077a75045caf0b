// A form of a line in which delayed marks and punctuation stand apart from the main ink.
#pragma once

#include <span>
#include <vector>

#include "eur/common/line_ink.h"

namespace HWR::frontend {

struct RecData {
  // The main ink with its end mark, then the special strokes from left to right.
  StrokePointList pairs;
  int mainPairCount = 0;
  // In the same order. Once a line has a delayed or special stroke, firstPoint counts 16-bit
  // values, not pairs.
  std::vector<stCursiveStrokeHcr> records;
  int specialCount = 0;

  InkView SpecialPoints() const { return InkView(pairs).subspan(mainPairCount); }
};

}  // namespace HWR::frontend

namespace HWR::PreprocHMM {

// Whether any stroke is delayed or a punctuation mark.
bool GenRecData_RankedOrSpecialStroke(std::span<const stCursiveStrokeHcr> records);

frontend::RecData GenRecData(const eur::LineInk& line);

}  // namespace HWR::PreprocHMM
