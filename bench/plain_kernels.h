// The kernels as one would first write them, compiled without vectorisation. Each takes the
// arguments of its counterpart in the library.
#pragma once

#include "eur/decoder/model/kernels.h"
#include "scr/vector_math.h"

namespace orla::bench::plain {

using HWR::PackedArray;

void Project(const HWR::scr::RawFeatures& raw, std::span<int8_t> out,
             PackedArray<int16_t> transform, int shift);
uint32_t Distance(std::span<const int8_t> a, std::span<const int8_t> b);

void MatrixVector(std::span<const float> x, PackedArray<float> weights, std::span<float> y);
void MatrixMatrix(std::span<const float> x, PackedArray<float> weights, std::span<float> y,
                  size_t k, size_t frames, size_t n);
void IntegerMatrixVector(std::span<const int16_t> a, PackedArray<int16_t> b, std::span<int64_t> c);
int32_t TableScore(const HWR::DBProbTable& tables, const HWR::decoder::FeatureIndex& index,
                   int state);

}  // namespace orla::bench::plain
