// A damaged Chinese, Japanese or Korean database, and a recognition with it.

#include <algorithm>

#include "cjk/recog/model_db.h"
#include "support/cjk_variants.h"
#include "support/damage.h"

namespace orla::fuzz {
namespace {

using namespace HWR;
using namespace HWR::cjk;

// An intact image with the offsets at which damage may start: its sections, the tables inside the
// language section, and 0 for the head of the image.
struct Original {
  Original(const Sample& of, Image bytes)
      : sample(&of), image(std::move(bytes)), parts(TableAt(image, 0)) {
    for (const size_t part : TableAt(image, parts[kLanguageSection])) parts.push_back(part);
    parts.push_back(0);
    // This merges equal offsets that are neighbours; equal ones further apart stay.
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
  }

  const Sample* sample;
  // Declared before parts, whose initializer reads the image after the bytes have been moved into
  // it.
  Image image;
  std::vector<size_t> parts;
};

// Built once, with two entries for each sample: the image as it is and one with the additional
// tables. The latter is checked undamaged, so a later refusal comes from the damage.
const std::vector<Original>& Originals() {
  static const auto originals = [] {
    std::vector<Original> all;
    for (const Sample& sample : CjkSamples()) {
      all.emplace_back(sample, sample.Image());
      all.emplace_back(sample, WithAllTables(sample));
      Require(CjkModelDB(all.back().image).languageModelError == kOk, "sound tables are accepted");
    }
    return all;
  }();
  return originals;
}

}  // namespace

std::vector<Seed> Seeds() {
  std::vector<Seed> seeds;
  for (size_t index = 0; const Original& original : Originals()) {
    for (size_t part = 0; part < original.parts.size(); ++part) {
      // The bytes are original, mode and line, then one damage record. Parts 2, 5 and 8 ask for
      // modes 0, 1 and 2, and those between them for mode 0.
      AddDamage(seeds.emplace_back().U8(index).U8(part % 3 == 2 ? part / 3 : 0).U8(0), part);
    }
    ++index;
  }
  return seeds;
}

void Run(Input& input) {
  const Original& original = input.Pick(Originals());
  const Sample& sample = *original.sample;
  const auto mode = static_cast<Request::Mode>(input.Below(Request::kModes));
  const std::u16string& line = input.Pick(sample.lines);
  // Damaged reads the input to its end, so the mode and the line have to be taken before it.
  Database database(Damaged(original.image, original.parts, input), sample.LangId());
  CheckRequest(Request::Plain(mode, line, sample.hand), database);
}

}  // namespace orla::fuzz
