// Seeded ink, and a recognizer object to put it to.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "ink/synthesizer.h"
#include "orla/recognition_text.h"

namespace orla::bench {

// A stroke in the form that AddStroke takes.
struct Coordinates {
  std::vector<int> xs;
  std::vector<int> ys;
};
using Ink = std::vector<Coordinates>;

Ink InkOf(const tools::LabelledInk& sample);

// The named files of tools/glyphs.
tools::GlyphSet SampleGlyphs(std::span<const std::string> names);

// Synchronous. Throws when the database is refused.
class Recognizer {
 public:
  Recognizer(const std::filesystem::path& database, const char* language, const char* mode,
             const std::filesystem::path& secondary = {});

  // A whole request, from the first stroke on. Returns the code of Recognize.
  int Read(const Ink& ink);
  std::u16string Candidate(int index) const;

  OrlaRecognitionText object;
};

}  // namespace orla::bench
