/*
 * Classifies an ink as one of a small set of symbols. The raw features are projected to a short
 * vector, and the classes are ranked by their nearest template. The European entry returns that
 * ranking; the CJK entry stores it in the work buffer and then judges the best class by a weighted
 * sum over the same vector. Both project with the European front block, so the CJK path needs both
 * models.
 */
#include "scr/symbols/symbol_classifier.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>

#include "core/error.h"
#include "core/numeric.h"
#include "scr/nearest_list.h"
#include "scr/raw_features.h"
#include "scr/symbols/symbol_model.h"

namespace HWR::SCRRecog {
namespace {

using namespace scr;
using SymbolVector = std::array<int8_t, kSymbolDim>;

constexpr int kMaxSymbolSlant = 45;
constexpr int kMaxMeasure = 32000;

// The classes within the reject distance, but always the best one; then closing pairs.
struct Ranking {
  // The filling lets the verdict read the second pair even when only one class was kept.
  Ranking() { pairs.fill(kClosingPair); }

  std::array<KQW_RECOG_CANDI_INFO, kSymbolCandidates> pairs;
  int count = 0;
};

int getCharPointFeatureParam(int size) {
  const int result = CheckRoomForFeatures(size);
  return result < 0 ? Fail(kErrGeneral, "SCRRecog::getCharPointFeatureParam", result) : result;
}

int initParam(const WorkBuffer& buffer) {
  constexpr FunctionName kName = "SCRRecog::initParam";
  if (buffer.scratchSize <= 0) return Fail(kErrGeneral, kName, -10);
  // The bound library must have a known kind, although the symbol models themselves are built in
  // and do not come from it.
  if (!InRange(buffer.libInfo.libKind, 1U, kLastKind)) return Fail(kErrGeneral, kName, -15);
  return getCharPointFeatureParam(buffer.scratchSize);
}

// A size that holds the features also holds the vector and the lists that follow them.
int recogOneCharPreproc(std::span<BytePoint> ink, int slant, int size,
                        const KQW_RECOG_LIB_COM& projection, SymbolVector& vector) {
  RawFeatures raw;
  if (const int result = ComputeRawFeatures(ink, slant, size, raw); result < 0) {
    return Fail(kErrGeneral, "SCRRecog::recogOneCharPreproc", result);
  }
  projection.Project(raw, vector);
  return kDone;
}

Ranking recogOneCharCandidates(const SymbolModel& model, const SymbolVector& vector) {
  const PackedArray<uint16_t> classes = model.back.templateClasses;
  NearestList nearest(kSymbolCandidates, NearestList::Placement::kAfterTies);
  // Templates of one class stand next to each other, so each outer step consumes a whole run and
  // adds the class once, with its smallest distance. Classes 0, 0, 1 at distances 90, 40, 70 give
  // 40 for class 0 and 70 for class 1. Only the inner loop advances `i`.
  for (size_t i = 0; i < classes.size();) {
    Match match{classes[i], std::numeric_limits<uint32_t>::max()};
    for (; i < classes.size() && classes[i] == match.index; ++i) {
      match.distance = std::min(match.distance, VectorDistance(vector, model.Template(i)));
    }
    nearest.Add(match);
  }
  nearest.Finish();

  Ranking ranking;
  for (const auto [index, distance] : nearest.Matches()) {
    // The matches ascend, so the first one beyond the limit ends the list. The best is kept even
    // when it is beyond, with its distance cut to the limit, which keeps the cast to 16 bits from
    // wrapping.
    if (distance > kRejectDistance && ranking.count > 0) break;
    ranking.pairs[ranking.count++] = {
        model.front.classCodes[index],
        static_cast<uint16_t>(std::min<uint32_t>(distance, kRejectDistance))};
  }
  return ranking;
}

// Both models fill the list, so neither result needs a closing pair.
void assignCandidateForEUR(const Ranking& ranking, KQW_RECOG_CANDI_SET& result) {
  result.count = static_cast<uint16_t>(ranking.count);
  for (int i = 0; i < ranking.count; ++i) {
    result.codes[i] = ranking.pairs[i].code;
    result.dists[i] = ranking.pairs[i].dist;
  }
}

void assignCandidateForCJK(const Ranking& ranking, WorkBuffer& buffer) {
  // Only the ranked pairs are copied; later entries of the buffer keep their contents.
  std::copy_n(ranking.pairs.begin(), ranking.count, buffer.candidates.begin());
  buffer.candidateCount = 0;
}

void recogOneCharSymbol(const Ranking& ranking, const SymbolVector& vector, int language,
                        KQW_PDS_RECOG_RST& result) {
  const auto [code, distance] = ranking.pairs[0];
  result.code = code;
  result.dist = distance;
  result.accepted = 0;
  // These two codes are reported but never accepted, and the ratio and measure fields stay as the
  // caller had them.
  if (IsAnyOf(code, u'o', u'@')) return;

  // Distances 200 and 260 give 130, stored as 30. A distance of 0 counts as 1 to avoid a division
  // by 0, and the clamp keeps the stored value within 0 to 300.
  const int ratio = ranking.pairs[1].dist * 100 / std::max<int>(distance, 1);
  result.distRatio = static_cast<uint16_t>(std::clamp(ratio, 100, 400) - 100);
  const auto measure = GetMeasure(language, kCjkSymbolCodes.find(code), distance, vector);
  if (!measure) return;

  // The stored copy is cut to fit 16 bits, while the verdict below takes the full value. With a
  // ratio of 30, a measure of 65 is accepted and 64 is not.
  result.measure = static_cast<int16_t>(std::clamp(*measure, -kMaxMeasure, kMaxMeasure));
  result.accepted = GetAcceptedMark(result.distRatio, *measure);
  // The swap comes last because the class index is looked up by the original code.
  if (result.accepted && code == u'*') result.code = u'☆';
}

}  // namespace

std::optional<int32_t> GetMeasure(int language, size_t classIndex, int distance,
                                  std::span<const int8_t> vector) {
  const AcceptanceTables* tables = AcceptanceTablesOf(language);
  // The order of the tests matters: the index is checked before it reaches the thresholds.
  if (tables == nullptr || classIndex >= kCjkSymbolClasses ||
      distance > tables->thresholds[classIndex]) {
    return std::nullopt;
  }
  // Each class owns one row of kSymbolDim weights. The vector may be no longer than a row, or it
  // would take in weights of the next class.
  const auto weights = tables->weights.subspan(classIndex * kSymbolDim, vector.size());
  const int32_t sum = std::inner_product(vector.begin(), vector.end(), weights.begin(), 0);
  // Division drops the fraction toward 0, so a sum that exceeds the bias by 100 measures 0, and
  // one that exceeds it by 128 measures 1.
  return (sum - tables->biases[classIndex]) / 128;
}

int RecognizeOneSymbolForEur(std::span<BytePoint> ink, int bufferSize,
                             KQW_RECOG_CANDI_SET& result) {
  constexpr FunctionName kName = "SCRRecog::RecognizeOneSymbolForEur";
  if (ink.empty() || bufferSize < kMinSymbolBufferSize) return Fail(kErrGeneral, kName, 0);

  // The result is cleared only after the argument check, so a bad argument leaves the caller's old
  // result in place.
  result = {};
  const auto& model = EurSymbolModel();
  if (!model) {
    RecordError(kErrGeneral, "PrepareClassifier");
    return Fail(kErrGeneral, kName, -10);
  }
  SymbolVector vector;
  if (const int code = recogOneCharPreproc(ink, 0, bufferSize, model->front, vector); code < 0) {
    return code;
  }
  assignCandidateForEUR(recogOneCharCandidates(*model, vector), result);
  return kDone;
}

int RecognizeOneSymbolForCJK(WorkBuffer& buffer, std::span<BytePoint> ink, int16_t slant,
                             KQW_PDS_RECOG_RST& result, int16_t language) {
  constexpr FunctionName kName = "SCRRecog::RecognizeOneSymbolForCJK";
  if (ink.empty() || std::abs(slant) > kMaxSymbolSlant) return Fail(kErrGeneral, kName, 0);
  // A language outside CJK is a normal outcome and not an error: the call succeeds with nothing
  // accepted, before the buffer is examined and without changing any other field.
  if (GetLibDataMTED(language).empty()) {
    result.accepted = 0;
    return kDone;
  }
  if (const int code = initParam(buffer); code < 0) return code;

  const auto& model = CjkSymbolModel();
  const auto& european = EurSymbolModel();
  if (!model || !european) {
    RecordError(kErrGeneral, "PrepareClassifierForCJK");
    return Fail(kErrGeneral, kName, -51);
  }
  SymbolVector vector;
  // The CJK front block carries no projection that is read, hence the European one here; the
  // templates compared below are the CJK ones.
  const int code = recogOneCharPreproc(ink, slant, buffer.scratchSize, european->front, vector);
  if (code < 0) return code;

  const Ranking ranking = recogOneCharCandidates(*model, vector);
  assignCandidateForCJK(ranking, buffer);
  recogOneCharSymbol(ranking, vector, language, result);
  return kDone;
}

}  // namespace HWR::SCRRecog
