/*
 * Scores each possible cut of a line, or collects the same cuts' features as training samples.
 * Both first recognize every span that is not skipped as too wide and store the results in the
 * line and the request memory, then walk the cuts in a fixed order and describe each one from
 * those tables. Recognition must finish for the whole line first, since a cut's features also look
 * at rival spans further right. Scoring normalizes the selected features and takes the difference
 * of two mixture costs.
 */
#include "cjk/segment/cuts/cut_scoring.h"

#include <algorithm>

#include "cjk/common/mixture_cost.h"
#include "cjk/segment/char_recog.h"
#include "cjk/segment/cuts/cut_features.h"
#include "cjk/segment/cuts/korean_bars.h"

namespace HWR::segment {
namespace {

// Weighs the selected features of a cut.
class CutModel {
 public:
  // A missing model, or one for other features, has no mixtures: it scores every cut 0.
  CutModel(const GmmModel* model, size_t dimension) {
    if (model == nullptr || !model->IsConstructed()) return;
    if (model->GetFeatureMean().size() != dimension) return;
    mean_ = model->GetFeatureMean();
    scale_ = model->GetFeatureVar();
    seg_ = model->Seg();
    conj_ = model->Conj();
    normalized_.resize(dimension);
  }

  int64_t Score(std::span<const int16_t> features) {
    for (size_t i = 0; i < normalized_.size(); ++i) {
      // A missing feature becomes 0, which is what a feature equal to its mean gives, so it does
      // not pull either way. The scale is a factor, not a divisor: 130 with a mean of 100 and a
      // scale of 0.5 gives 15.
      normalized_[i] = features[i] == kMissingFeature ? 0 : (features[i] - mean_[i]) * scale_[i];
    }
    // Costs of 12.5 for conj_ and 10.25 for seg_ give 1250 - 1025 = 225. The score is positive
    // when conj_ is the dearer of the two.
    return Cost(conj_) - Cost(seg_);
  }

 private:
  // Only a damaged model reaches the lower bound.
  int64_t Cost(const Mixture& mixture) const {
    const float cost = std::max(cjk::MixtureCost(mixture, normalized_), -cjk::kNoFitCost);
    return SaturatingCast<int64_t>(100 * cost);
  }

  Floats mean_;
  Floats scale_;
  Mixture seg_;
  Mixture conj_;
  std::vector<float> normalized_;
};

// The stages that scoring and training share.
class LineCuts {
 public:
  LineCuts(const CutProfile& profile, stSegGlobalInfoHcr& line, const stGlobalParamHcr& request)
      : profile_(profile),
        line_(line),
        request_(request),
        memory_(*request.Memory),
        groups_(memory_.PreSegGroups.groups),
        spans_(line, memory_.PreSegGroups.GroupNum(), profile.MaxGroups()) {}

  const SpanTable& Spans() const { return spans_; }
  // Must be asked before the other stages. Without groups the tables would have no entries, and
  // RecognizeWholeLine() writes to the first one.
  bool IsEmpty() const { return line_.PointNum() < 2 || line_.StrokeNum() == 0 || groups_.empty(); }

  void RecognizeWholeLine() {
    ClearSpans();
    line_.spanRecogs.front() = GetCharRecogFeature(request_, line_.points).candidates;
  }

  // Returns kOk or kErrStopped.
  int MeasureAndRecognize() {
    CalculateRectByCenterOfGravity(groups_);
    // Set before any span is recognized, because the width test there uses it. The minimum of 1
    // keeps it usable as a divisor.
    line_.coreHeight = std::max(SgmntStrokeInfo::GetCoreHeight(line_.strokeInfo), 1);
    ClearSpans();
    for (int first = 0; first < spans_.GroupNum(); ++first) {
      RecognizeSpansFrom(first);
      // Checked once per first group. After a stop the tables are only partly filled and must not
      // be scored.
      if (request_.StopFlag.IsRaised()) return Fail(kErrGeneral, profile_.name, kErrStopped);
    }
    return kOk;
  }

  // Calls visit(cut, selected features) in the order of the cut-score list. A wide cut has no
  // features. Returns kOk or kErrGeneral.
  template <typename Visitor>
  int ForEachCut(Visitor visit) const {
    const LineLayout layout(line_, groups_, profile_);
    // Refilled for each cut, so a visitor has to copy what it wants to keep.
    std::vector<int16_t> features;
    for (int first = 0; first < spans_.GroupNum(); ++first) {
      // With 3 groups and at most 2 to a span, the order is 0, 0-1, 1, 1-2, 2. A wide cut is
      // visited too and does not end the run, so that it keeps its place in the list.
      for (Cut cut(layout, first);; cut.JoinNextGroup()) {
        features.clear();
        if (!cut.IsWide() && !SelectFeatures(cut, features)) return kErrGeneral;
        visit(cut, features);
        if (!spans_.Contains(cut.span.Grown())) break;
      }
    }
    return kOk;
  }

