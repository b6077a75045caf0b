// k-means, and the matrices that all the trainers use: one column a sample.
#pragma once

#include <Eigen/Core>
#include <vector>

namespace orla::sampledb {

using Matrix = Eigen::MatrixXf;
using Vector = Eigen::VectorXf;
using Members = std::vector<int>;  // columns

// At most `count` groups of the columns, none of them empty.
std::vector<Members> KMeans(const Matrix& samples, int count);

// The columns that share each of `count` labels, without the labels that none has.
std::vector<Members> GroupBy(const std::vector<int>& labels, int count);

inline Vector MeanOf(const Matrix& samples, const Members& members) {
  return samples(Eigen::all, members).rowwise().mean();
}

}  // namespace orla::sampledb
