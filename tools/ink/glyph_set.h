// The shapes that the synthesizer writes with, brought to one scale.
//
// Shapes are kept in ems. An ideograph fills the square from (0, 0) to (1, 1). Letters stand on
// y = 1, small ones reach up to 0.5 and capitals to 0.
//
// In a glyph file, the box of a sample labelled "<em>" gives that square for the samples after it,
// which so keep their size and height. Without one, each sample may lie anywhere at any scale, and
// is fitted to the place that its character usually takes.
#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "ink/figure.h"
#include "ink/labelled_ink.h"
#include "ink/seeded_random.h"

namespace orla::tools {

// Ideographs, kana, Hangul and their marks.
constexpr bool IsFullWidth(char16_t code) {
  return (code >= 0x2E80 && code < 0xFB00) || (code >= 0xFF01 && code <= 0xFF60);
}

class GlyphSet {
 public:
  // The samples of one file, any number a label. Throws InkError unless each label is one code
  // unit.
  void Add(std::span<const LabelledInk> samples);
  void AddFile(const std::filesystem::path& path);

  // The labels, in ascending order.
  std::u16string Characters() const;
  // Empty for a character without glyphs of its own.
  std::span<const Figure> Variants(char16_t code) const;

  // Whether there is a glyph, or for a Hangul syllable one for each of its letters.
  bool CanDraw(char16_t code) const;
  // Any of the character's shapes. Throws InkError when there is none.
  Figure Draw(char16_t code, SeededRandom& random) const;

 private:
  Figure Compose(char16_t syllable, SeededRandom& random) const;

  std::map<char16_t, std::vector<Figure>> glyphs_;
};

}  // namespace orla::tools
