// orla-bench [<option of Google Benchmark>...] [<folder that scripts/bench has filled>]

#include <benchmark/benchmark.h>

#include <iostream>

#include "bench/material.h"

namespace orla::bench {
namespace {

// Filled by main before any benchmark runs. Benchmarks are registered earlier, during static
// initialization, so they may ask for it only in their bodies.
Material material;

Material SmallSamples() {
  return {.folder = ORLA_SAMPLE_DIR,
          .englishWithShortList = ORLA_SAMPLE_DIR "/en_US.db",
          .hanzi = SampleGlyphs({{"hanzi"}}),
          .letters = SampleGlyphs({{"latin"}}),
          .words = {u"the", u"water", u"people", u"good", u"house"}};
}

// Only the Han glyphs, the words and the databases come from the folder; the letters are those of
// the small samples.
Material FullSize(const std::filesystem::path& folder) {
  Material full{.folder = folder,
                .englishWithShortList = folder / "en_US_short.db",
                .letters = SampleGlyphs({{"latin"}}),
                .words = tools::ReadWordList(folder / "short_list.txt")};
  full.hanzi.AddFile(folder / "hanzi.ink");
  return full;
}

}  // namespace

const Material& TheMaterial() { return material; }

}  // namespace orla::bench

int main(int argc, char** argv) {
  using namespace orla::bench;
  // Initialize takes the options it knows out of argv, so what is left at argv[1] is the folder.
  benchmark::Initialize(&argc, argv);
  try {
    material = argc > 1 ? FullSize(argv[1]) : SmallSamples();
    benchmark::RunSpecifiedBenchmarks();
  } catch (const std::exception& error) {
    std::cerr << "orla-bench: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
