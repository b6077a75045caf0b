// The glyphs in tools/glyphs, for tests that synthesize ink.
#pragma once

#include <filesystem>

#include "ink/glyph_set.h"

namespace orla::test {

// Those of every script together.
inline const tools::GlyphSet& SampleGlyphs() {
  static const tools::GlyphSet glyphs = [] {
    tools::GlyphSet all;
    for (const char* name :
         {"latin.ink", "digits.ink", "punctuation.ink", "cjk_punctuation.ink", "hanzi.ink",
          "hanzi_simplified.ink", "hanzi_traditional.ink", "kanji.ink", "hiragana.ink", "jamo.ink",
          "devanagari.ink", "thai.ink", "arabic.ink"}) {
      all.AddFile(std::filesystem::path(ORLA_GLYPH_DIR) / name);
    }
    return all;
  }();
  return glyphs;
}

}  // namespace orla::test
