/*
 * Turns the engine's records and candidate strings into the result that a listener reads: whole
 * texts, and for each character the strokes and points it was written with. In stroke mode a
 * Prefix holds the lines already committed, and its text and characters are put before the new
 * ones. CommitLine takes what BuildResult made from the same output, ink and prefix, and moves the
 * first finished line into a longer Prefix. Both rely on unit i of the best candidate belonging to
 * record i, and on StrokeIndex to turn positions in the ink into stroke numbers.
 */
#include "api/result_builder.h"

#include <algorithm>
#include <limits>

#include "api/api_log.h"
#include "engine/noise.h"

namespace HWR::api {
namespace {

// Finds the stroke and point numbers of a pair.
class StrokeIndex {
 public:
  // The ink must hold at least its closing pair, as size() - 1 would wrap around on an empty one.
  explicit StrokeIndex(InkView ink)
      : pairs_(ink.first(ink.size() - 1)), ends_(NoiseProcessor::GetStrokeEnd(ink)) {}

  int PairCount() const { return static_cast<int>(pairs_.size()) + 1; }
  // With stroke ends at 4 and 9, stroke 0 starts at pair 0, stroke 1 at 5 and stroke 2 at 10.
  int StartOf(int stroke) const { return stroke == 0 ? 0 : ends_[stroke - 1] + 1; }

  // Nothing for a run that is empty or outside the ink. A stroke end stands for its last point.
  std::optional<CharInfo> Locate(const stCharResultHwr& record, int index) const {
    const InkView run = index < record.RunNum ? RunIn(pairs_, record, index) : InkView();
    if (run.empty()) return std::nullopt;

    const int first = OffsetOf(run, pairs_);
    const int last = first + static_cast<int>(run.size()) - 1;
    // A pair belongs to the first stroke whose end is not before it. With ends at 4 and 9, a run
    // over pairs 5 to 9 lies in stroke 1 from point 0 to point 3: pair 9 is the stroke end, so 9 -
    // 5 loses one more.
    const int firstStroke = engine::LowerBoundIndex(ends_, first);
    const int lastStroke = engine::LowerBoundIndex(ends_, last);
    return CharInfo{record.RunPointNum[index], firstStroke, first - StartOf(firstStroke),
                    lastStroke, last - StartOf(lastStroke) - (IsMark(run.back()) ? 1 : 0)};
  }

