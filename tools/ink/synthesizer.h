// Writes characters, words, lines and pages with distorted glyphs.
//
//   GlyphSet glyphs;
//   glyphs.AddFile("tools/glyphs/latin.ink");
//   SeededRandom random(1);
//   const SynthesizedInk ink = Synthesize(u"two words\nand more", glyphs, AlphabetStyle(), random);
//
// A seed gives the same ink on every platform. Threads may share the glyphs.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "ink/glyph_set.h"
#include "ink/labelled_ink.h"
#include "ink/seeded_random.h"
#include "ink/writing_style.h"

namespace orla::tools {

// The label is the text as it was given.
struct SynthesizedInk : LabelledInk {
  // For each stroke, the position in the label of the character that it belongs to.
  std::vector<size_t> owners;

  // The numbers of a character's strokes; none for a blank or the end of a line.
  std::vector<size_t> StrokesOf(size_t position) const;
};

// The text is in reading order, and "\n" begins a new line. Throws InkError for a character that
// cannot be drawn, and when the ink outgrows the coordinates.
SynthesizedInk Synthesize(std::u16string_view text, const GlyphSet& glyphs,
                          const WritingStyle& style, SeededRandom& random);

}  // namespace orla::tools
