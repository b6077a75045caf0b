#include "support/fuzzer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace orla::fuzz {
namespace {

void WriteSeeds(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  int number = 0;
  for (const Seed& seed : Seeds()) {
    std::ofstream(folder / ("seed-" + std::to_string(number++)), std::ios::binary) << seed.bytes;
  }
}

}  // namespace

void Require(bool kept, const char* promise) {
  if (kept) return;
  std::cerr << "Broken promise: " << promise << '\n';
  std::abort();
}

}  // namespace orla::fuzz

// libFuzzer leaves options with two dashes alone.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  constexpr std::string_view kOption = "--write-seeds=";
  for (const std::string_view argument : std::span(*argv, *argc)) {
    if (argument.starts_with(kOption)) orla::fuzz::WriteSeeds(argument.substr(kOption.size()));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orla::fuzz::Input input({data, size});
  orla::fuzz::Run(input);
  return 0;
}
