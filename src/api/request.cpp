/*
 * Sets up the engine for one request and runs it on the request's ink. SetRecogEngine has to
 * succeed first, since Recognize runs the engine that it leaves in the request. Recognize lends
 * the engine a flat buffer for candidates and an array for records, then cuts both down to what
 * was filled. Callers get either records with a non-empty best candidate, or an empty output and
 * kResultNothing.
 */
#include "api/request.h"

#include <algorithm>

#include "api/api_log.h"
#include "engine/user_db.h"

namespace HWR::api {
namespace {

constexpr int kWriteAreaSide = 2560;
constexpr uint16_t kUnitSize = 114;

// More units than a recognizer makes of this ink, and far fewer than the limit for a short one.
size_t RoomForText(const Request& request) {
  if (request.settings.mode == Mode::kChar) return 64;
  // 100 pairs of ink give 2048 + 800 = 2848 units, unless kMaxCandidateLength is lower.
  return std::min<size_t>(2048 + 8 * request.ink.size(), kMaxCandidateLength);
}

// The caller passes `count` as 0; the refusal of kString leaves it so, and the records are then
// cut to none.
int RunEngine(const Request& request, CandidateBuffer candidates, CharRecords records, int& count) {
  const Settings& settings = request.settings;
  if (settings.mode == Mode::kString) {
    API_LOG(kError, "[HwrRecogString] Not support anymore!");
    return kErrNotConstructed;
  }

  if (settings.mode == Mode::kChar) {
    const int code = request.pTextEngine->RecognizeChar(request.ink, candidates, kMaxCandidates);
    if (code != kOk) API_LOG(kError, "[HwrRecogChar] nErrCode = %d", code);
    count = code == kOk ? 1 : 0;  // a record without ink
    return code;
  }

  // kLine and kOverlaid take the same path here; what sets kOverlaid apart was already given to
  // Construct().
  const bool severalLines = settings.mode == Mode::kLines;
  const int code = request.pTextEngine->RecognizeText({.ink = request.ink,
                                                       .multiLine = severalLines,
                                                       .textType = settings.textType,
                                                       .lineFeed = severalLines,
                                                       .candidates = candidates,
                                                       .records = records},
                                                      count);
  if (code != kOk) API_LOG(kError, "[RecognizeText] nErrCode = %d", code);
  return code;
}

}  // namespace

int SetRecogEngine(Request& request, const engine::Recognizers& recognizers) {
  API_LOG(kInfo, "[SetRecogEngine] start set Recognization");
  const auto failed = [](const char* step, int code) {
    API_LOG(kError, "[SetRecogEngine] %s nErrCode = %d", step, code);
    return code;
  };
  const Settings& settings = request.settings;
  const auto& [main, secondary, user] = settings.databases;
  request.pTextEngine = std::make_unique<TextEngineImpl>(recognizers);
  TextEngineImpl& textEngine = *request.pTextEngine;

  // Each step answers 0 for success, and the first other code ends the set-up. The engine gets
  // plain pointers to the databases, so the shared pointers in the request's settings must be held
  // until it is done. A request without a user dictionary passes empty Bytes.
  if (const int code =
          textEngine.Construct(main.get(), secondary.get(), user ? engine::ImageOf(*user) : Bytes(),
                               settings.mode == Mode::kOverlaid)) {
    return failed("Construct", code);
  }
  if (const int code = textEngine.SetCodeRange(settings.codeRange)) {
    return failed("SetCodeRange", code);
  }
  if (const int code = textEngine.SetRegion(kWriteAreaSide, kWriteAreaSide, kUnitSize)) {
    return failed("SetRegion", code);
  }
  API_LOG(kInfo, "[SetRecogEngine] end : m_nRecogMode = %d, m_nTextType = %d",
          static_cast<int>(settings.mode), settings.textType);
  return kOk;
}

int Recognize(const Request& request, EngineOutput& output) {
  API_LOG(kDebug, "[Recognize] Start Real Recognization");
  API_LOG(kDebug, "Point count = %d, m_nStrokeCount = %d, mode = %d, baseline = %d, upperline = %d",
          2 * static_cast<int>(request.ink.size()), request.strokeCount,
          static_cast<int>(request.settings.mode), request.settings.baseline,
          request.settings.upperline);

  // In mode kChar this is 65 units for each candidate, and 65 records.
  const size_t room = RoomForText(request) + 1;
  std::vector<uint16_t> units(kMaxCandidates * room + 1);
  output.records.resize(room);
  int count = 0;
  const int code = RunEngine(request, CandidateBuffer(units), CharRecords(output.records), count);
  // From here the number of records tells how many characters were read.
  output.records.resize(count);
  output.candidates = CandidateBuffer(units).Read();

  API_LOG(kDebug,
          "[Recognize] Finish Real Recognization : pCandidateRet[0] = %X, nCharResultNum = %d",
          units.front(), count);
  // Some roads answer an empty list with a record: over the whole ink where a European line reads
  // no character of the code range or a lone mark lies outside it, and without ink in the mode
  // "char". Without a best candidate that is no result.
  const bool nothing =
      output.records.empty() || output.candidates.empty() || output.candidates.front().empty();
  // A code other than kOk still goes out together with its output when there are records and a
  // best candidate.
  if (!nothing) return code;
  output = {};
  return kResultNothing;
}

}  // namespace HWR::api
