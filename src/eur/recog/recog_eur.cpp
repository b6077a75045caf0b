/*
 * Runs one request from ink to answer: it builds a decoder, splits the ink into lines, feeds them
 * to the decoder in order and writes candidates and records. The steps share one
 * stGlobalInfoEurHcr, which ReadLines fills and WriteAnswer reads. A line that is not decodable
 * sends no frames, but the decoder's stream must still be closed before its sentences are fetched.
 * When no sentence comes out, hypNum stays 0 and the fallbacks answer.
 */
#include "eur/recog/recog_eur.h"

#include "core/error.h"
#include "eur/decoder/db/model_db.h"
#include "eur/decoder/dec_mod.h"
#include "eur/frontend/lines/line_separator.h"
#include "eur/post/post_proc_eur.h"
#include "eur/post/scripts/convert_script.h"
#include "eur/recog/char_ranges.h"
#include "eur/recog/decoder_bridge.h"
#include "eur/recog/fallback_answer.h"
#include "eur/recog/line_stream.h"

namespace HWR {
namespace {

using Bridge = EngineHMMInterface;

constexpr FunctionName kRecog = "RECOG_EUR::Recog";
constexpr FunctionName kRecogText = "RecogText";

// Turns what LoadUserVoc returns into a request's error code: -4 gives kErrWorkMemory, and a value
// without a case, such as -6, gives 2. The caller keeps 0 away, which would land there too.
int CodeOfVocabularyError(int error) {
  switch (error) {
    case -1:
    case -2:
      return kErrNotConstructed;
    case -3:
      return kErrBinding;
    case -4:
      return kErrWorkMemory;
    case -5:
      return 15;
    default:
      return 2;
  }
}

}  // namespace

int RECOG_EUR::CreateDecodeClassInstance(const EurModelDB& model, const DecoderSettings& settings,
                                         DecMod& decoder) {
  if (Bridge::Init(model, decoder, settings.textType, settings.codeRange, settings.stop) != kOk) {
    return kErrBinding;
  }
  if (settings.userVocabulary.empty()) return kOk;
  const int error = decoder.LoadUserVoc(settings.userVocabulary);
  return error == 0 ? kOk : CodeOfVocabularyError(error);
}

namespace {

// Adds the line to the decoder's stream. The last line ends it, even when it is not decoded itself.
int ReadLine(stGlobalInfoEurHcr& info, const eur::LinePlace& place, int endStroke) {
  frontend::DecoderLine line;
  if (const int code = LinePreproc::ProcessForOneLine(info, info.param.eurModel->type(),
                                                      place.firstStroke, endStroke, line)) {
    return code;
  }
  // Read before AppendLine enters the line, so that the first decodable line still gets
  // kFirstBlock.
  const bool started = info.LineNum() > 0;
  eur::AppendLine(info, place, line);

  if (line.IsDecodable()) {
    const int ending = place.isLast ? Bridge::kLastBlock : 0;
    // When all lines are decodable, three of them get 1, 2 and 4, two get 1 and 4, and a sole one
    // gets 5.
    const int flags = !started ? Bridge::kFirstBlock | ending
                               : (place.isLast ? Bridge::kLastBlock : Bridge::kMiddleBlock);
    if (const int code = Bridge::Recog(info, line, flags)) return code;
  } else if (place.isLast && started) {
    // The last line has nothing to decode, so an empty line with kLastBlock alone closes the
    // stream that earlier lines opened.
    if (const int code = Bridge::Recog(info, {}, Bridge::kLastBlock)) return code;
  }
  // Without a sentence the request still has its fallbacks.
  if (place.isLast && info.LineNum() > 0) Bridge::GetHmmHypRst(info, Bridge::kLastBlock);
  return kOk;
}

int ReadLines(stGlobalInfoEurHcr& info, const frontend::LineEnds& ends) {
  for (int index = 0; index < std::ssize(ends); ++index) {
    // Each end is the first stroke of the next line: ends 3 and 7 give strokes 0 to 2 and 3 to 6.
    const eur::LinePlace place{.index = index,
                               .firstStroke = index == 0 ? 0 : ends[index - 1],
                               .isLast = index + 1 == std::ssize(ends)};
    if (const int code = ReadLine(info, place, ends[index])) {
      return Fail(kErrGeneral, kRecogText, code);
    }
    // A stop drops what the candidate buffer holds, and the request returns without reaching
    // WriteAnswer.
    if (index + 1 < kMaxLines && info.param.StopFlag.IsRaised()) {
      info.param.CandBuf.Clear();
      return Fail(kErrGeneral, kRecogText, kErrStopped);
    }
  }
  return kOk;
}

int WriteAnswer(stGlobalInfoEurHcr& info) {
  stGlobalParamHcr& param = info.param;
  const bool isLstm = param.eurModel->type() == decoder::ModelKind::kRecurrent;
  if (info.hypNum == 0) {
    eur::AnswerWithDotsOrSymbols(info);
  } else {
    if (const int code = POSTProc_EUR::Processing(info, isLstm)) {
      return Fail(kErrGeneral, "ResultPostProcessing", code);
    }
    eur::MapRecordsOntoInk(info, param.CharResult.First(param.ResultNum));
  }
  // Covers both branches: fallbacks that found nothing and post-processing that left no candidate.
  if (param.CandBuf.IsEmpty()) eur::AnswerWithDefaults(param);
  eurpost::ConvertScript(param, isLstm);
  return kOk;
}

}  // namespace

int RECOG_EUR::Recog(stGlobalParamHcr& param, std::vector<std::pair<int, int>>& origins) {
  DecMod decoder;
  const DecoderSettings settings{.textType = param.TextType,
                                 .codeRange = param.CodeRange,
                                 .stop = param.StopFlag,
                                 .userVocabulary = param.EurUserDB};
  if (const int code = param.eurModel
                           ? CreateDecodeClassInstance(*param.eurModel, settings, decoder)
                           : kErrBinding) {
    return Fail(kErrGeneral, kRecog, code);
  }
  HwrSentRst sentences;
  stGlobalInfoEurHcr info(param);
  // Plain pointers to locals declared earlier, which therefore outlive `info`.
  info.decoder = &decoder;
  info.sentRst = &sentences;

  frontend::LineEnds lineEnds;
  // Ink without a stroke has no lines, and gets the default answer.
  if (LineSeperator::ProcessForAllLines(info, false, lineEnds, origins) == kOk) {
    if (const int code = ReadLines(info, lineEnds)) return code;
  }
  return WriteAnswer(info);
}

}  // namespace HWR
