/*
 * Compares the ink of one character with the stored templates of a library and lists the nearest
 * classes with their distances. The search goes from coarse to fine: the ink becomes a feature
 * vector in the caller's buffer, the nearest clusters or a given list of codes select templates,
 * and only these are compared one by one. A Search object carries the state between the steps,
 * which have to run in order, as each reads what the one before has left. A negative result ends
 * the call at once, and the candidates are written only after the last step has passed.
 */
#include "scr/classifier.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>

#include "core/error.h"
#include "core/numeric.h"
#include "orla/single_char_recognizer.h"
#include "scr/nearest_list.h"
#include "scr/raw_features.h"
#include "scr/scratch_budget.h"

namespace HWR::scr {
namespace {

constexpr int kNoAssignedSet = -1;
constexpr int kMaxClassifiedSlant = 45;
constexpr int kSearchedClusters = 24;
constexpr uint32_t kMaxStoredDistance = 0xFFFE;  // 0xFFFF means "none" in later lists
constexpr int kAbsent = -100;

// The templates that the fine search is to compare.
class TemplateSet {
 public:
  static constexpr int kWordBits = 16;
  static constexpr int WordsFor(int templates) { return (templates + kWordBits - 1) / kWordBits; }

  // Has to come before Mark: it zeroes the words in use and sets the range that IsUsable and
  // ForEach go by.
  void Clear(int templates) {
    templates_ = templates;
    std::fill_n(words_.begin(), WordsFor(templates), 0);
  }

  void Mark(int index) {
    // The highest bit stands for the lowest index, so that counting leading zeros in ForEach gives
    // ascending order. Index 18 is bit 2 of word 1, which is 0x2000.
    words_[index / kWordBits] |= kFirstBit >> (index % kWordBits);
    ++marks_;
  }

  // A template that is marked twice counts twice.
  bool IsUsable() const { return InRange(marks_, 1, templates_); }

  // In ascending order.
  void ForEach(auto visit) const {
    for (int word = 0; word < WordsFor(templates_); ++word) {
      for (uint16_t rest = words_[word]; rest != 0;) {
        const int bit = std::countl_zero(rest);
        visit(word * kWordBits + bit);
        rest ^= kFirstBit >> bit;
      }
    }
  }

 private:
  static constexpr uint16_t kFirstBit = 0x8000;

