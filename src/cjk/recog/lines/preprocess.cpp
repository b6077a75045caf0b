/*
 * Prepares CJK ink for the segmenters, for the page as a whole and for single lines.
 * ProcessForPage measures the strokes first, because the line split that follows reads those
 * measures. ProcessForChar and ProcessForOneLine fill a line's `proc`, which lies in the request's
 * work memory, so the call for the next line replaces it.
 */
#include <algorithm>
#include <numeric>

#include "cjk/common/work_memory.h"
#include "cjk/recog/lines/page.h"
#include "cjk/recog/symbols/symbol_finder.h"
#include "core/global_preproc.h"
#include "core/stroke_common.h"
#include "scr/classifier.h"

namespace HWR {
namespace {

// Its records are not measured yet.
void SetProcessedInk(stPrepLineInfoHcr& line, StrokePointList pairs, int strokeNum,
                     stGlobalMemoryHcr& memory) {
  memory.PntWork1 = std::move(pairs);
  memory.LineStrokeInfo.assign(strokeNum + 1, {});
  line.proc = {memory.PntWork1, memory.LineStrokeInfo, strokeNum};
}

int MeasureProcessedInk(stPrepLineInfoHcr& line, const stGlobalParamHcr& param) {
  const int code = MTCStrokeCommon::GetStrokeInfo(line.proc, *line.segParam, param.MaxStrokeNum,
                                                  ScanMode::kLine);
  return code == kOk ? kOk : Fail(kErrGeneral, "PreprocCJK::ProcessForLine", code);
}

int TakeSymbolsOut(stPrepLineInfoHcr& line, stGlobalParamHcr& param) {
  // This line's symbols are the last ones of the list: with SymbolNum 5 and LineSymbolNum 2,
  // entries 3 and 4 are used.
  const auto symbols = std::span(param.SymbolInfo).first(param.SymbolNum).last(param.LineSymbolNum);
  std::erase_if(line.keptStrokes, [&](int stroke) {
    return std::ranges::any_of(symbols, [stroke](const tagTSFinderSymInfo& symbol) {
      return stroke >= symbol.startStroke && stroke < symbol.startStroke + symbol.strokeNum;
    });
  });

  // Gathered in a list of its own, because SetProcessedInk replaces the work memory that `proc`
  // still reads from. Up to that call `proc` has the same strokes as `raw`, so one index fits
  // both.
  StrokePointList kept;
  for (const int stroke : line.keptStrokes)
    AppendStroke(kept, line.proc.strokes[stroke].PointsIn(line.proc.points));
  SetProcessedInk(line, std::move(kept), static_cast<int>(line.keptStrokes.size()), *param.Memory);
  return line.keptStrokes.empty() ? kOk : MeasureProcessedInk(line, param);
}

}  // namespace

int PreprocCJK::ProcessForPage(stPrepPageInfoHcr& page, const stGlobalParamHcr& param) {
  int code =
      MTCStrokeCommon::GetStrokeInfo(page.data, *page.segParam, param.MaxPointNum, ScanMode::kPage);
  // A single line for the whole page stands unless Process replaces it; overlaid ink and modes up
  // to kModeLine keep it.
  page.lineEnd = {page.data.strokeNum};
  if (code == kOk && !param.Overlaid && param.RecogMode > kModeLine)
    code = LineSegCJK::Process(page, param);
  return code == kOk ? kOk : Fail(kErrGeneral, "PreprocCJK::ProcessForPage", code);
}

void PreprocCJK::ProcessForChar(stPrepLineInfoHcr& line, stGlobalMemoryHcr& memory) {
  SetProcessedInk(line, {line.raw.points.begin(), line.raw.points.end()}, line.raw.strokeNum,
                  memory);
  // The pairs are unchanged, so the records of `raw` still hold and no scan is needed. The copy
  // must follow SetProcessedInk, which resets the records.
  std::ranges::copy(line.raw.Filled(), line.proc.strokes.begin());
}

int PreprocCJK::ProcessForOneLine(stPrepLineInfoHcr& line, stGlobalParamHcr& param) {
  auto pairs = param.Overlaid ? std::nullopt : NormalizeRotate(line.raw);
  if (!pairs) pairs.emplace(line.raw.points.begin(), line.raw.points.end());
  SetProcessedInk(line, std::move(*pairs), line.raw.strokeNum, *param.Memory);
  line.keptStrokes.resize(line.raw.strokeNum);
  std::iota(line.keptStrokes.begin(), line.keptStrokes.end(), 0);
  if (const int code = MeasureProcessedInk(line, param)) return code;

  // Reset before the early return, so that no count from an earlier line is left.
  param.LineSymbolNum = 0;
  if (param.Overlaid || !cjk::FindsSymbols(param)) return kOk;
  SFindSymForCJK::Detect(line, param);  // If it fails, the rest of the line is read as text.
  return param.LineSymbolNum > 0 ? TakeSymbolsOut(line, param) : kOk;
}

namespace cjk {

bool FindsSymbols(const stGlobalParamHcr& param) {
  if (IsChinese(param.LangID)) return (param.CodeRange & kRangeChinesePictures) != 0;
  return (param.CodeRange &
          (IsKorean(param.LangID) ? kRangeKoreanPictures : kRangeJapanesePictures)) != 0;
}

int DistanceAsOneCharacter(InkView pairs, const stGlobalParamHcr& param) {
  scr::WorkBuffer& buffer = *param.Memory->SCRBuffer;
  ByteInk bytes;
  GlobalPreproc::ResizePntData(pairs, bytes);
  // With no candidate there is no best distance to read, and the reject distance takes its place.
  return SCRRecog::RecognizeOneCharacter(buffer, bytes, 0) < 1 ? scr::kRejectDistance
                                                               : buffer.BestDistance();
}

}  // namespace cjk
}  // namespace HWR
