/*
 * Runs the whole line separation on drawn pages and checks the line ends, the new order of the
 * strokes and the statistics. Building a Separated does all the work: it sets language and mode,
 * hands over the ink and stores the return code, so a test only reads the members afterwards. The
 * last test does the same with random ink, where just the general rules can be checked.
 */
#include "eur/frontend/lines/line_separator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/ink_builder.h"
#include "support/last_error.h"

namespace HWR::frontend {
namespace {

using namespace orla::test;

struct Separated {
  explicit Separated(StrokePointList written, Language language = kLangEnglishUs,
                     RecognitionMode mode = kModeLines)
      : ink(std::move(written)) {
    param.LangID = language;
    param.RecogMode = mode;
    // The tests read the reordered strokes from the member ink, so info has to work on that
    // storage and not on a copy.
    info.ink = ink;
    code = LineSeperator::ProcessForAllLines(info, false, ends, origins);
  }

  std::vector<int> Order() const {
    std::vector<int> order;
    for (const auto& origin : origins) order.push_back(origin.first);
    return order;
  }

  StrokePointList ink;
  // Members are built in the order of their declaration, and info is built from param, so param
  // has to stand before it.
  stGlobalParamHcr param;
  stGlobalInfoEurHcr info{param};
  LineEnds ends;
  StrokeOrigins origins;
  int code;
};

// Rows of letters "o" at the given heights, each falling by `fall` a letter.
std::vector<Trace> Rows(const std::vector<int>& tops, int letters, int fall = 0) {
  std::vector<Trace> traces;
  for (const int top : tops) {
    for (int i = 0; i < letters; ++i) traces.push_back(Circle(50 + 50 * i, top + fall * i, 20));
  }
  return traces;
}

TEST(LineSeparation, FindsTheRowsOfAPage) {
  // Each end is the count of strokes up to and including that line, so two rows of 8 give 8 and
  // 16.
  EXPECT_EQ(Separated(MakeInk(Rows({100}, 12))).ends, LineEnds({12}));
  EXPECT_EQ(Separated(MakeInk(Rows({100, 200}, 8))).ends, LineEnds({8, 16}));
  // Over 20 letters a row falls by 19 * 12 = 228, more than the 100 between rows, so no level cut
  // could part them.
  EXPECT_EQ(Separated(MakeInk(Rows({100, 200, 300}, 20, 12))).ends, LineEnds({20, 40, 60}));
  EXPECT_EQ(Separated(MakeInk(Rows({100, 200}, 8)), kLangEnglishUs, kModeLine).ends,
            LineEnds({16}));
  EXPECT_EQ(Separated(MakeInk(Rows({100, 200}, 8)), kLangKorean).ends, LineEnds({16}));
}

TEST(LineSeparation, OrdersLinesFromTheTopAndReportsAtMost32) {
  std::vector<int> tops;
  for (int row = 34; row > 0; --row) tops.push_back(100 * row);
  const Separated page(MakeInk(Rows(tops, 8)));
  ASSERT_EQ(page.ends.size(), 32U);
  // Only the ends stop at 32 lines, here after 256 strokes. The ink checked below still holds all
  // 34 rows, sorted from the top.
  EXPECT_EQ(page.ends.back(), 32 * 8);
  std::ranges::reverse(tops);
  EXPECT_EQ(page.ink, MakeInk(Rows(tops, 8)));
}

TEST(LineSeparation, MovesALateDotToItsLetterUnlessTheScriptRunsLeftwards) {
  auto traces = Rows({100}, 5);
  traces.push_back(Dot(100, 70));
  // The dot, stroke 5, lies at x = 100 over letter 1, whose centre is 50 + 50 * 1, and so follows
  // that letter.
  EXPECT_EQ(Separated(MakeInk(traces)).Order(), std::vector({0, 1, 5, 2, 3, 4}));
  EXPECT_EQ(Separated(MakeInk(traces), kLangHebrew, kModeLine).Order(),
            std::vector({0, 1, 2, 3, 4, 5}));
}

TEST(LineSeparation, EmptyStrokesKeepTheirNumbersAndGoToTheEnd) {
  const Separated page(
      {kStrokeEnd, {1, 1}, kStrokeEnd, kStrokeEnd, {kMarkX, 7}, kStrokeEnd, kInkEnd});
  // An origin pairs the stroke's old number with the index of its first point in the old ink:
  // stroke 3 starts at entry 4. Empty strokes get no origin.
  EXPECT_EQ(page.origins, StrokeOrigins({{1, 1}, {3, 4}}));
  EXPECT_EQ(
      page.ink,
      StrokePointList(
          {{1, 1}, kStrokeEnd, {kMaxCoordinate, 7}, kStrokeEnd, kStrokeEnd, kStrokeEnd, kInkEnd}));
}

TEST(LineSeparation, NeedsAStrokeAndTakes8192) {
  // The ink ends after one empty stroke, and the point behind the end mark does not count.
  EXPECT_EQ(Separated({kStrokeEnd, kInkEnd, {1, 1}, kStrokeEnd}).code, kErrGeneral);
  EXPECT_EQ(Recorded(), Error(kErrGeneral, "LineSeperator::ProcessForAllLines"));
  const auto dots = MakeInk(std::vector(8193, Dot(1, 1)));
  EXPECT_EQ(Separated(dots, kLangFrench, kModeLine).ends, LineEnds({8192}));
}

TEST(LineSeparation, MeasuresTallAndWideStrokesAndGapsFromTheThirdOn) {
  const Separated page(MakeInk({Line(0, 0, 0, 29), Line(50, 0, 69, 0), Line(76, 0, 85, 9)}));
  EXPECT_EQ(page.info.statistics.GetAveHeight(), 30);
  EXPECT_EQ(page.info.statistics.GetAveWidth(), 20);
  // The gap of 76 - 69 = 7 counts, and the 50 between the first two strokes does not. Heights and
  // widths include both end points: 0 to 29 is 30.
  EXPECT_EQ(page.info.statistics.GetAveDist(), 7);
}

TEST(LineSeparation, OnlyPermutesTheStrokesOfAnyInk) {
  std::mt19937 random(1);
  for (int round = 0; round < 200; ++round) {
    // The reach goes up to 16384, so coordinates stay at or below 49151 + 4096 = 53247 and fit 16
    // bits.
    const unsigned reach = 1U << (random() % 15);
    std::vector<Trace> traces(1 + random() % 80);
    for (Trace& trace : traces) {
      const auto x = random() % (3 * reach);
      const auto y = random() % (3 * reach);
      trace.resize(1 + random() % 20);
      for (Point& point : trace) {
        point = {static_cast<uint16_t>(x + random() % (reach / 4 + 1)),
                 static_cast<uint16_t>(y + random() % (reach / 4 + 1))};
      }
    }
    const Separated page(MakeInk(traces), round % 2 ? kLangArabic : kLangEnglishUs);
    std::vector<int> order = page.Order();
    std::vector<Trace> expected;
    // Rebuilding the ink from the reported origins ties the two results together: each origin must
    // name the stroke that now stands in its place.
    for (const int number : order) expected.push_back(traces[number]);
    ASSERT_EQ(page.ink, MakeInk(expected));
    std::ranges::sort(order);
    // In a sorted list, equal neighbours would mean that a stroke was used twice.
    ASSERT_EQ(std::ranges::adjacent_find(order), order.end());
  }
}

}  // namespace
}  // namespace HWR::frontend
