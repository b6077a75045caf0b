// Trains a small database on distorted copies of a set of glyphs.

#include <Eigen/Core>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <span>
#include <stdexcept>

#include "api/language_table.h"
#include "sampledb/material.h"

namespace orla::sampledb {
namespace {

constexpr std::string_view kUsage =
    "usage: orla-sampledb <language code> <model> <output> [--words <list>] <glyph file>...\n"
    "  <model> is \"templates\" for Chinese, Japanese and Korean, else \"hmm\" or \"recurrent\".\n";

// The glyph files have to be loaded before the words are filtered, because CanDraw asks the
// finished glyph set.
Material ReadMaterial(const char* language, std::span<char*> files) {
  Material material;
  material.langId = static_cast<int16_t>(HWR::api::GetLanguageId(language, 0));
  if (material.langId < 0)
    throw std::invalid_argument(std::string("no such language: ") + language);
  material.codeRange = HWR::api::GetRangeValue(material.langId, language);

  // More than two entries are required, so that at least one glyph file remains after the option
  // and its list.
  if (files.size() > 2 && files[0] == std::string_view("--words")) {
    material.words = tools::ReadWordList(files[1]);
    files = files.subspan(2);
  }
  for (const char* file : files) material.glyphs.AddFile(file);
  // One character that cannot be drawn removes the whole word.
  std::erase_if(material.words, [&](const std::u16string& word) {
    return !std::ranges::all_of(word, [&](char16_t code) { return material.glyphs.CanDraw(code); });
  });
  return material;
}

// The model must suit the language: "hmm" for a CJK language and "templates" for any other both
// fall through to the exception.
HWR::Image Train(const Material& material, std::string_view model) {
  using HWR::decoder::ModelKind;
  if (HWR::IsCjk(material.langId)) {
    if (model == "templates") return TrainCjkDatabase(material);
  } else if (model == "hmm" || model == "recurrent") {
    return TrainEurDatabase(material, model == "hmm" ? ModelKind::kHmm : ModelKind::kRecurrent);
  }
  throw std::invalid_argument("the language has no such model: " + std::string(model));
}

void Save(const HWR::Image& image, const char* path) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(image.data()), std::ssize(image));
  // Flushing here brings out errors that buffered bytes would otherwise hide until the destructor,
  // which cannot report them. A failed open ends here too, since the stream stays in its failed
  // state.
  if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + path);
}

}  // namespace
}  // namespace orla::sampledb

int main(int argc, char** argv) {
  using namespace orla::sampledb;
  const std::span args(argv, argc);
  // The program's name, language, model and output take four places, so five is the least that
  // includes a glyph file. Wrong usage returns 2, and a failure while working returns 1.
  if (args.size() < 5) {
    std::cerr << kUsage;
    return 2;
  }
  // Products are summed in blocks of these sizes, and must not depend on the processor.
  Eigen::setCpuCacheSizes(32 << 10, 256 << 10, 2 << 20);
  try {
    // Save opens the output only after training has succeeded, so an error before that leaves an
    // existing file as it was.
    Save(Train(ReadMaterial(args[1], args.subspan(4)), args[2]), args[3]);
  } catch (const std::exception& error) {
    std::cerr << "orla-sampledb: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
