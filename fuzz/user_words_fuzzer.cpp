// Any user words, or a damaged image of them, and a recognition with the result.

#include <sys/mman.h>
#include <unistd.h>

#include "core/language.h"
#include "orla/last_error.h"
#include "support/damage.h"
#include "support/samples.h"

namespace orla::fuzz {
namespace {

using namespace HWR;

Image ImageOf(const UserDB& words) {
  const auto* bytes = reinterpret_cast<const std::byte*>(words.GetUserDB());
  return {bytes, bytes + words.GetUserDBSize()};
}

// Empty when the words are refused.
Image Compiled(std::u16string_view list, Database& database) {
  const std::vector<uint16_t> units(list.begin(), list.end());
  UserDB words;
  return words.Construct(&database.db, units.data(), units.size()) == kOk ? ImageOf(words)
                                                                          : Image();
}

// An image from outside can enter only as a file.
int Load(UserDB& words, const Image& image, int langId) {
  const int file = memfd_create("user words", 0);
  Require(write(file, image.data(), image.size()) == std::ssize(image), "the file can be written");
  const int code = words.Construct(("/proc/self/fd/" + std::to_string(file)).c_str(), langId);
  close(file);
  return code;
}

}  // namespace

std::vector<Seed> Seeds() {
  std::vector<Seed> seeds;
  for (size_t index = 0; const Sample& sample : Samples()) {
    const std::u16string& line = sample.lines.front();
    const std::u16string words =
        line + u'\xFFFF' + line.substr(0, 2) + u"\uFFFFTime\uFFFFt-1\uFFFF";
    const Seed sound = Seed().U8(index++).U8(0).Text(words);
    seeds.push_back(sound);
    for (size_t part = 0; part < 4; ++part) AddDamage(seeds.emplace_back(sound), part);
  }
  return seeds;
}

void Run(Input& input) {
  const Sample& sample = input.Pick(Samples());
  const std::u16string& line = input.Pick(sample.lines);
  const std::u16string list = input.Text();
  const Image image = Compiled(list, sample.Opened());
  Require(image == Compiled(list, sample.Opened()), "the same words give the same image");
  if (image.empty()) return;

  const auto parts =
      IsCjk(sample.LangId()) ? std::vector<size_t>{0, image.size() / 2} : ComponentStarts(image, 0);
  const Image damaged = Damaged(image, parts, input);
  UserDB words;
  if (Load(words, damaged, sample.LangId()) != kOk) {
    Require(damaged != image, "a compiled image can be read back");
    return;
  }
  CheckRequest(Request::Plain(Request::kLines, line, sample.hand), sample.Opened(),
               words.GetUserDB());
  Require(ImageOf(words) == damaged, "the image is not written to");
}

}  // namespace orla::fuzz
