// What a database is made from.
#pragma once

#include <string>
#include <vector>

#include "core/byte_writer.h"
#include "eur/decoder/db/hwr_db.h"
#include "ink/glyph_set.h"

namespace orla::sampledb {

struct Material {
  int16_t langId = 0;
  uint16_t codeRange = 0;  // that of a text request in the language
  tools::GlyphSet glyphs;
  std::vector<std::u16string> words;  // only those that the glyphs can write
};

HWR::Image TrainCjkDatabase(const Material& material);
HWR::Image TrainEurDatabase(const Material& material, HWR::decoder::ModelKind kind);

// The characters of `codes` that pass the test.
std::u16string Those(std::u16string codes, auto test) {
  std::erase_if(codes, [&](char16_t code) { return !test(code); });
  return codes;
}

inline std::u16string RandomText(std::u16string_view codes, int length,
                                 tools::SeededRandom& random) {
  std::u16string text;
  while (std::ssize(text) < length) text += random.Pick(codes);
  return text;
}

}  // namespace orla::sampledb
