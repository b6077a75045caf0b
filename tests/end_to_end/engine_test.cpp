// The engine facade over the sample databases, as a client that manages ink and databases itself
// uses it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/language_table.h"
#include "end_to_end/reader.h"
#include "ink/marked_ink.h"
#include "orla/text_engine.h"
#include "support/last_error.h"

namespace orla::test {
namespace {

// A language's sample database, and engines over it as the recognizer object makes them: a new one
// for each request, with the language's code range.
class Language {
 public:
  explicit Language(const char* code)
      : code_(code), id_(static_cast<short>(HWR::api::GetLanguageId(code, 0))) {
    EXPECT_EQ(db_.Construct(SamplePath(code).c_str(), id_, 0), 0);
  }

  std::unique_ptr<HWR::TextEngine> Engine() {
    auto engine = std::make_unique<HWR::TextEngine>();
    EXPECT_EQ(engine->Construct(&db_, nullptr, nullptr, 0), 0);
    EXPECT_EQ(engine->SetCodeRange(HWR::api::GetRangeValue(id_, code_)), 0);
    return engine;
  }

 private:
  const char* code_;
  short id_;
  HWR::TextDB db_;
};

std::vector<std::u16string> Candidates(const std::vector<unsigned short>& units) {
  std::vector<std::u16string> candidates;
  std::u16string candidate;
  for (auto unit = units.begin(); *unit != HWR::kListEnd; ++unit) {
    if (*unit != HWR::kCandidateEnd) {
      candidate += static_cast<char16_t>(*unit);
      continue;
    }
    candidates.push_back(candidate);
    candidate.clear();
  }
  return candidates;
}

// The decoder's first `candNum` readings are taken, and only then are those dropped whose text an
// earlier one has; over several lines, many read the same.
TEST(Engine, MayGiveFewerEnglishCandidatesThanAskedForWhereMoreExist) {
  Language english("en_US");
  const std::vector<HWR::Point> ink =
      tools::MarkedInk(Reader("en_US").Write(u"hello world\nthe quick brown fox"));
  const auto read = [&](unsigned short candNum) {
    std::vector<unsigned short> units(HWR::kCandidateBufferUnits);
    std::vector<HWR::stCharResultHwr> records(HWR::kCharRecordCapacity);
    int count = 0;
    EXPECT_EQ(english.Engine()->RecognizeText(
                  &ink.front().x, static_cast<int>(ink.size()), 1, 0, 1, units.data(), candNum,
                  reinterpret_cast<char*>(records.data()), &count, nullptr, 0),
              0);
    return Candidates(units);
  };
  const std::vector<std::u16string> all = read(HWR::kMaxCandidates);
  const std::vector<std::u16string> three = read(3);
  EXPECT_GT(all.size(), 3U);
  EXPECT_LT(three.size(), 3U);
  EXPECT_EQ(three, std::vector(all.begin(), all.begin() + std::ssize(three)));
}

TEST(Engine, FindsATemplateOnlyInAKoreanLibrary) {
  const struct {
    const char* language;
    std::u16string_view character;
    bool found;
  } cases[] = {
      {"zh_CN", u"中", false},
      {"zh_TW", u"中", false},
      {"ja_JP", u"日", false},
      {"ko_KR", u"우", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    Language language(c.language);
    const std::vector<HWR::Point> ink = tools::MarkedInk(Reader(c.language).Write(c.character));
    const int pairs = static_cast<int>(ink.size());
    std::vector<unsigned short> units(HWR::kCandidateBufferUnits);
    ASSERT_EQ(language.Engine()->RecognizeChar(&ink.front().x, pairs, units.data(), 10), 0);
    const std::u16string best = Candidates(units).at(0);
    ASSERT_EQ(best, c.character);

    constexpr int kUnwritten = -5;
    int distance = kUnwritten;
    HWR::LastError::Set(0);
    HWR::LastError::SetErrorFunctionName("untouched");
    const int id = language.Engine()->GetTemplateID(&ink.front().x, pairs, best[0], &distance);
    EXPECT_EQ(Recorded(), Error(0, "untouched"));
    if (c.found) {
      EXPECT_GE(id, 0);
      EXPECT_GT(distance, 0);
    } else {
      EXPECT_EQ(id, -1);
      EXPECT_EQ(distance, kUnwritten);
    }
  }
}

}  // namespace
}  // namespace orla::test