  std::array<uint16_t, 0x10000 / kWordBits> words_;
  int templates_ = 0;
  int marks_ = 0;
};

// Needs an ascending table with at least one entry, as both ends are read before the search by
// halves covers the rest. Among equal values it may return any one.
template <typename T>
int FindSorted(T value, PackedArray<T> table) {
  const int last = static_cast<int>(table.size()) - 1;
  if (table[0] == value) return 0;
  if (table[last] == value) return last;
  for (int low = 1, high = last - 1; low <= high;) {
    const int middle = (low + high) / 2;
    if (table[middle] == value) return middle;
    if (table[middle] < value) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return kAbsent;
}

struct TemplateRun {
  int first = 0;
  int end = 0;
};

// Templates of one class lie side by side, but the search may hit the middle of them, so the run
// grows both ways. For class 5 in 3, 5, 5, 5, 8 it hits index 2 and gives first 1 and end 4. An
// unknown class gives an empty run.
TemplateRun TemplatesOf(int classIndex, const KQW_RECOG_LIB_INFO& library) {
  const auto classes = library.templateClasses;
  const int found = FindSorted(static_cast<uint16_t>(classIndex), classes);
  if (found == kAbsent) return {};
  TemplateRun run{found, found + 1};
  while (run.first > 0 && classes[run.first - 1] == classIndex) --run.first;
  while (run.end < library.templateNum && classes[run.end] == classIndex) ++run.end;
  return run;
}

int CheckBuffer(const WorkBuffer& buffer) {
  if (buffer.scratchSize <= 0) return -10;
  if (!InRange(buffer.libInfo.libKind, 1U, kLastKind)) return -15;
  return CheckRoomForFeatures(buffer.scratchSize);
}

// Leaves the vector in the buffer, where both the cluster search and the template comparison read
// it.
int ComputeFeatureVector(WorkBuffer& buffer, std::span<BytePoint> ink, int slant) {
  RawFeatures raw;
  if (const int result = ComputeRawFeatures(ink, slant, buffer.scratchSize, raw); result < 0) {
    return result;
  }
  const KQW_RECOG_LIB_INFO& library = buffer.libInfo;
  SCRRecogCommon::TransformFeatureVector(raw,
                                         std::span(buffer.featureVector).first(library.featureDim),
                                         library.transform, library.transformShift);
  return kDone;
}

// 24 clusters against a bound of 8 use kByHalving, while 7 results against a bound of 7 use
// kAfterTies.
NearestList ListOf(int capacity, int halvingAbove) {
  using enum NearestList::Placement;
  return {capacity, capacity > halvingAbove ? kByHalving : kAfterTies};
}

int Classify(WorkBuffer& buffer, std::span<BytePoint> ink, int16_t slant, int assignedNum,
             const char16_t* assignedCodes) {
  return SingleCharRecognizer().RecognizeOneCharacter(
      &buffer, reinterpret_cast<unsigned char*>(ink.data()), static_cast<int>(ink.size()), slant,
      assignedNum, reinterpret_cast<const unsigned short*>(assignedCodes));
}

}  // namespace
}  // namespace HWR::scr

// The exported class lives outside our namespaces.
using namespace HWR;
using namespace HWR::scr;

// What one call hands from step to step. It ends with the call, while the feature vector and the
// candidates live in the caller's buffer.
struct SingleCharRecognizer::Search {
  std::span<BytePoint> ink;
  int slant;
  int assignedNum;
  const unsigned short* assignedCodes;
  // A charge that fails ends the step with a negative code. The marks themselves live in models,
  // not in the scratch that is charged.
  ScratchBudget budget;

