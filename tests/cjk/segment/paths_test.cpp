/*
 * Checks the search that turns span scores and readings into ranked paths, for six variants of the
 * segmenter, and then the steps that sort and refine its result. Most tests build a ScoredLine,
 * override some spans with Score and Read, run CreateMultiPath and compare the groups per
 * character through CutsOf. Others pass hand-made paths to SortMultiPath, judge one span with
 * JudgeStructure, or draw real ink in a GroupedLine. Scores and readings must be in place before
 * the search, which takes them as input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "cjk/segment/paths/path_search.h"
#include "cjk/segment/paths/structure_rules.h"
#include "cjk/segment/segmenter.h"
#include "grouped_line.h"
#include "support/last_error.h"

namespace HWR::segment {
namespace {

using orla::test::GroupedLine;
using Cuts = std::vector<int>;  // groups in each character

// A row of one-stroke groups, 100 high, with cut scores and readings set by hand.
struct ScoredLine {
  ScoredLine(int language, bool overlaid, int groupNum, int pitch, int64_t score)
      : maxGroups(overlaid ? kMaxOverlaidSpanGroups : kMaxSpanGroups),
        table(line, groupNum, maxGroups) {
    request.Memory = memory;
    request.LangID = static_cast<int16_t>(language);
    request.Overlaid = overlaid;
    request.MaxCharStrokeNum = 32;
    request.PathWeight = {1, 0, 0, 2000, 100, 2000, 0, 2000};  // the mean cut score decides
    // Sized before the loop, because Read writes into these records.
    line.spanRecogs.resize(groupNum * maxGroups);
    for (int group = 0; group < groupNum; ++group) {
      // Neighbours are 2 apart: at a pitch of 30 the first box runs from 0 to 28 and the next
      // starts at 30.
      const RectHcr box{group * pitch, group * pitch + pitch - 2, 0, 100};
      strokes.push_back({.box = box, .height = 101, .width = pitch - 1});
      memory->PreSegGroups.groups.push_back({.box = box,
                                             .box2 = box,
                                             .strokeNum = 1,
                                             .height = 101,
                                             .width = pitch - 1,
                                             .pointNum = 2,
                                             .firstStroke = group});
      for (Span span{group, 1}; table.Contains(span); span = span.Grown()) {
        // Appended by first group and then by length, the order CutIndex counts in, so Score can
        // later overwrite an entry by its index.
        line.cutScores.push_back(score);
        Read(span, u"甲乙");
      }
    }
    line.strokeInfo = strokes;
    line.coreHeight = 100;
    line.stopFlag = &request.StopFlag;
  }

  void Score(Span span, int64_t score) { line.cutScores[table.CutIndex(span)] = score; }
  // Ranks the codes from a distance of 1000 upwards in steps of `step`. A second candidate at 1400
  // gives a character score of 140, the ratio of the two in percent.
  void Read(Span span, std::u16string_view codes, int step = 10) {
    // Emptied first, so that a shorter reading leaves none of the previous codes behind.
    stTempRecInfor& record = line.spanRecogs[table.RecordIndex(span)] = {};
    for (size_t rank = 0; rank < codes.size(); ++rank) {
      record.codes[rank] = codes[rank];
      record.dists[rank] = static_cast<uint16_t>(1000 + step * rank);
    }
  }
  Cuts CutsOf(int path) const {
    Cuts cuts;
    // Groups have one stroke each here, so the stroke count of a slot is its number of groups.
    for (const auto& slot : line.wordPaths.at(path).chars) cuts.push_back(slot.strokeNum);
    return cuts;
  }

  std::shared_ptr<stGlobalMemoryHcr> memory = std::make_shared<stGlobalMemoryHcr>();
  stGlobalParamHcr request;
  stSegGlobalInfoHcr line{*memory};
  std::vector<stStrokeInfoHcr> strokes;
  // Must stay ahead of `table`, whose initializer reads it; members are initialized in the order
  // of their declaration.
  int maxGroups;
  SpanTable table;
};

// One segmenter with the language and layout it serves. A null stopName leaves the variant out of
// the test for stopping.
struct Variant {
  std::shared_ptr<SgmntGmm> segmenter;
  int language;
  bool overlaid;
  const char* stopName;
};

// The order matters: one test indexes its expected scores by position, and another takes the first
// two entries as the two Chinese scripts.
const Variant kVariants[] = {
    {std::make_shared<SgmntGmmChn>(), kLangChineseSimplified, false, nullptr},
    {std::make_shared<SgmntGmmChnT>(), kLangChineseTaiwan, false, "SgmntGmmChnT::CreateMultiPath"},
    {std::make_shared<SgmntGmmChnOL>(), kLangChineseSimplified, true,
     "SgmntGmmChnOL::CreateMultiPath"},
    {std::make_shared<SgmntGmmChnTOL>(), kLangChineseTaiwan, true,
     "SgmntGmmChnTOL::CreateMultiPath"},
    {std::make_shared<SgmntGmmJpn>(), kLangJapanese, false, "SgmntGmmJpn::CreateMultiPath"},
    {std::make_shared<SgmntGmmKor>(), kLangKorean, false, "SgmntGmmKor::CreateMultiPath"},
};

TEST(PathSearch, KeepsTheBestCutsThroughAFullBeam) {
  for (const Variant& v : kVariants) {
    ScoredLine s(v.language, v.overlaid, 24, 30, -3000);
    // Only the triples that start at a multiple of 3 score well, so there is a single best way to
    // cut the line into eight characters.
    for (int first = 0; first < 24; first += 3) s.Score({first, 3}, 9000);
    ASSERT_EQ(v.segmenter->CreateMultiPath(s.line, s.request), kOk);
    ASSERT_EQ(s.line.WordPathNum(), 10);
    EXPECT_EQ(s.CutsOf(0), Cuts(8, 3));
    // A character counts its cut score once for each of its groups: 8 characters * 3 groups *
    // 9000.
    EXPECT_EQ(s.line.wordPaths[0].cutScoreSum, 24 * 9000);
    for (const stWordPathHcr& path : s.line.wordPaths) {
      int next = 0;
      for (const auto& slot : path.chars) {
        // The strokes of the slots, taken in order, must run from 0 to 23 with no stroke lost,
        // repeated or moved.
        for (const int stroke : slot.StrokeIndices()) EXPECT_EQ(stroke, next++);
        EXPECT_EQ(slot.codes[2], cjk::kNoCode);
      }
      EXPECT_EQ(next, 24);
    }
  }
}

TEST(PathSearch, GivesOnePathForOneGroupAndNoneForNone) {
  for (const Variant& v : kVariants) {
    for (const int groups : {0, 1}) {
      ScoredLine s(v.language, v.overlaid, groups, 30, -90000);
      // Leftover paths from an earlier line have to be cleared, even when there are no groups and
      // so nothing to replace them.
      s.line.wordPaths.resize(3);
      EXPECT_EQ(v.segmenter->CreateMultiPath(s.line, s.request), kOk);
      // A single group gives its one path despite the very poor score, since there is nothing else
      // to choose.
      EXPECT_EQ(s.line.WordPathNum(), groups);
    }
  }
}

TEST(PathSearch, ClosesASlotAtTheLongestSpan) {
  for (const Variant& v : kVariants) {
    ScoredLine s(v.language, v.overlaid, 12, 5, -60000);  // too poor to branch
    ASSERT_EQ(v.segmenter->CreateMultiPath(s.line, s.request), kOk);
    // Groups of this narrow pitch are joined until the span limit, then a new slot begins: 8 and 4
    // groups, or 10 and 2 in overlaid writing.
    EXPECT_EQ(s.CutsOf(0), Cuts({s.maxGroups, 12 - s.maxGroups}));
  }
}

TEST(PathSearch, HoldsAtMost256Characters) {
  for (const Variant& v : kVariants) {
    ScoredLine fits(v.language, v.overlaid, 256, 250, 0);  // each group is too wide to join
    EXPECT_EQ(v.segmenter->CreateMultiPath(fits.line, fits.request), kOk);
    EXPECT_EQ(fits.CutsOf(0), Cuts(256, 1));

    ScoredLine tooLong(v.language, v.overlaid, 270, 240, 0);
    // With 270 characters no path fits. Korean reports that as an error and the others return kOk,
    // so a caller has to check the number of paths as well as the code.
    EXPECT_EQ(v.segmenter->CreateMultiPath(tooLong.line, tooLong.request),
              IsKorean(v.language) ? kErrTooManyChars : kOk);
    EXPECT_EQ(tooLong.line.WordPathNum(), 0);
  }
}

TEST(PathSearch, StopsOnRequest) {
  for (const Variant& v : kVariants) {
    if (v.stopName == nullptr) continue;
    ScoredLine s(v.language, v.overlaid, 4, 30, 0);
    s.request.StopFlag.Raise();
    // The flag is up before the search begins, so the search must end with the error and leave no
    // paths.
    EXPECT_EQ(v.segmenter->CreateMultiPath(s.line, s.request), kErrStopped);
    EXPECT_EQ(orla::test::Recorded(), orla::test::Error(kErrGeneral, v.stopName));
    EXPECT_EQ(s.line.WordPathNum(), 0);
  }
}

TEST(PathSearch, DropsAPathThatEndsBelowTheThreshold) {
  // Two groups allow the cuts {1, 1} and {2}. A score of -19999 keeps both, while -20000 is
  // already too low and leaves the first alone.
  for (const auto& [score, paths] : {std::pair{-19999, 2}, {-20000, 1}}) {
    ScoredLine s(kLangChineseTaiwan, true, 2, 30, 0);
    s.Score({0, 2}, score);
    ASSERT_EQ(SgmntGmmChnTOL().CreateMultiPath(s.line, s.request), kOk);
    EXPECT_EQ(s.line.WordPathNum(), paths);
  }
}

TEST(PathSearch, CoversEveryStrokeOfScoredWildInk) {
  std::mt19937 random(7);
  for (int round = 0; round < 120; ++round) {
    const Variant& v = kVariants[round % 6];
    const unsigned extent = random() % 2 == 0 ? 200 : 65535;
    // One to fourteen groups of up to nine strokes. Eight such groups can hold 72 strokes, more
    // than the 32 a slot can keep, so joining too many would lose strokes and break the count at
    // the end.
    std::vector<GroupedLine::Group> groups(1 + random() % 14);
    int strokeNum = 0;
    for (auto& group : groups) {
      group.resize(1 + random() % 9);
      strokeNum += static_cast<int>(group.size());
      for (auto& stroke : group) {
        stroke.resize(1 + random() % 3);
        for (Point& point : stroke) {
          point = {static_cast<uint16_t>(random() % extent),
                   static_cast<uint16_t>(random() % extent)};
        }
      }
    }
    GroupedLine drawn(groups, static_cast<int16_t>(v.language), v.overlaid);
    drawn.request.MaxCharStrokeNum = 32;
    drawn.request.PathWeight = {};  // every term is infinite or NaN
    // The real scorer runs first here, because the search reads the scores and records it leaves
    // in the line.
    ASSERT_EQ(v.segmenter->GetGmmScore(drawn.line, drawn.request), kOk);
    ASSERT_EQ(v.segmenter->CreateMultiPath(drawn.line, drawn.request), kOk);
    ASSERT_GT(drawn.line.WordPathNum(), 0);
    for (const stWordPathHcr& path : drawn.line.wordPaths) {
      int next = 0;
      for (const auto& slot : path.chars) {
        for (const int stroke : slot.StrokeIndices()) ASSERT_EQ(stroke, next++);
      }
      // The walk above finds gaps and repeats; this finds strokes missing from the end of a path.
      EXPECT_EQ(next, strokeNum);
    }
  }
}

TEST(PathSearch, TrustsTheScoreOfASlightCharacterLess) {
  // One stroke, as large as the line, with a character score of 140.
  const int64_t tempered[] = {140, 120, 113, 120, 140, 140};
  for (const Variant& v : kVariants) {
    ScoredLine s(v.language, v.overlaid, 1, 100, 0);
    s.Read({0, 1}, u"甲乙", 400);
    ASSERT_EQ(v.segmenter->CreateMultiPath(s.line, s.request), kOk);
    EXPECT_EQ(s.line.wordPaths.at(0).chars.at(0).charScore, tempered[&v - kVariants]);
  }
}

// The step is 119 or 109, so the ratios are 111.9 and 110.9 percent, which truncate to 111 and
// 110. Only the former is clear enough to put the one-character path ahead of the better cuts.
TEST(PathOrder, PinsAClearOneCharReadingWhenNoCutConvinces) {
  for (const auto& [step, best] : {std::pair{110, Cuts{2}}, {100, Cuts{1, 1}}}) {
    ScoredLine s(kLangKorean, false, 2, 50, -100);
    s.Score({0, 2}, -2000);
    s.Read({0, 2}, u"甲乙", step + 9);  // a character score of 111, or of 110
    ASSERT_EQ(SgmntGmmKor().CreateMultiPath(s.line, s.request), kOk);
    EXPECT_EQ(s.CutsOf(0), best);
  }
}

// Single groups lead with a mean of -100, and the one-character path trails them by 2900 at -3000.
// Half of that lag puts it at -1550, between the paths at -1100 and -2100, hence in third place.
TEST(PathOrder, JapaneseHalvesTheLagOfAOneCharReading) {
  ScoredLine s(kLangJapanese, false, 3, 30, -100);
  // The mean counts a span once per group: (2 * -1600 - 100) / 3 = -1100, and (-100 + 2 * -3100) /
  // 3 = -2100.
  s.Score({0, 2}, -1600);  // path means of -1100 and -2100
  s.Score({1, 2}, -3100);
  s.Score({0, 3}, -3000);
  s.Read({0, 3}, u"甲乙", 200);
  ASSERT_EQ(SgmntGmmJpn().CreateMultiPath(s.line, s.request), kOk);
  EXPECT_EQ(s.CutsOf(1), Cuts({2, 1}));
  EXPECT_EQ(s.CutsOf(2), Cuts({3}));

  // The older ordering, run on the same paths, moves the one-character reading all the way to the
  // front.
  SgmntGmmJpn::SortMultiPath_Old(s.line, s.request);
  EXPECT_EQ(s.CutsOf(0), Cuts({3}));
}

stTemplateInfoHcr SlotOf(int firstStroke, int strokeNum, const RectHcr& box,
                         int64_t charScore = 0) {
  stTemplateInfoHcr slot;
  for (int i = 0; i < strokeNum; ++i) slot.AddStroke(firstStroke + i);
  slot.SetBox(box);
  slot.charScore = charScore;
  return slot;
}

stWordPathHcr PathOf(std::vector<stTemplateInfoHcr> chars, int cutNum, int64_t cutScoreSum) {
  return {.cutNum = cutNum, .cutScoreSum = cutScoreSum, .chars = std::move(chars)};
}

// The reading is refused only when it has more than 16 strokes and is at least 160 wide, on a line
// with a core height of 100. One stroke fewer or one unit less is enough to pin it.
TEST(PathOrder, SimplifiedPinsNoWideReadingOfManyStrokes) {
  const struct {
    int strokes, width;
    bool pinned;
  } cases[] = {{17, 160, false}, {16, 160, true}, {17, 159, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    ScoredLine s(kLangChineseSimplified, false, 2, 80, 0);
    s.line.wordPaths = {
        PathOf(
            {SlotOf(0, 8, {0, 80, 0, 100}, 200), SlotOf(8, c.strokes - 8, {80, 160, 0, 100}, 200)},
            2, 0),
        PathOf({SlotOf(0, c.strokes, {0, c.width, 0, 100}, 111)}, 2, -100000),
    };
    SgmntGmmChn::SortMultiPath(s.line, s.request);
    ASSERT_EQ(s.line.WordPathNum(), 2);
    EXPECT_EQ(s.line.wordPaths[0].CharNum(), c.pinned ? 1 : 2);
    // Pinning also replaces the poor sum of -100000 by 0, the sum of the path it overtakes. Left
    // unpinned, the path keeps its own sum.
    EXPECT_EQ(s.line.wordPaths[c.pinned ? 0 : 1].cutScoreSum, c.pinned ? 0 : -100000);
  }
}

TEST(PathOrder, SimplifiedPinsTheWholeLineWithItsGroups) {
  // The second distance is 1200 or 1210 against a best of 1000, and a score of 120 is not yet
  // enough.
  for (const int step : {200, 210}) {  // a character score of 120, or of 121
    ScoredLine s(kLangChineseSimplified, false, 2, 50, -100);
    s.Read({0, 2}, u"甲乙", step);
    stWordPathHcr parts =
        PathOf({SlotOf(0, 1, {0, 48, 0, 100}), SlotOf(1, 1, {50, 98, 0, 100})}, 2, -200);
    for (auto& slot : parts.chars) slot.groupNum = 1;
    // Neither path reads the line as one character, so the pinned one has to be built from the
    // record of span {0, 2}, with its codes, score and group count.
    s.line.wordPaths = {parts, parts};
    SgmntGmmChn::SortMultiPath(s.line, s.request);
    // The list keeps its length: the new path takes the place of one of the two equal ones.
    ASSERT_EQ(s.line.WordPathNum(), 2);
    const stWordPathHcr& best = s.line.wordPaths[0];
    EXPECT_EQ(s.CutsOf(0), step == 210 ? Cuts{2} : Cuts({1, 1}));
    if (step == 210) {
      EXPECT_EQ(best.chars[0].groupNum, 2);
      EXPECT_EQ(best.chars[0].charScore, 121);
      EXPECT_EQ(best.chars[0].Codes(), u"甲乙");
      EXPECT_EQ(s.CutsOf(1), Cuts({1, 1}));
    }
  }
}

// The gap in the best path must be at least 50, half the line's height of 100. The character
// across it must be wider than 1.5 times the larger of that height and the widest character: 150
// normally, or 165 when the second character is 110 wide.
TEST(PathOrder, SimplifiedDropsAPathThatLaysAWideCharacterAcrossAClearGap) {
  const struct {
    int gap, secondWidth, bridgeWidth;
    bool last;  // the wide character ends its path
    bool dropped;
  } cases[] = {
      {50, 40, 151, false, true},  {49, 40, 151, false, false},  {50, 40, 150, false, false},
      {50, 110, 166, false, true}, {50, 110, 165, false, false}, {50, 40, 151, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    ScoredLine s(kLangChineseSimplified, false, 4, 40, 0);
    // The first character of the best path ends at x = 40, so the second starts at 40 plus the
    // gap.
    const int second = 40 + c.gap;
    const stWordPathHcr best = PathOf(
        {SlotOf(0, 2, {0, 40, 0, 100}), SlotOf(2, 2, {second, second + c.secondWidth, 0, 100})}, 4,
        1000);
    const stWordPathHcr across =
        c.last
            ? PathOf({SlotOf(0, 1, {0, 20, 0, 100}), SlotOf(1, 3, {0, c.bridgeWidth, 0, 100})}, 4,
                     0)
            : PathOf({SlotOf(0, 3, {0, c.bridgeWidth, 0, 100}), SlotOf(3, 1, {200, 220, 0, 100})},
                     4, 0);
    // Its wide character comes last, so the rule leaves this path alone in all cases.
    const stWordPathHcr other =
        PathOf({SlotOf(0, 1, {0, 20, 0, 100}), SlotOf(1, 3, {30, 220, 0, 100})}, 4, -1000);
    s.line.wordPaths = {best, across, other};
    SgmntGmmChn::SortMultiPath(s.line, s.request);
    ASSERT_EQ(s.line.WordPathNum(), c.dropped ? 2 : 3);
    // Dropping the path in the middle must not take the ones behind it along.
    EXPECT_EQ(s.line.wordPaths.back().cutScoreSum, -1000);
  }
}

TEST(StructureRules, JudgeASpanByItsReadings) {
  using enum Verdict;
  const struct {
    std::u16string_view whole;
    // The candidates of each group, best first. Parts may match on a lower rank: 加 is found
    // through 力, the second candidate of its first group.
    std::vector<std::u16string_view> groups;
    Verdict simplified, traditional;
  } cases[] = {
      {u"。", {u"。"}, kOneChar, kOneChar},
      {u"甲", {u"甲"}, kNone, kNone},
      {u"班", {u"王", u"玉王"}, kSurelyOneChar, kNone},
      {u"甲", {u"a", u"1", u"z"}, kThreeLetters, kThreeLetters},
      {u"甲", {u"a", u"1", u"z", u"c"}, kFourLetters, kFourLetters},
      {u"加", {u"刀力", u"口"}, kSurelyOneChar, kSurelyOneChar},
      {u"加", {u"甲", u"甲"}, kPartsNotFound, kPartsNotFound},
      {u"加", {u"甲", u"甲", u"甲"}, kNone, kNone},  // too wide to ask for its parts
      {u"刊", {u"干", u"甲"}, kOneChar, kOneChar},
      {u"他", {u"甲", u"乜也"}, kPerhapsOneChar, kPerhapsOneChar},
      {u"褂", {u"甲", u"卦"}, kOneChar, kOneChar},
      {u"甲", {u"甲", u"。"}, kDetachedFullStop, kDetachedFullStop},
  };
  for (const auto& c : cases) {
    const Span span{0, static_cast<int>(c.groups.size())};
    // A pitch of 70 lets two groups pass as one character on a core height of 100, whereas three
    // reach 208 and are too wide.
    ScoredLine s(kLangChineseSimplified, false, span.count, 70, 0);
    for (int group = 0; group < span.count; ++group) s.Read({group, 1}, c.groups[group]);
    s.Read(span, c.whole);
    const LineSpans spans(s.line, s.memory->PreSegGroups, kMaxSpanGroups);
    SCOPED_TRACE(&c - cases);
    // Both scripts judge the same records, so a difference, as for 班, comes from the rules of the
    // script alone.
    EXPECT_EQ(JudgeStructure(spans, span, ChineseScript::kSimplified, s.request), c.simplified);
    EXPECT_EQ(JudgeStructure(spans, span, ChineseScript::kTraditional, s.request), c.traditional);
  }
}

TEST(StructureRules, JudgeASpanByItsStrokes) {
  using enum Verdict;
  using orla::test::Cross;
  using orla::test::Line;
  // Both dots lie at x from 66 to 70 and differ in height. Next to a 64 wide body the low one can
  // belong to 然, and the high one to 犬.
  const GroupedLine::Group dot = {Line(66, 40, 70, 46)};
  const GroupedLine::Group highDot = {Line(66, 4, 70, 10)};
  const struct {
    std::u16string_view code;
    std::vector<GroupedLine::Group> groups;
    Verdict simplified, traditional;
  } cases[] = {
      {u"心", {{Line(0, 30, 4, 50)}, Cross(10, 50), dot}, kSurelyOneChar, kSurelyOneChar},
      {u"恒",
       {{Line(0, 20, 4, 30)}, {Line(12, 0, 12, 64), Line(20, 9, 60, 9)}},
       kSurelyOneChar,
       kNone},
      {u"问", {Cross(0, 20), Cross(24, 40)}, kOneChar, kOneChar},
      {u"点", {Cross(0, 64), dot}, kNone, kNone},
      {u"然", {Cross(0, 64), dot}, kOwnsTrailingDot, kOwnsTrailingDot},
      {u"然", {Cross(0, 50), dot}, kNone, kNone},  // a quarter of the core height away
      {u"犬", {Cross(0, 64), highDot}, kOneChar, kOneChar},
      {u"犬", {Cross(0, 64), dot}, kNone, kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    GroupedLine drawn(c.groups, kLangChineseSimplified);
    // The runner-up is 30 percent worse, so the reading is fairly clear. It must be set before
    // ScoreCuts, which copies the answer into the span records.
    drawn.Answer({{c.code[0], 1000}, {u'甲', 1300}});
    ASSERT_EQ(drawn.ScoreCuts(), kOk);
    // Set after scoring and before the spans are judged, so the distance limits are measured
    // against a known height.
    drawn.line.coreHeight = 64;
    drawn.request.UnitSize = 64;
    const Span span{0, static_cast<int>(c.groups.size())};
    LineSpans spans(drawn.line, drawn.memory->PreSegGroups, kMaxSpanGroups);
    // No path search runs in this test, so the slot has to be rated here before it is judged.
    RateCandidates(spans.Slot(span));
    EXPECT_EQ(JudgeStructure(spans, span, ChineseScript::kSimplified, drawn.request), c.simplified);
    EXPECT_EQ(JudgeStructure(spans, span, ChineseScript::kTraditional, drawn.request),
              c.traditional);
  }
}

TEST(StructureRules, ReachThePathsOfBothScripts) {
  // The first two variants are the Simplified and the Traditional segmenter without overlay.
  for (const Variant& v : std::span(kVariants).first(2)) {
    ScoredLine s(v.language, false, 2, 50, 1000);
    s.Read({0, 1}, u"力");
    s.Read({1, 1}, u"口");
    s.Read({0, 2}, u"加如");
    ASSERT_EQ(v.segmenter->CreateMultiPath(s.line, s.request), kOk);
    // The index is -1 when no one-character path exists, and at() then throws instead of reading
    // outside the list.
    const stWordPathHcr& one = s.line.wordPaths.at(SgmntGmm::getOneCharPathIdx(s.line.wordPaths));
    // The span was given a cut score of 1000. Finding 力 and 口 as the parts of 加 raises it to 4000,
    // which counts for two groups in the sum of 8000.
    EXPECT_EQ(one.chars[0].charScore2, 4000);
    EXPECT_EQ(one.cutScoreSum, 8000);
  }
}

TEST(PunctuationRefinement, MovesCodesButNotDistances) {
  ScoredLine s(kLangChineseSimplified, false, 2, 100, 0);
  // Makes the second group a small mark low on the line, while the first keeps its full-size box.
  s.memory->PreSegGroups.groups[1].box2 = {110, 120, 88, 98};
  // Too poor to join, so the best path has the two characters that are looked at below.
  s.Score({0, 2}, -80000);
  s.Read({0, 1}, u"。口");
  s.Read({1, 1}, u"口,O.");
  ASSERT_EQ(SgmntGmmChn().CreateMultiPath(s.line, s.request), kOk);
  SgmntGmmChn::CandRefineForSegPath(s.line, s.request);
  const auto& chars = s.line.wordPaths.at(0).chars;
  EXPECT_EQ(chars.at(0).Codes(), u"口。");
  // Marks move ahead of full-size characters, and both kinds keep their order among themselves.
  // The distances stay where they were, so they still ascend.
  EXPECT_EQ(chars.at(1).Codes(), u",.口O");
  EXPECT_TRUE(std::ranges::is_sorted(chars[1].dists));
}

TEST(PunctuationRefinement, LeavesNoOldCodeBehindAFreshReading) {
  GroupedLine drawn({orla::test::Cross(0, 64), {orla::test::Line(70, 58, 74, 64)}},
                    kLangChineseSimplified);
  // The three marks are far worse than the thirteen characters added next, whose distances end at
  // 1120, so they rank fourteenth to sixteenth.
  std::vector<std::pair<char16_t, int>> answers = {{u',', 3000}, {u'.', 3100}, {u'。', 3200}};
  for (int i = 0; i < 13; ++i) answers.emplace_back(u'一' + i, 1000 + 10 * i);
  drawn.Answer(answers);
  ASSERT_EQ(drawn.ScoreCuts(), kOk);
  ASSERT_EQ(SgmntGmmChn().CreateMultiPath(drawn.line, drawn.request), kOk);
  SgmntGmmChn::CandRefineForSegPath(drawn.line, drawn.request);

  // The place of the two-character path in the ranking doesn't matter here, so it is looked up by
  // its length.
  const auto two = std::ranges::find(drawn.line.wordPaths, 2, &stWordPathHcr::CharNum);
  ASSERT_NE(two, drawn.line.wordPaths.end());
  const stTemplateInfoHcr& mark = two->chars[1];
  EXPECT_EQ(mark.Codes().substr(0, 3), u",.。");
  // The fresh reading has three codes and replaces a longer one. Every later rank must be emptied
  // in both arrays, or characters from the first reading would remain as candidates.
  for (int rank = 3; rank < cjk::kSlotCandidates; ++rank) {
    EXPECT_EQ(mark.codes[rank], cjk::kNoCode);
    EXPECT_EQ(mark.dists[rank], cjk::kNoDistance);
  }
}

}  // namespace
}  // namespace HWR::segment
