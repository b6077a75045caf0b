/*
 * Writes the front blocks and the template block of the symbol models. Both fronts share the
 * beginning that BeginFront writes; the European one adds a projection with its divisor and
 * offset.
 */
#include "writers/symbol_blocks.h"

#include "scr/symbols/symbol_model.h"

namespace orla::tools {
namespace {

using namespace HWR;

ByteWriter BeginFront(int length, std::u16string_view codes) {
  ByteWriter out;
  out.U32(length).U16(codes.size()).U16(0).Array(codes).Align(4);
  out.I16(scr::kRawFeatureDim).I16(scr::kSymbolDim);
  return out;
}

}  // namespace

Image WriteEurSymbolFront(std::u16string_view codes, std::span<const int8_t> projection,
                          int divisor, int offset) {
  ByteWriter out = BeginFront(scr::kEurFrontSize, codes);
  return out.Array(projection).Align(4).I16(divisor).I16(offset).Finish();
}

Image WriteCjkSymbolFront(std::u16string_view codes) {
  Image block = BeginFront(scr::kCjkFrontSize, codes).Finish();
  // Fills the rest with 0xFF up to the fixed size that the length field already states.
  block.resize(scr::kCjkFrontSize, std::byte{0xFF});
  return block;
}

Image WriteSymbolTemplates(std::span<const FeatureVector> templates, size_t perClass) {
  ByteWriter out;
  out.U32(0).U16(templates.size()).U16(0);
  // With perClass 3, templates 0 to 2 get class 0 and 3 to 5 class 1. perClass must not be 0 if
  // there are templates.
  for (size_t i = 0; i < templates.size(); ++i) out.U16(i / perClass);
  out.Align(4);
  for (const FeatureVector& vector : templates) out.Array(vector);
  out.Align(4).Patch<uint32_t>(0, static_cast<uint32_t>(out.Size()));
  return out.Finish();
}

}  // namespace orla::tools
