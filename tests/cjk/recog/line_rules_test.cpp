// The line rules one at a time, on pages whose sizes are given outright, so that each comparison
// can be met at its edge: one row on each side of it.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <optional>

#include "cjk/common/work_memory.h"
#include "cjk/recog/lines/line_walk.h"
#include "core/pnt_data.h"
#include "core/stroke_common.h"
#include "scr/direction_features.h"
#include "scr/scr_interface.h"
#include "support/ink_builder.h"
#include "writers/recog_library_writer.h"

namespace HWR::cjk {
namespace {

using namespace orla::test;
using Traces = std::vector<Trace>;

// A stroke drawn corner to corner, so that its box is exactly these edges.
Trace Across(int x0, int y0, int x1, int y1) { return Line(x0, y0, x1, y1); }
// One that goes round its box and ends where it began.
Trace Around(int x0, int y0, int x1, int y1) {
  return Joined(
      {Line(x0, y0, x1, y0), Line(x1, y0, x1, y1), Line(x1, y1, x0, y1), Line(x0, y1, x0, y0)});
}

// The page's measures. With these a character (D) is 200.
struct Sizes {
  int aveW = 100;
  int aveH = 100;
  int aveDist = 100;
  int maxW = 200;
  int maxH = 200;
  int unit = 400;
};

class RulePage {
 public:
  explicit RulePage(const Traces& strokes, int language = kLangChineseSimplified,
                    const Sizes& sizes = {})
      : ink_(MakeInk(strokes)), records_(MeasureStrokes(ink_)) {
    for (stStrokeInfoHcr& record : records_) record.pageStart = record.start;
    records_.emplace_back();
    statistics_.Construct();
    statistics_.SetAveWidth(static_cast<int16_t>(sizes.aveW));
    statistics_.SetAveHeight(static_cast<int16_t>(sizes.aveH));
    statistics_.SetAveDist(static_cast<int16_t>(sizes.aveDist));
    statistics_.SetMaxWidth(static_cast<int16_t>(sizes.maxW));
    statistics_.SetMaxHeight(static_cast<int16_t>(sizes.maxH));
    page_ = {.data = {std::span(ink_).first(ink_.size() - 1), records_,
                      static_cast<int>(strokes.size())},
             .segParam = &statistics_};
    param_ = {.LangID = static_cast<int16_t>(language),
              .UnitSize = static_cast<uint16_t>(sizes.unit)};
    param_.PntData = std::make_shared<GlobalPntData>();
    param_.PntData->Construct(ink_);
    strokes_.emplace(page_, param_);
  }
  RulePage(const RulePage&) = delete;

  // A recognizer that reads any ink at this distance.
  void ReadAnyInkAt(int distance) {
    ReadWith(orla::tools::FixedAnswerLibrary({{u'口', distance}}));
  }
  void ReadWith(const orla::tools::RecogLibrary& library) {
    library_ = orla::tools::WriteRecogLibrary(library);
    param_.CodeRange = 0x475F;
    param_.Memory = std::make_shared<stGlobalMemoryHcr>();
    param_.Memory->SCRBuffer = std::make_unique<scr::WorkBuffer>();
    EXPECT_EQ(SCRInterface::RecognizeInitEx(*param_.Memory->SCRBuffer, scr::kWorkBufferSize,
                                            library_, 0, 0, 16384, 16384),
              0);
    SCRInterface::SetRange(param_.CodeRange, param_.Memory->SCRBuffer.get());
  }

  const PageStrokes& Strokes() const { return *strokes_; }
  std::vector<int> Cut() {
    EXPECT_EQ(LineSegCJK::Process(page_, param_), 0);
    return page_.lineEnd;
  }
  stStrokeInfoHcr& Record(int index) { return records_[index]; }

  // The walk at stroke `cur` of the page's first line, where no rule has yet had an opinion.
  LineWalk At(int cur) const {
    LineWalk walk(*strokes_, 0);
    for (walk.cur = 1; walk.cur < cur; ++walk.cur) walk.all.Include(walk.Box());
    walk.line = walk.all;
    walk.all.Include(walk.Box());
    return walk;
  }

