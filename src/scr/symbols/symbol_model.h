// The built-in models of the two symbol classifiers, and the views of their two blocks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/byte_reader.h"
#include "scr/direction_features.h"

namespace HWR {
namespace scr {

inline constexpr int kSymbolDim = 80;
inline constexpr std::u16string_view kCjkSymbolCodes = u"*@o⌾☆☺♡";
inline constexpr size_t kCjkSymbolClasses = kCjkSymbolCodes.size();
inline constexpr int kEurFrontSize = 62836;
inline constexpr int kCjkFrontSize = 40;

// By class: how near an ink must come, and a linear measure of how much it is like the class.
struct AcceptanceTables {
  std::array<int32_t, kCjkSymbolClasses> thresholds;
  std::span<const int32_t, kCjkSymbolClasses * kSymbolDim> weights;
  std::array<int32_t, kCjkSymbolClasses> biases{};
};

}  // namespace scr

namespace SCRRecog {

// The front block. Only the European one has a projection.
struct KQW_RECOG_LIB_COM {
  uint32_t length = 0;
  uint16_t classNum = 0;
  PackedArray<char16_t> classCodes;  // ascending
  int16_t rawDim = 0;
  int16_t featureDim = 0;
  std::span<const int8_t> projection;  // a row of rawDim coefficients for each feature
  int16_t divisor = 1;
  int16_t offset = 0;

  // `vector` has room for at most featureDim values.
  void Project(const scr::RawFeatures& raw, std::span<int8_t> vector) const;
};

// The template block.
struct KQW_RECOG_LIB_MTED {
  uint32_t length = 0;
  uint16_t templateNum = 0;
  PackedArray<uint16_t> templateClasses;  // a run for each class
  std::span<const int8_t> templates;
};

// Points into its blocks.
struct SymbolModel {
  KQW_RECOG_LIB_COM front;
  KQW_RECOG_LIB_MTED back;

  std::span<const int8_t> Template(size_t index) const {
    return back.templates.subspan(index * front.featureDim, front.featureDim);
  }
};

// Nothing when a block breaks a rule of its format.
std::optional<SymbolModel> PrepareClassifier(Bytes front, Bytes templates);
std::optional<SymbolModel> PrepareClassifierForCJK(Bytes front, Bytes templates);

// The built-in models, checked at first use. The CJK templates lie in the space of the European
// projection, so they hold whichever recognition library is bound.
const std::optional<SymbolModel>& EurSymbolModel();
const std::optional<SymbolModel>& CjkSymbolModel();

// The language's template block, which all CJK languages share; empty for any other.
Bytes GetLibDataMTED(int language);
// Null for a language that is not CJK.
const scr::AcceptanceTables* AcceptanceTablesOf(int language);

}  // namespace SCRRecog
}  // namespace HWR