 private:
  InkView pairs_;  // without the end of the ink
  std::vector<int> ends_;
};

// Describes a character by its first run alone.
CharInfo DescribeChar(const stCharResultHwr& record, char16_t code, const StrokeIndex& strokes) {
  const int pairs = record.RunPointNum[0];
  const bool countFits = InRange(pairs, 0, strokes.PairCount());
  if (const auto info = strokes.Locate(record, 0); info && countFits) return *info;

  // Without a usable place, a space or line break gets -1 throughout, and so does a record whose
  // count does not fit the ink. Other characters get 0.
  const int nowhere = !countFits || IsAnyOf(code, u'\n', u' ') ? -1 : 0;
  return {record.RunNum > 0 ? pairs : 0, nowhere, nowhere, nowhere, nowhere};
}

// Gives 0 when the best candidate is shorter than the list of records, so callers may ask for any
// record's index.
char16_t UnitOfBest(const EngineOutput& output, size_t index) {
  const bool exists = !output.candidates.empty() && index < output.candidates.front().size();
  return exists ? output.candidates.front()[index] : u'\0';
}

std::vector<std::u16string> GenerateCandidateList(const EngineOutput& output,
                                                  const Prefix* prefix) {
  API_LOG(kDebug, "[GenerateCandidateList] GenerateCandidateList start");
  std::vector<std::u16string> candidates = output.candidates;
  if (candidates.size() > kMaxCandidates) candidates.resize(kMaxCandidates);
  const auto count = static_cast<int>(candidates.size());

  if (prefix == nullptr) {
    API_LOG(kDebug, "[GenerateCandidateList] Not Stroke Mode : start");
    API_LOG(kDebug, "[GenerateCandidateList] Not Stroke Mode : candidates = %d", count);
  } else {
    API_LOG(kDebug, "[GenerateCandidateList] Stroke Mode : candidates = %d", count);
    // A mismatch is only logged here and the candidates are still built; CommitLine is what
    // refuses to work with it.
    if (count == 0 || candidates.front().size() != output.records.size()) {
      API_LOG(kError,
              "[GenerateCandidateList] Stroke Mode : candidateLength[0] is different with "
              "characterResultNum");
    }
    for (std::u16string& candidate : candidates) candidate.insert(0, prefix->text);
  }

  for (std::u16string& candidate : candidates) {
    // The cut comes after the prefix went in, so the limit holds for the whole text.
    if (candidate.size() > kMaxCandidateLength) candidate.resize(kMaxCandidateLength);
  }
  DropRepeats(candidates);  // also those that the cut made equal
  // Without records the prefix goes too, which matches the empty list that GenerateCharResultInfo
  // returns then.
  if (output.records.empty()) {
    candidates.clear();
    API_LOG(kDebug, "[GenerateCandidateList] candidateCount is empty");
  }
  API_LOG(kDebug, "[GenerateCandidateList] end");
  return candidates;
}

std::vector<CharInfo> GenerateCharResultInfoNormal(const EngineOutput& output, InkView ink) {
  const StrokeIndex strokes(ink);
  std::vector<CharInfo> chars;
  for (const stCharResultHwr& record : output.records) {
    const auto index = static_cast<int>(chars.size());
    const char16_t code = UnitOfBest(output, index);
    const CharInfo& info = chars.emplace_back(DescribeChar(record, code, strokes));
    API_LOG(kInfo,
            "[GenerateCharResultInfoNormal] ResultChar[%d] : %x, CharPointNum = %d, StartStroke = "
            "%d, StartPoint = %d, EndStroke = %d, EndPoint = %d",
            index, code, info.CharPointNum, info.StartStroke, info.StartPoint, info.EndStroke,
            info.EndPoint);
    // A place of -1 is raised to 0 first, because StartOf() would index before the stroke ends
    // with it.
    API_LOG(kInfo, "[GenerateCharResultInfoNormal] pntNum = %d, pntOffset = %d",
            record.RunPointNum[0],
            strokes.StartOf(std::max(info.StartStroke, 0)) + std::max(info.StartPoint, 0));
  }
  return chars;
}

// The units of the best candidate up to and including its first line break; 0 without one.
int CompletedLength(const EngineOutput& output) {
  const size_t at =
      output.candidates.empty() ? std::u16string::npos : output.candidates[0].find(u'\n');
  // "ab\ncd" has its break at 2 and gives 3.
  return at == std::u16string::npos ? 0 : static_cast<int>(at) + 1;
}

std::vector<CharInfo> GenerateCharResultInfoStrokeMode(const EngineOutput& output, InkView ink,
                                                       const Prefix& prefix) {
  API_LOG(kDebug, "[GenerateCharResultInfoStrokeMode] strokemode : newStartCharNum = %d",
          static_cast<int>(prefix.text.size()));
  const StrokeIndex strokes(ink);
  std::vector<CharInfo> chars = prefix.chars;
  for (size_t index = 0; index < output.records.size(); ++index) {
    // The entry is added before the check for ink, so that a record without any run still takes
    // its place and later characters stay in line with the text. Such an entry keeps its defaults
    // and is not shifted.
    CharInfo& info = chars.emplace_back();
    if (output.records[index].RunNum == 0) continue;
    info = DescribeChar(output.records[index], UnitOfBest(output, index), strokes);
    // Strokes are counted from the start of this ink, which follows the committed part: with 3
    // strokes committed, stroke 0 becomes 3.
    info.StartStroke += prefix.strokeNum;
    info.EndStroke += prefix.strokeNum;
  }
  API_LOG(kDebug, "[GenerateCharResultInfoStrokeMode]  pData->nCharResultNum : %d",
          static_cast<int>(output.records.size()));
  API_LOG(kDebug,
          "[GenerateCharResultInfoStrokeMode]  pData->nBackupNewLineCompletedCharResultNum : %d",
          CompletedLength(output));
  API_LOG(kDebug, "[GenerateCharResultInfo] end");
  return chars;
}

std::vector<CharInfo> GenerateCharResultInfo(const EngineOutput& output, InkView ink,
                                             const Prefix* prefix) {
  if (output.records.empty()) {
    API_LOG(kError, "[GenerateCharResultInfo] nCharResultNum = %d", 0);
    return {};
  }
  auto chars = prefix != nullptr ? GenerateCharResultInfoStrokeMode(output, ink, *prefix)
                                 : GenerateCharResultInfoNormal(output, ink);
  if (chars.size() > kMaxCandidateLength) chars.resize(kMaxCandidateLength);
  return chars;
}

// The defaults stand for no strokes at all: the first min and max replace them, and `last` stays
// -1 if no ink is found.
struct StrokeSpan {
  int first = std::numeric_limits<int>::max();
  int last = -1;
};

StrokeSpan StrokesUsedBy(std::span<const stCharResultHwr> records, const StrokeIndex& strokes) {
  StrokeSpan used;
  for (const stCharResultHwr& record : records) {
    // Later runs count here, unlike in DescribeChar, since a character may reach back to an
    // earlier stroke with them. Locate() passes over the indexes from RunNum on.
    for (int run = 0; run < kMaxRuns; ++run) {
      if (const auto place = strokes.Locate(record, run)) {
        used = {std::min(used.first, place->StartStroke), std::max(used.last, place->EndStroke)};
      }
    }
  }
  return used;
}

}  // namespace

Result BuildResult(const EngineOutput& output, InkView ink, const Prefix* prefix) {
  return {GenerateCandidateList(output, prefix), GenerateCharResultInfo(output, ink, prefix)};
}

std::optional<Prefix> CommitLine(const Prefix& prefix, const Result& result,
                                 const EngineOutput& output, InkView ink) {
  const size_t lineLength = CompletedLength(output);
  const size_t length = prefix.text.size() + lineLength;
  // Something must follow the line break: a prefix of 2 units and a line of 3 need at least 6
  // characters. A lineLength above 0 also proves that there is a best candidate, so this order of
  // tests keeps front() valid.
  if (lineLength == 0 || length >= result.chars.size() ||
      output.candidates.front().size() != output.records.size()) {
    return std::nullopt;
  }

  const StrokeIndex strokes(ink);
  const std::span records(output.records);
  const int cut = StrokesUsedBy(records.first(lineLength), strokes).last + 1;
  const StrokeSpan rest = StrokesUsedBy(records.subspan(lineLength), strokes);
  // The ink is split between two strokes, so the rest may not use a stroke of the line. If the
  // line ends in stroke 2, `cut` is 3, and a rest that begins in stroke 2 is refused. So is a line
  // or a rest without ink.
  if (cut == 0 || rest.last < 0 || rest.first < cut) return std::nullopt;

  // The result already starts with the old prefix, so its first `length` units and characters are
  // the whole new one. Only the stroke and pair numbers are added up: with ends at 4 and 9, a cut
  // of 2 adds 10 pairs, stroke ends included.
  return Prefix{.text = result.candidates.front().substr(0, length),
                .chars = {result.chars.begin(), result.chars.begin() + static_cast<int>(length)},
                .strokeNum = prefix.strokeNum + cut,
                .pairNum = prefix.pairNum + strokes.StartOf(cut)};
}

}  // namespace HWR::api
