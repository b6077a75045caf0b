#include "engine/text_pass.h"

#include <algorithm>
#include <new>

namespace HWR::engine {
namespace {

int InitializeGlobalParam(stGlobalParamHcr& param, const TextRequest& request) {
  constexpr FunctionName kName = "InitializeGlobalParam";
  if (request.ink.data() == nullptr || request.candidates.Capacity() == 0) {
    return Fail(kErrMissing, kName);
  }
  if (!IsWellFormed(request.ink)) return Fail(kErrGeneral, kName, kErrInk);
  if (request.ink.size() > kMaxInkPairs) return Fail(kErrGeneral, kName, kResultTooManyPoints);

  param.LineFeed = request.lineFeed;
  param.RecogMode = request.multiLine ? kModeLines : kModeLine;
  param.TextType = request.textType;
  param.CandBuf = request.candidates;
  param.CandBuf.Clear();
  param.CandNum = InRange(request.candNum, 1, kMaxCandidates) ? request.candNum : kMaxCandidates;
  param.CharResult = request.records;
  return kOk;
}

char16_t LoneMark(const stGlobalParamHcr& param, InkView ink) {
  if (param.LangID == kLangNumeric || IsDevanagari(param.LangID))
    return NoiseProcessor::kNoLoneMark;
  return NoiseProcessor::CheckDot(param.LangID, param.CodeRange, ink, param.UnitSize);
}

// One record covers the whole ink, even when the mark is out of range and there is no candidate.
void AnswerLoneMark(stGlobalParamHcr& param, char16_t mark, InkView ink) {
  if (mark != NoiseProcessor::kMarkOutOfRange) param.CandBuf.Append({&mark, 1});
  if (mark == u'.' && IsCjk(param.LangID)) param.CandBuf.Append(u"·");

  stCharResultHwr record = InklessRecord();
  AddRun(record, ink.first(ink.size() - 1));
  param.ResultNum = param.CharResult.Set(0, record) ? 1 : 0;
}

void MapLatinWords(const AllEngWord& words, const InkMap& map) {
  for (int index = 0; index < words.GetWordNum(); ++index) {
    EngWord& word = *words.GetWord(index);
    for (int stroke = 0; stroke < word.GetStrokeNum(); ++stroke) {
      word.SetStrokeOrgBegIndex(stroke, map.Map(word.GetStrokeOrgBegIndex(stroke)));
    }
  }
}

}  // namespace

bool HasWellPlacedMarks(InkView ink) {
  if (ink.size() <= 2 || !IsInkEnd(ink.back())) return false;
  const InkView strokes = ink.first(ink.size() - 1);
  return IsStrokeEnd(strokes.back()) && std::ranges::all_of(strokes, [](Point pair) {
           return !IsMark(pair) || IsStrokeEnd(pair);
         });
}

bool IsWellFormed(InkView ink) {
  if (!HasWellPlacedMarks(ink)) return false;
  const InkView strokes = ink.first(ink.size() - 1);
  const auto bothMarks = [](Point a, Point b) { return IsMark(a) && IsMark(b); };
  return !IsMark(strokes.front()) &&
         std::ranges::adjacent_find(strokes, bothMarks) == strokes.end();
}

InstalledInk::InstalledInk(stGlobalParamHcr& param, std::span<Point> ink) : param_(param) {
  auto data = std::make_shared<GlobalPntData>();
  if (data->Construct(ink) == 0) throw std::bad_alloc();
  param.PntData = std::move(data);
}

int RecognizeTextInside(const Recognizers& recognizers, stGlobalParamHcr& param,
                        const TextRequest& request) {
  param.ResultNum = 0;
  if (const int code = InitializeGlobalParam(param, request)) {
    LastError::SetErrorFunctionName("RecognizeTextInside");
    return code;
  }

  auto clean = NoiseProcessor::RemoveNPoint(request.ink, param.UnitSize, param.LangID);
  if (const char16_t mark = LoneMark(param, clean.ink)) {
    AnswerLoneMark(param, mark, request.ink);
    return kOk;
  }

  const InstalledInk installed(param, clean.ink);
  StrokeOrigins origins;
  if (const int code = recognizers.RecognizeText(param, request.hints, origins)) {
    param.ResultNum = 0;
    param.CandBuf.Clear();
    return code;
  }

  const auto records = param.CharResult.First(param.ResultNum);
  NoiseProcessor::RestoreStrokeOrder(records, clean.ink, origins);
  const InkMap toWritten = NoiseProcessor::MapNoiseStrokes(records, request.ink, clean);
  if (param.AllEngWord) MapLatinWords(*param.AllEngWord, toWritten);
  return kOk;
}

}  // namespace HWR::engine
