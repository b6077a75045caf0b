// The databases that the benchmarks read with, and what is written for them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bench/workload.h"

namespace orla::bench {

struct Material {
  std::filesystem::path folder;  // has zh_CN.db, en_US.db and en_US_recurrent.db
  std::filesystem::path englishWithShortList;
  tools::GlyphSet hanzi;
  tools::GlyphSet letters;
  std::vector<std::u16string> words;  // on every English list
};

// The small samples, or the full-size databases in the folder named on the command line.
const Material& TheMaterial();

}  // namespace orla::bench
