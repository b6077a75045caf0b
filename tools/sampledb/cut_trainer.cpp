/*
 * Learns from synthetic lines to tell whether a run of stroke groups is exactly one written
 * character. Lines are written and cut into spans in parallel, and each span is labelled by
 * comparing its strokes with those that the synthesizer recorded. The features are then
 * normalised, and one mixture is fitted to whole characters and another to all other spans. A
 * span's score is the difference between its costs under the two. The mean and scale are stored
 * with the mixtures, which only suit features normalised by them.
 */
#include "sampledb/cut_trainer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "cjk/recog/presegment/lone_line.h"
#include "cjk/recog/recog_cjk.h"
#include "cjk/segment/cuts/cut_scoring.h"
#include "ink/marked_ink.h"
#include "ink/synthesizer.h"
#include "sampledb/clustering.h"
#include "sampledb/parallel.h"
#include "scr/scr_interface.h"
#include "writers/gmm_section.h"

namespace orla::sampledb {
namespace {

using namespace HWR;

constexpr size_t kLineCount = 800;
constexpr int kComponents = 4;
constexpr int kRounds = 8;
// Caps a precision at 20 and keeps the logarithm finite when a group has a single member or
// identical values.
constexpr float kVarianceFloor = 0.05F;

struct SpanSample {
  std::vector<int16_t> features;
  bool isCharacter = false;
};

// Mostly of the script itself, with digits, letters and marks between.
tools::SynthesizedInk WriteLine(const Material& material, std::u16string_view classes,
                                bool overlaid, tools::SeededRandom& random) {
  const std::u16string script = Those(std::u16string(classes), tools::IsFullWidth);
  // Without full-width characters a line draws on all classes; otherwise about three lines in ten
  // do.
  const bool mixed = script.empty() || random.Chance(0.3);
  const std::u16string text = RandomText(mixed ? classes : script, random.Between(1, 10), random);
  const auto normal = IsKorean(material.langId) ? tools::KoreanStyle() : tools::CjkStyle();
  return Synthesize(text, material.glyphs, overlaid ? tools::OverlaidStyle() : normal, random);
}

std::vector<SpanSample> SpansOf(const tools::SynthesizedInk& ink, const stGlobalParamHcr& request) {
  cjk::LoneLine lone(MarkedInk(ink), *request.Memory);
  // A line that cannot be divided gives no samples, and training goes on without it.
  if (lone.PreSegment(request.LangID, request.Overlaid) != kOk) return {};

  std::vector<SpanSample> samples;
  for (auto& [span, features] : segment::CollectCutSamples(lone.Line(), request)) {
    const auto order = lone.StrokeOrder();
    std::vector<size_t> strokes(order.begin() + lone.Groups()[span.first].firstStroke,
                                order.begin() + lone.Groups()[span.Last()].EndStroke());
    // The order in the line may differ from the order of writing, so the numbers are sorted before
    // they are compared.
    std::ranges::sort(strokes);
    // A span counts as a character only if it holds all the strokes of its first stroke's owner
    // and no others. If the owner has strokes 4, 5 and 6, a span of 4 and 5 fails, and so does one
    // of 4 to 7.
    samples.push_back({std::move(features), strokes == ink.StrokesOf(ink.owners[strokes[0]])});
  }
  return samples;
}

std::vector<SpanSample> CollectSamples(const Material& material, std::u16string_view classes,
                                       const CjkModelDB& recognizer, bool overlaid) {
  std::vector<SpanSample> samples;
  // The number of a line is its random seed, and each line builds its own request and generator,
  // so the outcome does not depend on which thread takes it.
  for (auto& ofLine : InParallel(kLineCount, [&](size_t seed) {
         stGlobalParamHcr request;
         request.cjkModel = &recognizer;
         // Construct has to come before the calls below, which reach into request.Memory.
         if (RECOG_CJK::Construct(request) != kOk) throw std::logic_error("the library is refused");
         request.Overlaid = overlaid;
         request.CodeRange = material.codeRange;
         SCRInterface::SetRange(material.codeRange, request.Memory->SCRBuffer.get());
         SCRInterface::SetSlantAngle(0, 100, request.Memory->SCRBuffer.get());
         tools::SeededRandom random(seed);
         return SpansOf(WriteLine(material, classes, overlaid, random), request);
       })) {
    std::ranges::move(ofLine, std::back_inserter(samples));
  }
  return samples;
}

// Diagonal Gaussians, one a column, in the stored form: a cost is -2 ln p but for a constant.
struct GaussianMixture {
  // Starts from k-means, then alternates between fitting each component to its group and moving
  // each sample to the component where it costs least. A sample belongs wholly to one component,
  // not to several in shares.
  explicit GaussianMixture(const Matrix& samples)
      : means(samples.rows(), kComponents), precisions(samples.rows(), kComponents) {
    if (samples.cols() == 0) throw std::runtime_error("too few glyphs to learn the cuts from");
    std::vector<Members> groups = KMeans(samples, kComponents);
    std::vector<int> cheapest(samples.cols());
    for (int round = 0; round < kRounds; ++round) {
      Fit(samples, groups);
      for (int i = 0; i < samples.cols(); ++i) Costs(samples.col(i)).minCoeff(&cheapest[i]);
      groups = GroupBy(cheapest, kComponents);
    }
  }

