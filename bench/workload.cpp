/*
 * Brings synthesized ink into the form of the recognizer object and runs requests on it. A
 * Recognizer is set up once, after which each Read replaces the strokes and recognizes anew.
 * Candidate then gives the texts of the latest Read.
 */
#include "bench/workload.h"

#include <stdexcept>

namespace orla::bench {

Ink InkOf(const tools::LabelledInk& sample) {
  Ink ink;
  for (const tools::PenStroke& stroke : sample.strokes) {
    Coordinates& coordinates = ink.emplace_back();
    for (const auto [x, y] : stroke) {
      coordinates.xs.push_back(x);
      coordinates.ys.push_back(y);
    }
  }
  return ink;
}

tools::GlyphSet SampleGlyphs(std::span<const std::string> names) {
  tools::GlyphSet glyphs;
  for (const std::string& name : names) glyphs.AddFile(ORLA_GLYPH_DIR "/" + name + ".ink");
  return glyphs;
}

Recognizer::Recognizer(const std::filesystem::path& database, const char* language,
                       const char* mode, const std::filesystem::path& secondary) {
  object.Initialize();
  // Callers ask for candidates as soon as Read returns, so Recognize must not finish in the
  // background.
  object.SetAsyncMode(false);
  if (object.SetLanguage(database.c_str(), secondary.empty() ? nullptr : secondary.c_str(),
                         language) != 0) {
    throw std::runtime_error("cannot use " + database.string());
  }
  object.SetRecogMode(mode);
}

int Recognizer::Read(const Ink& ink) {
  // Otherwise the strokes of the previous ink would be read along with the new ones.
  object.RemoveAllStrokes();
  for (const auto& [xs, ys] : ink)
    object.AddStroke(xs.data(), ys.data(), static_cast<int>(xs.size()));
  return object.Recognize();
}

std::u16string Recognizer::Candidate(int index) const {
  const unsigned short* units = object.GetResultString(index);
  // Copies by length into a string of its own.
  return {units, units + object.GetResultLength(index)};
}

}  // namespace orla::bench