  PackedArray<char16_t> assigned;  // empty when all classes take part
  NearestList clusters;
  TemplateSet models;
  NearestList classes;
};

SingleCharRecognizer::SingleCharRecognizer() : parameterSet(nullptr), libInfo(nullptr) {}
SingleCharRecognizer::~SingleCharRecognizer() = default;

int SingleCharRecognizer::RecognizeOneCharacter(KQW_GLOBAL_PARAMETER_SET* parameters,
                                                unsigned char* ink, int pointNum, short slant,
                                                int assignedNum,
                                                const unsigned short* assignedCodes) {
  if (parameters == nullptr || ink == nullptr || pointNum < 1 ||
      std::abs(slant) > kMaxClassifiedSlant) {
    return Fail(kErrMissing, "SCRRecog::RecognizeOneCharacter", 0);
  }
  // Has to come first, as it sets the two pointers that the later steps read.
  if (const int result = initParam(*parameters); result < 0) return result;

  Search search{.ink = {reinterpret_cast<BytePoint*>(ink), static_cast<size_t>(pointNum)},
                .slant = slant,
                .assignedNum = assignedNum,
                .assignedCodes = assignedCodes,
                .budget = ScratchBudget(parameters->scratchSize)};
  if (const int result = recogOneCharPreproc(search); result < 0) return result;

  // The list is also empty when the caller gave too many codes, and then the clusters choose.
  const int selected = search.assigned.empty() ? findCandidateModels(search)
                                               : findCandidateModelsFromAssignedCharSet(search);
  if (selected < 0) return selected;
  if (const int result = recogFromCandidatesModels(search); result < 0) return result;

  writeCandidates(search);
  return kDone;
}

// Returns -10 for a missing or empty table and -100 for a value that is not in it. The table has
// to be ascending.
int SingleCharRecognizer::GetIndexInTable(unsigned short value, const unsigned short* table,
                                          int length) {
  if (table == nullptr || !InRange(length, 1, 0xFFFF)) return -10;
  return FindSorted(value, PackedArray<uint16_t>(std::as_bytes(std::span(table, length))));
}

int SingleCharRecognizer::initParam(KQW_GLOBAL_PARAMETER_SET& parameters) {
  parameterSet = &parameters;
  libInfo = &parameters.libInfo;
  const int result = CheckBuffer(parameters);
  if (result > 0) return result;
  return Fail(result == -10 ? kErrMissing : kErrGeneral, "SingleCharRecognizer::initParam", result);
}

int SingleCharRecognizer::recogOneCharPreproc(Search& search) {
  constexpr FunctionName kName = "SingleCharRecognizer::recogOneCharPreproc";
  if (const int result = ComputeFeatureVector(*parameterSet, search.ink, search.slant);
      result < 0) {
    return Fail(kErrGeneral, kName, result);
  }
  if (!search.budget.Charge<int8_t>(libInfo->featureDim)) return Fail(kErrGeneral, kName, -80);

  // Without an assigned set the marks are charged later, in findCandidateModels.
  if (search.assignedNum == kNoAssignedSet) return kDone;
  if (!search.budget.Charge<uint16_t>(TemplateSet::WordsFor(libInfo->templateNum))) return -100;
  // Beyond a quarter of the classes the list is ignored, not refused: with 2000 classes, 500 codes
  // narrow the search and 501 do not.
  if (InRange(search.assignedNum, 1, libInfo->classNum / 4)) {
    if (search.assignedCodes == nullptr) return -110;
    search.assigned =
        PackedArray<char16_t>(std::as_bytes(std::span(search.assignedCodes, search.assignedNum)));
  }
  return kDone;
}

int SingleCharRecognizer::findCandidateModels(Search& search) const {
  constexpr FunctionName kName = "SingleCharRecognizer::findCandidateModels";
  const int wanted = std::min<int>(libInfo->clusterNum, kSearchedClusters);
  if (!search.budget.Charge<uint16_t>(wanted)) return Fail(kErrGeneral, kName, -100);
  if (!search.budget.Charge<uint32_t>(wanted)) return Fail(kErrGeneral, kName, -110);

  search.clusters = ListOf(wanted, 8);
  findCandidateInTree(search);
  // Empty when no cluster shares a bit with the code range.
  if (search.clusters.Matches().empty()) return Fail(kErrGeneral, kName, -140);

  if (!search.budget.Charge<uint16_t>(TemplateSet::WordsFor(libInfo->templateNum))) {
    return Fail(kErrGeneral, kName, -160);
  }
  search.models.Clear(libInfo->templateNum);
  for (const Match cluster : search.clusters.Matches()) {
    for (const uint16_t model : libInfo->Members(cluster.index).Values()) {
      // A cluster that meets the range can still hold templates outside it, so each is tested by
      // its own mask.
      if (libInfo->TemplateMask(model) & parameterSet->codeRangeMask) search.models.Mark(model);
    }
  }
  return search.models.IsUsable() ? kDone : Fail(kErrGeneral, kName, -190);
}

void SingleCharRecognizer::findCandidateInTree(Search& search) const {
  // Measures the clusters one after the other; there is no descent through levels.
  for (uint16_t cluster = 0; cluster < libInfo->clusterNum; ++cluster) {
    if ((libInfo->clusterMasks[cluster] & parameterSet->codeRangeMask) == 0) continue;
    search.clusters.Add(
        {cluster, VectorDistance(parameterSet->featureVector, libInfo->Centre(cluster))});
  }
  search.clusters.Finish();
}

// The code range plays no part here.
int SingleCharRecognizer::findCandidateModelsFromAssignedCharSet(Search& search) const {
  search.models.Clear(libInfo->templateNum);
  for (const char16_t code : search.assigned.Values()) {
    const int classIndex = FindSorted(code, libInfo->classCodes);
    // One code that the library lacks fails the whole call instead of being left out.
    if (classIndex == kAbsent) {
      std::puts("error!!! using identical code");
      return -1000;
    }
    const TemplateRun run = TemplatesOf(classIndex, *libInfo);
    if (run.first == run.end) return -120;
    for (int model = run.first; model < run.end; ++model) search.models.Mark(model);
  }
  // Repeated codes mark their templates again, and more marks than templates end in -130.
  return search.models.IsUsable() ? kDone : -130;
}

int SingleCharRecognizer::recogFromCandidatesModels(Search& search) const {
  constexpr FunctionName kName = "SingleCharRecognizer::recogFromCandidatesModels";
  // A request for 0 or fewer still gives one result, and the upper bound keeps writeCandidates
  // within its array.
  const int wanted = std::clamp<int>(parameterSet->candidateNumber, 1, kMaxResults);
  if (!search.budget.Charge<uint16_t>(wanted)) return Fail(kErrGeneral, kName, -200);
  if (!search.budget.Charge<uint32_t>(wanted)) return Fail(kErrGeneral, kName, -210);

  search.classes = ListOf(wanted, 7);
  search.models.ForEach([&](int model) { selectCurrentModelAsCandidate(search, model); });
  search.classes.Finish();
  return kDone;
}

void SingleCharRecognizer::selectCurrentModelAsCandidate(Search& search, int model) const {
  // Stored by class, not by template, so that writeCandidates can look up the code directly.
  search.classes.AddOrImprove(
      {libInfo->templateClasses[model],
       VectorDistance(parameterSet->featureVector, libInfo->Template(model))});
}

// An assigned code is listed only when it matches at all; otherwise the nearest are, however far.
void SingleCharRecognizer::writeCandidates(const Search& search) {
  std::array<KQW_RECOG_CANDI_INFO, kMaxResults> results;
  size_t count = 0;
  for (const Match match : search.classes.Matches()) {
    // Relies on matches in rising distance, as the first one too far ends the list. The list may
    // stay empty, and the call still succeeds.
    if (!search.assigned.empty() && match.distance > kRejectDistance) break;
    // The cap makes the distance fit 16 bits: 70000 is stored as 65534.
    results[count++] = {libInfo->classCodes[match.index],
                        static_cast<uint16_t>(std::min(match.distance, kMaxStoredDistance))};
  }
  parameterSet->SetCandidates(std::span(results).first(count));
}

namespace HWR::SCRRecog {

int RecognizeOneCharacter(WorkBuffer& buffer, std::span<BytePoint> ink, int16_t slant) {
  return Classify(buffer, ink, slant, kNoAssignedSet, nullptr);
}

// An empty list is passed as 0, not as kNoAssignedSet, but lies outside the accepted range, so all
// classes take part here too.
int RecognizeOneCharacter(WorkBuffer& buffer, std::span<BytePoint> ink, int16_t slant,
                          std::u16string_view assigned) {
  return Classify(buffer, ink, slant, static_cast<int>(assigned.size()), assigned.data());
}

// Works with slant 0. The span does not own its values, so the buffer has to outlive it.
int GetFeatureVectorCOM(WorkBuffer& buffer, std::span<BytePoint> ink,
                        std::span<const int8_t>& vector) {
  if (ink.empty()) return -1;
  if (const int result = CheckBuffer(buffer); result < 0) return result;
  if (const int result = ComputeFeatureVector(buffer, ink, 0); result < 0) return result;
  vector = buffer.FeatureVector();
  return 1;
}

// Gives the place of the nearest template within its class: when the class has templates 40 to 42
// and 41 is nearest, the result is 1. A code without templates gives -1 and leaves distance as it
// was.
int GetTemplateID(WorkBuffer& buffer, char16_t code, std::span<BytePoint> ink, int& distance) {
  std::span<const int8_t> vector;
  if (const int result = GetFeatureVectorCOM(buffer, ink, vector); result < 0) return result;

  const KQW_RECOG_LIB_INFO& library = buffer.libInfo;
  const int classIndex = FindSorted(code, library.classCodes);
  if (classIndex == kAbsent) return -1;

  const TemplateRun run = TemplatesOf(classIndex, library);
  int nearest = -1;
  for (int model = run.first; model < run.end; ++model) {
    const auto current = static_cast<int>(VectorDistance(vector, library.Template(model)));
    // The first template is taken whatever distance held before, and a tie keeps the earlier one.
    if (nearest < 0 || current < distance) {
      nearest = model - run.first;
      distance = current;
    }
  }
  return nearest;
}

}  // namespace HWR::SCRRecog