 private:
  void ClearSpans() {
    const CharRecognition none;
    const size_t count = groups_.size() * spans_.MaxGroups();
    line_.spanRecogs.assign(count, none.candidates);
    memory_.SpanConfidence.assign(count, none.confidence);
    memory_.SpanBestDist.assign(count, none.bestDist);
    memory_.SpanSCRBytes.assign(count, {});
  }

  void RecognizeSpansFrom(int first) {
    // The box widens but keeps the height of the first group, so this gives up sooner than the
    // cuts do.
    RectHcr box = groups_[first].box;
    for (Span span{first, 1}; spans_.Contains(span); span = span.Grown()) {
      box.MinX = std::min(box.MinX, groups_[span.Last()].box.MinX);
      box.MaxX = std::max(box.MaxX, groups_[span.Last()].box.MaxX);
      const int index = spans_.RecordIndex(span);
      // A single group is recognized however wide it is. With a core height of 50, a box 110 wide
      // and a first group 30 high, 220 >= 90 skips the span. If its real height is 90, 220 < 270,
      // so the cut is not wide: the model still scores it, with the confidence and distance of
      // unrecognized ink.
      if (span.count == 1 || !IsTooWide(box, line_.coreHeight)) {
        const CharRecognition found =
            GetCharRecogFeature(request_, InkOfGroups(line_, groups_, first, span.Last()));
        line_.spanRecogs[index] = found.candidates;
        memory_.SpanConfidence[index] = found.confidence;
        memory_.SpanBestDist[index] = found.bestDist;
      }
      // A skipped span inherits those of the last recognition. Models were trained on that.
      if (memory_.SCRBuffer) {
        std::ranges::copy(memory_.SCRBuffer->PaddedFeatureVector<8>(),
                          memory_.SpanSCRBytes[index].begin());
      }
    }
  }

  bool SelectFeatures(const Cut& cut, std::vector<int16_t>& features) const {
    const SgmntStructFeature describer(spans_, memory_);
    if (!(profile_.overlaid ? describer.SetGmmFeaturesOL(cut, features)
                            : describer.SetGmmFeatures(cut, features))) {
      return false;
    }
    // The indices ascend, so none is overwritten before it is read.
    size_t kept = 0;
    for (const size_t index : profile_.selected) features[kept++] = features[index];
    // Leaves one value per selected index, the dimension for which the CutModel was built.
    features.resize(kept);
    return true;
  }

  const CutProfile& profile_;
  stSegGlobalInfoHcr& line_;
  const stGlobalParamHcr& request_;
  stGlobalMemoryHcr& memory_;
  std::span<stTemplatePreSegHcr> groups_;
  SpanTable spans_;
};

}  // namespace

int ScoreCuts(const CutProfile& profile, stSegGlobalInfoHcr& line,
              const stGlobalParamHcr& request) {
  LineCuts cuts(profile, line, request);
  if (cuts.IsEmpty()) return kOk;
  std::vector<int64_t>& scores = line.cutScores;
  // A single group leaves nothing to cut, so the list holds just its end mark, and the whole line
  // is read as one character.
  if (cuts.Spans().GroupNum() == 1) {
    cuts.RecognizeWholeLine();
    scores = {kCutListEnd};
    return kOk;
  }
  if (const int result = cuts.MeasureAndRecognize(); result != kOk) return result;

  CutModel model(line.gmmModel, profile.selected.size());
  scores.clear();
  const int result = cuts.ForEachCut([&](const Cut& cut, std::span<const int16_t> features) {
    if (cut.IsWide()) return scores.push_back(profile.wideScore);
    scores.push_back(model.Score(features));
    // Runs after the push, so the cut's own score is already the last in the list.
    if (profile.joinsKoreanBars) ExceptionalProcessForOneStroke(cut, cuts.Spans(), scores);
  });
  // The end mark is written on success only. After an error the scores may be incomplete, so the
  // result must be checked before they are read.
  if (result == kOk) scores.push_back(kCutListEnd);
  return result;
}

std::vector<CutSample> CollectCutSamples(stSegGlobalInfoHcr& line,
                                         const stGlobalParamHcr& request) {
  std::vector<CutSample> samples;
  const CutProfile* profile = CutProfileFor(request.LangID, request.Overlaid);
  if (profile == nullptr) return samples;
  LineCuts cuts(*profile, line, request);
  // A line with a single group offers no choice between cuts and gives no samples.
  if (cuts.IsEmpty() || cuts.Spans().GroupNum() == 1 || cuts.MeasureAndRecognize() != kOk) {
    return samples;
  }
  cuts.ForEachCut([&](const Cut& cut, const std::vector<int16_t>& features) {
    if (!cut.IsWide()) samples.push_back({cut.span, features});
  });
  return samples;
}

}  // namespace HWR::segment
