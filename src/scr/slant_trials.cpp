/*
 * Runs the classifier on one ink, first upright and then at angles around the buffer's slant, and
 * combines the runs in one of two ways: by merging their lists, or by keeping the list with the
 * largest lead. Each run leaves its results in the buffer, so they are copied out before the next
 * one and the final list is written back at the end. When a run fails, the function returns false
 * at once without writing back.
 */
#include "scr/slant_trials.h"

#include <algorithm>
#include <cstdlib>

#include "scr/classifier.h"

namespace HWR::scr {
namespace {

constexpr int kTrialStep = 10;
constexpr int kMaxTrialAngle = 45;
constexpr int kMinTurn = 5;  // a smaller one is not worth a run
constexpr int kClearLead = 50;

using Results = std::span<const KQW_RECOG_CANDI_INFO>;

// A result list that outlives the next run.
class KeptResults {
 public:
  KeptResults() = default;
  explicit KeptResults(Results results) : size_(results.size()) {
    std::ranges::copy(results, pairs_.begin());
  }

  Results View() const { return std::span(pairs_).first(size_); }

  // The first entry of a code stays, so pairs must arrive in ascending distance for each code to
  // keep its smallest.
  void AddIfNew(KQW_RECOG_CANDI_INFO pair) {
    const Results listed = View();
    if (std::ranges::find(listed, pair.code, &KQW_RECOG_CANDI_INFO::code) == listed.end()) {
      pairs_[size_++] = pair;
    }
  }

 private:
  std::array<KQW_RECOG_CANDI_INFO, kMaxResults> pairs_{};
  size_t size_ = 0;
};

// As long as the fresh list, which also wins ties.
KeptResults Merge(Results kept, Results fresh) {
  std::array<KQW_RECOG_CANDI_INFO, 2 * kMaxResults> all;
  // Both inputs must ascend by distance. On equal distances the merge takes from its first range,
  // the fresh list.
  std::ranges::merge(fresh, kept, all.begin(), {}, &KQW_RECOG_CANDI_INFO::dist,
                     &KQW_RECOG_CANDI_INFO::dist);
  KeptResults merged;
  // With fresh A 10, B 30 and kept B 20, C 25 the merged order is A, B, C, B, and the result is A
  // 10, B 20. Distinct codes in the fresh list guarantee enough entries to end the loop.
  for (size_t i = 0; merged.View().size() < fresh.size(); ++i) merged.AddIfNew(all[i]);
  return merged;
}

// By how many percent the second distance exceeds the first, up to 100.
int LeadOf(Results results) {
  if (results.empty()) return 0;
  const int best = results[0].dist;
  // Distances 200 and 260 give a lead of 30. A lone result or a perfect match counts as a full
  // lead, which also avoids dividing by 0.
  if (results.size() == 1 || best == 0) return 100;
  return std::min((results[1].dist - best) * 100 / best, 100);
}

std::array<int16_t, 5> TrialAngles(const WorkBuffer& buffer) {
  // Five zeros mean no turned run at all, so the upright result stands alone.
  if (buffer.slantAngle == 0 && buffer.libInfo.libKind == kKindPlain) return {};
  return FillSlantTrialAngles(buffer.slantAngle, buffer.slantConfidence);
}

}  // namespace

std::array<int16_t, 5> FillSlantTrialAngles(int slant, int confidence) {
  constexpr int kMiddle = 2;
  std::array<int16_t, 5> angles{};
  angles[kMiddle] = static_cast<int16_t>(slant);
  if (confidence >= kFullConfidence) return angles;

  // Slant 0 with confidence 40 gives -20, -10, 0, 10, 20. Slant 38 gives 18, 28, 38, 45, 0: the
  // inner step is cut to 45 but still turns by 7, while the outer one is cut to the same 45 and is
  // dropped. The slant itself is not clamped.
  for (const int side : {-1, 1}) {
    const auto stepsAway = [&](int steps) {
      return static_cast<int16_t>(
          std::clamp(slant + side * steps * kTrialStep, -kMaxTrialAngle, kMaxTrialAngle));
    };
    const int16_t inner = stepsAway(1);
    const int16_t outer = stepsAway(2);
    if (side * (inner - slant) >= kMinTurn) angles[kMiddle + side] = inner;
    if (confidence < 50 && side * (outer - inner) >= kTrialStep) angles[kMiddle + 2 * side] = outer;
  }
  return angles;
}

bool MergeSlantTrials(std::span<BytePoint> ink, WorkBuffer& buffer) {
  if (SCRRecog::RecognizeOneCharacter(buffer, ink, 0) < 1) return false;
  KeptResults kept(buffer.Candidates());

  for (const int16_t angle : TrialAngles(buffer)) {
    // This skips the empty slots, and also small angles that the upright run already covers.
    if (std::abs(angle) < kMinTurn) continue;
    if (SCRRecog::RecognizeOneCharacter(buffer, ink, angle) < 1) return false;
    kept = Merge(kept.View(), buffer.Candidates());
  }
  buffer.SetCandidates(kept.View());
  return true;
}

bool PickBestSlantTrial(std::span<BytePoint> ink, std::u16string_view assigned,
                        WorkBuffer& buffer) {
  if (SCRRecog::RecognizeOneCharacter(buffer, ink, 0, assigned) < 1) return false;
  KeptResults best(buffer.Candidates());

  for (const int16_t angle : TrialAngles(buffer)) {
    // The test comes before each turned run, so a clear upright result, such as distances 100 and
    // 150, costs one run only.
    if (LeadOf(best.View()) >= kClearLead) break;
    if (std::abs(angle) < kMinTurn) continue;
    if (SCRRecog::RecognizeOneCharacter(buffer, ink, angle, assigned) < 1) return false;
    // The comparison is strict: on equal leads the earlier run stays.
    if (LeadOf(buffer.Candidates()) > LeadOf(best.View())) best = KeptResults(buffer.Candidates());
  }
  buffer.SetCandidates(best.View());
  return true;
}

}  // namespace HWR::scr
