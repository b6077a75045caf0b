/*
 * Builds the template library for single characters. SamplesOf writes distorted copies of each
 * class, Discriminants derives one projection from all of them, and TemplatesOf averages the
 * projected copies into a few templates per class. TrainLibrary then measures how far new ink
 * lands from those templates and derives a single gain from it. Projection and templates stay in
 * floating point until that gain is known, because both must be scaled by it before they are
 * rounded. Results are matched by position, so samples, templates and stored classes all keep the
 * order of `classes`.
 */
#include "sampledb/library_trainer.h"

#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "ink/marked_ink.h"
#include "ink/synthesizer.h"
#include "sampledb/clustering.h"
#include "sampledb/parallel.h"
#include "scr/raw_features.h"

namespace orla::sampledb {
namespace {

using HWR::scr::kRawFeatureDim;

constexpr int kSamplesPerShape = 40;
constexpr int kMaxShapes = 4;  // of one character
constexpr int kFeatureDim = 160;
constexpr int kCentreDim = 32;
constexpr int kTemplatesPerCluster = 30;

// The engine's thresholds expect a true character at about this distance.
constexpr float kTypicalDistance = 3000;
// The last feature is 0 in every ink and this in every template. Without such a floor, a perfect
// match would get confidence 0 and ruin its path.
constexpr int8_t kFloorFeature = 20;

using ByteMatrix = Eigen::Matrix<uint8_t, Eigen::Dynamic, Eigen::Dynamic>;

// A character without variants still counts as one shape, and one with seven counts as four.
// TrainLibrary uses this both for the number of samples and for the number of templates.
int ShapeCount(const tools::GlyphSet& glyphs, char16_t code) {
  return std::clamp(static_cast<int>(glyphs.Variants(code).size()), 1, kMaxShapes);
}

ByteMatrix SamplesOf(const tools::GlyphSet& glyphs, char16_t code, int count, uint64_t seed) {
  // The shift binds before the or, so seed 1 and code 0x4E00 give 0x14E00. Each pair of seed and
  // character has its own sequence, whichever thread draws it.
  tools::SeededRandom random(seed << 16 | code);
  ByteMatrix samples(kRawFeatureDim, count);
  for (auto sample : samples.colwise()) {
    const auto ink = Synthesize({&code, 1}, glyphs, tools::CjkTemplateStyle(), random);
    std::ranges::copy(HWR::scr::RawFeaturesOf(MarkedInk(ink)).value(), sample.begin());
  }
  return samples;
}

// The rows along which the classes lie farthest apart for their own spread, best first.
Matrix Discriminants(const std::vector<ByteMatrix>& classes, int count) {
  Matrix means(kRawFeatureDim, classes.size());
  Matrix scatter = Matrix::Zero(kRawFeatureDim, kRawFeatureDim);
  for (int i = 0; i < means.cols(); ++i) {
    const Matrix samples = classes[i].cast<float>();
    means.col(i) = samples.rowwise().mean();
    // The factor 1/n gives each class the same weight, whether it has 40 samples or 160. Only the
    // lower triangle is filled, so `scatter` must be read through selfadjointView.
    scatter.selfadjointView<Eigen::Lower>().rankUpdate(samples.colwise() - means.col(i),
                                                       1.0F / static_cast<float>(samples.cols()));
  }
  const Matrix identity = Matrix::Identity(kRawFeatureDim, kRawFeatureDim);
  // The format has no bias for a row, so the mean's own direction is taken out instead.
  const Vector meanDirection = means.rowwise().mean().normalized();
  const Matrix centring = identity - meanDirection * meanDirection.transpose();
  // Centring leaves this matrix singular along the mean direction. The multiple of the identity
  // added below keeps the solver's second matrix positive definite, which its Cholesky step needs.
  const Matrix within = centring * scatter.selfadjointView<Eigen::Lower>() * centring;
  // The average of the class means lies along the direction taken out, so the centred means
  // already average to zero and need no further subtraction.
  const Matrix between = centring * means * means.transpose() * centring;

  // A little of `within` orders the rows that a small set of classes leaves undetermined.
  const Eigen::GeneralizedSelfAdjointEigenSolver<Matrix> solver(
      between + 0.01F * within, within + 0.3F * within.trace() / kRawFeatureDim * identity);
  // Eigenvalues come in increasing order, so the best vectors are the last columns; they are
  // reversed and turned into rows. The final product with `centring` makes each row ignore the
  // common mean of any sample it is applied to.
  return solver.eigenvectors().rightCols(count).rowwise().reverse().transpose() * centring;
}

Matrix TemplatesOf(const Matrix& samples, int shapeCount) {
  const std::vector<Members> shapes = KMeans(samples, shapeCount);
  Matrix templates(samples.rows(), shapes.size());
  for (int i = 0; i < templates.cols(); ++i) templates.col(i) = MeanOf(samples, shapes[i]);
  return templates;
}

tools::FeatureVector Rounded(const Vector& values) {
  tools::FeatureVector rounded;
  for (const float value : values)
    rounded.push_back(HWR::SaturatingCast<int8_t>(std::round(value)));
  return rounded;
}

}  // namespace

// `classes` must not be empty, since the median distance is read from it.
tools::RecogLibrary TrainLibrary(const Material& material, std::u16string_view classes) {
  const tools::GlyphSet& glyphs = material.glyphs;
  const auto samples = InParallel(classes.size(), [&](size_t i) {
    return SamplesOf(glyphs, classes[i], kSamplesPerShape * ShapeCount(glyphs, classes[i]), 1);
  });
  // One row fewer than the format's 160 leaves the last feature free for kFloorFeature.
  const Matrix projection = Discriminants(samples, kFeatureDim - 1);
  const auto templates = InParallel(classes.size(), [&](size_t i) {
    return TemplatesOf(projection * samples[i].cast<float>(), ShapeCount(glyphs, classes[i]));
  });

  // Seed 2 gives ink that the templates were not averaged from, so the distance is that of unseen
  // writing to the nearest template of its own class.
  auto distances = InParallel(classes.size(), [&](size_t i) {
    const Vector fresh = projection * SamplesOf(glyphs, classes[i], 1, 2).cast<float>();
    return (templates[i].colwise() - fresh).colwise().squaredNorm().minCoeff();
  });
  std::ranges::sort(distances);
  // Squared distances grow with the square of the gain, and the floor adds 20 * 20 = 400 to each.
  // A median of 26 gives sqrt(2600 / 26) = 10, and 26 * 100 + 400 is the wanted 3000.
  const float gain = std::sqrt((kTypicalDistance - kFloorFeature * kFloorFeature) /
                               distances[distances.size() / 2]);

  tools::RecogLibrary library{.kind = tools::LibraryKindFor(material.langId),
                              .featureDim = kFeatureDim,
                              .centreDim = kCentreDim};
  for (const float weight : projection.reshaped<Eigen::RowMajor>()) {
    library.transform.push_back(HWR::SaturatingCast<int16_t>(std::round(weight * gain * 32768)));
  }
  // The added last row is all zeros, which makes the last feature 0 for every ink.
  library.transform.resize(size_t{kFeatureDim} * kRawFeatureDim);

  std::vector<float> leadingFeatures;
  for (size_t i = 0; i < classes.size(); ++i) {
    auto& stored = library.classes.emplace_back(tools::RecogLibrary::Class{classes[i]}).templates;
    for (const auto shape : templates[i].colwise()) {
      const Vector scaled = gain * shape;
      stored.emplace_back(Rounded(scaled)).push_back(kFloorFeature);
      // The rows come best first, so these 32 values are the most discriminating ones. They are
      // kept unrounded for the clustering.
      leadingFeatures.insert(leadingFeatures.end(), scaled.begin(), scaled.begin() + kCentreDim);
    }
  }

  const int templateCount = static_cast<int>(leadingFeatures.size() / kCentreDim);
  const Matrix leading = Matrix::Map(leadingFeatures.data(), kCentreDim, templateCount);
  // Members are column numbers, which count the templates through all classes in stored order: if
  // the first class has two templates, number 2 is the first of the second class. With 95
  // templates, 95 / 30 + 1 asks for 4 clusters.
  for (const Members& members : KMeans(leading, templateCount / kTemplatesPerCluster + 1)) {
    library.clusters.push_back({Rounded(MeanOf(leading, members)), members});
  }
  return library;
}

}  // namespace orla::sampledb
