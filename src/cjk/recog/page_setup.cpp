/*
 * Checks a request, fills the parameters of post-processing and cuts a measured page into lines. A
 * line is a view of the page's points and stroke records, not a copy, so writing to its records
 * changes the page's. `Measure` has to run before the calls that take a line, because it fills the
 * stroke starts and the page record they read. The lines share one set of statistics, which
 * `SetLineInfo` clears except in character mode.
 */
#include "cjk/recog/page_setup.h"

#include <algorithm>
#include <new>

#include "cjk/common/work_memory.h"
#include "cjk/recog/db_format.h"
#include "core/stroke_common.h"

namespace HWR::cjk {
namespace {

constexpr int kMaxCjkCoordinate = 32766;

void ApplyTuningParam(const TuningBlock& block, PostProcParam& params) {
  params.SetDefaultLMFreq(block.DefaultLMFreq);
  params.SetMaxWordPathNum(block.MaxWordPathNum);
  params.SetCheckWordFactor(block.CheckWordFactor);
  params.SetCharFreqFactor(block.CharFreqFactor);
  params.SetSymbolDistanceThres(block.SymbolDistanceThres);
  params.SetRecogScoreFactor(block.RecogScoreFactor);
  params.SetRecogDistanceThres(block.RecogDistanceThres);
  params.SetLMScoreThres(block.LMScoreThres);
  params.SetSegmentConst(block.SegmentConst);
  params.SetSegmentScoreFactor(block.SegmentScoreFactor);
}

}  // namespace

int CheckRequest(const stGlobalParamHcr& param) {
  if (!param.Memory || !param.Memory->SCRBuffer) return kErrBinding;
  InkView ink = param.Ink();
  // Drops a single end pair at the very end. One further in is judged like the other pairs.
  if (!ink.empty() && IsInkEnd(ink.back())) ink = ink.first(ink.size() - 1);
  const bool sound = std::ranges::all_of(ink, [](Point pair) {
    return IsStrokeEnd(pair) || std::max(pair.x, pair.y) <= kMaxCjkCoordinate;
  });
  return param.PntData && sound ? kOk : kErrInk;
}

void SetUpPostParams(PostProcParam& params, const stGlobalParamHcr& param,
                     const PARAMETERS_FOR_TUNING* tuning) {
  if (params.Construct() == 0) throw std::bad_alloc();
  params.SetAllPostprocParam(param.LangID, param.Overlaid, param.CodeRange);
  if (!param.TuningParam.empty()) {
    ApplyTuningParam(ByteReader(param.TuningParam).Read<TuningBlock>(), params);
  }
  // The client replaces four of the ten values a database can tune; the other six stay as they
  // were.
  if (tuning == nullptr) return;
  params.SetRecogDistanceThres(tuning->RecogDistanceThres);
  params.SetLMScoreThres(tuning->LMScoreThres);
  params.SetSegmentConst(tuning->SegmentConst);
  params.SetRecogScoreFactor(tuning->RecogScoreFactor);
}

int Page::Measure() {
  const std::span<Point> ink = param_.PntData->Ink();
  strokeStarts_ = StrokeStarts(ink);
  // `strokeStarts_` has one entry more than there are strokes, which yields the spare record that
  // `Stretch` hands out.
  param_.Memory->StrokeInfo.assign(strokeStarts_.size(), {});
  page_ = {.data = {ink, param_.Memory->StrokeInfo}, .lineEnd = {}, .segParam = &statistics_};
  ResetStatistics();
  return PreprocCJK::ProcessForPage(page_, param_);
}

stPrepLineInfoHcr Page::SetLineInfo(int index) {
  if (param_.RecogMode != kModeChar) ResetStatistics();
  stPrepLineInfoHcr line;
  line.raw = Stretch(page_.LineBegin(index), page_.lineEnd[index]);
  line.segParam = &statistics_;
  line.lineIndex = index;
  for (stStrokeInfoHcr& stroke : line.raw.Filled()) {
    // Makes the start relative to the line: with the line beginning at pair 120, a stroke at 150
    // gets 30. It is derived from `pageStart`, so a second call gives the same result.
    stroke.start = stroke.pageStart - strokeStarts_[page_.LineBegin(index)];
  }
  return line;
}

// The symbol finder expects the statistics of the line together with all later ones. Nothing else
// reads them before they are taken anew.
int Page::MeasureLine(int index) {
  stPrepDataHcr scanned =
      Stretch(page_.LineBegin(index), FindsSymbols(param_) ? StrokeNum() : page_.lineEnd[index]);
  return MTCStrokeCommon::GetStrokeInfo(scanned, statistics_, param_.MaxPointNum, ScanMode::kLine);
}

void Page::ResetStatistics() {
  statistics_.Init();
  statistics_.SetDistHeight(32767);
}

// Starts of 0, 5, 9 and 14 make `Stretch(1, 3)` return the 9 pairs from 5 on, a count of 2 strokes
// and 3 records.
stPrepDataHcr Page::Stretch(int first, int end) const {
  const int start = strokeStarts_[first];
  return {page_.data.points.subspan(start, strokeStarts_[end] - start),
          page_.data.strokes.subspan(first, end - first + 1), end - first};
}

stPostGlobalInfoHcr PostInfoOf(const stPrepLineInfoHcr& line, const stGlobalParamHcr& param) {
  return {.rawPoints = line.raw.points,
          .rawStrokes = line.raw.Filled(),
          .points = line.proc.points,
          .strokes = line.proc.Filled(),
          .paths = {},
          .mode = param.RecogMode,
          .lineIndex = line.lineIndex,
          .strokeOffset = line.raw.strokeNum,
          .requestStrokes = line.raw.strokeNum};
}

// Two strokes of two and one points, with their end pairs, give 0, 3, 5. Empty ink gives a lone 0,
// and pairs behind the last stroke end belong to no stroke.
std::vector<int32_t> StrokeStarts(InkView ink) {
  std::vector<int32_t> starts = {0};
  for (int i = 0; i < std::ssize(ink); ++i) {
    if (IsStrokeEnd(ink[i])) starts.push_back(i + 1);
  }
  return starts;
}

}  // namespace HWR::cjk
