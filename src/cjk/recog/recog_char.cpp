#include <algorithm>

#include "cjk/common/look_alikes.h"
#include "cjk/lm/post_proc_cjk.h"
#include "cjk/recog/page_setup.h"
#include "cjk/recog/recog_cjk.h"
#include "scr/scr_interface.h"

namespace HWR {
namespace {

// The request's ink as one line of one character, and in the two forms that the recognizer takes.
struct OneCharacter {
  explicit OneCharacter(stGlobalParamHcr& request) : param(request), page(request) {}

  // Ink without a stroke gives kOk, but leaves the line empty and records an error.
  int Prepare(FunctionName name) {
    if (!IsCjk(param.LangID)) return Fail(kErrLanguage, name);
    if (const int code = cjk::CheckRequest(param)) return Fail(code, name);
    if (const int code = page.Measure()) return Fail(kErrGeneral, name, code);
    if (page.StrokeNum() == 0) return Fail(kErrGeneral, name, kOk);
    if (!IsStrokeEnd(param.Ink().back())) return Fail(kErrGeneral, name, kErrInk);

    param.PntData->SetLineID(0);
    line = page.SetLineInfo(0);
    PreprocCJK::ProcessForChar(line, *param.Memory);
    // The slot claims all processed strokes, since there is no segmentation to share them out.
    for (int stroke = 0; stroke < line.proc.strokeNum; ++stroke) slot.AddStroke(stroke);
    slot.pointNum = line.proc.PointNum();

    // A copy, so that the extra end mark stays out of the line's own points, which post-processing
    // still uses.
    StrokePointList closed(line.proc.points.begin(), line.proc.points.end());
    closed.push_back(kInkEnd);
    SCRInterface::NormalizeData(closed, ink);
    // For the other languages areaInk stays empty, and is passed on like that.
    if (IsTraditionalChinese(param.LangID)) {
      SCRInterface::NormalizeDataEx2(closed, areaInk, *param.Memory->SCRBuffer);
    }
    return kOk;
  }

  // Also true when preprocessing has left no stroke, so both callers test it after a successful
  // Prepare.
  bool IsEmpty() const { return line.proc.strokeNum == 0; }

  stGlobalParamHcr& param;
  cjk::Page page;
  stPrepLineInfoHcr line;
  stTemplateInfoHcr slot;
  ByteInk ink;
  ByteInk areaInk;
};

}  // namespace

int RECOG_CJK::RecogChar(stGlobalParamHcr& param) {
  OneCharacter character(param);
  if (const int code = character.Prepare("RECOG_CJK::RecogChar")) return code;
  // Cleared only after Prepare has succeeded: a refused request keeps its earlier candidates,
  // while empty ink or a failing recognizer ends with kOk and none.
  param.CandBuf.Clear();
  param.ResultNum = 0;

  stTemplateInfoHcr& slot = character.slot;
  if (character.IsEmpty() ||
      SCRInterface::RecognizeEx2(character.ink, character.areaInk, cjk::kRecognizedCandidates,
                                 slot.codes, slot.dists, *param.Memory->SCRBuffer) != kOk) {
    return kOk;
  }
  cjk::InsertSimilarCandChar(slot.codes, slot.dists, param.CodeRange, param.SimilarChar);
  // Look-alikes change the list, so it is counted after they are in and before the slot goes into
  // the word path.
  if (slot.Recount() == 0) return kOk;

  PostProcParam postParams;
  cjk::SetUpPostParams(postParams, param, nullptr);
  param.Memory->WordPathBuf = {{.chars = {slot}}};
  stPostGlobalInfoHcr post = cjk::PostInfoOf(character.line, param);
  post.paths = param.Memory->WordPathBuf;
  POSTProc_CJK::ProcessForChar(param, post, postParams);
  return kOk;
}

int RECOG_CJK::GetTemplateID(stGlobalParamHcr& param, char16_t code, int& distance) {
  OneCharacter character(param);
  // Empty ink counts as failure here, although Prepare returns kOk for it; this function then
  // leaves distance untouched.
  if (character.Prepare("RECOG_CJK::GetTemplateID") != kOk || character.IsEmpty()) return -1;
  return SCRInterface::GetTemplateID(character.ink, character.areaInk, cjk::kRecognizedCandidates,
                                     character.slot.codes, character.slot.dists,
                                     *param.Memory->SCRBuffer, code, distance);
}

}  // namespace HWR
