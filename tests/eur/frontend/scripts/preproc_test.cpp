/*
 * Runs PreprocHMM::Process from end to end for several scripts and model kinds and checks what
 * holds for the result on each path. A table pairs the settings of a path with the name and code
 * it reports when stopped, and most tests loop over it. Input is synthesized handwriting, a few
 * drawn shapes or random scribble. After a successful run ExpectWellFormed checks the ink, its
 * zone and the point sequence against each other. Process works in place, so each run gets a
 * freshly built line.
 */
#include "eur/frontend/scripts/preproc.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "eur/frontend/trajectory/geometry.h"
#include "eur/frontend/trajectory/line_builder.h"
#include "ink/marked_ink.h"
#include "ink/synthesizer.h"
#include "support/last_error.h"
#include "support/sample_glyphs.h"

namespace HWR::frontend {
namespace {

using namespace orla::test;
using decoder::ModelKind;

const struct Path {
  PreprocSettings settings;
  const char* name;
  // Both the value Process returns and the code it records when the stop signal is raised. Other
  // failures are recorded with code 1 on every path, also on the recurrent one, where this is 12.
  int stopCode;
} kPaths[] = {
    {{ModelKind::kHmm, kLangTurkish, kRangePunctuation}, "hcrPreprocHmm_latin", 1},
    {{ModelKind::kHmm, kLangThai, kRangePunctuation}, "PreprocHMMTHAI::Process", 1},
    {{ModelKind::kHmm, kLangHebrew}, "PreprocHMMARA::Process", 1},
    {{ModelKind::kHmm, kLangUrdu}, "PreprocHMMARA::Process", 1},
    {{ModelKind::kRecurrent, kLangThai}, "hcrPreprocHmm_lstm", 12},
};

LineInk Written(std::u16string_view text) {
  // The generator is seeded anew in each call, so the same text gives the same ink for every path
  // and zoom.
  orla::tools::SeededRandom random(1);
  return LineInk::FromPairs(
      MarkedInk(Synthesize(text, SampleGlyphs(), orla::tools::AlphabetStyle(), random)));
}

// The assertions in here end only this helper, not the calling test, which goes on after a fatal
// failure.
void ExpectWellFormed(const PreparedLine& line) {
  const stBaselineHcr& zone = line.ink.baseline;
  // The ink must touch row 0 and column 0, and the zone's right and bottom must be the ink's own
  // last column and row.
  EXPECT_EQ(line.ink.Bounds(), (RectHcr{0, zone.right, 0, zone.bottom}));
  EXPECT_LE(line.ink.PairCount(), kMaxInkPairs);
  const std::vector<int> sources = SourcesOf(line.ink);
  // No source number may occur twice: strokes may be dropped or reordered on these paths, but not
  // cut into pieces.
  EXPECT_EQ(std::set(sources.begin(), sources.end()).size(), sources.size());
  ASSERT_EQ(line.hmmPoints.back(), kInkEnd);
  for (const Stroke stroke : Strokes(line.hmmPoints)) {
    for (size_t i = 1; i < stroke.size(); ++i) {
      // A distance of exactly 1 rules out both gaps and repeated points within a stroke. The jump
      // from one stroke to the next is not measured.
      ASSERT_EQ(ChessboardDistance(stroke[i - 1], stroke[i]), 1);
    }
  }
}

TEST(Preprocessing, BringsWritingOfAnySizeToTheModelsSize) {
  for (const Path& path : kPaths) {
    for (const int zoom : {1, 20}) {
      PreparedLine line{Written(u"handwritten lines")};
      ASSERT_TRUE(MapPoints(line.ink, [=](Point p) { return WidePoint{p.x * zoom, p.y * zoom}; }));
      ASSERT_EQ(PreprocHMM::Process(path.settings, line, {}), kOk) << path.name;
      ExpectWellFormed(line);
      // Writing enlarged 20 times has to reach the same core height of 32 rows, give or take one,
      // as writing at its own size.
      EXPECT_NEAR(line.ink.baseline.CoreHeight(), 32, 1) << path.name;
      EXPECT_LT(line.ink.baseline.bottom, 3 * 32) << path.name;
    }
  }
}

TEST(Preprocessing, TakesOutAFullStopOnlyWhenTheRangeHasPunctuation) {
  const struct {
    PreprocSettings settings;
    bool removes;
  } cases[] = {
      {{ModelKind::kHmm, kLangEnglishUs, kRangeSymbols}, true},
      {{ModelKind::kHmm, kLangThai, kRangePunctuation}, true},
      {{ModelKind::kHmm, kLangNumeric, kRangeDigits}, true},
      {{ModelKind::kHmm, kLangEnglishUs, kRangeDigits}, false},
      {{ModelKind::kRecurrent, kLangEnglishUs, kRangePunctuation}, false},
  };
  for (const auto& c : cases) {
    PreparedLine line{ZonedLine({Circle(50, 50, 40), Circle(150, 50, 40), Dot(220, 88)})};
    ASSERT_EQ(PreprocHMM::Process(c.settings, line, {}), kOk);
    EXPECT_EQ(line.fullStops.size(), c.removes ? 1U : 0U);
    EXPECT_EQ(line.ink.StrokeCount(), c.removes ? 2 : 3);
    ExpectWellFormed(line);
  }
}

TEST(Preprocessing, ReportsFailuresUnderTheNameOfItsPath) {
  StopSignal stop;
  stop.Raise();
  for (const Path& path : kPaths) {
    PreparedLine line{Written(u"on")};
    EXPECT_EQ(PreprocHMM::Process(path.settings, line, stop), path.stopCode);
    EXPECT_EQ(Recorded(), Error(path.stopCode, path.name));

    // Two inputs that cannot be prepared: a line without strokes, and a stroke 30000 wide that
    // rises by only 5.
    for (const auto& traces : {std::vector<Trace>{}, {{{0, 0}, {30000, 5}}}}) {
      line = {LineInk::FromPairs(MakeInk(traces))};
      EXPECT_EQ(PreprocHMM::Process(path.settings, line, {}), kErrGeneral);
      EXPECT_EQ(Recorded(), Error(1, path.name));
    }
  }
  PreparedLine line{Written(u"on")};
  EXPECT_EQ(PreprocHMM::Process({ModelKind::kNone}, line, {}), kErrBinding);
}

TEST(Preprocessing, GivesAWellFormedLineOrAnErrorForAnyScribble) {
  std::mt19937 random(7);
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  const int extents[] = {1, 2, 7, 60, 900, 65535};
  int prepared = 0;
  for (int round = 0; round < 300; ++round) {
    const int width = extents[below(6)];
    const int height = extents[below(6)];
    std::vector<Trace> traces(1 + below(12));
    for (Trace& trace : traces) {
      // The inner draw gives a limit of 1 to 20 and the outer one a length up to that limit, so
      // short strokes and dots come up more often than long ones.
      trace.resize(1 + below(1 + below(20)));
      // Measured back from 65534, so that small scribbles lie at the far end of the coordinate
      // range, where sums and offsets are most likely to overflow.
      for (Point& p : trace) p = ClampedPoint(65534 - below(width), 65534 - below(height));
    }
    for (const Path& path : kPaths) {
      PreparedLine line{ZonedLine(traces)};
      const int code = PreprocHMM::Process(path.settings, line, {});
      if (code == kErrGeneral) continue;
      ASSERT_EQ(code, kOk);
      ExpectWellFormed(line);
      ++prepared;
    }
  }
  // 300 rounds over five paths make 1500 runs, of which more than two thirds must give a line.
  EXPECT_GT(prepared, 1000);
}

}  // namespace
}  // namespace HWR::frontend
