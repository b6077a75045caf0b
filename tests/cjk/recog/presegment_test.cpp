#include "cjk/recog/presegment/presegment.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "cjk/recog/presegment/block_scan.h"
#include "cjk/recog/presegment/group_merge.h"
#include "cjk/recog/presegment/lone_line.h"
#include "cjk/recog/presegment/stroke_measures.h"
#include "core/stroke_common.h"
#include "support/ink_builder.h"
#include "support/last_error.h"

namespace HWR::cjk::presegment {
namespace {

using namespace orla::test;
using Traces = std::vector<Trace>;
using Counts = std::vector<int>;

constexpr int kLanguages[] = {kLangChineseSimplified, kLangChineseTaiwan, kLangJapanese,
                              kLangKorean};

struct Written {
  explicit Written(const Traces& traces) : lone(MakeInk(traces), memory) {}

  stGlobalMemoryHcr memory;
  LoneLine lone;
  stSegGlobalInfoHcr& line = lone.Line();
};

Counts StrokesByGroup(const std::vector<stTemplatePreSegHcr>& groups) {
  Counts counts;
  for (const stTemplatePreSegHcr& group : groups) counts.push_back(group.strokeNum);
  return counts;
}

Counts Grouped(const Traces& traces, int language, bool overlaid = false) {
  Written written(traces);
  EXPECT_EQ(written.lone.PreSegment(language, overlaid), kOk);
  return StrokesByGroup(written.lone.Groups());
}

// After the block scan alone.
Counts Scanned(const Traces& traces, int language) {
  Written written(traces);
  AnalyzeStrokes(written.line);
  Cuts cuts(traces.size(), Cut::kUndecided);
  BlockScan(written.line.strokeInfo, *written.line.segParam, 100, cuts).Run(language);
  Counts counts = RunEnds(cuts);
  std::adjacent_difference(counts.begin(), counts.end(), counts.begin());
  return counts;
}

// 十 three times, 100 units square and 50 apart.
Traces Crosses() {
  Traces traces;
  for (const int x : {100, 250, 400}) {
    traces.push_back(Line(x, 150, x + 100, 150));
    traces.push_back(Line(x + 50, 100, x + 50, 200));
  }
  return traces;
}

Traces With(Traces traces, const Traces& more) {
  traces.insert(traces.end(), more.begin(), more.end());
  return traces;
}

TEST(PreSegmentation, KeepsSeparateCharactersApartAndMeasuresThem) {
  for (const int language : kLanguages) {
    Written written(Crosses());
    ASSERT_EQ(written.lone.PreSegment(language, false), kOk);
    ASSERT_EQ(StrokesByGroup(written.lone.Groups()), (Counts{2, 2, 2})) << language;
    EXPECT_EQ(written.lone.Groups()[1].box2, (RectHcr{250, 350, 100, 200}));
    EXPECT_EQ(written.memory.PreSegGroups.FirstStroke(3), 6);
    EXPECT_EQ(written.line.WordPathNum(), 1);
    EXPECT_EQ(written.line.segParam->GetAveHeight(), 101);
    EXPECT_EQ(written.line.segParam->GetDistChar(), 50);
    EXPECT_EQ(written.line.segParam->GetDistGravX(), 105);

    EXPECT_EQ(Grouped({}, language), Counts{});
    EXPECT_EQ(Grouped({Dot(5, 5)}, language), Counts{1});
  }
}

TEST(PreSegmentation, RefusesWhatItCannotGroup) {
  Traces dots;
  for (int i = 0; i < 2048; ++i) dots.push_back(Dot(10 * i, 0));
  EXPECT_EQ(Written(dots).lone.PreSegment(kLangJapanese, false), kErrPreSegment);
  EXPECT_EQ(Written(Crosses()).lone.PreSegment(kLangEnglishUs, false), kErrPreSegment);
  EXPECT_EQ(Written(Crosses()).lone.PreSegment(kLangKorean, true), kErrPreSegment);
  EXPECT_EQ(Written(Traces(8193, Dot(0, 0))).lone.PreSegment(kLangKorean, false), 1);
  EXPECT_EQ(Recorded(), Error(1, "PreSegment::Segment"));
}

TEST(StrokeMeasures, DrawInTheThinSideAndCountWaves) {
  Trace corners;
  for (uint16_t x = 0; x <= 300; x += 25) corners.push_back({x, uint16_t(x % 50 == 0 ? 10 : 90)});
  Written written({{{0, 0}, {0, 1}, {0, 2}, {100, 3}}, Polyline(corners), {{0, 0}, {200, 70}}});
  ASSERT_TRUE(AnalyzeStrokes(written.line));
  const StrokeRecords strokes = written.line.strokeInfo;
  EXPECT_EQ(strokes[0].adjBox, (RectHcr{0, 88, 0, 3}));
  EXPECT_EQ(strokes[0].type, StrokeType::kDot);  // under half the mean width
  EXPECT_EQ(strokes[1].waveNum, 6);
  EXPECT_EQ(strokes[2].waveNum, 0);
  EXPECT_EQ(strokes[2].type, StrokeType::kUpperLeftToLowerRight);
}

TEST(JoinTests, DifferByLanguage) {
  // Without gaps AveDist is 2, so these bars are far apart for the Japanese test.
  const Traces two = {Line(120, 100, 180, 100), Line(100, 180, 200, 180)};
  EXPECT_EQ(Scanned(two, kLangChineseSimplified), Counts{2});
  EXPECT_EQ(Scanned(two, kLangKorean), Counts{2});
  EXPECT_EQ(Scanned(two, kLangJapanese), (Counts{1, 1}));

  // A ring at the lower right stands alone, and so does the stroke after it.
  const Traces stop = {Line(100, 150, 200, 150), Line(150, 100, 150, 200), Circle(190, 195, 8),
                       Line(250, 150, 350, 150), Line(300, 100, 300, 200)};
  EXPECT_EQ(Scanned(stop, kLangChineseTaiwan), (Counts{2, 1, 1, 1}));
  EXPECT_EQ(Scanned(stop, kLangChineseSimplified).back(), 2);

  // The second tick of a voicing mark is not given to the stroke that spans it.
  const Traces voiced =
      With(Crosses(), {Line(520, 90, 524, 98), Line(560, 90, 564, 98), Line(550, 120, 650, 120)});
  EXPECT_EQ(Scanned(voiced, kLangJapanese), (Counts{2, 2, 2, 1, 1, 1}));
  EXPECT_EQ(Scanned(voiced, kLangChineseSimplified).back(), 2);
}

TEST(DelayedStrokes, GoBackToTheirCharacter) {
  const Trace late = Line(270, 120, 330, 120);
  for (const int language : kLanguages) {
    Written written(With(Crosses(), {late}));
    ASSERT_EQ(written.lone.PreSegment(language, false), kOk);
    const auto order = written.lone.StrokeOrder();
    EXPECT_EQ(Counts(order.begin(), order.end()), (Counts{0, 1, 2, 3, 6, 4, 5})) << language;
    EXPECT_TRUE(std::ranges::equal(written.line.StrokePoints(4), late));
    EXPECT_EQ(written.line.orgStrokeInfo[4].box, BoxOf(late));
  }
}

TEST(DelayedStrokes, LeaveTheStrokesOfSymbolsInPlace) {
  const Traces kept = With(Crosses(), {Line(270, 120, 330, 120)});
  Traces all = kept;
  all.insert(all.begin() + 5, Circle(700, 150, 50));
  StrokePointList raw = MakeInk(all);
  raw.pop_back();
  std::vector<stStrokeInfoHcr> rawStrokes = MeasureStrokes(raw);
  const int32_t keptStrokes[] = {0, 1, 2, 3, 4, 6, 7};

  Written written(kept);
  stSegGlobalInfoHcr& line = written.line;
  line.orgPoints = raw;
  line.orgStrokeInfo = rawStrokes;
  line.keptStrokes = keptStrokes;
  line.prevStrokeNum = 1;
  stGlobalParamHcr request;
  request.PntData = std::make_shared<GlobalPntData>();
  request.PntData->Construct(raw);
  std::vector<int32_t>& pageOrder = request.PntData->GetMappedData()->StrokeOrder;
  pageOrder = {9, 10, 11, 12, 13, 14, 15, 16, 17};

  sgWORDPATHHCR groups;
  ASSERT_EQ(PreSegment::SegmentChnKorJap(line, request, kLangJapanese, groups, false, 512), kOk);
  EXPECT_EQ(pageOrder, (Counts{9, 10, 11, 12, 13, 17, 15, 14, 16}));
  EXPECT_EQ(rawStrokes[5].box, BoxOf(all[5]));
  for (int i = 0; i < line.StrokeNum(); ++i) {
    EXPECT_EQ(rawStrokes[line.OrgStroke(i)].box, line.strokeInfo[i].box);
  }
}

TEST(OverlaidWriting, IsCutWhereThePenReturnsAndWhenASlotIsFull) {
  const Traces eight = {Line(140, 100, 100, 200), Line(160, 100, 200, 200)};
  EXPECT_EQ(Grouped(With(eight, eight), kLangChineseSimplified, true), (Counts{2, 2}));

  Traces ticks;
  for (int i = 0; i < 70; ++i) ticks.push_back(Line(20 * i, 0, 20 * i + 5, 5));
  EXPECT_EQ(Grouped(ticks, kLangChineseTaiwan, true), (Counts{32, 32, 6}));
}

TEST(GroupMerge, TakesAnEnclosingStrokeUnlessItCoversALowDot) {
  const auto merged = [](const Trace& inner, int language) {
    Written written({inner, Polyline({{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}}),
                     Line(300, 100, 300, 200), Line(320, 150, 420, 150)});
    AnalyzeStrokes(written.line);
    const StrokeRecords strokes = written.line.strokeInfo;
    sgWORDPATHHCR groups{{MakeGroup(strokes, 0, 1), MakeGroup(strokes, 1, 2)}};
    MergeNeighbours(strokes, *written.line.segParam, language, groups);
    return StrokesByGroup(groups.groups);
  };
  EXPECT_EQ(merged(Dot(150, 130), kLangKorean), Counts{2});
  EXPECT_EQ(merged(Dot(150, 190), kLangKorean), (Counts{1, 1}));
  EXPECT_EQ(merged(Dot(150, 190), kLangJapanese), Counts{2});
}

TEST(PreSegmentation, CoversAnyInkWithGroupsThatFitASlot) {
  std::mt19937 random(7);
  for (int round = 0; round < 400; ++round) {
    const unsigned size = round % 3 == 0 ? 20000 : 60;
    Traces traces(1 + random() % 80);
    for (unsigned i = 0; i < traces.size(); ++i) {
      traces[i].resize(1 + random() % 6);
      for (Point& point : traces[i]) {
        point = {uint16_t(i * (round % 7) + random() % size), uint16_t(random() % size)};
      }
    }
    Written written(traces);
    const int language = kLanguages[round % 4];
    ASSERT_EQ(written.lone.PreSegment(language, IsChinese(language) && round % 5 == 0), kOk);

    int next = 0;
    for (const stTemplatePreSegHcr& group : written.lone.Groups()) {
      ASSERT_EQ(group.firstStroke, next);
      ASSERT_TRUE(InRange(group.strokeNum, 1, kMaxSlotStrokes));
      next = group.EndStroke();
    }
    ASSERT_EQ(next, std::ssize(traces));
    for (int i = 0; i < next; ++i) {
      const Trace& source = traces[written.lone.StrokeOrder()[i]];
      ASSERT_TRUE(std::ranges::equal(written.line.StrokePoints(i), source));
    }
  }
}

}  // namespace
}  // namespace HWR::cjk::presegment
