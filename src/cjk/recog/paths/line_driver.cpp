/*
 * Turns one line of ink into a ranked list of word paths. After refusing other languages and
 * overlong ink, it groups the strokes, readies the recognizer and runs the builder for the
 * language, whose rules then edit the list in place. The groups and the recognizer live in the
 * request's memory, so lines that share that memory must be read one after another.
 */
#include "cjk/recog/paths/line_driver.h"

#include <algorithm>
#include <cstdlib>

#include "cjk/recog/paths/path_rules.h"
#include "cjk/recog/paths/slant.h"
#include "cjk/recog/presegment/presegment.h"
#include "cjk/segment/segmenter.h"
#include "core/numeric.h"
#include "core/stroke_common.h"

namespace HWR {
namespace {

using cjk::LinePaths;

// The segmenters trace the ink point by point at a core height of 60. A flat line, which is scaled
// up the most, could take them gigabytes.
bool IsTooLongToTrace(const stSegGlobalInfoHcr& line) {
  constexpr int64_t kMaxTracedPoints = 4'000'000;
  // A core height of 0 counts as 1, which keeps the division valid.
  const double scale = 60.0 / std::max(MTCStrokeCommon::GetCoreHeight(line.strokeInfo), 1);
  const auto distance = [scale](int from, int to) {
    return std::abs(SaturatingCast<int>(to * scale + 0.5) -
                    SaturatingCast<int>(from * scale + 0.5));
  };
  int64_t length = int64_t{2} * line.StrokeNum();
  for (const Stroke stroke : Strokes(line.points)) {
    for (size_t i = 1; i < stroke.size(); ++i) {
      // Counts the steps along the longer axis. At a core height of 20 the scale is 3, so going
      // from (0, 0) to (10, 4) adds max(30, 12) = 30.
      length +=
          std::max(distance(stroke[i - 1].x, stroke[i].x), distance(stroke[i - 1].y, stroke[i].y));
    }
  }
  return length > kMaxTracedPoints;
}

// Groups the strokes and readies the recognizer for them. False when the line cannot be read.
bool Prepare(stSegGlobalInfoHcr& line, const stGlobalParamHcr& param) {
  sgWORDPATHHCR& groups = param.Memory->PreSegGroups;
  scr::WorkBuffer* recognizer = param.Memory->SCRBuffer.get();
  if (IsChinese(param.LangID)) SgmntCharRecog::SetRange(param.CodeRange, recognizer);
  if (PreSegment::SegmentChnKorJap(line, param, param.LangID, groups, param.Overlaid,
                                   param.MaxStrokeNum) != kOk) {
    return false;
  }
  // Overlaid Chinese goes without a slant, while overlaid ink in the other languages still needs
  // one.
  if (param.Overlaid && IsChinese(param.LangID)) return true;
  cjk::Slant slant;
  return cjk::EstimateSlantAngle(line, groups, slant) > 0 &&
         SgmntGmm::SetSlantAngle(slant.angle, slant.confidence, recognizer) == kOk;
}

int BuildPaths(const SgmntGmm& segmenter, const LinePaths& line) {
  if (const int code = segmenter.GetGmmScore(line.line, line.param)) return code;
  if (const int code = segmenter.CreateMultiPath(line.line, line.param)) return code;
  // Runs before the test for emptiness, so a list of nothing but invalid paths is an error as
  // well.
  line.RemoveInvalidWordPaths();
  return line.paths.empty() ? kErrGeneral : kOk;
}

template <typename Simplified, typename Traditional>
int BuildChinesePaths(const LinePaths& line) {
  return IsTraditionalChinese(line.param.LangID) ? BuildPaths(Traditional(), line)
                                                 : BuildPaths(Simplified(), line);
}

// The rules leave slots without candidates.
void CompletePaths(const LinePaths& line) {
  line.CopyBestWordPaths();
  line.RemoveInvalidWordPaths();
}

int RecogForChn(const LinePaths& line, char16_t precedingChar) {
  if (const int code = BuildChinesePaths<SgmntGmmChn, SgmntGmmChnT>(line)) return code;
  SgmntGmmChn::CandRefineForSegPath(line.line, line.param);
  if (line.param.LangID == kLangChineseSimplified) ReconsiderBoundaries(line);
  ProcessTwoChars2ForChn(line);
  CompletePaths(line);
  // The rules may have used up all paths. That is no error, but the steps below read the best path
  // and cannot go on.
  if (line.paths.empty()) return kOk;

  ChooseOneOrTwoChars(line);
  // An index into the paths, taken after the choice above and used before anything below changes
  // the list.
  const auto oneChar = line.LastWithOneChar();
  const int strokeNum = line.line.StrokeNum();
  if (oneChar && strokeNum == 2) CorrectTwoStrokeChar(line, line.paths[*oneChar].chars[0]);
  // A short line in few pieces may be one character that was cut apart. An existing path of one
  // character is promoted; without one, a path for the whole line is added.
  if (InRange(line.Best().CharNum(), 2, 6) && line.Best().cutNum <= 8 && strokeNum <= 24) {
    if (oneChar) {
      PromoteOneCharPath(line, *oneChar);
    } else {
      AddWholeLinePath(line);
    }
  }
  SplitLatinPairs(line);
  // This is the one rule that looks at the text before the line.
  if ((line.param.CodeRange & kRangePunctuation) != 0) SeparateTrailingDot(line, precedingChar);
  return kOk;
}

int RecogForKor(const LinePaths& line) {
  if (const int code = BuildPaths(SgmntGmmKor(), line)) return code;
  OfferOneCharPerGroup(line);
  CompletePaths(line);
  return kOk;
}

int RecogForJpn(const LinePaths& line) {
  if (const int code = BuildPaths(SgmntGmmJpn(), line)) return code;
  CompletePaths(line);
  return kOk;
}

int RecogByLanguage(const LinePaths& line, char16_t precedingChar) {
  if (IsKorean(line.param.LangID)) return RecogForKor(line);
  // Japanese is what remains here, since `Recog` has already turned away languages outside the
  // three.
  if (!IsChinese(line.param.LangID)) return RecogForJpn(line);
  // Overlaid lines keep the paths as built: neither the Chinese rules nor `CompletePaths` run on
  // them.
  if (line.param.Overlaid) return BuildChinesePaths<SgmntGmmChnOL, SgmntGmmChnTOL>(line);
  return RecogForChn(line, precedingChar);
}

}  // namespace

int MTCRecog::Recog(stSegGlobalInfoHcr& line, stGlobalParamHcr& param, char16_t precedingChar) {
  constexpr FunctionName kName = "MTCRecog::Recog";
  line.wordPaths.clear();
  if (!IsCjk(param.LangID)) return kErrNotCjkLine;
  if (IsTooLongToTrace(line)) return Fail(kErrGeneral, kName, kErrWorkMemory);
  // A line that cannot be prepared is reported as a success without paths, so callers must expect
  // an empty list.
  if (!Prepare(line, param)) {
    line.wordPaths.clear();
    return kOk;
  }
  const int code = RecogByLanguage(LinePaths(line, param), precedingChar);
  // The builder's own code is handed to `Fail` as the detail behind a general error.
  return code == kOk ? kOk : Fail(kErrGeneral, kName, code);
}

}  // namespace HWR
