/*
 * Checks the parts that rate and order finished paths, on slots and paths built by hand and
 * without a search. SlotOf and PathOf build the input, and RequestIn supplies weights that keep
 * the expected totals easy to work out. The tests cover the weighted path score, the bigram costs
 * that run from slot to slot, the reordering that can favour a one-character path, the merging of
 * groups into a slot and the detection of small symbols.
 */
#include <gmock/gmock.h>

#include "cjk/segment/path_bigram.h"
#include "cjk/segment/path_info.h"
#include "cjk/segment/path_order.h"
#include "cjk/segment/segmenter.h"
#include "cjk/segment/small_symbols.h"
#include "writers/cjk_tables.h"

namespace HWR::segment {
namespace {

stGlobalParamHcr RequestIn(int16_t language) {
  stGlobalParamHcr request;
  request.LangID = language;
  request.Memory = std::make_shared<stGlobalMemoryHcr>();
  // Each term is its mean less 0, 100 and 1000.
  request.PathWeight = {2, 0.5f, 0, 2000, 100, 2000, 1000, 2000};
  return request;
}

stTemplateInfoHcr SlotOf(std::u16string_view codes, std::vector<uint16_t> dists,
                         int64_t charScore = 100, int strokes = 1) {
  stTemplateInfoHcr slot;
  std::ranges::copy(codes, slot.codes.begin());
  std::ranges::copy(dists, slot.dists.begin());
  // Has to follow the copies, as the count is taken from the filled entries.
  slot.Recount();
  slot.charScore = charScore;
  slot.strokeNum = strokes;
  return slot;
}

stWordPathHcr PathOf(std::vector<stTemplateInfoHcr> slots, int cutNum, int64_t cutScoreSum) {
  return {.cutNum = cutNum, .cutScoreSum = cutScoreSum, .chars = std::move(slots)};
}

TEST(PathScore, TreatsOneCharacterAndPairsByLanguage) {
  // Three strokes against one in the other slot: the mean character score is weighted by strokes,
  // (100 + 3 * 140) / 4 = 130, where a plain mean would give 120.
  stTemplateInfoHcr last = SlotOf(u"abc", {1, 2, 3}, 140, 3);
  // The cheapest usable cost is 6000; the entry of -1 is passed over.
  last.pathScores = {9000, 6000, -1};
  const struct {
    int16_t language;
    // The sums are written as cut term, character term and, where there is one, bigram term. Cuts
    // give 600 / 2 = 300 and characters 2 * (130 - 100) = 60. The bigram term is 0.5 * (1000 -
    // 6000) = -2500 when the cost counts once for the one pair, or 0.5 * (1000 - 3000) = -1000
    // when it is spread over both characters.
    int64_t one, two;
  } cases[] = {
      {kLangChineseSimplified, 0 + 80 - 500, 300 + 60 - 1000},
      {kLangChineseTaiwan, 300 + 80, 300 + 60 - 2500},
      {kLangJapanese, 300 + 80, 300 + 60 - 1000},
      {kLangKorean, 300 + 80, 300 + 60 - 2500},
  };
  for (const auto& c : cases) {
    const stGlobalParamHcr request = RequestIn(c.language);
    const auto score = [&](stWordPathHcr path) {
      if (IsKorean(c.language)) return GetWeightedPathScoreKor(path, request);
      (IsJapanese(c.language) ? GetWeightedPathScoreJpn : GetSumScoreNew)(path, request);
      return path.totalScore;
    };
    EXPECT_EQ(score(PathOf({last}, 2, 600)), c.one) << c.language;
    EXPECT_EQ(score(PathOf({SlotOf(u"a", {1}), last}, 2, 600)), c.two) << c.language;
  }
}

TEST(PathScore, SurvivesWeightsOfZero) {
  stGlobalParamHcr request = RequestIn(kLangJapanese);
  request.PathWeight = {};
  stWordPathHcr path = PathOf({SlotOf(u"a", {1})}, 1, 5);
  EXPECT_EQ(GetWeightedPathScoreJpn(path, request), 0);
  // A zero scale makes the cut term infinite. It is held at the largest integer, since converting
  // an infinite value directly would be undefined.
  EXPECT_EQ(path.cutTerm, std::numeric_limits<int64_t>::max());
}

// Candidates take part only if their distance is below twice the best of their slot. In the first
// slot b at 19 counts and x at 20 does not, so the free step from x to c must go unused.
TEST(BigramSearch, KeepsTheCheapestWayToEachCloseCandidate) {
  const Image image = orla::tools::WriteCharBigramTable(
      {{u'a', {{u'c', 70}}}, {u'b', {{u'c', 20}}}, {u'c', {{u'e', 1}}}, {u'x', {{u'c', 0}}}}, 100);
  const auto table = CharBigramTable::Open(image);
  const stGlobalParamHcr request = RequestIn(kLangChineseSimplified);
  request.Memory->LMBuf = &*table;
  const SegBigram bigram(request);

  stWordPathHcr path;
  // Twice the second slot's best distance does not fit 16 bits.
  for (const auto& slot : {SlotOf(u"abx", {10, 19, 20}), SlotOf(u"cd", {33000, 34000}),
                           SlotOf(u"ef", {10, 20}), SlotOf(u"g", {0})}) {
    path.chars.push_back(slot);
    // Searched as soon as the slot is appended, because its costs build on those of the slot
    // before.
    bigram.SearchPartCand(path, path.CharNum() - 1);
  }
  const auto firstTwo = [&](int slot) {
    return std::pair(path.chars[slot].pathScores[0], path.chars[slot].pathScores[1]);
  };
  using Costs = std::pair<int64_t, int64_t>;
  EXPECT_EQ(firstTwo(0), Costs(0, 0));
  // c is reached from b for 20 rather than from a for 70. No pair leads to d, so it costs the
  // table's default of 100. A doubled distance cut to 16 bits would be 464 and rule out both.
  EXPECT_EQ(firstTwo(1), Costs(20, 100));
  // e costs 20 + 1 by way of c. f has exactly twice the best distance and drops out.
  EXPECT_EQ(firstTwo(2), Costs(21, kUnreachableCost));
  // Twice a best distance of 0 is still 0, so even the best candidate is not below the limit.
  EXPECT_EQ(firstTwo(3), Costs(kUnreachableCost, kUnreachableCost));

  request.Memory->LMBuf = nullptr;
  SegBigram(request).SearchPartCandSingleChar(path, 2);
  // Without a table the close candidate gets a flat 7000, and the distant one remains unreachable.
  EXPECT_EQ(firstTwo(2), Costs(7000, kUnreachableCost));
}

TEST(PathOrder, SortsBySelection) {
  const auto sorted = [](std::string items, bool keepFirst) {
    // The key ignores case, so a and A tie. Swapping b to the front moves a to the end, which
    // gives bAa; a stable sort would give baA.
    SortByScore(std::span(items), keepFirst, [](char c) { return c | 0x20; });
    return items;
  };
  EXPECT_EQ(sorted("aAb", false), "bAa");
  EXPECT_EQ(sorted("abc", true), "acb");
}

// The paths start with two characters in front. The names give the reason for a swap, and
// neighbouring rows sit on either side of a limit: for a whole-line cut of 300, Simplified swaps
// at 99 but not at 100, while Taiwan wants less than 30.
TEST(PathOrder, LetsOneCharacterOvertakeTwo) {
  const struct {
    const char* name;
    int16_t language;
    int64_t firstCut, wholeCut;
    // Clearness is the ratio of the second distance to the first. {10, 23} is more than twice as
    // clear as the {10, 11} of the parts.
    std::vector<uint16_t> wholeDists;
    int64_t wholeSum;
    bool overtakes;
  } cases[] = {
      {"no reason", kLangChineseSimplified, 100, 300, {10, 11}, 0, false},
      {"under a third", kLangChineseSimplified, 99, 300, {10, 11}, 0, true},
      {"300 worse", kLangChineseSimplified, -401, -100, {10, 11}, 0, true},
      {"over a tenth", kLangChineseTaiwan, 99, 300, {10, 11}, 0, false},
      {"under a tenth", kLangChineseTaiwan, 29, 300, {10, 11}, 0, true},
      {"far clearer", kLangKorean, 0, 0, {10, 23}, 0, true},
      {"no runner-up", kLangKorean, 0, 0, {10}, 0, false},
      {"better cuts", kLangKorean, 0, 0, {10, 11}, 2, true},
  };
  for (const auto& c : cases) {
    const stTemplateInfoHcr part = SlotOf(u"ab", {10, 11});
    const stTemplateInfoHcr whole =
        SlotOf(std::u16string(c.wholeDists.size(), u'c'), c.wholeDists, 100, 2);
    std::vector paths = {PathOf({part, part}, 2, 0), PathOf({whole}, 2, c.wholeSum)};
    // The reordering compares the cut scores of the first characters, which are kept in
    // charScore2.
    paths[0].chars[0].charScore2 = c.firstCut;
    paths[1].chars[0].charScore2 = c.wholeCut;
    AdjustPathOrder(paths, RequestIn(c.language));
    EXPECT_EQ(paths[0].CharNum(), c.overtakes ? 1 : 2) << c.name;
  }
}

TEST(OneCharPath, GoesInFrontOnlyWhenItsReadingIsClear) {
  // With a best distance of 100 the runner-up must be more than a fifth worse: 120 is refused and
  // 121 accepted.
  for (const auto& [rival, clear] : {std::pair(120, false), {121, true}}) {
    std::vector<stTempRecInfor> spans(2);
    // Index 1 is the span of groups 0 and 1, the whole line here.
    spans[1].codes[0] = spans[1].codes[1] = u'a';
    spans[1].dists[0] = 100;
    spans[1].dists[1] = static_cast<uint16_t>(rival);
    std::vector paths = {PathOf({}, 2, -1), PathOf({}, 2, -2)};
    stWordPathHcr one = PathOf({SlotOf(u"xyz", {1, 2, 3})}, 2, 0);
    EXPECT_EQ(SgmntGmm::updateOneCharWordPathResults(paths, one, spans), clear);
    // The slot came in with three codes and takes over the two of the span, so the third has to be
    // erased.
    EXPECT_EQ(one.chars[0].codes[2], cjk::kNoCode);
    EXPECT_EQ(SgmntGmm::getOneCharPathIdx(paths), clear ? 0 : -1);
    // When the new path goes in front, the old first path moves to index 1; otherwise the order is
    // untouched.
    EXPECT_EQ(paths[1].cutScoreSum, clear ? -1 : -2);
  }
}

// The weighted sum 60000 * 30000 + 64000 * 10000 is 2.44e9, too much for 32 signed bits. Divided
// by 40000 points it gives the mean of 61000.
TEST(Slots, MergeByPointsAndStopAtTheirCapacity) {
  stTemplatePreSegHcr group{.box = {10, 20, 0, 5}, .box2 = {}, .strokeNum = 20};
  group.meanX = 60000;
  group.pointNum = 30000;
  stTemplateInfoHcr slot;
  SgmntPathInfo::AddPreSegTempl(slot, group);
  group.box = {30, 50, 0, 5};
  group.meanX = 64000;
  group.pointNum = 10000;
  group.firstStroke = 20;
  EXPECT_EQ(SgmntPathInfo::AddPreSegTempl(slot, group), 2);
  EXPECT_EQ(slot.meanX, 61000);
  EXPECT_EQ(slot.width, 40);
  // The groups bring 40 strokes, but a slot holds 32. The surplus is dropped and the last one kept
  // has index 31.
  EXPECT_EQ(slot.strokeNum, 32);
  EXPECT_EQ(slot.strokes.back(), 31);
}

TEST(SmallSymbols, AreDotsWithASuitableStemOrInARow) {
  const RectHcr stem{0, 5, 0, 80};
  const RectHcr dot{0, 5, 90, 95};
  const struct {
    std::vector<RectHcr> boxes;
    // The reading matters for a stem with a dot and for two dots, whereas three dots in a row pass
    // even as x. For ! the stem is drawn first and for i the dot, though the boxes lie in the same
    // places.
    char16_t code;
    bool symbol;
  } cases[] = {
      {{stem, dot}, u'!', true},     {{stem, dot}, u'i', false},
      {{dot, stem}, u'i', true},     {{stem, {50, 55, 90, 95}}, u'!', false},
      {{dot, dot}, u'!', false},     {{dot, dot}, u'：', true},
      {{dot, dot, dot}, u'x', true}, {{dot, dot, {0, 5, 0, 5}}, u'x', false},
      {{dot}, u'.', false},
  };
  const stGlobalParamHcr request = RequestIn(kLangChineseSimplified);
  for (const auto& c : cases) {
    stTemplateInfoHcr slot = SlotOf({&c.code, 1}, {1}, 100, 0);
    std::vector<stStrokeInfoHcr> strokes;
    for (const RectHcr& box : c.boxes) {
      // The slot starts with 0 strokes, so strokeNum is the index of the next one.
      slot.AddStroke(slot.strokeNum);
      strokes.push_back({.box = box,
                         .height = box.Height() + 1,
                         .adjWidth = box.Width() + 1,
                         .centerY = box.CenterY()});
    }
    stSegGlobalInfoHcr line(*request.Memory);
    line.strokeInfo = strokes;
    EXPECT_EQ(SomeSymbol(slot, line, request), c.symbol) << &c - cases;
  }
}

}  // namespace
}  // namespace HWR::segment
