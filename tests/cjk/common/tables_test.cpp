/*
 * Checks two lookup tables by writing an image in memory, opening it and querying it. The bigram
 * tests look at folding, fallback costs and damaged images; the look-alike test runs whole
 * candidate lists through the table and compares codes and distances.
 */
#include <gtest/gtest.h>

#include <string>

#include "cjk/common/candidate_list.h"
#include "cjk/common/char_bigram.h"
#include "cjk/common/look_alikes.h"
#include "core/language.h"
#include "support/last_error.h"
#include "writers/cjk_tables.h"

namespace HWR::cjk {
namespace {

Image BigramImage() {
  // u'x' is a key without followers, and 6000 is the cost that pairs without an entry get in the
  // cases below.
  return orla::tools::WriteCharBigramTable(
      {{u'3', {{u'5', 11}}}, {u'a', {{u'b', 22}}}, {u'x', {}}, {u'三', {{u'五', 33}}}}, 6000);
}

TEST(CharBigram, FoldsAndCapsByLanguage) {
  const Image image = BigramImage();
  const CharBigramTable table = CharBigramTable::Open(image).value();
  // u"35" is looked up as u"三五" in Chinese, giving 33, but as digits in Japanese, giving 11.
  // Capitals match the entry for u'a', u'b', though not in French. For the missing u"ac" the cost
  // rises from 5000 at 12 groups to 6000 at 13.
  const struct {
    std::u16string_view pair;
    int language, groups, cost;
  } cases[] = {
      {u"35", kLangChineseSimplified, 0, 33},
      {u"35", kLangJapanese, 0, 11},
      {u"Ab", kLangChineseSimplified, 0, 22},
      {u"AB", kLangKorean, 0, 22},
      {u"Ab", kLangFrench, 0, 6000},
      {u"xb", kLangChineseTaiwan, 5, 6000},
      {u"ac", kLangChineseSimplified, 12, 5000},
      {u"ac", kLangChineseSimplified, 13, 6000},
      {u"qb", kLangChineseSimplified, 0, 6000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LMTool::GetBigramProbS(c.pair[0], c.pair[1], c.language, c.groups, &table), c.cost);
  }
  // Without a table there is still a cost.
  EXPECT_EQ(LMTool::GetBigramProbS(u'a', u'b', kLangKorean, 1, nullptr), 3500);
}

TEST(CharBigram, RefusesEveryTruncationAndAMissingHolder) {
  const Image image = BigramImage();
  // Stops one byte short of the whole image, which must open.
  for (size_t size = 0; size < image.size(); ++size) {
    EXPECT_FALSE(CharBigramTable::Open(Bytes(image).first(size))) << size;
  }
  EXPECT_EQ(LMTool::LoadLM(image, nullptr), 3002);
  EXPECT_EQ(orla::test::Recorded(), orla::test::Error(14, "LMTool::LoadLM"));
}

TEST(LookAlikes, ReplaceTheirKeyAtItsDistance) {
  // u'o' lists itself and so survives its replacement; u'l' does not.
  const Image image = orla::tools::WriteSimilarCharTable({{u'o', u'o', kRangeLowerCase},
                                                          {u'o', u'O', kRangeUpperCase},
                                                          {u'o', u'0', kRangeDigits},
                                                          {u'l', u'1', kRangeDigits}});
  const SimilarCharTable table = SimilarCharTable::Open(image).value();
  const struct {
    std::u16string_view given;
    uint16_t range;
    std::u16string_view codes;
    std::vector<uint16_t> dists;
  } cases[] = {
      {u"ao", kRangeLetters, u"aoO", {0, 1, 1}},
      {u"la", kRangeDigits, u"1a", {0, 1}},
      {u"abcdefghoi", 0xFFFF, u"abcdefghoO", {0, 1, 2, 3, 4, 5, 6, 7, 8, 8}},
      {u"十ab+", 0, u"十+ab", {0, 0, 1, 2}},
      {u"l日a曰", kRangeLetters, u"日曰a", {1, 1, 2}},
      {u"", 0, u"", {}},
  };
  for (const auto& c : cases) {
    stTempRecInfor list;
    for (uint16_t rank = 0; rank < c.given.size(); ++rank) {
      list.codes[rank] = c.given[rank];
      // The distance equals the rank, so the expected distances show which code each entry came
      // from.
      list.dists[rank] = rank;
    }
    InsertSimilarCandChar(list.codes, list.dists, c.range, &table);
    EXPECT_EQ(std::u16string(list.codes.data(), list.Count()), c.codes);
    EXPECT_EQ(std::vector(list.dists.begin(), list.dists.begin() + list.Count()), c.dists);
  }
  EXPECT_FALSE(SimilarCharTable::Open(Bytes(image).first(7)));
}

}  // namespace
}  // namespace HWR::cjk
