#include "engine/english_pass.h"

#include <algorithm>
#include <new>

namespace HWR::engine {
namespace {

constexpr uint16_t kEnglishRange = kRangeLetters | kRangeDigits | kRangePunctuation | kRangeSymbols;
constexpr uint16_t kWordCandidates = 5;

InkView InkOf(const EngWord& word) {
  return {word.GetPointData(), static_cast<size_t>(word.GetPointNum())};
}

InkMap MapToRequest(const EngWord& word, InkView requestInk) {
  InkMap map(InkOf(word), requestInk);
  for (int stroke = 0; stroke < word.GetStrokeNum(); ++stroke) {
    if (const Point* written = word.GetStrokeOrgBegIndex(stroke)) {
      map.Add(static_cast<int>(word.GetStrokeNewBegIndex(stroke) - word.GetPointData()),
              static_cast<int>(written - requestInk.data()));
    }
  }
  return map;
}

}  // namespace

void EnglishPass::Reading::Append(const Reading& other, int from, int to) {
  to = std::min(to, static_cast<int>(other.text.size()));
  for (int i = from; i < to && text.size() < kMaxCandidateLength; ++i) {
    text += other.text[i];
    records.push_back(other.records[i]);
  }
}

void EnglishPass::CollectWords(stGlobalParamHcr& cjk, const TextRequest& request) {
  cjk.AllEngWord.reset();
  if (!IsCjk(cjk.LangID) || IsLatinOnlyType(request.textType)) return;

  // Each word adds an end mark to the strokes that it copies.
  const auto strokes = std::ranges::count_if(request.ink, IsStrokeEnd);
  PointBuf.assign(request.ink.size() + std::min<size_t>(strokes, kMaxEngWords), {});
  auto words = std::make_shared<AllEngWord>();
  if (words->Construct() == 0) throw std::bad_alloc();
  words->SetWholePointData(PointBuf);
  cjk.AllEngWord = std::move(words);
}

int EnglishPass::Run(stGlobalParamHcr& cjk, const TextRequest& request) {
  const int code = IsLatinOnlyType(request.textType) ? RecognizeWholeInk(cjk, request)
                                                     : RecogEngWordSegments(cjk, request);
  return code == kOk ? kOk : Fail(kErrGeneral, "HwrRecogEngWords", code);
}

int EnglishPass::BindLike(const stGlobalParamHcr& cjk) {
  if (db_.eurModel == nullptr) return Fail(kErrBinding, "HwrRecogAllWithEng");
  db_.AttachTo(param_);
  param_.LangID = db_.Type;
  if (recognizers_.Bind(param_) != kOk) return static_cast<int>(LastError::Get());

  param_.CodeRange = cjk.CodeRange & kEnglishRange;
  param_.WriteAreaWidth = cjk.WriteAreaWidth;
  param_.WriteAreaHeight = cjk.WriteAreaHeight;
  param_.UnitSize = cjk.UnitSize;
  return kOk;
}

int EnglishPass::RecognizeWholeInk(stGlobalParamHcr& cjk, TextRequest request) {
  if (!IsCjk(cjk.LangID)) return Fail(kErrBinding, "HwrRecogAllWithEng");
  if (const int code = BindLike(cjk)) return code;

  request.candNum = kMaxCandidates;
  request.hints = {};
  const int code = RecognizeTextInside(recognizers_, param_, request);
  cjk.ResultNum = param_.ResultNum;
  return code;
}

int EnglishPass::RecogEngWordSegments(stGlobalParamHcr& cjk, const TextRequest& request) {
  if (!cjk.AllEngWord || cjk.AllEngWord->GetWordNum() == 0) return kOk;
  if (const int code = BindLike(cjk)) return code;

  std::vector<Reading> readings(cjk.AllEngWord->GetWordNum());
  if (const int code = RecogEngWordSegments_RecogEngWords(*cjk.AllEngWord, request, readings)) {
    return code;
  }
  // A bound CJK database always has room for a bigram model, whether or not it brings one, so the
  // words are merged in either case.
  Merge(cjk, readings);
  return kOk;
}

int EnglishPass::RecogEngWordSegments_RecogEngWords(const AllEngWord& words, TextRequest request,
                                                    std::vector<Reading>& readings) {
  const InkView requestInk = request.ink;
  std::vector<uint16_t> candidates(request.candidates.Capacity());
  std::vector<stCharResultHwr> records(request.records.Capacity());
  request.candidates = CandidateBuffer(candidates);
  request.candNum = kWordCandidates;
  request.records = CharRecords(records);
  request.hints = {};

  size_t totalLength = 1;
  for (int index = 0; index < words.GetWordNum(); ++index) {
    const EngWord& word = *words.GetWord(index);
    param_.TextStart = word.GetLineID() == 0 && word.GetStartCharID() == 0;
    request.ink = InkOf(word);
    const int code = RecognizeTextInside(recognizers_, param_, request);
    if (code != kOk || param_.ResultNum == 0) {
      return Fail(kErrGeneral, "HwrRecogEngWordSegments", code);
    }

    Reading reading = BestReading(param_);
    if (totalLength + reading.text.size() > kMaxCandidateLength) continue;
    totalLength += reading.text.size();
    const InkMap toRequest = MapToRequest(word, requestInk);
    for (stCharResultHwr& record : reading.records) toRequest.MapAndJoin(record);
    readings[index] = std::move(reading);
  }
  return kOk;
}

EnglishPass::Reading EnglishPass::BestReading(const stGlobalParamHcr& param) {
  const auto records = param.CharResult.First(param.ResultNum);
  Reading reading{param.CandBuf.Best(), {records.begin(), records.end()}};
  reading.records.resize(reading.text.size());
  return reading;
}

// The English text replaces the characters that each word covers, even when it is empty. The CJK
// reading stays available as the second candidate.
void EnglishPass::Merge(stGlobalParamHcr& cjk, const std::vector<Reading>& readings) {
  const Reading old = BestReading(cjk);
  Reading merged;
  int position = 0;
  for (int index = 0; index < std::ssize(readings); ++index) {
    const EngWord& word = *cjk.AllEngWord->GetWord(index);
    merged.Append(old, position, word.GetStartCharID());
    merged.Append(readings[index], 0, kMaxCandidateLength);
    position = std::max(position, word.GetStartCharID() + word.GetCharNum());
  }
  merged.Append(old, position, kMaxCandidateLength);
  if (merged.text == old.text) return;

  cjk.ResultNum = cjk.CharResult.Assign(merged.records);
  std::vector<std::u16string> candidates = cjk.CandBuf.Read();
  if (candidates.empty()) return;
  if (candidates.size() >= 2) candidates.pop_back();
  candidates.insert(candidates.begin(), merged.text.substr(0, cjk.ResultNum));
  cjk.CandBuf.Assign(candidates);
}

}  // namespace HWR::engine
