/*
 * Checks how the cut scorer lists, scores and bounds the spans of a line, and how the rule for a
 * Korean stroke adjusts a score afterwards. The CutScoring tests draw groups into a GroupedLine,
 * may give it a model with Use, run ScoreCuts, and read scores and recognition results back
 * through Spans. ScoreWithStroke skips that pass: it fills the span records by hand and applies
 * ExceptionalProcessForOneStroke to a single cut. A higher score speaks for joining the groups of
 * a span into one character.
 */
#include <gmock/gmock.h>

#include <limits>
#include <random>

#include "cjk/segment/cuts/korean_bars.h"
#include "grouped_line.h"
#include "support/last_error.h"

namespace HWR::segment {
namespace {

using namespace orla::test;
using orla::tools::GmmComponent;
using orla::tools::NeutralGmm;
using orla::tools::SegmentationGmm;
using testing::ElementsAre;

// The writings under test, with the score that a span of more than two groups gets in the first
// test. The random test picks a row with round % 6, so that number has to follow the length of
// this table.
const struct {
  int16_t language;
  bool overlaid;
  int64_t wideScore;
} kWritings[] = {
    {kLangChineseSimplified, false, -70000}, {kLangChineseSimplified, true, -20000},
    {kLangChineseTaiwan, false, -20000},     {kLangChineseHongKong, true, -20000},
    {kLangJapanese, false, -20000},          {kLangKorean, false, -75000},
};

TEST(CutScoring, ListsEverySpanAndGivesWideOnesAFixedScore) {
  std::vector<GroupedLine::Group> groups;
  for (int i = 0; i < 12; ++i) groups.push_back(Cross(56 * i, 48));
  for (const auto& writing : kWritings) {
    GroupedLine drawn(groups, writing.language, writing.overlaid);
    // The neutral model gives narrow spans a score of 0, so a nonzero score below can come only
    // from the fixed score for wide spans.
    drawn.Use(NeutralGmm(writing.language, writing.overlaid));
    EXPECT_EQ(std::ssize(drawn.Profile().selected),
              GmmFeatureCount(writing.language, writing.overlaid));
    ASSERT_EQ(drawn.ScoreCuts(), kOk);
    // One score per span plus the end marker. With spans of up to 8 groups, the first five groups
    // start 8 spans each and the rest 7 + 6 + ... + 1, so 40 + 28 + 1 = 69. Overlaid writing
    // allows 10 groups: 30 + 45 + 1 = 76.
    EXPECT_EQ(drawn.line.cutScores.size(), writing.overlaid ? 76u : 69u);
    EXPECT_EQ(drawn.line.cutScores.back(), kCutListEnd);

    const SpanTable spans = drawn.Spans();
    // Walks the spans by first group and then by length. The running index proves that CutIndex
    // numbers them in that order without gaps.
    for (int first = 0, index = 0; first < 12; ++first) {
      for (Span span{first, 1}; spans.Contains(span); span = span.Grown()) {
        EXPECT_EQ(spans.CutIndex(span), index++);
        EXPECT_EQ(spans.Score(span), span.count > 2 ? writing.wideScore : 0);
        // Wide spans are not recognized at all, while the others hold the two answers of the fixed
        // library; rank 2 is therefore empty in both cases.
        EXPECT_EQ(spans.Result(span).Count(), span.count > 2 ? 0 : 2);
        EXPECT_EQ(spans.Result(span).dists[2], cjk::kNoDistance);
      }
    }
  }
}

// A score is 100 times the cost of the best conj component less that of the best seg component.
// Here conj costs 1 + 8 = 9 and seg costs 1 plus the squared offset, so a width of exactly 64
// would score 900 - 100 = 800.
TEST(CutScoring, ComparesTheBestComponentsOnTheFeaturesThatTrainingSees) {
  constexpr int kWidth = 10;  // among the selected features
  const std::vector groups = {Cross(0, 24), Cross(32, 32), Cross(400, 64)};
  GroupedLine drawn(groups, kLangChineseSimplified);
  SegmentationGmm gmm = NeutralGmm(kLangChineseSimplified, false);
  // The feature is normalized as (width - 64) * 0.25 before the components see it, which is the
  // division by 4 in the expected offset.
  gmm.featureMean[kWidth] = 64;
  gmm.featureScale[kWidth] = 0.25f;
  const auto component = [](float logWeight, float mean, float inverseVariance) {
    // The other entries keep an inverse variance of 0, so those features add nothing to the cost
    // and the width alone decides.
    GmmComponent made{logWeight, 1, std::vector<float>(34), std::vector<float>(34)};
    made.mean[kWidth] = mean;
    made.inverseVariance[kWidth] = inverseVariance;
    return made;
  };
  // The second entry of seg and the first of conj are the ones that should win. If components were
  // summed, or the first one taken, the expected scores would not come out.
  gmm.seg = {component(0, 50, 1), component(0, 0, 1)};
  gmm.conj = {component(-8, 0, 0), component(-20, 0, 0)};
  drawn.Use(gmm);
  ASSERT_EQ(drawn.ScoreCuts(), kOk);

  // The samples come from a second, untouched line with the same ink, so they show that training
  // derives its features independently of the scoring run above.
  GroupedLine again(groups, kLangChineseSimplified);
  const std::vector<CutSample> samples = CollectCutSamples(again.line, again.request);
  // Three groups make six spans, of which four are sampled. Spans {0, 3} and {1, 2} would have to
  // bridge the gap up to x = 400.
  ASSERT_EQ(samples.size(), 4u);
  EXPECT_EQ(samples[1].span, (Span{0, 2}));
  EXPECT_NEAR(samples[1].features[kWidth], 64, 1);
  for (const CutSample& sample : samples) {
    const double offset = (sample.features[kWidth] - 64) / 4.0;
    EXPECT_EQ(drawn.Spans().Score(sample.span),
              900 - static_cast<int>(100 * (1 + offset * offset)));
  }
}

TEST(CutScoring, ForgetsTheLastLineWhenTheRecognizerFails) {
  GroupedLine drawn({Cross(0, 64)}, kLangJapanese);
  ASSERT_EQ(drawn.ScoreCuts(), kOk);
  // A single group leaves nothing to cut, so the list holds the end marker alone, yet the span
  // itself is still recognized.
  EXPECT_THAT(drawn.line.cutScores, ElementsAre(kCutListEnd));
  EXPECT_EQ(drawn.Spans().Result({0, 1}).codes[0], u'大');

  *drawn.memory->SCRBuffer = {};
  // With its work buffer emptied the recognizer can't answer. Scoring still succeeds, but the
  // record of the span must go back to its default, or 大 from the first run would pass for a new
  // reading.
  ASSERT_EQ(drawn.ScoreCuts(), kOk);
  EXPECT_EQ(drawn.Spans().Result({0, 1}), stTempRecInfor());
}

TEST(CutScoring, StopsAfterTheSpansOfTheFirstGroup) {
  GroupedLine drawn({Cross(0, 24), Cross(32, 32)}, kLangKorean);
  // Raised before scoring starts, so the results show where the flag is looked at: the spans from
  // group 0 are finished, {1, 1} is not reached, and no partial score list is left behind.
  drawn.request.StopFlag.Raise();
  EXPECT_EQ(drawn.ScoreCuts(), kErrStopped);
  EXPECT_EQ(Recorded(), Error(kErrGeneral, "SgmntGmmKor::GetGmmScore"));
  EXPECT_TRUE(drawn.Spans().Result({0, 2}).IsRecognized());
  EXPECT_FALSE(drawn.Spans().Result({1, 1}).IsRecognized());
  EXPECT_TRUE(drawn.line.cutScores.empty());
}

TEST(CutScoring, StaysBoundedOnWildInkAndModels) {
  using Limits = std::numeric_limits<float>;
  const float oddities[] = {Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity(), -1e30f,
                            1};
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(5);
  for (int round = 0; round < 180; ++round) {
    const auto& writing = kWritings[round % 6];
    // A height of 1 puts every point at y = 0, which gives a line without vertical extent; 65535
    // spreads the ink over nearly the whole coordinate range.
    const unsigned heights[] = {1, 40, 65535};
    const unsigned height = heights[random() % 3];
    std::vector<GroupedLine::Group> groups(2 + random() % 10, GroupedLine::Group(1));
    for (auto& group : groups) {
      group[0].resize(1 + random() % 4);
      for (Point& point : group[0]) {
        point = {static_cast<uint16_t>(random() % 65535), static_cast<uint16_t>(random() % height)};
      }
    }
    GroupedLine drawn(groups, writing.language, writing.overlaid);
    SegmentationGmm gmm = NeutralGmm(writing.language, writing.overlaid);
    // Both mixtures get an extra component whose second field may be NaN, infinite or hugely
    // negative, so comparisons and the conversion to an integer score have to cope with such
    // values.
    for (auto* mixture : {&gmm.seg, &gmm.conj}) {
      mixture->push_back({0, oddities[random() % 5], gmm.featureMean, gmm.featureScale});
    }
    // Every seventh round runs without a model. As 6 and 7 share no factor, each writing meets
    // that case, first in rounds 0, 7, 14, 21, 28 and 35.
    if (round % 7 != 0) drawn.Use(gmm);
    ASSERT_EQ(drawn.ScoreCuts(), kOk);
    for (const int64_t score : drawn.line.cutScores) EXPECT_LT(std::abs(score), 2.1e12);
  }
}

// The score of a consonant and the stroke behind it, when each group is read as one of `codes`.
int64_t ScoreWithStroke(std::vector<GroupedLine::Group> groups, std::u16string_view codes,
                        std::vector<int64_t> scores = {0, 0}) {
  // The consonant becomes group 0 and covers x from 0 to 32, so the groups passed in start at
  // index 1.
  groups.insert(groups.begin(), Cross(0, 32));
  GroupedLine drawn(groups, kLangKorean);
  drawn.line.coreHeight = 64;
  drawn.line.spanRecogs.resize(groups.size() * kMaxSpanGroups);
  for (size_t i = 0; i < codes.size(); ++i) {
    // Record i * kMaxSpanGroups belongs to the span of group i alone. Longer spans stay unread.
    drawn.line.spanRecogs[i * kMaxSpanGroups].codes[0] = codes[i];
  }
  const LineLayout layout(drawn.line, drawn.Groups(), kKoreanCuts);
  Cut cut(layout, 0);
  // The cut now covers groups 0 and 1, the consonant and its stroke. `scores` holds one entry for
  // the consonant alone and one for the pair, and the rule changes the latter.
  cut.JoinNextGroup();
  ExceptionalProcessForOneStroke(cut, drawn.Spans(), scores);
  return scores.back();
}

TEST(KoreanBars, JoinTheirConsonantUnlessTheyReadAsSomethingElse) {
  const GroupedLine::Group upright = {Line(42, 0, 42, 64)};
  const GroupedLine::Group flat = {Line(42, 40, 72, 40)};
  const GroupedLine::Group near = Cross(100, 32);
  const GroupedLine::Group far = Cross(200, 32);
  const struct {
    const char* name;
    std::vector<GroupedLine::Group> groups;
    // Starts with the reading of the consonant, so it is one character longer than `groups`.
    std::u16string_view codes;
    bool joined;
  } cases[] = {
      {"upright bar", {upright, near, far}, u"ㄱ1가가", true},
      {"not read as a bar", {upright, near, far}, u"ㄱ)가가", false},
      {"among digits", {upright, near, far}, u"212가", false},
      {"among digits, too near the end", {upright, near}, u"212", true},
      {"before another stem", {upright, {Line(60, 0, 60, 64)}, far}, u"ㄱ11가", false},
      {"before a flat stroke", {upright, {Line(50, 9, 90, 9)}, far}, u"ㄱ1-가", false},
      {"hugging the next group", {upright, Cross(44, 32), far}, u"ㄱ1가가", false},
      {"an l", {upright}, u"ㄱl", true},
      {"an l inside the next group", {upright, Cross(40, 32)}, u"ㄱl가", false},
      {"a colon far from the next", {upright, far}, u"ㄱ:가", true},
      {"a colon midway", {upright, near}, u"ㄱ:가", false},
      {"a full stop", {{Line(42, 60, 42, 64)}}, u"ㄱ.", false},
      {"too tall for a full stop", {upright}, u"ㄱ.", true},
      {"flat bar", {flat, near, far}, u"ㄱ-가가", true},
      {"hyphen", {flat, near, far}, u"3-o가", false},
      {"flat before a stem", {flat, {Line(90, 20, 90, 70)}, far}, u"ㄱ-1가", false},
      {"flat and far", {{Line(116, 40, 126, 40)}}, u"ㄱ-", false},
  };
  for (const auto& c : cases) {
    // Joining adds 10000 to the starting score of 0.
    EXPECT_EQ(ScoreWithStroke(c.groups, c.codes), c.joined ? 10000 : 0) << c.name;
  }
}

TEST(KoreanBars, DistrustAScoreThatLeapsOverAWideGap) {
  // The consonant ends at 32, so this stroke is 52 away and the pair falls back to the score of
  // the consonant alone. One unit closer, at 51, the leap is believed and the usual 10000 is
  // added. The core height is 64 in both cases.
  EXPECT_EQ(ScoreWithStroke({{Line(84, 0, 84, 64)}}, u"ㄱ1", {-40001, 250001}), -40001);
  EXPECT_EQ(ScoreWithStroke({{Line(83, 0, 83, 64)}}, u"ㄱ1", {-40001, 250001}), 260001);
}

}  // namespace
}  // namespace HWR::segment