  // With fewer groups than components, some components are twins.
  void Fit(const Matrix& samples, const std::vector<Members>& groups) {
    for (int i = 0; i < kComponents; ++i) {
      // If three groups are left, the fourth component is fitted to the first group again, so the
      // number of components stays fixed.
      const Matrix own = samples(Eigen::all, groups[i % groups.size()]);
      means.col(i) = own.rowwise().mean();
      const Vector variances =
          (own.colwise() - means.col(i)).cwiseAbs2().rowwise().mean().cwiseMax(kVarianceFloor);
      precisions.col(i) = variances.cwiseInverse();
      constants[i] = variances.array().log().sum();
      // Costs subtracts this, so a component with a quarter of the samples costs about 2.77 more
      // than one that holds them all.
      weights[i] =
          2 * std::log(static_cast<float>(own.cols()) / static_cast<float>(samples.cols()));
    }
  }

  Vector Costs(const Vector& sample) const {
    // Gives one cost for each component: its log variances, less its weight, plus the squared
    // distances over the variances. The smallest marks the likeliest component.
    const Matrix squares = (means.colwise() - sample).cwiseAbs2();
    return constants - weights + squares.cwiseProduct(precisions).colwise().sum().transpose();
  }

  Matrix means;
  Matrix precisions;
  Vector constants = Vector(kComponents);
  Vector weights = Vector(kComponents);
};

std::vector<float> Values(const Vector& vector) { return {vector.begin(), vector.end()}; }

std::vector<tools::GmmComponent> Stored(const GaussianMixture& mixture) {
  std::vector<tools::GmmComponent> components(kComponents);
  for (int i = 0; i < kComponents; ++i) {
    components[i] = {mixture.weights[i], mixture.constants[i], Values(mixture.means.col(i)),
                     Values(mixture.precisions.col(i))};
  }
  return components;
}

}  // namespace

CutModel TrainCutModel(const Material& material, std::u16string_view classes,
                       const CjkModelDB& recognizer, bool overlaid) {
  const std::vector<SpanSample> spans = CollectSamples(material, classes, recognizer, overlaid);
  // One row a feature and one column a span. The copy below fills a column, so a span may not have
  // more features than there are rows.
  Matrix features(GmmFeatureCount(material.langId, overlaid), spans.size());
  Members characters;
  Members others;
  for (int i = 0; i < features.cols(); ++i) {
    std::ranges::copy(spans[i].features, features.col(i).begin());
    (spans[i].isCharacter ? characters : others).push_back(i);
  }

  // A missing feature stays out of the statistics, and then stands at the mean.
  const Matrix present = (features.array() != segment::kMissingFeature).cast<float>();
  // At least 1, so a feature that is missing from all spans gets a mean of 0 rather than 0 / 0.
  const Vector counts = present.rowwise().sum().cwiseMax(1);
  const Vector mean = features.cwiseProduct(present).rowwise().sum().cwiseQuotient(counts);
  features = (features.colwise() - mean).cwiseProduct(present);
  // Dividing by the deviation or by 1, whichever is larger, means that a feature is never
  // enlarged: a deviation of 250 gives a scale of 0.004, and one of 0.3 gives 1. A nearly constant
  // feature is thus not blown up.
  const Vector scale =
      features.rowwise().squaredNorm().cwiseQuotient(counts).cwiseSqrt().cwiseMax(1).cwiseInverse();
  features = scale.asDiagonal() * features;

  // Each mixture needs at least one sample, so training throws if the spans are all of one kind.
  const GaussianMixture seg(features(Eigen::all, characters));
  const GaussianMixture conj(features(Eigen::all, others));
  Vector scores(features.cols());
  for (int i = 0; i < features.cols(); ++i) {
    // Positive when the span looks more like a character: a cost of 12 among the others and 7
    // among the characters gives 500.
    scores[i] =
        100 * (conj.Costs(features.col(i)).minCoeff() - seg.Costs(features.col(i)).minCoeff());
  }
  // Spans far from both mixtures would set the spread alone.
  constexpr float kOutlier = 30000;
  scores = scores.cwiseMax(-kOutlier).cwiseMin(kOutlier);
  // The mean covers the characters alone, while the spread is taken around the mean of all scores,
  // both after the limit above.
  return {tools::WriteGmmSection({Values(mean), Values(scale), Stored(seg), Stored(conj)}),
          scores(characters).mean(), std::sqrt((scores.array() - scores.mean()).square().mean())};
}

}  // namespace orla::sampledb
