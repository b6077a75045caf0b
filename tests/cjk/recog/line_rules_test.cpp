// The line rules one at a time, on pages whose sizes are given outright, so that each comparison
// can be met at its edge: one row on each side of it.
#include <gmock/gmock.h>

#include <optional>

#include "cjk/recog/lines/line_walk.h"
#include "core/pnt_data.h"
#include "core/stroke_common.h"
#include "support/ink_builder.h"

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

  const PageStrokes& Strokes() const { return *strokes_; }
  stStrokeInfoHcr& Record(int index) { return records_[index]; }

  // The walk at stroke `cur` of a line from `start`, where no rule has yet had an opinion.
  LineWalk At(int cur, int start = 0) const {
    LineWalk walk(*strokes_, start);
    for (walk.cur = start + 1; walk.cur < cur; ++walk.cur) walk.all.Include(walk.Box());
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
};

// What a rule said, and where it left the walk.
struct Asked {
  LineVerdict verdict;
  int cur;
  RectHcr line;
  RectHcr all;
};

Asked Ask(LineRule rule, const RulePage& page, int cur, RowRelation rel = RowRelation::kSameRow) {
  LineWalk walk = page.At(cur);
  walk.rel = rel;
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
       {left, right, Across(100, 100, 480, 150), next},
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
       {wide, Across(800, 50, 900, 99), back},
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
  const Trace deep = Across(0, 700, 100, 800);  // never rises
  const Trace follow = Across(600, 460, 700, 500);
  const Trace stays = Across(10, 150, 20, 200);
  const struct {
    const char* shape;
    Traces strokes;
    LineVerdict chinese;
    LineVerdict korean;
    int chineseCur = 1;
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
  };
  for (const auto& c : cases) {
    const RulePage chinese(c.strokes, kLangChineseSimplified);
    const Asked asked = Ask(ChineseWrap(), chinese, 1);
    EXPECT_EQ(asked.verdict, c.chinese) << c.shape;
    EXPECT_EQ(asked.cur, c.chineseCur) << c.shape;
    const RulePage korean(c.strokes, kLangKorean);
    EXPECT_EQ(Ask(KoreanWrap(), korean, 1).verdict, c.korean) << c.shape;
  }

  // The rising stroke's right edge becomes the line's, even though it lies further left.
  const RulePage rises({thick, Across(600, 411, 700, 451), follow, Across(10, 149, 20, 200)});
  EXPECT_EQ(Ask(ChineseWrap(), rises, 1).all.MaxX, 20);
}

}  // namespace
}  // namespace HWR::cjk
