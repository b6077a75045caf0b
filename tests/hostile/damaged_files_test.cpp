// A file that is cut short, or has one wrong byte, is refused or works. The sanitizers see the
// rest.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>

#include "cjk/recog/db_format.h"
#include "core/language.h"
#include "hostile/tiny_databases.h"
#include "orla/text_engine.h"
#include "support/last_error.h"
#include "support/thorough.h"

namespace orla::test {
namespace {

using namespace HWR;

constexpr Point kInk[] = {{0, 40},    {80, 40}, kStrokeEnd, {40, 0},    {0, 100},
                          kStrokeEnd, {150, 0}, {110, 100}, kStrokeEnd, kInkEnd};

struct Format {
  const char* name;
  Image (*write)();
  short langId;
  std::u16string_view userWord;
  bool overlaid = false;
};

// All bytes but those deep inside a table of zeros, of which a few stand for the rest.
std::vector<size_t> PlacesToDamage(Bytes image) {
  constexpr size_t kMargin = 24;
  std::vector<size_t> places;
  for (size_t at = 0; at < image.size(); ++at) {
    const Bytes from = image.subspan(at - std::min(at, kMargin));
    const Bytes around = from.first(std::min(from.size(), 2 * kMargin));
    const auto isSet = [](std::byte value) { return value != std::byte{0}; };
    if (at % 4099 == 0 || std::ranges::any_of(around, isSet)) places.push_back(at);
  }
  return places;
}

constexpr size_t kHeaderSize = 48;

// The file's own start and those of its sections, which a CJK database lists and a European one
// chains.
std::vector<size_t> HeaderPlaces(Bytes image, int langId) {
  std::vector<size_t> starts = {0};
  ByteReader in(image);
  if (IsCjk(langId)) {
    for (int i = 0; i <= cjk::kOverlaidGmmSection; ++i) starts.push_back(in.U32());
  } else {
    for (size_t at = in.Seek(sizeof(int32_t)).U32(); at < image.size(); at += in.Seek(at).U32()) {
      starts.push_back(at);
    }
  }
  return starts;
}

// `works` is false for a refusal. Each truncation is a block of its own, so that its end is
// guarded.
void DamageInTurn(Image image, const std::vector<size_t>& headers,
                  const std::function<bool(const Image&)>& works) {
  ASSERT_TRUE(works(image));
  int refusals = 0;
  for (const size_t at : PlacesToDamage(image)) {
    SCOPED_TRACE(testing::Message() << "byte " << at << " of " << image.size());
    refusals += !works(Image(image.begin(), image.begin() + at));
    const bool inHeader = std::ranges::any_of(
        headers, [&](size_t start) { return start <= at && at < start + kHeaderSize; });
    for (const std::byte flipped : {std::byte{0x01}, std::byte{0xFF}}) {
      const bool usual = flipped == std::byte{0xFF} && (inHeader || at % 13 == 0);
      if (!usual && !Thorough()) continue;
      image[at] ^= flipped;
      refusals += !works(image);
      image[at] ^= flipped;
    }
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_GT(refusals, 0);
}

class DamagedFile : public testing::TestWithParam<Format> {
 protected:
  bool Open(TextDB& db, const Image& image) const {
    return db.Construct(reinterpret_cast<const unsigned char*>(image.data()), image.size(),
                        GetParam().langId, 0) == 0;
  }

  bool Recognizes(TextDB& db, const char* userImage = nullptr) {
    TextEngine engine;
    if (engine.Construct(&db, nullptr, userImage, GetParam().overlaid) != 0) return false;
    engine.SetCodeRange(0xFFFF);
    int count = 0;
    if (engine.RecognizeText(&kInk[0].x, std::size(kInk), 0, 0, 0, units_.data(), kMaxCandidates,
                             reinterpret_cast<char*>(records_.data()), &count, nullptr, 0) != 0) {
      return false;
    }
    const auto end = std::ranges::find(units_, kListEnd);
    EXPECT_LE(std::count(units_.begin(), end, kCandidateEnd), kMaxCandidates);
    for (const stCharResultHwr& record : std::span(records_).first(count)) {
      for (int run = 0; run < record.RunNum; ++run) {
        EXPECT_GE(record.RunStart[run], std::begin(kInk));
        EXPECT_LE(record.RunStart[run] + record.RunPointNum[run], std::end(kInk));
      }
    }
    return count > 0;
  }

 private:
  std::vector<unsigned short> units_ = std::vector<unsigned short>(kCandidateBufferUnits);
  std::vector<stCharResultHwr> records_ = std::vector<stCharResultHwr>(kCharRecordCapacity);
};

// A fault that would fail every request, whatever the ink, is found when the database is opened:
// what is taken, a request can bind and build its decoder over. Only a Chinese database may be
// taken for overlaid writing alone.
TEST_P(DamagedFile, OfADatabase) {
  const Image sound = GetParam().write();
  DamageInTurn(sound, HeaderPlaces(sound, GetParam().langId), [&](const Image& image) {
    TextDB db;
    if (!Open(db, image)) return false;
    TextEngine engine;
    if (engine.Construct(&db, nullptr, nullptr, 0) != 0) {
      EXPECT_EQ(Recorded(), Error(29, "HwrLoadEnvironment"));
      EXPECT_TRUE(GetParam().overlaid);
      EXPECT_EQ(engine.Construct(&db, nullptr, nullptr, 1), 0);
    }
    const bool read = Recognizes(db);
    if (!read) {
      EXPECT_NE(Recorded(), Error(1, "RECOG_EUR::Recog"));
    }
    return read;
  });
}

TEST_P(DamagedFile, OfUserWords) {
  const Image database = GetParam().write();
  TextDB db;
  ASSERT_TRUE(Open(db, database));
  std::vector<unsigned short> words(GetParam().userWord.begin(), GetParam().userWord.end());
  words.push_back(kCandidateEnd);
  UserDB compiled;
  ASSERT_EQ(compiled.Construct(&db, words.data(), words.size()), 0);
  const Bytes sound = std::as_bytes(std::span(compiled.GetUserDB(), compiled.GetUserDBSize()));

  const std::string path = std::string(GetParam().name) + "_user_words.tmp";
  DamageInTurn({sound.begin(), sound.end()}, {0}, [&](const Image& image) {
    std::remove(path.c_str());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), std::ssize(image));
    UserDB user;
    return user.Construct(path.c_str(), GetParam().langId) == 0 && Recognizes(db, user.GetUserDB());
  });
  std::remove(path.c_str());
}

const Format kFormats[] = {
    {"Overlaid", TinyChineseDatabase, kLangChineseSimplified, u"人大", true},
    {"Japanese", TinyJapaneseDatabase, kLangJapanese, u"人大"},
    {"Hmm", TinyHmmDatabase, kLangEnglishUs, u"ba"},
    {"Recurrent", TinyRecurrentDatabase, kLangEnglishUs, u"ba"},
};

INSTANTIATE_TEST_SUITE_P(Formats, DamagedFile, testing::ValuesIn(kFormats),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace orla::test
