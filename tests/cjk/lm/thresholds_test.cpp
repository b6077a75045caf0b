/*
 * Checks the parameters of the post-processing and the step that thins out a line's candidates
 * before a search. ApplyDistanceThresholds works in place on the slots of the paths: it cuts
 * distant candidates, rescales the rest, may bring look-alikes back and adds a charge for the
 * path. The tests therefore keep a reference to a slot or path and compare it after the call.
 */
#include "cjk/lm/thresholds.h"

#include <gtest/gtest.h>

#include "candidate_line.h"
#include "support/last_error.h"

namespace HWR::lm {
namespace {

// Getters called before Construct answer -1 or 0 and record error 8. Setting the parameters for
// another language replaces the distance threshold, but the factor of 7 set by hand survives.
TEST(PostProcParam, AnswersMarkersUntilConstructedAndKeepsUnsetValues) {
  PostProcParam params;
  EXPECT_EQ(params.GetRecogDistanceThres(), -1);
  EXPECT_EQ(params.GetMaxWordPathNum(), 0);
  EXPECT_EQ(orla::test::Recorded(), orla::test::Error(8, "PostProcParam"));
  EXPECT_EQ(params.Construct(), 1);
  EXPECT_EQ(params.Construct(), 0);

  params.SetAllPostprocParam(kLangNumeric, false, 0);
  EXPECT_EQ(params.GetSymbolDistanceThres(), 200);
  EXPECT_EQ(params.GetRecogDistanceThres(), 0);
  params.SetSegmentScoreFactor(7);
  params.SetAllPostprocParam(kLangChineseTaiwan, true, kRangeTraditionalVariant);
  EXPECT_EQ(params.GetRecogDistanceThres(), 135);
  EXPECT_EQ(params.GetSegmentScoreFactor(), 7);
}

// In these rows the number of codes stays as given, while candNum counts only the kept ones. For a
// best distance of 100 the first row's limit is 205, so 204 stays and 205 goes. A look-alike can
// return from among the cut ones, as 干 does behind 千, or be added without having been given, as 미
// is in the row of 이가나, where it pushes 나 out.
TEST(Thresholds, CutRescaleAndReadmit) {
  const struct {
    int16_t language;
    std::u16string_view given;
    std::vector<uint16_t> dists;
    std::u16string_view codes;  // the dropped ones included
    std::vector<uint16_t> kept;
  } cases[] = {
      // A lone ideograph is cut at 201 % + 4, a digit at 161 % + 4.
      {kLangChineseSimplified, u"甲乙丙", {100, 204, 205}, u"甲乙丙", {1000, 2182}},
      {kLangChineseSimplified, u"7乙丙", {100, 164, 165}, u"7乙丙", {1000, 1754}},
      {kLangChineseSimplified, u"千乙干", {100, 300, 400}, u"千干乙", {1000, 0xFFFF}},
      {kLangChineseTaiwan, u"千乙干", {100, 300, 400}, u"千乙干", {1000}},
      {kLangJapanese, u"あいう", {100, 174, 175}, u"あいう", {50, 87}},
      {kLangKorean, u"이가미", {200, 400, 500}, u"이미가", {100, 105}},
      {kLangKorean, u"이가미", {200, 210, 250}, u"이가미", {100, 105, 110}},
      {kLangKorean, u"이가나", {200, 400, 500}, u"이미가", {100, 110}},
      {kLangKorean, u"이가", {200, 240}, u"이미", {100, 120}},
      {kLangKorean, u"이", {200}, u"이", {100}},
      {kLangKorean, u"1가I나l", {200, 400, 500, 600, 700}, u"1Il가나", {100, 250, 350}},
      {kLangKorean, u"a가b", {200, 310, 312}, u"a가b", {100, 155}},
      {kLangKorean, u"ab가", {200, 310, 312}, u"ab가", {100}},
  };
  for (const auto& c : cases) {
    CandidateLine line(c.language);
    // The factor halves distances outside Chinese, so 200 becomes 100 and 310 becomes 155.
    if (!IsChinese(c.language)) line.params.SetRecogScoreFactor(0.5f);
    const stTemplateInfoHcr& slot = line.AddPath({Candidates(c.given, c.dists)}).chars[0];
    ApplyDistanceThresholds(line.post, line.params, line.param);
    const auto expected = Candidates(c.codes, c.kept);
    // The difference of addresses is the row's index, which works only because c is a reference
    // into the array.
    EXPECT_EQ(slot.codes, expected.codes) << &c - cases;
    EXPECT_EQ(slot.dists, expected.dists) << &c - cases;
    EXPECT_EQ(slot.candNum, std::ssize(c.kept)) << &c - cases;
  }
}

// A slot without candidates empties its whole path, yet that path's cutTerm of 900 still sets the
// mark for the others. The second path lies 200 below it, and half of that on top of 1000 gives
// 1100. The third would come to 66450, which does not fit 16 bits and becomes 0xFFFF. Overlaid
// writing ignores the cuts and charges 160 for each place down the list.
TEST(Thresholds, ChargeAPathForItsCutsOrItsRankAndEmptyAnUnreadOne) {
  for (const bool overlaid : {false, true}) {
    CandidateLine line(kLangChineseSimplified);
    line.param.Overlaid = overlaid;
    line.params.SetSegmentScoreFactor(0.5f);
    line.AddPath({Candidates(u"甲"), Candidates(u"")}).cutTerm = 900;
    line.AddPath({Candidates(u"乙")}).cutTerm = 700;
    line.AddPath({Candidates(u"丙")}).cutTerm = -130000;
    WritePathRankConstants(line.params, line.param);
    ApplyDistanceThresholds(line.post, line.params, line.param);
    EXPECT_EQ(line.paths[0].CharNum(), 0);
    EXPECT_EQ(line.paths[1].chars[0].dists[0], overlaid ? 1160 : 1100);
    EXPECT_EQ(line.paths[2].chars[0].dists[0], overlaid ? 1320 : 0xFFFF);
  }
}

// The middle slot is 20 wide and as tall as its neighbours. The comma and the dash go, the others
// keep their order, and the entry behind the last kept one reads 0xFFFF.
TEST(Thresholds, TakeSmallMarksFromAFullHeightBar) {
  CandidateLine line(kLangChineseSimplified);
  auto& slots =
      line.AddPath({Candidates(u"甲"), Candidates(u"1,.I-", {9, 9, 9, 9, 9}), Candidates(u"乙")})
          .chars;
  slots[0].box = {0, 100, 0, 100};
  slots[1].box = {110, 130, 0, 100};
  slots[2].box = {140, 240, 0, 100};
  ApplyDistanceThresholds(line.post, line.params, line.param);
  EXPECT_EQ(slots[1].Codes(), u"1.I");
  EXPECT_EQ(slots[1].dists[3], 0xFFFF);
}

}  // namespace
}  // namespace HWR::lm
