/*
 * Checks that SFindSymForEur finds drawn pictures among other strokes and leaves ordinary text
 * alone. Find measures the ink, runs Detect and returns the symbols, and it also expects a return
 * code of 0, so every search here has to succeed even when it finds nothing.
 */
#include "eur/frontend/symbol_finder.h"

#include <gtest/gtest.h>

#include "core/stroke_common.h"
#include "ink/marked_ink.h"
#include "ink/synthesizer.h"
#include "support/last_error.h"
#include "support/pictures.h"
#include "support/sample_glyphs.h"

namespace HWR {
namespace {

using namespace orla::test;

std::vector<tagTSFinderSymInfo> Find(const StrokePointList& ink, int room = kMaxSymbols) {
  std::vector<tagTSFinderSymInfo> symbols;
  EXPECT_EQ(SFindSymForEur::Detect(MeasureStrokes(ink), ink, room, symbols), 0);
  return symbols;
}

TEST(EurSymbolFinder, FindsEachPictureWithItsStrokes) {
  const StrokePointList ink = MakeInk(PictureRow(u"+☆⌾+♡☺"));
  std::vector<std::array<int, 3>> found;
  for (const auto& symbol : Find(ink)) {
    found.push_back({symbol.code, symbol.startStroke, symbol.strokeNum});
  }
  // Each plus takes two strokes, which moves the numbers on: the star is stroke 2, the ring 3 and
  // 4, the second plus 5 and 6, the heart 7 and the face 8 to 11.
  EXPECT_EQ(found,
            (decltype(found){{0xF892, 2, 1}, {0xF893, 3, 2}, {0xF894, 7, 1}, {0xF895, 8, 4}}));
  EXPECT_EQ(Find(ink, 3).size(), 3U);
  EXPECT_TRUE(Find(ink, 0).empty());
}

TEST(EurSymbolFinder, LeavesTextAndOpenStarsAlone) {
  // One generator serves all ten rounds, so its state carries over from one writing to the next.
  orla::tools::SeededRandom random(3);
  for (int i = 0; i < 10; ++i) {
    const auto text = Synthesize(u"Good dog 0869 @ QUOTA & Bob", SampleGlyphs(),
                                 orla::tools::AlphabetStyle(), random);
    EXPECT_TRUE(Find(MarkedInk(text)).empty());
  }
  // The last point, (95, 95), is well short of the first, (26, 148), so the star's outline does
  // not close.
  const Trace open = Polyline({{26, 148}, {78, 0}, {124, 150}, {0, 60}, {150, 54}, {95, 95}});
  EXPECT_TRUE(Find(MakeInk({open})).empty());
}

TEST(EurSymbolFinder, GoesOnWithAFullGroupTable) {
  std::vector<Trace> strokes = Picture(u'♡');
  for (int i = 0; i < 300; ++i) strokes.push_back(Line(200 + 20 * i, 0, 200 + 20 * i, 150));
  EXPECT_EQ(Find(MakeInk(strokes)).size(), 1U);
  // The overflow is recorded as an error, yet the search still succeeds and returns the heart,
  // which stands ahead of the 300 bars.
  EXPECT_EQ(Recorded(), Error(1, "GetPreSegGroup"));
}

TEST(EurSymbolFinder, OrdersFromLeftToRight) {
  // The star is written first but moved 400 to the right, so the heart, stroke 1, has to come
  // first after ordering.
  auto symbols = Find(MakeInk({Moved(Picture(u'☆')[0], 400, 0), Picture(u'♡')[0]}));
  ASSERT_EQ(symbols.size(), 2U);
  SFindSymForEur::Order(symbols);
  EXPECT_EQ(symbols[0].startStroke, 1);
}

}  // namespace
}  // namespace HWR
