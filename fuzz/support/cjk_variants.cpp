/*
 * Builds CJK database images by writing small tables around the trained sections of a sample.
 * Rebuilt gathers the contents, which one caller writes as they are, while the other first puts in
 * a character library whose shapes stand for other codes. Trained data is taken from the opened
 * sample and copied, so the sample itself stays unchanged. In the other direction, section offsets
 * can be read back out of a finished image, which tells the caller where damage can be placed.
 */
#include "support/cjk_variants.h"

#include "cjk/recog/model_db.h"
#include "core/language.h"
#include "writers/cjk_database.h"
#include "writers/cjk_dictionary.h"
#include "writers/cjk_tables.h"
#include "writers/recog_library_writer.h"

namespace orla::fuzz {
namespace {

using namespace HWR;
using namespace HWR::cjk;

// It takes narrow characters for Latin ones.
Image LatinJudge() {
  ByteWriter out;
  // Three 32-bit numbers and two bytes make 14 bytes, so the alignment adds two before the floats
  // begin at 16.
  out.I32(1).I32(2).I32(1).U8(1).U8(0).Align(4).Array(std::array{80.0F, 0.1F});
  for (const float mean : {-3.0F, 3.0F}) out.Array(std::array{0.0F, 0.0F, mean, 1.0F});
  return out.Finish();
}

// The text must not be empty, as its first and last characters go into the look-alike and bigram
// tables. The lambda copies each section, so the result does not depend on the sample's image.
tools::CjkDatabase Rebuilt(const Sample& sample, std::u16string_view text) {
  const CjkModelDB trained(sample.Opened().image);
  const auto section = [&](Section id) {
    return Image(trained.Section(id).begin(), trained.Section(id).end());
  };

  const std::u16string& line = sample.lines.front();
  const std::u16string first = line.substr(0, 2);
  // The line needs at least two characters: with fewer, the subtraction wraps around and substr
  // throws. From a line of four, the first two and the last two become dictionary words.
  const std::u16string last = line.substr(line.size() - 2);
  tools::CjkDictionary dictionary;
  dictionary.words = {{first, {900, 50}}, {last, {1200, 80}}, {u"the", {1000, 20}}};
  dictionary.bigrams = {{{first, last}, 300}, {{last, u"the"}, 4000}};

  return {.langId = sample.LangId(),
          .library = section(kLibrarySection),
          .lookAlikes = tools::WriteSimilarCharTable({{text.front(), text.back(), kRangeCjkScript},
                                                      {text.front(), u'1', kRangeDigits},
                                                      {u'0', u'O', kRangeLetters}}),
          .gmm = section(kGmmSection),
          .overlaidGmm = section(kOverlaidGmmSection),
          .engJudge = LatinJudge(),
          .charBigrams = tools::WriteCharBigramTable({{text.front(), {{text.back(), 200}}}}, 3000),
          .dictionary = WriteDictionaryBlob(dictionary)};
}

}  // namespace

Image WithAllTables(const Sample& sample) {
  return WriteCjkDatabase(Rebuilt(sample, sample.lines.front()));
}

Image Answering(const Sample& sample, std::u16string_view codes) {
  const KQW_RECOG_LIB_INFO trained = CjkModelDB(sample.Opened().image).library.value();
  tools::RecogLibrary library{.kind = trained.libKind,
                              .featureDim = trained.featureDim,
                              .centreDim = trained.centreDim,
                              .shift = trained.transformShift};
  library.transform = trained.transform.ToVector();

  std::map<char16_t, std::vector<tools::FeatureVector>> templates;
  for (size_t i = 0; i < trained.templateNum; ++i) {
    const size_t owner = trained.templateClasses[i];
    // Keeps the first template of each run with the same class. Owners 0, 0, 1, 1, 2 leave the
    // templates 0, 2 and 4.
    if (i > 0 && owner == trained.templateClasses[i - 1]) continue;
    const auto vector = trained.Template(i);
    // Deals the classes out to the codes in turn: with two codes, classes 0, 2 and 4 answer the
    // first, and 1, 3 and 5 the second. The remainder needs at least one code.
    templates[codes[owner % codes.size()]].emplace_back(vector.begin(), vector.end());
  }
  // The map joins vectors of the same code into one class and hands the classes over in ascending
  // order of code.
  for (auto& [code, vectors] : templates) library.classes.push_back({code, std::move(vectors)});

  tools::CjkDatabase database = Rebuilt(sample, codes);
  database.library = WriteRecogLibrary(library);
  return WriteCjkDatabase(database);
}

// The table does not state its length. Its first offset points just behind it, so that tells where
// to stop: at start 100 a first offset of 12 gives 112, and three entries of four bytes fill the
// gap.
std::vector<size_t> TableAt(const Image& image, size_t start) {
  ByteReader in(image);
  std::vector<size_t> offsets{start + in.Seek(start).U32()};
  while (start + offsets.size() * sizeof(uint32_t) < offsets.front())
    offsets.push_back(start + in.U32());
  return offsets;
}

}  // namespace orla::fuzz
