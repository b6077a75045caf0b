/*
 * Checks the four noise steps on small hand-made inks: recognizing a lone mark, removing stray
 * strokes, mapping results back onto the ink as written, and undoing a reordering of strokes. The
 * last two work on records whose runs point into an ink. RecordOf and RunsOf therefore translate
 * between such pointers and plain offsets, which the expectations can state.
 */
#include "engine/noise.h"

#include <gmock/gmock.h>

#include "core/language.h"
#include "core/result_buffers.h"
#include "engine/scripted_recognizers.h"

namespace HWR {
namespace {

using namespace orla::test;

using Traces = std::vector<Trace>;

constexpr uint16_t kUnit = 114;

Trace Blot(int x, int y) { return Line(x, y, x + 4, y + 4); }

Traces operator+(Traces a, const Traces& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(LoneMarks, DependOnShapeRangeAndLanguage) {
  constexpr uint16_t kAll = 0x1F;
  constexpr char16_t kNone = NoiseProcessor::kNoLoneMark;
  constexpr char16_t kExcluded = NoiseProcessor::kMarkOutOfRange;
  const Traces colon = {Dot(0, 0), Dot(2, 50)};
  const Traces ellipsis = {Blot(0, 0), Blot(30, 0), Blot(60, 0)};
  // The Japanese lines sit on both sides of two limits: 13 points pass and 14 do not, a rise of 19
  // passes and 20 does not. The reversed ellipsis shows that the order of the strokes counts as
  // well as their places.
  const struct {
    Traces strokes;
    int language;
    uint16_t range;
    char16_t answer;
  } cases[] = {
      {{Dot(0, 0)}, kLangEnglishUs, kAll, u'.'},
      {colon, kLangEnglishUs, kAll, u':'},
      {colon, kLangEnglishUs, kRangeLetters, kExcluded},
      {{Line(0, 0, 120, 19, 11)}, kLangJapanese, kAll, u'-'},   // 13 points
      {{Line(0, 0, 120, 19, 10)}, kLangJapanese, kAll, kNone},  // 14
      {{Line(0, 0, 120, 20, 11)}, kLangJapanese, kAll, kNone},
      {{Line(0, 0, 2, 2)}, kLangEnglishUs, kRangeLetters, kExcluded},
      {ellipsis, kLangChineseSimplified, kAll, u'…'},
      {ellipsis, kLangChineseSimplified, kRangePunctuation, kExcluded},
      {ellipsis, kLangEnglishUs, kAll, kNone},
      {{ellipsis.rbegin(), ellipsis.rend()}, kLangChineseSimplified, kAll, kNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NoiseProcessor::CheckDot(c.language, c.range, MakeInk(c.strokes), kUnit), c.answer)
        << "case " << &c - cases;
  }
}

TEST(Noise, IsOnlyWhatStandsClearOfTheWriting) {
  // The four slashes cover y from 0 to 100. An underline at 160 is thus 60 away and stays, while
  // one at 175 is 75 away and goes.
  const Traces word = Slashes(4);
  const struct {
    const char* what;
    Traces strokes;
    std::vector<int> noise;
  } cases[] = {
      {"a tap far below, at the end", word + Traces{Dot(90, 400)}, {4}},
      {"a tap far above, at the start", Traces{Dot(90, 0)} + Slashes(4, 400), {0}},
      {"a full stop", word + Traces{Dot(240, 100)}, {}},
      {"a close underline", word + Traces{Line(0, 160, 400, 160)}, {}},
      {"a distant underline", word + Traces{Line(0, 175, 400, 175)}, {4}},
      {"an underline that was suspected twice",
       word + Traces{Line(0, 900, 3000, 900, 500), Dot(90, 950)},
       {4, 5}},
      {"two strokes", {word[0], Dot(0, 900)}, {}},
      {"nothing but taps", {Dot(0, 0), Dot(0, 500), Dot(0, 900)}, {}},
  };
  for (const auto& c : cases) {
    const auto clean = NoiseProcessor::RemoveNPoint(MakeInk(c.strokes), kUnit, kLangEnglishUs);
    EXPECT_EQ(clean.noise, c.noise) << c.what;
    EXPECT_EQ(SplitStrokes(clean.ink).size(), c.strokes.size() - c.noise.size()) << c.what;
  }
}

using Runs = std::vector<std::pair<int, int>>;  // first pair, pairs

stCharResultHwr RecordOf(InkView ink, const Runs& runs) {
  stCharResultHwr record{};
  for (const auto& [first, count] : runs) AddRun(record, ink.subspan(first, count));
  return record;
}

// The offsets are counted from the start of `ink`, so it must be the ink that the runs point into.
Runs RunsOf(const stCharResultHwr& record, InkView ink) {
  Runs runs;
  for (int i = 0; i < record.RunNum; ++i) {
    runs.emplace_back(record.RunStart[i] - ink.data(), record.RunPointNum[i]);
  }
  return runs;
}

// Each tap takes two pairs.
StrokePointList Taps(int count) { return MakeInk(std::vector(count, Dot(0, 0))); }

// Ten of the 21 taps are noise, so the clean taps 0, 1 and 2 are the written taps 1, 2 and 4.
// Clean pairs 1 to 5 become written pairs 3 to 5 and 8 to 9, hence two runs. The second record
// covers all the clean ink, which would need ten runs.
TEST(MapNoiseStrokes, SplitsRunsAroundNoiseAndKeepsEight) {
  const StrokePointList written = Taps(21);
  const NoiseProcessor::CleanInk clean{Taps(11), {0, 3, 5, 7, 9, 11, 13, 15, 17, 19}};
  stCharResultHwr records[] = {RecordOf(clean.ink, {{1, 5}}), RecordOf(clean.ink, {{0, 22}}),
                               RecordOf(written, {{0, 2}})};
  NoiseProcessor::MapNoiseStrokes(records, written, clean);
  EXPECT_EQ(RunsOf(records[0], written), (Runs{{3, 3}, {8, 2}}));
  EXPECT_EQ(records[1].RunNum, kMaxRuns);
  EXPECT_EQ(records[2].RunNum, 0);  // It pointed outside the recognizer's ink.
}

TEST(RestoreStrokeOrder, SplitsSortsAndJoinsRuns) {
  const StrokePointList ink = Taps(4);
  // Each entry tells where a stroke of the reordered ink came from: its old index and its old
  // first pair. Pairs 2 and 3 go back to 6 and 7, which splits the first record. Pairs 4 to 7 go
  // back to 4, 5, 2 and 3, which sort and join into one run at 2.
  const StrokeOrigins origins = {{0, 0}, {3, 6}, {2, 4}, {1, 2}};
  stCharResultHwr records[] = {RecordOf(ink, {{0, 4}}), RecordOf(ink, {{4, 4}})};
  // Without origins the call answers false and leaves the records fit for the next call.
  EXPECT_FALSE(NoiseProcessor::RestoreStrokeOrder(records, ink, {}));
  EXPECT_TRUE(NoiseProcessor::RestoreStrokeOrder(records, ink, origins));
  EXPECT_EQ(RunsOf(records[0], ink), (Runs{{0, 2}, {6, 2}}));
  EXPECT_EQ(RunsOf(records[1], ink), (Runs{{2, 4}}));
}

}  // namespace
}  // namespace HWR
