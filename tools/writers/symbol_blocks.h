// Writes the blocks of the built-in symbol models.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/byte_writer.h"
#include "writers/recog_library_writer.h"

namespace orla::tools {

// The projection is given row by row.
HWR::Image WriteEurSymbolFront(std::u16string_view codes, std::span<const int8_t> projection,
                               int divisor, int offset);
HWR::Image WriteCjkSymbolFront(std::u16string_view codes);

// Every class has `perClass` templates, which follow each other.
HWR::Image WriteSymbolTemplates(std::span<const FeatureVector> templates, size_t perClass);

}  // namespace orla::tools
