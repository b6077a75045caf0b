/*
 * Splits the columns of a matrix into clusters, given as lists of column numbers. Each round
 * labels the columns by their nearest centre, groups them by label and moves the centres to the
 * group means, until the groups repeat or the rounds run out.
 */
#include "sampledb/clustering.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "ink/seeded_random.h"

namespace orla::sampledb {

std::vector<Members> GroupBy(const std::vector<int>& labels, int count) {
  std::vector<Members> groups(count);
  for (int i = 0; i < std::ssize(labels); ++i) groups[labels[i]].push_back(i);
  // Later groups move up, so a group's position is not its label: labels {2, 0, 2} give {1} and
  // {0, 2}.
  std::erase(groups, Members());
  return groups;
}

std::vector<Members> KMeans(const Matrix& samples, int count) {
  constexpr int kRounds = 10;
  Members seeds(samples.cols());
  std::iota(seeds.begin(), seeds.end(), 0);
  // The fixed seed makes runs repeatable, and shuffled numbers give distinct columns to start
  // from.
  tools::SeededRandom(1).Shuffle(seeds);
  seeds.resize(std::min<size_t>(seeds.size(), count));

  Matrix centres = samples(Eigen::all, seeds);
  std::vector<Members> groups;
  std::vector<int> nearest(samples.cols());
  for (int round = 0; round < kRounds; ++round) {
    for (int i = 0; i < samples.cols(); ++i) {
      (centres.colwise() - samples.col(i)).colwise().squaredNorm().minCoeff(&nearest[i]);
    }
    std::vector<Members> regrouped = GroupBy(nearest, count);
    if (regrouped == groups) break;
    groups = std::move(regrouped);
    centres.resize(samples.rows(), std::ssize(groups));
    for (int i = 0; i < centres.cols(); ++i) centres.col(i) = MeanOf(samples, groups[i]);
  }
  return groups;
}

}  // namespace orla::sampledb
