/*
 * Exercises the rules that rearrange a candidate list by the shape, size and place of the ink. A
 * case gives a range mask, some traces and the list before and after. Check converts the traces in
 * a 240 square and runs one of two processors, one for Chinese, the other for Japanese and Korean.
 * Further tests cover the choice of close calls, random ink, and the same rules reached through
 * RecognizeEx2.
 */
#include "scr/bound_library.h"
#include "scr/rules/chinese_rules.h"
#include "scr/rules/japanese_korean_rules.h"
#include "scr/rules/shared_rules.h"

namespace orla::test {
namespace {

using namespace HWR;

// These are bit sets: kMixed holds the bits of the four masks before it, plus 0x10.
constexpr int32_t kLetters = 0x3, kDigits = 0x4, kSymbols = 0x8, kScript = 0x400, kMixed = 0x41F;
// kCalculator includes the kDigits bit.
constexpr int32_t kCalculator = 0x804, kMixedLayout = 0x1000;

// The write area is 240 square, so sizes are 9 (dot), 5 (tiny), 18 (small) and 45 (large).
scr::WorkBuffer Params() {
  scr::WorkBuffer params;
  SCRInterface::SetWriteArea(0, 0, 240, 240, &params);
  return params;
}

// The buffer must already have a write area, or the conversion returns 58. The ink keeps its place
// within that area, which rules such as those for low and high taps depend on.
ByteInk AreaInk(const std::vector<Trace>& traces, const scr::WorkBuffer& params = Params()) {
  ByteInk ink;
  EXPECT_EQ(SCRInterface::NormalizeDataEx2(MakeInk(traces), ink, params), 0);
  return ink;
}

// All candidates are close calls.
struct Case {
  const char* what;
  int32_t mask;
  std::vector<Trace> ink;
  std::u16string before;
  std::u16string after;
};

// Equal distances put the whole list within reach of the rules, so the ink alone decides the
// order.
void Check(decltype(SCRPostprocJK::ProcessByCharInfo) process, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::u16string codes = c.before;
    process(codes, std::vector<uint16_t>(codes.size(), 100), AreaInk(c.ink), c.mask, Params());
    EXPECT_EQ(codes, c.after) << c.what;
  }
}

const Trace kStem = Line(120, 40, 120, 200);
const Trace kBar = Line(40, 120, 200, 120);
const Trace kSeven = Polyline({{80, 40}, {160, 40}, {110, 200}});

TEST(CandidateRules, SelectTheCloseCalls) {
  const std::vector<uint16_t> dists = {100, 119, 121, 200};
  // The limit is the first distance times the factor. 100 * 1.2 = 120 lets 119 in and keeps 121
  // out, while 100 * 2.0 = 200 still includes 200.
  EXPECT_EQ(SCRPostproc::SelectCandidate(dists, 1.2f), 2);
  EXPECT_EQ(SCRPostproc::SelectCandidate(dists, 2.0f), 4);
  EXPECT_EQ(SCRPostproc::SelectCandidate(std::span(dists).first(1), 1.2f), 1);

  std::u16string codes = u"1297";
  // With equal distances this ink puts '7' before '1', as the top-heavy case below shows. Here '7'
  // stands at 200 against 100, so the order must stay.
  SCRPostprocCHN::ProcessByCharInfo(codes, dists, AreaInk({kSeven}), kDigits, Params());
  EXPECT_EQ(codes, u"1297");  // the '7' is too far off
}

TEST(CandidateRules, OrderOneClass) {
  // The taps at y = 161 and y = 160 lie on either side of two thirds of 240. A rule may bring in a
  // code that was no candidate: "·," becomes ".·", and since the list keeps its length, ',' falls
  // off the end. A list headed by U+F100 stays as it is, although a low tap would otherwise bring
  // in '.'.
  const std::vector<Case> cases = {
      {"small ring", kLetters, {Circle(120, 120, 30)}, u"Oo", u"oO"},
      {"large ring", kLetters, {Circle(120, 120, 100)}, u"oO", u"Oo"},
      {"closed loop", kLetters, {Circle(120, 120, 60)}, u"ce", u"ec"},
      {"dotted stem", kLetters, {Line(120, 80, 120, 200), Dot(120, 50)}, u"ti", u"it"},
      {"cross", kLetters, {kStem, kBar}, u"it", u"ti"},
      {"plain one", kDigits, {kStem}, u"817", u"178"},
      {"top-heavy one", kDigits, {kSeven}, u"17", u"71"},
      {"low tap", kSymbols, {Dot(120, 161)}, u"·,", u".·"},
      {"higher tap", kSymbols, {Dot(120, 160)}, u".,", u"·."},
      {"two taps", kSymbols, {Dot(120, 100), Dot(120, 140)}, u";=", u":;"},
      {"bar and dot", kSymbols, {Line(120, 100, 120, 130), Dot(120, 140)}, u":;", u";:"},
      {"leftward dash", kSymbols, {Line(200, 120, 40, 120)}, u"-\b", u"\b-"},
      {"absent gesture", kSymbols, {Line(200, 120, 40, 100)}, u",-", u",-"},
      {"end mark stays", kSymbols, {kStem}, u".(\uFFFF", u"(.\uFFFF"},
      {"exempt code", kSymbols, {Dot(120, 200)}, u"\uF100,", u"\uF100,"},
  };
  // The same table runs through both processors, so a change to a rule for one class must hold for
  // both.
  Check(SCRPostprocCHN::ProcessByCharInfo, cases);
  Check(SCRPostprocJK::ProcessByCharInfo, cases);
}

TEST(CandidateRules, SeparateChineseFromLookAlikes) {
  // The last corner turns back 10 to the left and 3 up, a small hook at the foot of the stem.
  const Trace hooked = Polyline({{120, 40}, {120, 200}, {110, 197}});
  // The dash rows compare widths of 160 and 65, and the two-bar rows compare 160 over 160 with 135
  // over 160. Where codes are replaced by a common sign, repeats are merged and the free places
  // filled with U+FFFF: "×X÷/" becomes '*' and '/' followed by two end marks.
  Check(SCRPostprocCHN::ProcessByCharInfo,
        {
            {"long dash", kMixed, {kBar}, u"-一", u"一-"},
            {"short dash", kMixed, {Line(90, 120, 155, 120)}, u"一-", u"-一"},
            {"low dash", kMixed, {Line(90, 220, 150, 220)}, u"-一_", u"_-一"},
            {"equal bars", kMixed, {Line(40, 80, 200, 80), kBar}, u"二=", u"=二"},
            {"longer second bar", kMixed, {Line(65, 80, 200, 80), kBar}, u"=二", u"二="},
            {"tall", kMixed, {Line(90, 40, 150, 40), hooked}, u"丁TJ", u"J丁T"},
            {"wide", kMixed, {kBar, kStem}, u"十+t", u"十+t"},
            {"low ring", kMixed, {Circle(120, 220, 10)}, u"oO", u"。o"},
            {"lone candidate", kMixed, {Dot(120, 200)}, u",", u","},
            {"hook", kScript, {kBar, hooked}, u"干于", u"于干"},
            {"no hook", kScript, {kBar, kStem}, u"于干", u"干于"},
            {"two slashes", kMixedLayout, {Line(200, 40, 40, 200)}, u"ˊ7/", u"/7\uFFFF"},
            {"operators", kCalculator, {kBar, kStem}, u"X7a/b2", u"*7/\uFFFF\uFFFF\uFFFF"},
            {"one sign each", kCalculator, {kBar, kStem}, u"×X÷/", u"*/\uFFFF\uFFFF"},
            {"backspace", kCalculator, {Line(200, 120, 40, 120)}, u"-1", u"\b-"},
            {"leftward x", 0x83, {Line(200, 40, 40, 200)}, u"x\r", u"\rx"},
        });
}

TEST(CandidateRules, OfferAFullStopAfterTheRingsOnAFullScreen) {
  scr::WorkBuffer params = Params();
  // Set by hand, so that the ring keeps its coordinates in the 240 square. The full stop then goes
  // in third place and pushes the last code out of the four.
  params.fullScreen = 1;
  std::u16string codes = u"oO口日";
  const std::vector<uint16_t> dists(4, 100);
  SCRPostprocCHN::ProcessByCharInfo(codes, dists, AreaInk({Circle(120, 120, 30)}), kMixed, params);
  EXPECT_EQ(codes, u"oO。口");
}

TEST(CandidateRules, SeparateHangulFromLookAlikes) {
  // The corner ends at x = 100 and kStem stands at x = 120, so the two lie side by side without
  // touching.
  const Trace corner = Polyline({{40, 60}, {40, 160}, {100, 160}});
  Check(SCRPostprocJK::ProcessByCharInfo,
        {
            {"gesture", kMixed, {kStem}, u"\b1", u"\b1"},
            {"space", kMixed, {Polyline({{40, 160}, {120, 80}, {200, 160}})}, u"nA ", u" nA"},
            {"crossed stem", kMixed, {kStem, kBar}, u"다4", u"4다"},
            {"stem beside", kMixed, {corner, kStem}, u"4니", u"니4"},
            {"stem and tick", kMixed, {corner, kStem, Line(120, 99, 150, 99)}, u"A나", u"나A"},
            {"second stem", kMixed, {corner, kStem}, u"M기", u"기M"},
            {"one stroke", kMixed, {kSeven}, u"그2", u"2그"},
            {"two bars", kMixed, {Line(40, 80, 200, 80), kBar}, u"Z=그", u"=그Z"},
            {"open final", kScript, {kStem, corner}, u"강경간", u"간강경"},
            {"closed final", kMixed, {kBar, Circle(120, 170, 30)}, u"간강", u"강간"},
        });
}

TEST(CandidateRules, KeepTheListSoundOnAnyInk) {
  const std::u16string_view pool = u"一二=_-丁oO0。16lzZi!:.,/ˊ니그4nYm강간\b xc";
  const BytePoint marks[] = {kByteStrokeEnd, kByteStrokeEnd, kByteInkEnd};
  std::mt19937 random(1);
  for (int round = 0; round < 20000; ++round) {
    // The ink may be empty, lack an end mark or have marks in odd places. The rules must cope with
    // that as well.
    ByteInk ink(random() % 10);
    for (BytePoint& pair : ink) {
      pair = {static_cast<uint8_t>(random() % 255), static_cast<uint8_t>(random() % 255)};
      // About one pair in three becomes a mark, and a stroke end is twice as likely as an ink end.
      if (random() % 3 == 0) pair = marks[random() % 3];
    }
    std::u16string codes(pool);
    std::ranges::shuffle(codes, random);
    // The pool has no repeats, so the list starts without them and a repeat found below comes from
    // the rules.
    codes.resize(random() % 8);
    const auto process =
        round % 2 == 0 ? SCRPostprocCHN::ProcessByCharInfo : SCRPostprocJK::ProcessByCharInfo;
    process(codes, std::vector<uint16_t>(codes.size(), 100), ink, random() & 0x1C0D, Params());

    // find gives npos when there is no end mark, and min turns that into the full length. Behind
    // the first end mark there may be nothing but end marks.
    const size_t count = std::min(codes.find(scr::kNoCode), codes.size());
    ASSERT_EQ(codes.find_first_not_of(scr::kNoCode, count), codes.npos);
    // A code whose first occurrence is its own index has no earlier twin.
    for (size_t i = 0; i < count; ++i) ASSERT_EQ(codes.find(codes[i]), i) << round;
  }
}

TEST(CandidateRules, RunInTheDriversWhenThereIsAnAreaInk) {
  for (const uint32_t kind : {scr::kKindSimplified, scr::kKindJapanese, scr::kKindKorean}) {
    BoundLibrary library(tools::FixedAnswerLibrary({{u',', 100}, {u'-', 400}}, kind));
    SCRInterface::SetRange(kRangePunctuation | kRangeSymbols, &library.buffer);
    ByteInk ink = CharacterInk();
    std::u16string codes(2, u'?');
    std::vector<uint16_t> dists(2);
    const ByteInk tap = AreaInk({Dot(8000, 15000)}, library.buffer);
    ASSERT_EQ(SCRInterface::RecognizeEx2(ink, tap, 2, codes, dists, library.buffer), 0);
    // The low tap brings in '.', which the library did not answer. It gets half of the first
    // distance, 100 / 2 = 50, while ',' keeps its 100 and '-' no longer fits into two places.
    EXPECT_EQ(codes, u".,");
    EXPECT_EQ(dists, (std::vector<uint16_t>{50, 100}));
  }
}

}  // namespace
}  // namespace orla::test
