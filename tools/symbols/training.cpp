/*
 * Fits the numbers of the symbol models to sample ink. FitProjection comes first: it finds the
 * principal directions of the raw features and scales them to a fixed typical distance.
 * FitTemplates and FitWeights then work on samples sent through that rounded projection, not the
 * exact one, so its rounding errors are already part of what they fit. A projection fitted anew
 * therefore needs new templates and weights too.
 */
#include "symbols/training.h"

#include <Eigen/Cholesky>
#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "scr/symbols/symbol_model.h"

namespace orla::tools {
namespace {

using Eigen::MatrixXd;
using Eigen::VectorXd;
using HWR::scr::kRawFeatureDim;
using HWR::scr::kSymbolDim;

constexpr double kMedianDistance = 1500;  // from a sample to its own template
constexpr double kTargetSum = 1000 * 128;
constexpr double kRidge = 10;
constexpr int kRounds = 8;
constexpr int kMaxWeight = 9999;

// A column for each sample.
MatrixXd ColumnsOf(const auto& vectors) {
  // The first vector sets the height, so there must be at least one and all must have the same
  // length.
  MatrixXd columns(vectors.front().size(), vectors.size());
  for (int i = 0; i < columns.cols(); ++i) {
    std::ranges::copy(vectors[i], columns.col(i).begin());
  }
  return columns;
}

MatrixXd Projected(const Samples& samples, const Projection& projection) {
  std::vector<FeatureVector> vectors;
  for (const auto& raw : samples) vectors.push_back(projection(raw));
  return ColumnsOf(vectors);
}

int8_t RoundedByte(double value) { return HWR::SaturatingCast<int8_t>(std::round(value)); }

// A row for each direction, the strongest first.
MatrixXd PrincipalDirections(std::span<const Samples> variants) {
  VectorXd mean = VectorXd::Zero(kRawFeatureDim);
  // The sum need not be divided by the number of samples, since only its direction is used.
  for (const Samples& samples : variants) mean += ColumnsOf(samples).rowwise().sum();
  mean.normalize();

  MatrixXd scatter = MatrixXd::Zero(kRawFeatureDim, kRawFeatureDim);
  for (const Samples& samples : variants) {
    MatrixXd columns = ColumnsOf(samples);
    // Removes each sample's part along the mean. Otherwise the strongest direction would mostly
    // show what all samples have in common.
    columns -= mean * (mean.transpose() * columns);
    // Only the lower triangle is filled, which is the part the solver reads.
    scatter.selfadjointView<Eigen::Lower>().rankUpdate(columns);
  }
  const Eigen::SelfAdjointEigenSolver<MatrixXd> solver(scatter);
  MatrixXd rows = solver.eigenvectors().rightCols(kSymbolDim).rowwise().reverse().transpose();
  // The solver leaves the signs open.
  for (auto row : rows.rowwise()) {
    // The entry with the largest size is made positive, so (0.2, -0.9) becomes (-0.2, 0.9), and
    // equal input gives equal rows.
    if (row.maxCoeff() < -row.minCoeff()) row = -row;
  }
  return rows;
}

double MedianSpread(std::span<const Samples> variants, const MatrixXd& directions) {
  std::vector<double> distances;
  for (const Samples& samples : variants) {
    const MatrixXd vectors = directions * ColumnsOf(samples);
    const VectorXd mean = vectors.rowwise().mean();
    // Each sample is measured from the mean of its own variant, so differences between variants do
    // not count as spread.
    for (const auto vector : vectors.colwise()) distances.push_back((vector - mean).squaredNorm());
  }
  const auto middle = distances.begin() + std::ssize(distances) / 2;
  std::ranges::nth_element(distances, middle);
  return *middle;
}

}  // namespace

// Runs the recognizer's own Project on the stored rows, so that training sees the same arithmetic
// as recognition.
FeatureVector Projection::operator()(const HWR::scr::RawFeatures& raw) const {
  FeatureVector vector(kSymbolDim);
  HWR::SCRRecog::KQW_RECOG_LIB_COM front;
  front.projection = rows;
  front.divisor = kDivisor;
  front.offset = kOffset;
  front.Project(raw, vector);
  return vector;
}

Projection FitProjection(std::span<const Samples> variants) {
  const MatrixXd directions = PrincipalDirections(variants);
  // Distances are squared, hence the root: a median of 15 gives a gain of 10, and 15 * 100 = 1500.
  const double gain = std::sqrt(kMedianDistance / MedianSpread(variants, directions));
  Projection projection;
  for (const double value : directions.reshaped<Eigen::RowMajor>()) {
    projection.rows.push_back(RoundedByte(value * gain * Projection::kDivisor));
  }
  return projection;
}

std::vector<FeatureVector> FitTemplates(std::span<const Samples> variants,
                                        const Projection& projection) {
  std::vector<FeatureVector> templates;
  for (const Samples& samples : variants) {
    const VectorXd mean = Projected(samples, projection).rowwise().mean();
    std::ranges::transform(mean, std::back_inserter(templates.emplace_back()), RoundedByte);
  }
  return templates;
}

// Ridge least squares, in which both sides weigh the same however many samples they have. The few
// look-alikes would drown among the others, so each round doubles the share of those that pass.
std::vector<int32_t> FitWeights(const Samples& members, const Samples& others,
                                const Projection& projection) {
  const MatrixXd inside = Projected(members, projection);
  const MatrixXd outside = Projected(others, projection);
  // Dividing by the count makes this an average, to match the shares of the others, which sum to
  // 1. The ridge keeps the matrix positive definite, as llt requires, even with fewer samples than
  // features.
  const MatrixXd insideNormal = inside * inside.transpose() / static_cast<double>(members.size()) +
                                kRidge * MatrixXd::Identity(kSymbolDim, kSymbolDim);
  VectorXd shares = VectorXd::Ones(outside.cols());
  VectorXd solution;
  for (int round = 0; round < kRounds; ++round) {
    shares /= shares.sum();
    const MatrixXd normal = insideNormal + outside * shares.asDiagonal() * outside.transpose();
    // These are the normal equations for a sum of kTargetSum on members and -kTargetSum on the
    // others.
    solution = normal.llt().solve(kTargetSum * (inside.rowwise().mean() - outside * shares));
    const VectorXd sums = outside.transpose() * solution;
    // Another sample passes if its sum is above -32000, so near misses count as well. If one of
    // two with share 0.5 passes, the shares become 1 and 0.5, and the next round makes them 2/3
    // and 1/3.
    shares = (sums.array() > -kTargetSum / 4).select(2 * shares, shares);
  }

  std::vector<int32_t> weights;
  for (const double weight : solution) {
    weights.push_back(std::clamp(static_cast<int>(std::lround(weight)), -kMaxWeight, kMaxWeight));
  }
  return weights;
}

}  // namespace orla::tools
