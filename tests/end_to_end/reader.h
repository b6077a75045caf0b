// Writes a text with the sample glyphs and reads it back through the recognizer object.
#pragma once

#include <string>
#include <vector>

#include "ink/synthesizer.h"
#include "orla/recognition_text.h"

namespace orla::test {

struct StrokeRange {
  int first = 0;
  int last = 0;
  bool operator==(const StrokeRange&) const = default;
};

struct Reading {
  int code = 0;
  std::vector<std::string> candidates;  // UTF-8, so that a failure is legible
  std::u16string best;
  std::vector<StrokeRange> ranges;  // for each unit of the best candidate

  std::string Text() const { return candidates.empty() ? "" : candidates.front(); }
};

std::string SamplePath(std::string_view name);
// The bytes of a sample database, with another language's id if one is given.
std::string SampleImage(std::string_view name, int langId = -1);

// Its seeds are far from those of the training.
class Reader {
 public:
  // The database is named after the language unless another is given.
  explicit Reader(const char* language, const char* database = nullptr,
                  const char* secondary = nullptr);

  tools::SynthesizedInk Write(std::u16string_view text);
  int AddStroke(const tools::PenStroke& stroke);
  void Add(std::span<const tools::PenStroke> strokes);
  // Also checks that there is a range for each unit, and that it lies inside the ink.
  Reading Read(const tools::LabelledInk& ink);
  Reading Read(std::u16string_view text) { return Read(Write(text)); }
  Reading Result();
  void SetUserWord(std::u16string_view word);

  OrlaRecognitionText recognizer;
  tools::WritingStyle style;
  tools::SeededRandom random{0xE2E00000};
};

}  // namespace orla::test
