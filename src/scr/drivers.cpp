// Recognition through SCRInterface: the slant trials, then the candidate rules of the language.
#include <algorithm>
#include <string>

#include "core/error.h"
#include "core/numeric.h"
#include "scr/classifier.h"
#include "scr/code_list.h"
#include "scr/rules/chinese_rules.h"
#include "scr/rules/japanese_korean_rules.h"
#include "scr/scr_interface.h"
#include "scr/slant_trials.h"

namespace HWR {
namespace scr {
namespace {

// The arguments that all drivers share.
struct Request {
  std::span<BytePoint> ink;
  // Read by the rules alone, after recognition; when it is empty they are skipped.
  ByteInkView areaInk;
  int wanted;
  std::span<char16_t> codes;
  std::span<uint16_t> dists;
  // Carries the state between the steps: candidateNumber goes in, the trials leave the candidates
  // and their count, and the rules read those. As a reference it can be written even through a
  // const Request.
  WorkBuffer& buffer;

  // The lists need only hold the capped count, so a larger `wanted` is cut down, not refused.
  int Listed() const { return std::min(wanted, kMaxWanted); }
  bool IsComplete() const {
    return !ink.empty() && wanted >= 1 && std::ssize(codes) >= Listed() &&
           std::ssize(dists) >= Listed();
  }
  // Call this only after IsComplete(), since front() needs at least one point.
  bool HasEmptyInk() const { return ink.front() == kByteInkEnd; }
};

enum class Rules { kNone, kChinese, kJapaneseKorean };

struct Driver {
  FunctionName name;
  Rules rules;
};

constexpr Driver RecognizeChinese{"RecognizeChinese", Rules::kChinese};
constexpr Driver RecognizeJapanese{"RecognizeJapanese", Rules::kJapaneseKorean};
constexpr Driver RecognizeKorean{"RecognizeKorean", Rules::kJapaneseKorean};
constexpr Driver RecognizeOneChar{"RecognizeOneChar", Rules::kNone};

// Recognition and HasDriver share this mapping, so they agree on the kinds that are served. Null
// means that the kind has no driver.
const Driver* DriverFor(uint32_t kind) {
  if (IsAnyOf(kind, kKindSimplified, kKindTraditional, 3, 4, 8)) return &RecognizeChinese;
  if (kind == kKindJapanese) return &RecognizeJapanese;
  if (kind == kKindKorean) return &RecognizeKorean;
  return kind == kKindPlain ? &RecognizeOneChar : nullptr;
}

// Runs the trials, which fill the buffer's candidates, and lists the codes of those.
int ListCodes(ByteInkView ink, std::span<char16_t> codes, const WorkBuffer& buffer,
              auto runTrials) {
  constexpr FunctionName kName = "WTRecognize";
  // At least one slot is demanded even when candidateNumber is 0.
  if (ink.empty() || std::ssize(codes) < std::clamp<int>(buffer.candidateNumber, 1, kMaxResults)) {
    return Fail(kErrGeneral, kName, kBadArgument);
  }
  if (ink.front() == kByteInkEnd) return Fail(kErrGeneral, kName, kEmptyInk);
  if (!runTrials()) return Fail(kErrGeneral, kName, kClassifierFailed);

  const auto end =
      std::ranges::transform(buffer.Candidates(), codes.begin(), &KQW_RECOG_CANDI_INFO::code).out;
  // With 10 wanted and 4 found, slot 4 gets the terminator. A full list has none, so readers must
  // also stop at the count.
  if (buffer.candidateCount < buffer.candidateNumber && end != codes.end()) *end = kNoCode;
  // No candidates means an empty span here, which comes back as the empty-list failure. Success
  // therefore implies at least one code.
  return DeleteControlCandidates(codes.first(buffer.candidateCount));
}

int WTRecognize(std::span<BytePoint> ink, std::span<char16_t> codes, WorkBuffer& buffer) {
  return ListCodes(ink, codes, buffer, [&] { return MergeSlantTrials(ink, buffer); });
}

// Lists the distances beside the codes, and lets the rules rearrange both.
void ApplyRules(Rules rules, const Request& request) {
  const WorkBuffer& buffer = request.buffer;
  const auto codes = request.codes.first(buffer.candidateCount);
  const auto dists = request.dists.first(buffer.candidateCount);
  std::ranges::transform(buffer.Candidates(), dists.begin(), &KQW_RECOG_CANDI_INFO::dist);
  // The distances are already listed by now, so a driver without rules is finished here.
  if (rules == Rules::kNone || request.areaInk.empty()) return;

  // This has to be a copy: the rules rewrite `codes` in place, and RepairDistances compares the
  // old order with the new.
  const std::u16string formerCodes(codes.begin(), codes.end());
  const auto process = rules == Rules::kChinese ? SCRPostprocCHN::ProcessByCharInfo
                                                : SCRPostprocJK::ProcessByCharInfo;
  process(codes, dists, request.areaInk, buffer.codeRangeMask, buffer);
  RepairDistances(formerCodes, codes, dists);
}

int Run(const Driver& driver, const Request& request) {
  // Must come before recognition, which uses this number to check the room in `codes` and to
  // decide on the terminator. If recognition fails, the distances stay unwritten.
  request.buffer.candidateNumber = static_cast<uint16_t>(request.Listed());
  const int result = WTRecognize(request.ink, request.codes, request.buffer);
  if (result != kOk) return Fail(kErrGeneral, driver.name, result);
  ApplyRules(driver.rules, request);
  return kOk;
}

}  // namespace
}  // namespace scr

// The function of the same name in scr merges the trials; this one settles on a single trial and
// passes `assigned` to that choice.
int SCRInterface::WTRecognize(std::span<BytePoint> ink, std::u16string_view assigned,
                              std::span<char16_t> codes, scr::WorkBuffer& buffer) {
  return scr::ListCodes(ink, codes, buffer,
                        [&] { return scr::PickBestSlantTrial(ink, assigned, buffer); });
}

int SCRInterface::RecognizeEx2(std::span<BytePoint> ink, ByteInkView areaInk, int wanted,
                               std::span<char16_t> codes, std::span<uint16_t> dists,
                               scr::WorkBuffer& buffer) {
  constexpr FunctionName kName = "SCRInterface::RecognizeEx2";
  const scr::Request request{ink, areaInk, wanted, codes, dists, buffer};
  if (!request.IsComplete()) return Fail(kErrGeneral, kName, scr::kBadArgument);
  if (request.HasEmptyInk()) return Fail(kErrGeneral, kName, scr::kEmptyInk);

  const scr::Driver* driver = scr::DriverFor(buffer.libInfo.libKind);
  if (driver == nullptr) return scr::kNoDriver;
  if (const int result = Run(*driver, request); result != kOk) {
    return Fail(kErrGeneral, kName, result);
  }
  // ListCodes filtered the codes before the rules ran, so whatever the rules brought in is checked
  // only here. The span covers all listed slots, but the filter stops at the terminator and leaves
  // the slots behind a short list as they were.
  return scr::DeleteControlCandidates(codes.first(request.Listed()));
}

bool SCRInterface::HasDriver(uint32_t libKind) { return scr::DriverFor(libKind) != nullptr; }

// Applies the Chinese rules whatever the kind of the library, and does not filter the codes again
// after them as RecognizeEx2 does. Ink that holds nothing before its end mark is refused inside
// WTRecognize.
int SCRInterface::RecognizeChineseEx(std::span<BytePoint> ink, ByteInkView areaInk,
                                     std::u16string_view assigned, int wanted,
                                     std::span<char16_t> codes, std::span<uint16_t> dists,
                                     scr::WorkBuffer& buffer) {
  const scr::Request request{ink, areaInk, wanted, codes, dists, buffer};
  if (!request.IsComplete()) return scr::kNoDriver;

  buffer.candidateNumber = static_cast<uint16_t>(request.Listed());
  if (const int result = WTRecognize(ink, assigned, codes, buffer); result != kOk) return result;
  ApplyRules(scr::Rules::kChinese, request);
  return kOk;
}

// Only a Korean library yields a template number; `codes` and `dists` must be large enough even
// then, but stay unwritten. For another kind that has a driver, an ordinary recognition fills the
// lists, its result is dropped, and -1 is returned with `distance` untouched.
int SCRInterface::GetTemplateID(std::span<BytePoint> ink, ByteInkView areaInk, int wanted,
                                std::span<char16_t> codes, std::span<uint16_t> dists,
                                scr::WorkBuffer& buffer, char16_t code, int& distance) {
  constexpr FunctionName kName = "SCRInterface::GetTemplateID";
  const scr::Request request{ink, areaInk, wanted, codes, dists, buffer};
  if (!request.IsComplete()) return Fail(kErrGeneral, kName, -1);

  const bool korean = buffer.libInfo.libKind == scr::kKindKorean;
  if (request.HasEmptyInk()) {
    return Fail(kErrGeneral, korean ? FunctionName("GetTemplateID") : kName, -1);
  }
  if (korean) {
    buffer.candidateNumber = static_cast<uint16_t>(request.Listed());
    return SCRRecog::GetTemplateID(buffer, code, ink, distance);
  }
  if (const scr::Driver* driver = scr::DriverFor(buffer.libInfo.libKind)) Run(*driver, request);
  return -1;
}

}  // namespace HWR
