// Turns the ink of one written line into the trajectory that the models were trained on.
//
//   PreparedLine line{eur::LineInk::FromPairs(pairs)};
//   const int code = PreprocHMM::Process({kind, language, codeRange}, line, stop);
#pragma once

#include <vector>

#include "core/language.h"
#include "core/stop_flag.h"
#include "eur/common/line_ink.h"
#include "eur/common/request.h"
#include "eur/decoder/db/hwr_db.h"
#include "eur/frontend/trajectory/punctuation.h"

namespace HWR::frontend {

inline constexpr int kHmmPointCapacity = 65535;

struct PreprocSettings {
  decoder::ModelKind modelKind = decoder::ModelKind::kHmm;
  int language = kLangEnglishUs;
  uint16_t codeRange = 0;
  WritingArea area{};
  int fullStopRoom = eur::kMaxFullStops;  // less those of the request's earlier lines

  // The numeric language keeps its punctuation in other bits.
  bool WantsPunctuation() const {
    const int bits = language == kLangNumeric ? 0x0006 : kRangePunctuation | kRangeSymbols;
    return (codeRange & bits) != 0;
  }
};

struct PreparedLine {
  // In: the written strokes. Out: level, upright, at the origin and with a core zone about 32
  // high, in reading order, and at most kMaxInkPairs pairs.
  eur::LineInk ink;
  // Out: the trajectory without gaps, which the bitmap features read.
  StrokePointList hmmPoints{};
  // Out: the strokes that were taken out of the ink.
  std::vector<FullStop> fullStops{};
};

}  // namespace HWR::frontend

namespace HWR::PreprocHMM {

// Returns kOk; kErrBinding for an unknown kind of model; kErrStopped for a stop with a recurrent
// model; otherwise kErrGeneral or kErrInk, a stop included. After a failure the line must not be
// used.
[[nodiscard]] int Process(const frontend::PreprocSettings& settings, frontend::PreparedLine& line,
                          const StopSignal& stop);

}  // namespace HWR::PreprocHMM
