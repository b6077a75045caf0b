/*
 * Turns the built-in data blocks into symbol models and supplies the projection and the acceptance
 * tables that go with them. A front block gives the class codes and dimensions, a template block
 * the vectors, and a model results only when both pass their checks and fit together. The template
 * and projection rows are views into the blocks, so the blocks must outlive the model. Each
 * built-in model is prepared once, at its first use.
 */
#include "scr/symbols/symbol_model.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include "core/language.h"
#include "core/numeric.h"

namespace HWR::SCRRecog {
namespace {

// Defines kEurFront, kEurTemplates, kCjkFront, kCjkTemplates and kCjkWeights.
#include "scr/symbols/symbol_data.inc"

constexpr int kMaxClasses = 256;
constexpr int kMaxTemplates = 4096;
constexpr int kMaxTemplatesPerClass = 20;  // on average

Bytes BlockOf(std::span<const uint32_t> words) { return std::as_bytes(words); }

std::span<const int8_t> TakeRows(ByteReader& in, int rows, int columns) {
  // The product is formed in 64 bits so that large dimensions cannot overflow. Callers test the
  // reader's ok() only after all reads.
  const Bytes bytes = in.Take(int64_t{rows} * columns);
  return {reinterpret_cast<const int8_t*>(bytes.data()), bytes.size()};
}

// What both kinds of front block begin with.
bool ReadClasses(ByteReader& in, int64_t length, KQW_RECOG_LIB_COM& front) {
  // The block must have exactly the expected size, and the length stored inside it must agree as
  // well.
  if (in.Remaining() != length) return false;
  front.length = in.U32();
  front.classNum = in.U16();
  const uint16_t reserved = in.U16();
  front.classCodes = in.Array<char16_t>(front.classNum);
  front.rawDim = in.Align(4).I16();
  front.featureDim = in.I16();

  const auto codes = front.classCodes.Values();
  // The order protects the access to codes[0], which needs a successful read and at least one
  // class. Codes must rise strictly, so 42, 64, 64 is refused; with a first code other than 0,
  // this rules out both duplicates and zeros.
  return in.ok() && front.length == length && reserved == 0 &&
         InRange(front.classNum, 1, kMaxClasses) && codes[0] != 0 &&
         std::ranges::adjacent_find(codes, std::greater_equal()) == codes.end() &&
         front.rawDim == scr::kRawFeatureDim && InRange(front.featureDim, 1, scr::kRawFeatureDim);
}

bool ReadProjection(ByteReader& in, KQW_RECOG_LIB_COM& front) {
  front.projection = TakeRows(in, front.featureDim, front.rawDim);
  front.divisor = in.Align(4).I16();
  front.offset = in.I16();
  // Nothing may follow the offset. A divisor of at least 1 is what allows Project to divide
  // without a test.
  return in.ok() && in.Remaining() == 0 && InRange(front.divisor, 1, 1279) &&
         InRange(front.offset, -80, 80);
}

bool RunsThroughClasses(PackedArray<uint16_t> classes, int classNum) {
  // The list must not be empty, or this subtraction would wrap; the caller checks the template
  // count first.
  const size_t last = classes.size() - 1;
  for (size_t i = 1; i < last; ++i) {
    // Class numbers may repeat but not fall: with three classes, 0, 0, 1, 2 passes and 0, 1, 0, 2
    // does not. Templates of a class thus stand together, as the ranking requires.
    if (!InRange(classes[i] - classes[i - 1], 0, 1) || classes[i] >= classNum) return false;
  }
  return classes[0] == 0 && classes[last] == classNum - 1;
}

std::optional<SymbolModel> WithTemplates(const KQW_RECOG_LIB_COM& front, Bytes block) {
  ByteReader in(block);
  KQW_RECOG_LIB_MTED back;
  back.length = in.U32();
  back.templateNum = in.U16();
  const uint16_t reserved = in.U16();
  back.templateClasses = in.Array<uint16_t>(back.templateNum);
  // The row length comes from the front block, so a template block made for another dimension does
  // not add up to its own size.
  back.templates = TakeRows(in.Align(4), back.templateNum, front.featureDim);

  // Seven classes allow 140 templates. With 256 classes the average would allow 5120, and the
  // fixed limit of 4096 applies instead.
  const int limit = std::min(kMaxTemplates, kMaxTemplatesPerClass * front.classNum);
  if (!in.Align(4).ok() || in.Remaining() != 0 || back.length != block.size() || reserved != 0 ||
      !InRange(back.templateNum, 1, limit) ||
      !RunsThroughClasses(back.templateClasses, front.classNum)) {
    return std::nullopt;
  }
  return SymbolModel{front, back};
}

}  // namespace

void KQW_RECOG_LIB_COM::Project(const scr::RawFeatures& raw, std::span<int8_t> vector) const {
  // The vector's size decides how many rows are used, so it must not exceed the front's
  // featureDim.
  for (size_t row = 0; row < vector.size(); ++row) {
    // At most 784 * 255 * 128, which fits.
    const int sum = std::inner_product(raw.begin(), raw.end(), &projection[row * raw.size()], 0);
    // Adding half the divisor with the sign of the sum rounds to the nearest integer, although the
    // division truncates: -7 by 4 becomes -9 / 4, which is -2. The offset is subtracted
    // afterwards, and the result stops at the limits of int8_t.
    const int half = sum < 0 ? -(divisor / 2) : divisor / 2;
    vector[row] = SaturatingCast<int8_t>((sum + half) / divisor - offset);
  }
}

std::optional<SymbolModel> PrepareClassifier(Bytes front, Bytes templates) {
  ByteReader in(front);
  KQW_RECOG_LIB_COM view;
  // Both steps share one reader: the projection starts where the class list ends.
  if (!ReadClasses(in, scr::kEurFrontSize, view) || !ReadProjection(in, view)) return std::nullopt;
  return WithTemplates(view, templates);
}

std::optional<SymbolModel> PrepareClassifierForCJK(Bytes front, Bytes templates) {
  constexpr int kUnusedTail = 8;
  ByteReader in(front);
  KQW_RECOG_LIB_COM view;
  // Only the class part of this block is read. What follows it must be longer than the tail but is
  // not interpreted, so the view has no projection.
  if (!ReadClasses(in, scr::kCjkFrontSize, view) || in.Remaining() <= kUnusedTail) {
    return std::nullopt;
  }
  const auto model = WithTemplates(view, templates);
  if (!model) return std::nullopt;
  // The size is rounded up to a multiple of 4 before the comparison: 8 bytes of templates are
  // refused, while 9 count as 12 and pass.
  const size_t paddedTemplateBytes = (model->back.templates.size() + 3) / 4 * 4;
  return paddedTemplateBytes > kUnusedTail ? model : std::nullopt;
}

const std::optional<SymbolModel>& EurSymbolModel() {
  // The static is initialized once, even with several threads. A failed preparation is kept too
  // and is not tried again.
  static const auto model = PrepareClassifier(BlockOf(kEurFront), BlockOf(kEurTemplates));
  return model;
}

const std::optional<SymbolModel>& CjkSymbolModel() {
  static const auto model = PrepareClassifierForCJK(BlockOf(kCjkFront), BlockOf(kCjkTemplates));
  return model;
}

// The block is returned unparsed, and an empty one tells the classifier that the language has no
// symbol recognition.
Bytes GetLibDataMTED(int language) { return IsCjk(language) ? BlockOf(kCjkTemplates) : Bytes(); }

const scr::AcceptanceTables* AcceptanceTablesOf(int language) {
  using Tables = scr::AcceptanceTables;
  // The four tables share one set of weights and differ only in their first list. Being static,
  // they stay valid behind the returned pointer.
  static constexpr Tables kSimplified{{9719, 0, 0, 7784, 9652, 6524, 6930}, kCjkWeights};
  static constexpr Tables kJapanese{{9323, 0, 0, 6593, 8661, 5325, 6164}, kCjkWeights};
  static constexpr Tables kKorean{{8994, 0, 0, 6938, 8141, 5827, 6602}, kCjkWeights};
  static constexpr Tables kTraditional{{9563, 0, 0, 7519, 8965, 5941, 6330}, kCjkWeights};

  if (language == kLangChineseSimplified) return &kSimplified;
  if (IsJapanese(language)) return &kJapanese;
  if (IsKorean(language)) return &kKorean;
  // A null result makes GetMeasure return nothing, so no symbol is accepted for such a language.
  return IsTraditionalChinese(language) ? &kTraditional : nullptr;
}

}  // namespace HWR::SCRRecog
