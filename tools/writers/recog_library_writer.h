// Writes the recognition library of the single-character recognizer.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/byte_writer.h"
#include "scr/library.h"

namespace orla::tools {

using FeatureVector = std::vector<int8_t>;

// Vectors shorter than their dimension are padded with zeros.
struct RecogLibrary {
  struct Class {
    char16_t code = 0;
    std::vector<FeatureVector> templates;
    uint32_t mask = 0;  // 0 for ClassMaskFor(code, kind)
  };
  struct Cluster {
    FeatureVector centre;
    std::vector<int> members;  // templates, numbered through `classes` in the order given
  };

  uint32_t kind = HWR::scr::kKindSimplified;
  int featureDim = 8;
  int centreDim = 8;
  std::vector<Class> classes;  // in any order
  // Row by row, in units of 1/32768. Left empty, it gives every ink the vector (-shift, ...).
  std::vector<int16_t> transform;
  int shift = 0;
  // Left empty, there is one for every 256 templates; up to 24 are all searched.
  std::vector<Cluster> clusters;
};

// Does not check the library: the loader does.
HWR::Image WriteRecogLibrary(const RecogLibrary& library);

uint32_t LibraryKindFor(int language);
// The code-range bit that lets a class take part.
uint32_t ClassMaskFor(char16_t code, uint32_t kind);

// Of as few entries as the largest squares allow.
FeatureVector VectorOfSquaredLength(int squaredLength);

// A library that answers every ink with these codes at these distances.
RecogLibrary FixedAnswerLibrary(const std::vector<std::pair<char16_t, int>>& distances,
                                uint32_t kind = HWR::scr::kKindSimplified);

}  // namespace orla::tools