 private:
  StrokePointList ink_;
  std::vector<stStrokeInfoHcr> records_;
  SegParam statistics_;
  stPrepPageInfoHcr page_;
  stGlobalParamHcr param_;
  std::optional<PageStrokes> strokes_;
  Image library_;
};

// What a rule said, and where it left the walk.
struct Asked {
  LineVerdict verdict;
  int cur;
  RectHcr line;
  RectHcr all;
};

Asked Ask(LineRule rule, const RulePage& page, int cur, RowRelation rel = RowRelation::kSameRow,
          int gapScore = 0) {
  LineWalk walk = page.At(cur);
  walk.rel = rel;
  walk.gapScore = gapScore;
  const LineVerdict verdict = rule(walk);
  return {verdict, walk.cur, walk.line, walk.all};
}

// The last rule of each list, where a stroke far down or back ends the line.
LineRule ChineseWrap() { return kChineseLineRules.rules.back(); }
LineRule KoreanWrap() { return kKoreanLineRules.rules.back(); }

TEST(LineRules, StandInTheirPlaces) {
  EXPECT_EQ(kChineseLineRules.rules.size(), 15);
  EXPECT_EQ(kChineseLineRules.rules[12], &CheckMeanInside);
  EXPECT_EQ(kChineseLineRules.rules[13], &CheckTallStroke);
  EXPECT_EQ(kKoreanLineRules.rules.size(), 16);
  EXPECT_EQ(kKoreanLineRules.rules[7], &CheckTallMark);
  EXPECT_EQ(kKoreanLineRules.rules[8], &CheckSmallPair);
  EXPECT_EQ(kKoreanLineRules.rules[9], &CheckLastSmall);
  EXPECT_EQ(kKoreanLineRules.rules[10], &CheckRiseNext);
  EXPECT_EQ(kKoreanLineRules.rules[13], &CheckMeanInside);
  EXPECT_EQ(kKoreanLineRules.rules[14], &CheckTallStroke);
}

// Stroke 1 against a line of stroke 0.
TEST(TallStrokes, StayWhenTheLineGoesOnAfterThem) {
  constexpr int kChinese = kLangChineseSimplified;
  constexpr int kKorean = kLangKorean;
  const Trace wide = Across(0, 0, 1000, 100);
  const Trace tall = Across(500, 50, 520, 200);
  const Trace under = Across(530, 60, 540, 99);
  const Trace nextLine = Across(599, 101, 650, 200);
  const Trace high = Across(0, 0, 1000, 300);
  const Trace inside = Across(500, 100, 600, 250);
  const Trace beside = Across(610, 100, 620, 200);
  const Trace odd =
      Across(0, 0, 300, 101);  // its middle is 50 for one language, 50.5 for the other
  const Trace upright = Across(310, 20, 330, 200);
  const Trace low = Across(340, 150, 360, 160);
  const struct {
    const char* shape;
    Traces strokes;
    int language;
    LineVerdict verdict;
    int cur;
    Sizes sizes = {};
  } cases[] = {
      // It reaches over the whole height of the line, which takes it in.
      {"over the line", {wide, Across(1100, 0, 1120, 100)}, kChinese, kStay, 1},
      {"short of the top", {wide, Across(1100, 1, 1120, 100)}, kChinese, kNoOpinion, 1},
      // A short last stroke that begins within its own height under the line.
      {"short tail", {wide, Across(500, 110, 520, 120)}, kChinese, kStay, 1},
      {"short tail too low", {wide, Across(500, 111, 520, 121)}, kChinese, kNoOpinion, 1},
      // A short stroke after which the pen goes back, or up above it.
      {"pen goes back",
       {wide, Across(500, 150, 520, 160), Across(300, 0, 399, 150)},
       kChinese,
       kStay,
       1},
      {"pen goes back less",
       {wide, Across(500, 150, 520, 160), Across(300, 0, 400, 150)},
       kChinese,
       kNoOpinion,
       1},
      {"pen goes up",
       {wide, Across(500, 150, 520, 160), Across(300, 0, 400, 149)},
       kChinese,
       kStay,
       1},
      // An upright whose third follower begins above the middle: the next two come with it.
      {"rises after", {odd, upright, low, low, Across(400, 49, 420, 149)}, kChinese, kStay, 3},
      {"rises to the middle",
       {odd, upright, low, low, Across(400, 50, 420, 150)},
       kChinese,
       kNoOpinion,
       1},
      {"rises to the middle",
       {odd, upright, low, low, Across(400, 50, 420, 150)},
       kKorean,
       kStay,
       3},
      {"rises past it",
       {odd, upright, low, low, Across(400, 51, 420, 151)},
       kKorean,
       kNoOpinion,
       1},
      {"too few after", {odd, upright, low, Across(400, 49, 420, 149)}, kChinese, kNoOpinion, 1},
      // An upright hanging from the line, before a new line far back: the next two come with it
      // when the second of them begins inside the line, or is flat and close under it.
      {"next line follows",
       {wide, tall, under, Across(550, 99, 560, 150), nextLine},
       kChinese,
       kStay,
       3},
      {"not far enough back",
       {wide, tall, under, Across(550, 99, 560, 150), Across(600, 101, 650, 200)},
       kChinese,
       kNoOpinion,
       1},
      {"next line level",
       {wide, tall, under, Across(550, 99, 560, 150), Across(599, 100, 650, 200)},
       kChinese,
       kNoOpinion,
       1},
      {"second follower at the foot",
       {wide, tall, under, Across(550, 100, 560, 150), nextLine},
       kChinese,
       kNoOpinion,
       1},
      {"first follower under",
       {wide, tall, Across(530, 100, 540, 120), Across(550, 99, 560, 150), nextLine},
       kChinese,
       kNoOpinion,
       1},
      {"at the line's end",
       {wide, Across(980, 50, 1000, 200), under, Across(550, 99, 560, 150), nextLine},
       kChinese,
       kNoOpinion,
       1},
      {"before the line's end",
       {wide, Across(979, 50, 999, 200), under, Across(550, 99, 560, 150), nextLine},
       kChinese,
       kStay,
       3},
      {"flat and close",
       {wide, tall, under, Across(530, 149, 600, 160), nextLine},
       kChinese,
       kStay,
       3},
      {"flat and close",
       {wide, tall, under, Across(530, 149, 600, 160), nextLine},
       kKorean,
       kStay,
       3},
      {"flat at half",
       {wide, tall, under, Across(530, 150, 600, 161), nextLine},
       kChinese,
       kNoOpinion,
       1},
      {"flat at half",
       {wide, tall, under, Across(530, 150, 600, 161), nextLine},
       kKorean,
       kNoOpinion,
       1},
      {"flat at half of odd",
       {wide, tall, under, Across(530, 150, 600, 161), nextLine},
       kChinese,
       kNoOpinion,
       1,
       {.aveDist = 101}},
      {"flat at half of odd",
       {wide, tall, under, Across(530, 150, 600, 161), nextLine},
       kKorean,
       kStay,
       3,
       {.aveDist = 101}},
      {"not flat enough",
       {wide, tall, under, Across(530, 149, 553, 160), nextLine},
       kChinese,
       kNoOpinion,
       1},
      // Inside the line, before a stroke that goes on with it, high up and to its right.
      {"line goes on",
       {high, inside, beside, beside, beside, Across(900, 149, 1001, 200)},
       kChinese,
       kStay,
       1},
      {"line goes on",
       {high, inside, beside, beside, beside, Across(900, 149, 1001, 200)},
       kKorean,
       kStay,
       1},
      {"goes on from the middle",
       {high, inside, beside, beside, beside, Across(900, 150, 1001, 200)},
       kChinese,
       kNoOpinion,
       1},
      {"goes on from the middle",
       {high, inside, beside, beside, beside, Across(900, 150, 1001, 200)},
       kKorean,
       kNoOpinion,
       1},
      {"goes on to the end",
       {high, inside, beside, beside, beside, Across(900, 149, 1000, 200)},
       kChinese,
       kNoOpinion,
       1},
      {"nothing after", {high, inside, beside, beside, beside}, kChinese, kNoOpinion, 1},
      {"down to the foot",
       {high, Across(500, 100, 600, 300), beside, beside, beside, Across(900, 149, 1001, 200)},
       kChinese,
       kNoOpinion,
       1},
      {"out to the end",
       {high, Across(500, 100, 1000, 250), beside, beside, beside, Across(900, 149, 1001, 200)},
       kChinese,
       kNoOpinion,
       1},
  };
  for (const auto& c : cases) {
    const RulePage page(c.strokes, c.language, c.sizes);
    const Asked asked = Ask(CheckTallStroke, page, 1);
    EXPECT_EQ(asked.verdict, c.verdict) << c.shape << " " << c.language;
    EXPECT_EQ(asked.cur, c.cur) << c.shape << " " << c.language;
  }

  const RulePage over({wide, Across(1100, 0, 1120, 100)});
  EXPECT_EQ(Ask(CheckTallStroke, over, 1).line.MaxX, 1120);
}

// The shapes after which the pen has gone on to a new line below, and the last rule of each list
// that looks for them.
TEST(Wraps, EndTheLineBelowAndBack) {
  constexpr LineVerdict kOut = kBreak;
  constexpr LineVerdict kNone = kNoOpinion;
  const Trace left = Across(0, 0, 500, 100);
  const Trace right = Across(600, 0, 880, 100);
  const Trace under = Across(100, 100, 479, 150);
  const Trace next = Across(199, 51, 250, 301);
  const Trace wide = Across(0, 0, 1000, 100);
  const Trace small = Across(801, 50, 900, 99);
  const Trace back = Across(600, 50, 650, 99);
  using Shape = bool (*)(const LineWalk&);
  const struct {
    const char* shape;
    Traces strokes;
    int cur;
    Shape test;
    bool holds;
    LineVerdict chinese;
    LineVerdict korean;
  } cases[] = {
      // Under the line, well back from the stroke before and from the line's end, with a next
      // stroke that begins under it and reaches well down.
      {"wraps with next", {left, right, under, next}, 2, WrapsWithNext, true, kOut, kOut},
      {"inside the line",
       {left, right, Across(100, 99, 479, 150), next},
       2,
       WrapsWithNext,
       false,
       kNone,
       kNone},
      {"near the one before",
       {left, Across(600, 0, 881, 100), Across(100, 100, 480, 150), next},
       2,
       WrapsWithNext,
       false,
       kNone,
       kNone},
      {"near the line's end",
       {left, Across(600, 0, 879, 100), under, next},
       2,
       WrapsWithNext,
       false,
       kNone,
       kNone},
      {"next starts low",
       {left, right, under, Across(199, 50, 250, 301)},
       2,
       WrapsWithNext,
       false,
       kNone,
       kNone},
      {"next to the right",
       {left, right, under, Across(200, 51, 250, 301)},
       2,
       WrapsWithNext,
       false,
       kNone,
       kNone},
      {"next short",
       {left, right, under, Across(199, 51, 250, 300)},
       2,
       WrapsWithNext,
       false,
       kNone,
       kNone},
      {"no next", {left, right, under}, 2, WrapsWithNext, false, kNone, kNone},
      // Where every stroke ends where it began, the page is a drawing.
      {"drawn",
       {Around(0, 0, 500, 100), Around(600, 0, 880, 100), Around(100, 100, 479, 150),
        Around(199, 51, 250, 301)},
       2,
       WrapsWithNext,
       true,
       kStay,
       kOut},
      // Alone: under the line, back from its end and reaching well down.
      {"wraps alone", {wide, Across(0, 100, 699, 301)}, 1, WrapsAlone, true, kOut, kOut},
      {"not back enough", {wide, Across(0, 100, 700, 301)}, 1, WrapsAlone, false, kNone, kNone},
      {"inside", {wide, Across(0, 99, 699, 301)}, 1, WrapsAlone, false, kNone, kNone},
      {"not down enough", {wide, Across(0, 100, 699, 300)}, 1, WrapsAlone, false, kNone, kNone},
      // A small stroke at the end of the line, before the pen goes far back, stays.
      {"small at the end", {wide, small, back}, 1, IsSmallAtLineEnd, true, kStay, kStay},
      {"small and last", {wide, small}, 1, IsSmallAtLineEnd, true, kStay, kStay},
      {"pen not far back",
       {wide, small, Across(601, 50, 650, 99)},
       1,
       IsSmallAtLineEnd,
       false,
       kNone,
       kNone},
      {"back from the end",
       {wide, Across(800, 50, 900, 99), Across(500, 50, 550, 99)},
       1,
       IsSmallAtLineEnd,
       false,
       kNone,
       kNone},
      {"too wide",
       {wide, Across(801, 50, 980, 99), back},
       1,
       IsSmallAtLineEnd,
       false,
       kNone,
       kNone},
      {"too high",
       {wide, Across(801, 50, 900, 229), back},
       1,
       IsSmallAtLineEnd,
       false,
       kNone,
       kNone},
      {"under the line",
       {wide, Across(801, 100, 900, 140), back},
       1,
       IsSmallAtLineEnd,
       false,
       kNone,
       kNone},
  };
  for (const auto& c : cases) {
    for (const int language : {kLangChineseSimplified, kLangKorean}) {
      const RulePage page(c.strokes, language);
      const LineWalk walk = page.At(c.cur);
      EXPECT_EQ(c.test(walk), c.holds) << c.shape;
      const LineVerdict verdict = language == kLangKorean ? c.korean : c.chinese;
      EXPECT_EQ(Ask(language == kLangKorean ? KoreanWrap() : ChineseWrap(), page, c.cur).verdict,
                verdict)
          << c.shape << " " << language;
    }
  }
}

// A stroke far below the line: the two languages measure heights differently, and Chinese alone
// lets a later stroke that rises into the line take everything before it along.
TEST(Wraps, FarBelowTheLine) {
  constexpr LineVerdict kOut = kBreak;
  constexpr LineVerdict kNone = kNoOpinion;
  const Trace thin = Across(0, 0, 1000, 100);   // middle 500, 50
  const Trace thick = Across(0, 0, 1000, 300);  // middle 150
  const Trace even = Across(0, 0, 1000, 299);   // 300 high
  const Trace deep = Across(0, 700, 100, 800);  // never rises
  const Trace follow = Across(600, 460, 700, 500);
  const Trace stays = Across(10, 150, 20, 200);
  const struct {
    const char* shape;
    Traces strokes;
    LineVerdict chinese;
    LineVerdict korean;
    int chineseCur = 1;
    Sizes sizes = {};
  } cases[] = {
      // Far down and left of the middle it ends the line, unless it is the dot of a character
      // with three strokes still to come.
      {"dot", {thin, Across(400, 503, 498, 601), deep, deep, deep}, kStay, kOut},
      {"not a dot", {thin, Across(400, 502, 499, 601), deep, deep, deep}, kOut, kOut},
      {"dot, two after", {thin, Across(400, 503, 498, 601), deep, deep}, kOut, kOut},
      {"dot, four after", {thin, Across(400, 503, 498, 601), deep, deep, deep, deep}, kOut, kOut},
      {"dot at the middle", {thin, Across(500, 503, 598, 601), deep, deep, deep}, kOut, kOut},
      {"dot not so far", {thin, Across(400, 502, 498, 600), deep, deep, deep}, kOut, kOut},
      // Further down than a tenth more than the usual gap, and reaching three heights down.
      {"not far down", {thin, Across(600, 211, 700, 300), deep}, kNone, kNone},
      {"far down", {thin, Across(600, 211, 700, 301), deep}, kOut, kOut},
      {"rises again",
       {thick, Across(600, 411, 700, 451), follow, Across(10, 149, 20, 200)},
       kStay,
       kNone,
       3},
      {"stays down", {thick, Across(600, 411, 700, 451), follow, stays}, kNone, kNone},
      {"a half taller", {thick, Across(600, 411, 700, 450), follow, stays}, kStay, kNone},
      {"close enough", {thick, Across(600, 410, 700, 450), follow, stays}, kNone, kNone},
      {"just a half taller", {even, Across(600, 410, 700, 449), follow, stays}, kStay, kNone},
      {"just far taller", {even, Across(600, 410, 700, 479), follow, stays}, kOut, kOut},
      {"far taller", {thick, Across(600, 411, 700, 481), follow, stays}, kOut, kOut},
      {"by the edge", {thick, Across(600, 411, 700, 480), follow, stays}, kNone, kOut},
      {"not by the edge", {thick, Across(600, 411, 700, 479), follow, stays}, kNone, kNone},
      {"taller, last", {thick, Across(600, 411, 700, 481)}, kNone, kNone},
      {"wide line",
       {Across(0, 0, 451, 300), Across(300, 411, 400, 481), follow, stays},
       kOut,
       kOut},
      {"narrow line",
       {Across(0, 0, 450, 300), Across(300, 411, 400, 481), follow, stays},
       kNone,
       kOut},
      {"not too slim",
       {Across(0, 0, 180, 300), Across(0, 411, 180, 450), follow, stays},
       kStay,
       kNone},
      {"too slim", {Across(0, 0, 179, 300), Across(0, 411, 179, 450), follow, stays}, kNone, kNone},
      {"just too slim",
       {Across(0, 0, 179, 299), Across(0, 410, 179, 449), follow, stays},
       kNone,
       kNone},
      // Where the usual gap is 30, a tenth more is exactly 33.
      {"just not far down",
       {thin, Across(600, 133, 700, 301), deep},
       kNone,
       kNone,
       1,
       {.aveDist = 30}},
  };
  for (const auto& c : cases) {
    const RulePage chinese(c.strokes, kLangChineseSimplified, c.sizes);
    const Asked asked = Ask(ChineseWrap(), chinese, 1);
    EXPECT_EQ(asked.verdict, c.chinese) << c.shape;
    EXPECT_EQ(asked.cur, c.chineseCur) << c.shape;
    const RulePage korean(c.strokes, kLangKorean, c.sizes);
    EXPECT_EQ(Ask(KoreanWrap(), korean, 1).verdict, c.korean) << c.shape;
  }

  // The rising stroke's right edge becomes the line's, even though it lies further left.
  const RulePage rises({thick, Across(600, 411, 700, 451), follow, Across(10, 149, 20, 200)});
  EXPECT_EQ(Ask(ChineseWrap(), rises, 1).all.MaxX, 20);
}

// Far back and low: a new line, unless the next stroke is no nearer than what this one sits under.
TEST(KoreanLineRules, BreakFarBackAndLow) {
  const LineRule farBackJump = kKoreanLineRules.rules[12];
  const LineRule leftOfLine = kKoreanLineRules.rules[11];
  const LineRule belowRow = kKoreanLineRules.rules[6];
  const Trace wide = Across(0, 0, 1000, 100);
  const Trace touching = Across(690, 140, 720, 200);
  const struct {
    const char* shape;
    Traces strokes;
    LineRule rule;
    LineVerdict verdict;
  } cases[] = {
      {"touches the next", {wide, Across(649, 51, 700, 150), touching}, farBackJump, kBreak},
      // The centres: 174 to what it overlaps, 348 and 349 to the next.
      {"centre as near",
       {wide, Across(649, 51, 700, 150), Across(1020, 51, 1025, 150)},
       farBackJump,
       kBreak},
      {"centre farther",
       {wide, Across(649, 51, 700, 150), Across(1021, 51, 1026, 150)},
       farBackJump,
       kNoOpinion},
      {"not far back", {wide, Across(650, 51, 700, 150), touching}, farBackJump, kNoOpinion},
      {"not below the middle",
       {wide, Across(649, 50, 700, 150), touching},
       farBackJump,
       kNoOpinion},
      {"not below the foot", {wide, Across(649, 51, 700, 100), touching}, farBackJump, kNoOpinion},
      // Below the line, and well left of where it begins.
      {"left of the line",
       {Across(400, 0, 1000, 100), Across(99, 101, 200, 200)},
       leftOfLine,
       kBreak},
      {"not far left",
       {Across(400, 0, 1000, 100), Across(100, 101, 200, 200)},
       leftOfLine,
       kNoOpinion},
      {"not below", {Across(400, 0, 1000, 100), Across(99, 100, 200, 200)}, leftOfLine, kNoOpinion},
      // Below the line, with a rest more than three times as wide as a line taller than the unit.
      {"wide rest",
       {Across(0, 0, 100, 400), Across(200, 100, 300, 400), Across(200, 100, 504, 400)},
       belowRow,
       kBreak},
      {"rest not so wide",
       {Across(0, 0, 100, 400), Across(200, 100, 300, 400), Across(200, 100, 502, 400)},
       belowRow,
       kNoOpinion},
      {"line as tall as the unit",
       {Across(0, 0, 100, 399), Across(200, 100, 300, 400), Across(200, 100, 504, 400)},
       belowRow,
       kNoOpinion},
  };
  for (const auto& c : cases) {
    const RulePage page(c.strokes, kLangKorean);
    EXPECT_EQ(Ask(c.rule, page, 1, RowRelation::kBelow).verdict, c.verdict) << c.shape;
  }
}

// Back, but not far, and below: a new line once the line is long, or where it lies far from the
// line's centre.
TEST(KoreanLineRules, BreakBackAndBelowFarFromTheCentre) {
  const LineRule backBelow = kKoreanLineRules.rules[1];
  const Trace line = Across(0, 0, 1000, 300);
  const Trace below = Across(600, 351, 799, 402);  // centres 226 apart
  const struct {
    const char* shape;
    Traces strokes;
    Sizes sizes;
    LineVerdict verdict;
  } cases[] = {
      {"far from the centre", {line, below}, {.aveH = 112}, kBreak},
      {"near the centre", {line, below}, {.aveH = 113}, kNoOpinion},
      {"not back enough", {line, Across(600, 351, 800, 400)}, {}, kNoOpinion},
      {"not low enough", {line, Across(600, 350, 799, 400)}, {}, kNoOpinion},
      {"after ten",
       {line, line, line, line, line, line, line, line, line, line, line, below},
       {.aveH = 113},
       kBreak},
      {"after nine",
       {line, line, line, line, line, line, line, line, line, line, below},
       {.aveH = 113},
       kNoOpinion},
  };
  for (const auto& c : cases) {
    const RulePage page(c.strokes, kLangKorean, c.sizes);
    EXPECT_EQ(Ask(backBelow, page, static_cast<int>(c.strokes.size()) - 1).verdict, c.verdict)
        << c.shape;
  }
}

// The shape tests of the rule that follows the projected lines. D is 200, and the line of stroke 0
// is ten times as wide.
TEST(KoreanLineRules, BreakWhereTheRestLooksLikeAnotherLine) {
  const LineRule projectedBreak = kKoreanLineRules.rules[4];
  constexpr RowRelation kSame = RowRelation::kSameRow;
  constexpr RowRelation kLower = RowRelation::kLowerHalf;
  constexpr RowRelation kBelow = RowRelation::kBelow;
  const Trace line = Across(0, 0, 2000, 200);
  const Trace follows = Across(1900, 150, 1960, 300);
  const Trace below = Across(500, 300, 600, 350);
  const Trace apart = Across(1100, 300, 1250, 420);
  const struct {
    const char* shape;
    Traces strokes;
    RowRelation rel;
    LineVerdict verdict;
  } cases[] = {
      // Hanging from the line, under the stroke before it.
      {"under the last", {line, Across(1850, 150, 1950, 300), follows}, kSame, kStay},
      {"not quite under", {line, Across(1850, 150, 1900, 300), follows}, kSame, kNoOpinion},
      {"begins high enough", {line, Across(1850, 299, 1950, 400), follows}, kSame, kStay},
      {"begins too low", {line, Across(1850, 300, 1950, 400), follows}, kSame, kNoOpinion},
      // Below the rows before it, with a rest much narrower than the line.
      {"below", {line, below, Across(500, 300, 800, 420)}, kBelow, kBreak},
      {"in the lower half", {line, below, Across(500, 300, 800, 420)}, kLower, kNoOpinion},
      // Far back, the next stroke ending with it, and no stroke of the line close above.
      {"ends with the next", {line, below, Across(500, 300, 799, 420)}, kLower, kBreak},
      {"close above",
       {line, Across(500, 250, 600, 350), Across(500, 251, 700, 400)},
       kSame,
       kNoOpinion},
      {"clear above",
       {line, Across(500, 251, 600, 350), Across(500, 251, 700, 400)},
       kSame,
       kBreak},
      {"far enough back", {line, Across(1100, 300, 1199, 350), apart}, kSame, kBreak},
      {"not far enough back", {line, Across(1100, 300, 1200, 350), apart}, kSame, kNoOpinion},
  };
  for (const auto& c : cases) {
    const RulePage page(c.strokes, kLangKorean);
    EXPECT_EQ(Ask(projectedBreak, page, 1, c.rel).verdict, c.verdict) << c.shape;
  }
}

TEST(ShortPages, AreOneLine) {
  const auto isShort = [](const LineRuleSet& set, const Traces& strokes, int language,
                          std::initializer_list<StrokeType> types = {}) {
    RulePage page(strokes, language);
    int index = 0;
    for (const StrokeType type : types) page.Record(index++).type = type;
    return set.isShortPage(page.Strokes());
  };
  // Korean: two flat strokes, or a second one that is small.
  const Trace flat = Across(0, 0, 1000, 99);
  EXPECT_TRUE(isShort(kKoreanLineRules, {flat, Across(0, 200, 600, 399)}, kLangKorean));
  EXPECT_FALSE(isShort(kKoreanLineRules, {flat, Across(0, 200, 599, 399)}, kLangKorean));
  EXPECT_TRUE(
      isShort(kKoreanLineRules, {Across(0, 0, 300, 99), Across(0, 200, 600, 399)}, kLangKorean));
  EXPECT_FALSE(
      isShort(kKoreanLineRules, {Across(0, 0, 299, 99), Across(0, 200, 600, 399)}, kLangKorean));
  EXPECT_TRUE(
      isShort(kKoreanLineRules, {Across(0, 0, 299, 99), Across(0, 200, 198, 1000)}, kLangKorean));
  EXPECT_FALSE(
      isShort(kKoreanLineRules, {Across(0, 0, 299, 99), Across(0, 200, 199, 1000)}, kLangKorean));
  EXPECT_FALSE(isShort(kKoreanLineRules, {flat, flat, flat}, kLangKorean));

  // Chinese: three bars, by their types or by their shapes, one close under the other.
  constexpr StrokeType kBar = StrokeType::kHorizontal;
  constexpr StrokeType kOther = StrokeType::kVertical;
  const Trace upright = Across(0, 0, 10, 300);
  const Trace bar1 = Across(0, 0, 300, 10);
  const Trace bar2 = Across(0, 20, 300, 30);
  const int chinese = kLangChineseSimplified;
  EXPECT_TRUE(
      isShort(kChineseLineRules, {upright, upright, upright}, chinese, {kBar, kOther, kBar}));
  EXPECT_FALSE(
      isShort(kChineseLineRules, {upright, upright, upright}, chinese, {kBar, kOther, kOther}));
  EXPECT_FALSE(
      isShort(kChineseLineRules, {upright, upright, upright}, chinese, {kOther, kOther, kBar}));
  EXPECT_TRUE(isShort(kChineseLineRules, {bar1, bar2, Across(0, 40, 300, 50)}, chinese));
  EXPECT_FALSE(isShort(kChineseLineRules, {bar1, bar2, Across(0, 30, 300, 50)}, chinese));
  EXPECT_TRUE(isShort(kChineseLineRules, {bar1, bar2, Across(0, 330, 300, 340)}, chinese));
  EXPECT_FALSE(isShort(kChineseLineRules, {bar1, bar2, Across(0, 331, 300, 340)}, chinese));
  EXPECT_FALSE(isShort(kChineseLineRules, {bar1, bar2, Across(0, 40, 300, 340)}, chinese));
  EXPECT_FALSE(
      isShort(kChineseLineRules, {bar1, Across(0, 20, 10, 30), Across(0, 40, 300, 50)}, chinese));
}

// Ends closer than a tenth of the ink's length pair off: a square with a gap of 36 at one corner
// is 364 long, one with a gap of 37 is 363 long.
TEST(DrawnFigures, HaveTheirStrokeEndsInPairs) {
  const auto square = [](int gap) {
    return Traces{Line(0, 0, 100, 0), Line(100, 0, 100, 100), Line(100, 100, 0, 100),
                  Line(0, 100, 0, gap)};
  };
  EXPECT_TRUE(RulePage(square(0)).Strokes().AreStrokeEndsPaired());
  EXPECT_TRUE(RulePage(square(36)).Strokes().AreStrokeEndsPaired());
  EXPECT_FALSE(RulePage(square(37)).Strokes().AreStrokeEndsPaired());

  // Far back from the line's end: a drawing stays whole, and writing starts a new line unless it
  // stays in the same row.
  const LineRule backJump = kChineseLineRules.rules[11];
  const Trace line = Across(0, 0, 1000, 100);
  const Trace drawnLine = Around(0, 0, 1000, 100);
  const struct {
    const char* shape;
    Traces strokes;
    RowRelation rel;
    LineVerdict verdict;
    Sizes sizes = {};
  } cases[] = {
      {"below", {line, Across(699, 200, 800, 300)}, RowRelation::kBelow, kBreak},
      {"in the lower half", {line, Across(699, 200, 800, 300)}, RowRelation::kLowerHalf, kBreak},
      {"in the row", {line, Across(699, 200, 800, 300)}, RowRelation::kSameRow, kNoOpinion},
      {"not far back", {line, Across(700, 200, 800, 300)}, RowRelation::kBelow, kNoOpinion},
      {"beyond twice the stroke",
       {line, Across(679, 200, 800, 300)},
       RowRelation::kBelow,
       kBreak,
       {.aveW = 160}},
      {"twice the stroke",
       {line, Across(680, 200, 800, 300)},
       RowRelation::kBelow,
       kNoOpinion,
       {.aveW = 160}},
      {"drawn", {drawnLine, Around(699, 200, 800, 300)}, RowRelation::kBelow, kStay},
      {"drawn, ten strokes",
       {drawnLine, drawnLine, drawnLine, drawnLine, drawnLine, drawnLine, drawnLine, drawnLine,
        drawnLine, Around(699, 200, 800, 300)},
       RowRelation::kBelow,
       kStay},
      {"drawn, eleven strokes",
       {drawnLine, drawnLine, drawnLine, drawnLine, drawnLine, drawnLine, drawnLine, drawnLine,
        drawnLine, drawnLine, Around(699, 200, 800, 300)},
       RowRelation::kBelow,
       kBreak},
  };
  for (const auto& c : cases) {
    const RulePage page(c.strokes, kLangChineseSimplified, c.sizes);
    EXPECT_EQ(Ask(backJump, page, static_cast<int>(c.strokes.size()) - 1, c.rel).verdict, c.verdict)
        << c.shape;
  }
}

// Small strokes under the end of a line: a pair of them before the pen goes back, and one after
// which the line rises again.
TEST(SmallMarks, StayWithTheLine) {
  const Trace line = Across(0, 0, 1000, 100);
  const Trace first = Across(500, 150, 600, 199);
  const Trace second = Across(620, 150, 700, 199);
  const Trace far = Across(0, 300, 800, 400);
  const Trace inside = Across(500, 99, 600, 200);
  const Trace later = Across(700, 300, 800, 400);
  const struct {
    const char* shape;
    Traces strokes;
    LineRule rule;
    LineVerdict verdict;
  } cases[] = {
      {"last pair", {line, first, second}, CheckSmallPair, kStay},
      {"second too low", {line, first, Across(620, 200, 700, 249)}, CheckSmallPair, kNoOpinion},
      {"first too low", {line, Across(500, 200, 600, 249), second}, CheckSmallPair, kNoOpinion},
      {"second too wide", {line, first, Across(620, 150, 799, 199)}, CheckSmallPair, kNoOpinion},
      {"pen goes back",
       {line, first, second, far, Across(449, 300, 500, 400)},
       CheckSmallPair,
       kStay},
      {"pen goes back less",
       {line, first, second, far, Across(450, 300, 500, 400)},
       CheckSmallPair,
       kNoOpinion},
      {"three left", {line, first, second, far}, CheckSmallPair, kNoOpinion},
      {"next rises", {line, inside, Across(700, 49, 800, 200)}, CheckRiseNext, kStay},
      {"next at the middle", {line, inside, Across(700, 50, 800, 200)}, CheckRiseNext, kNoOpinion},
      {"second rises",
       {line, inside, Across(700, 50, 800, 200), Across(700, 49, 800, 200)},
       CheckRiseNext,
       kStay},
      {"third rises",
       {line, inside, later, later, Across(700, 49, 800, 200)},
       CheckRiseNext,
       kNoOpinion},
      {"below the line",
       {line, Across(500, 100, 600, 200), Across(700, 49, 800, 200)},
       CheckRiseNext,
       kNoOpinion},
  };
  for (const auto& c : cases) {
    const RulePage page(c.strokes);
    EXPECT_EQ(Ask(c.rule, page, 1).verdict, c.verdict) << c.shape;
  }
}

// Rules of the Chinese list that look at the rest of the page. D is 200.
TEST(ChineseLineRules, LookAtTheRest) {
  const LineRule belowRow = kChineseLineRules.rules[5];
  const LineRule risingStroke = kChineseLineRules.rules[7];
  const LineRule gapRow = kChineseLineRules.rules[9];
  constexpr RowRelation kSame = RowRelation::kSameRow;
  constexpr RowRelation kBelow = RowRelation::kBelow;
  const Trace line = Across(0, 0, 1000, 300);  // its lowest third begins at 200
  const Trace square = Across(0, 0, 449, 449);
  const Trace half = Across(0, 0, 399, 399);
  const struct {
    const char* shape;
    Traces strokes;
    LineRule rule;
    RowRelation rel;
    int gapScore;
    LineVerdict verdict;
    Sizes sizes = {};
  } cases[] = {
      // Some stroke from here on rises above the line's lowest third and reaches past its end.
      {"rises",
       {line, Across(500, 400, 600, 500), Across(900, 199, 1001, 400)},
       risingStroke,
       kSame,
       0,
       kStay},
      {"at the third",
       {line, Across(500, 400, 600, 500), Across(900, 200, 1001, 400)},
       risingStroke,
       kSame,
       0,
       kNoOpinion},
      {"short of the end",
       {line, Across(500, 400, 600, 500), Across(900, 199, 1000, 400)},
       risingStroke,
       kSame,
       0,
       kNoOpinion},
      {"this one rises", {line, Across(900, 199, 1001, 400)}, risingStroke, kSame, 0, kStay},
      // Close below a substantial line, a rest more than three times as wide: a new line.
      {"wide rest",
       {square, Across(0, 500, 1400, 950)},
       belowRow,
       kBelow,
       0,
       kBreak,
       {.aveH = 150}},
      {"rest not so wide",
       {square, Across(0, 500, 1349, 950)},
       belowRow,
       kBelow,
       0,
       kNoOpinion,
       {.aveH = 150}},
      {"taller than the unit",
       {square, Across(0, 500, 1400, 950)},
       belowRow,
       kBelow,
       0,
       kBreak,
       {.aveH = 150, .unit = 449}},
      {"as tall as the unit",
       {square, Across(0, 500, 1400, 950)},
       belowRow,
       kBelow,
       0,
       kNoOpinion,
       {.aveH = 150, .unit = 450}},
      // Below a line of one gap, a rest of about the line's size, close under it: the two halves
      // of one character.
      {"two halves", {half, Across(0, 500, 259, 799)}, gapRow, kSame, 1, kNoOpinion},
      {"two halves, two gaps", {half, Across(0, 500, 259, 799)}, gapRow, kSame, 2, kBreak},
      {"halves apart", {half, Across(0, 599, 259, 898)}, gapRow, kSame, 1, kBreak},
      {"halves just close", {half, Across(0, 598, 259, 897)}, gapRow, kSame, 1, kNoOpinion},
      {"rest half as wide", {half, Across(0, 500, 199, 799)}, gapRow, kSame, 1, kBreak},
      {"rest over half as wide", {half, Across(0, 500, 200, 799)}, gapRow, kSame, 1, kNoOpinion},
  };
  for (const auto& c : cases) {
    const RulePage page(c.strokes, kLangChineseSimplified, c.sizes);
    EXPECT_EQ(Ask(c.rule, page, 1, c.rel, c.gapScore).verdict, c.verdict) << c.shape;
  }
}

// A small page that reads as one character well enough is one line: Chinese asks for at most 9
// strokes, Korean for 12, and both for ink within three characters' width.
TEST(LineRules, TakeASmallPageThatReadsAsOneCharacterWhole) {
  const LineRule chinese = kChineseLineRules.rules[3];
  const LineRule korean = kKoreanLineRules.rules[2];
  const auto page = [](int strokes, int right) {
    Traces traces(strokes - 1, Across(0, 0, 100, 100));
    traces.push_back(Across(0, 300, right, 400));
    return traces;
  };
  const struct {
    const char* shape;
    LineRule rule;
    int language;
    Traces strokes;
    int distance;
    LineVerdict verdict;
  } cases[] = {
      {"reads well", chinese, kLangChineseSimplified, page(9, 599), 5000, kBreak},
      {"reads less well", chinese, kLangChineseSimplified, page(9, 599), 5001, kNoOpinion},
      {"too many strokes", chinese, kLangChineseSimplified, page(10, 599), 5000, kNoOpinion},
      {"too wide", chinese, kLangChineseSimplified, page(9, 600), 5000, kNoOpinion},
      {"reads well", korean, kLangKorean, page(12, 599), 5000, kBreak},
      {"too many strokes", korean, kLangKorean, page(13, 599), 5000, kNoOpinion},
  };
  for (const auto& c : cases) {
    RulePage rulePage(c.strokes, c.language);
    rulePage.ReadAnyInkAt(c.distance);
    const int last = static_cast<int>(c.strokes.size()) - 1;
    LineWalk walk = rulePage.At(last);
    EXPECT_EQ(c.rule(walk), c.verdict) << c.shape;
    EXPECT_EQ(walk.cur, c.verdict == kBreak ? last + 1 : last) << c.shape;
    // It asks the recognizer only once.
    EXPECT_EQ(walk.recogTried, c.verdict == kBreak || c.distance > 5000) << c.shape;
    if (walk.recogTried) {
      EXPECT_EQ(c.rule(walk), kNoOpinion) << c.shape;
    }
  }
}

// A narrow page whose parts read no better apart than together is left to the later rules.
TEST(ChineseLineRules, AskTheRecognizerWhetherTheRestBelongs) {
  const LineRule splitByRecog = kChineseLineRules.rules[4];
  RulePage page({Across(0, 0, 100, 100), Across(0, 150, 60, 250), Across(0, 260, 100, 300)});
  page.ReadAnyInkAt(5000);
  EXPECT_EQ(Ask(splitByRecog, page, 1).verdict, kNoOpinion);
}

// A recognizer that sees only which ways the strokes of the ink run: right, up, left and down, each
// as 127 in a feature of its own. A reading's template has those of its directions, and a padding
// of squared length `distance` in features that no ink has: ink that runs exactly its directions
// reads at `distance`, and each direction that one of the two has and the other lacks adds 127².
// The best reading counts.
struct Reading {
  std::array<bool, 4> runs;
  int distance;
};

orla::tools::RecogLibrary DirectionReader(const std::vector<Reading>& readings) {
  constexpr int kPlanes[] = {0, 2, 4, 6};  // the stroke planes of those directions
  constexpr int kPlaces = scr::kPooledSide * scr::kPooledSide;
  const char16_t codes[] = u"口日田目";
  orla::tools::RecogLibrary library;
  for (size_t n = 0; n < readings.size(); ++n) {
    orla::tools::FeatureVector vector;
    for (const bool runs : readings[n].runs) vector.push_back(runs ? 127 : 0);
    const auto padding = orla::tools::VectorOfSquaredLength(readings[n].distance);
    vector.insert(vector.end(), padding.begin(), padding.end());
    library.featureDim = std::max(library.featureDim, static_cast<int>(vector.size()));
    library.classes.push_back({.code = codes[n], .templates = {vector}});
  }
  // Any stretch of line in a plane is more than enough to reach 127.
  library.transform.resize(library.featureDim * scr::kRawFeatureDim);
  for (int row = 0; row < 4; ++row) {
    const int first = row * scr::kRawFeatureDim + kPlanes[row] * kPlaces;
    std::fill_n(library.transform.begin() + first, kPlaces, 32767);
  }
  return library;
}

// A narrow page of which the line or the rest reads worse as one character than the whole: the
// rest stays when the whole reads well enough. With gaps in the line, that is at most 2499 worse
// than the strokes from its most telling gap on; without, under 15001.
TEST(ChineseLineRules, KeepARestThatReadsBetterWithTheLine) {
  const LineRule splitByRecog = kChineseLineRules.rules[4];
  constexpr int kMiss = 127 * 127;  // for each direction that a reading lacks or has over the ink
  // A square drawn one side at a time, down, right, up and left. Stroke 2 is under test, and a
  // gap in the line lies before stroke 1.
  const Traces square = {Across(0, 0, 0, 200), Across(0, 200, 200, 200), Across(200, 200, 200, 0),
                         Across(200, 0, 0, 0)};
  constexpr std::array<bool, 4> kWhole = {true, true, true, true};
  constexpr std::array<bool, 4> kLine = {true, false, false, true};       // strokes 0 and 1
  constexpr std::array<bool, 4> kRest = {false, true, true, false};       // strokes 2 and 3
  constexpr std::array<bool, 4> kAfterGap = {true, false, false, false};  // stroke 1
  const struct {
    const char* shape;
    int gapScore;
    std::vector<Reading> readings;
    LineVerdict verdict;
  } cases[] = {
      // No gap: the whole under 15001 at 15000, not at 15001; line and rest 2 misses worse.
      {"whole reads well", 0, {{kWhole, 15000}}, kStay},
      {"whole reads less well", 0, {{kWhole, 15001}}, kNoOpinion},
      // Either part reading worse than the whole is enough.
      {"only the rest reads worse", 0, {{kWhole, 15000}, {kLine, 0}}, kStay},
      {"only the line reads worse", 0, {{kWhole, 15000}, {kRest, 0}}, kStay},
      // A gap: the whole at 5000 is 2499 worse than stroke 1 at 2501, and 2500 worse than it at
      // 2500. The line reads a miss worse than stroke 1: measured from the line's first stroke,
      // the rest would stay in both.
      {"after the gap 2499 better", 1, {{kWhole, 5000}, {kAfterGap, 2501}}, kStay},
      {"after the gap 2500 better", 1, {{kWhole, 5000}, {kAfterGap, 2500}}, kNoOpinion},
      // Beyond two gaps the recognizer is not asked.
      {"two gaps", 2, {{kWhole, 5000}, {kAfterGap, 2501}}, kStay},
      {"three gaps", 3, {{kWhole, 5000}, {kAfterGap, 2501}}, kNoOpinion},
  };
  for (const auto& c : cases) {
    RulePage page(square);
    page.ReadWith(DirectionReader(c.readings));
    LineWalk walk = page.At(2);
    walk.gapScore = c.gapScore;
    walk.breakAt = 1;
    EXPECT_EQ(splitByRecog(walk), c.verdict) << c.shape;
  }

  // The reader itself, as the gapped rows have it.
  RulePage page(square);
  page.ReadWith(DirectionReader({{kWhole, 5000}, {kAfterGap, 2501}}));
  EXPECT_EQ(page.Strokes().RecognizeStrokeGroup(0, 4), 5000);
  EXPECT_EQ(page.Strokes().RecognizeStrokeGroup(1, 1), 2501);
  EXPECT_EQ(page.Strokes().RecognizeStrokeGroup(0, 2), 2501 + kMiss);
  EXPECT_EQ(page.Strokes().RecognizeStrokeGroup(2, 2), 5000 + 2 * kMiss);
}

// A stroke about which no rule has an opinion joins the line. This one begins in the lower half of
// the line, ends below it and beyond its end, and has a twin after it.
TEST(LineRules, LeaveAStrokeWithTheLineWhenNoneHasAnOpinion) {
  const Trace after = Across(1000, 290, 1199, 389);
  RulePage page({Across(0, 0, 1000, 300), after, after}, kLangKorean);
  for (const LineRule rule : kKoreanLineRules.rules) {
    LineWalk walk = page.At(1);
    walk.rel = RowRelation::kLowerHalf;
    EXPECT_EQ(rule(walk), kNoOpinion);
  }
  EXPECT_THAT(page.Cut(), testing::ElementsAre(3));
}

}  // namespace
}  // namespace HWR::cjk
