/*
 * Checks the ink that Synthesize writes for a text: its scale, the order and owners of its
 * strokes, and the spacing that each style gives. Most tests call Write, which starts a fresh
 * generator from a seed, and then measure the boxes of single characters with BoxOf and
 * GapBetween. Characters are named by their position in the text, where spaces and line breaks
 * count too. Layout rules are tried over many seeds, because they must hold however the dice fall.
 */
#include "ink/synthesizer.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "support/sample_glyphs.h"

namespace orla::tools {
namespace {

using testing::ElementsAre;

constexpr uint64_t kSeeds = 30;

SynthesizedInk Write(std::u16string_view text, const WritingStyle& style, uint64_t seed) {
  SeededRandom random(seed);
  return Synthesize(text, test::SampleGlyphs(), style, random);
}

// Grows the box it is given, so that the overload below can gather all strokes of a character into
// one.
Extent BoxOf(const PenStroke& stroke, Extent box = {}) {
  for (const auto [x, y] : stroke) box.Include({{1.0 * x, 1.0 * y}});
  return box;
}

Extent BoxOf(const SynthesizedInk& ink, size_t position) {
  Extent box;
  for (const size_t stroke : ink.StrokesOf(position)) box = BoxOf(ink.strokes[stroke], box);
  return box;
}

// Negative when the two boxes overlap from side to side.
double GapBetween(const SynthesizedInk& ink, size_t left, size_t right) {
  return BoxOf(ink, right).left - BoxOf(ink, left).right;
}

TEST(SeededRandom, DistributionsHaveTheirMoments) {
  constexpr int kDraws = 20000;
  SeededRandom random(1);
  double sum = 0, squares = 0, belowGeometricMean = 0;
  for (int i = 0; i < kDraws; ++i) {
    const double value = random.Bell(2);
    // With a deviation of 2 the mean is 0 and the mean square 4. Over 20000 draws the mean strays
    // by about 2 / 141 = 0.014, well within the tolerance.
    sum += value;
    squares += value * value;
    // Half of the draws should fall below the geometric mean of the range, which is sqrt(1 * 100)
    // = 10.
    belowGeometricMean += random.LogUniform({1, 100}) < 10;
  }
  EXPECT_NEAR(sum / kDraws, 0, 0.05);
  EXPECT_NEAR(squares / kDraws, 4, 0.1);
  EXPECT_NEAR(belowGeometricMean / kDraws, 0.5, 0.02);
}

TEST(Synthesizer, WithoutDistortionScalesTheGlyphAndKeepsItsCorner) {
  GlyphSet glyphs;
  glyphs.Add(std::vector<LabelledInk>{{u"L", {{{7, 7}, {7, 17}, {12, 17}}}}});
  SeededRandom random(1);
  // The glyph is 10 high and comes out 100 high, so its foot of 5 becomes 50. A spacing of 30 does
  // not divide 100 evenly: four steps of 25 are taken, which keeps the corner at (0, 100) as a
  // point.
  const auto ink = Synthesize(u"L", glyphs, {.pointSpacing = {30, 30}, .margin = 0}, random);
  EXPECT_THAT(ink.strokes, ElementsAre(PenStroke{
                               {0, 0}, {0, 25}, {0, 50}, {0, 75}, {0, 100}, {25, 100}, {50, 100}}));
}

// The sum is a record, not a derivation: it shows a compiler or a platform that strays.
TEST(Synthesizer, ASeedGivesTheSameInkEverywhere) {
  GlyphSet glyphs;
  glyphs.Add(std::vector<LabelledInk>{{u"十", {{{0, 4}, {9, 4}}, {{5, 0}, {5, 9}}}},
                                      {u"v", {{{0, 0}, {4, 9}, {8, 0}}}}});
  const auto checksum = [&](uint64_t seed) {
    SeededRandom random(seed);
    uint32_t sum = 0;
    for (const auto& stroke :
         Synthesize(u"十v 十\nv", glyphs, CjkTemplateStyle(), random).strokes) {
      // Wraps modulo 2^32, and depends on the order of the points as well as on their values.
      for (const auto [x, y] : stroke) sum = (sum * 31 + x) * 31 + y;
    }
    return sum;
  };
  EXPECT_EQ(checksum(1), 1094374483u);
  EXPECT_NE(checksum(2), checksum(1));
}

TEST(Synthesizer, TellsWhichStrokesBelongToWhichCharacter) {
  const auto ink = Write(u"人 口\n一", CjkStyle(), 1);
  // The space is position 1 and the line break position 3. They own no strokes, so the owners skip
  // from 0 to 2 and then to 4.
  EXPECT_THAT(ink.owners, ElementsAre(0, 0, 2, 2, 2, 4));
  EXPECT_THAT(ink.StrokesOf(2), ElementsAre(2, 3, 4));
  EXPECT_TRUE(Write(u" \n", CjkStyle(), 1).strokes.empty());
}

TEST(Synthesizer, JoinsStrokesOnlyWithinACharacter) {
  WritingStyle style = CjkStyle();
  // Every join that is allowed now happens, so the three strokes of each character become one, and
  // two remain.
  style.distortion.joinChance = 1;
  EXPECT_THAT(Write(u"口川", style, 1).owners, ElementsAre(0, 1));
}

TEST(Synthesizer, WritesDotsAndBarsLast) {
  WritingStyle style = AlphabetStyle();
  for (uint64_t seed = 0; seed < kSeeds; ++seed) {
    style.dotsAndBars = DotsAndBars::kAfterWord;
    // The letters of "its" come first, then the dot of i and the bar of t; only then does the next
    // word, at position 4, begin.
    EXPECT_THAT(Write(u"its is", style, seed).owners, ElementsAre(0, 1, 2, 0, 1, 4, 5, 4));

    style.dotsAndBars = DotsAndBars::kAfterLine;
    const auto ink = Write(u"its is\no", style, seed);
    ASSERT_THAT(ink.owners, ElementsAre(0, 1, 2, 4, 5, 0, 1, 4, 7));
    // Stroke 6 is the second one owned by the t at position 1, its bar.
    const Extent bar = BoxOf(ink.strokes[6]);
    EXPECT_GT(bar.Width(), 2 * bar.Height());
  }
}

TEST(Synthesizer, SpacesStandOutFromGaps) {
  for (uint64_t seed = 0; seed < kSeeds; ++seed) {
    const auto latin = Write(u"an ox", AlphabetStyle(), seed);
    EXPECT_GT(GapBetween(latin, 0, 1), 0);
    // Position 2 is the space, so this gap spans it, while the gap from 0 to 1 lies within a word.
    EXPECT_GT(GapBetween(latin, 1, 3), 2 * GapBetween(latin, 0, 1));

    const auto korean = Write(u"한글 말", KoreanStyle(), seed);
    const double width =
        (BoxOf(korean, 0).Width() + BoxOf(korean, 1).Width() + BoxOf(korean, 3).Width()) / 3;
    EXPECT_LT(GapBetween(korean, 0, 1), 0.4 * width);
    EXPECT_GT(GapBetween(korean, 1, 3), 0.85 * width);
  }
}

TEST(Synthesizer, AdvancesAsTheStyleSays) {
  for (uint64_t seed = 0; seed < kSeeds; ++seed) {
    const auto arabic = Write(u"دم", RightToLeftStyle(), seed);
    EXPECT_LT(BoxOf(arabic, 1).Center().x, BoxOf(arabic, 0).left);

    const auto overlaid = Write(u"大木", OverlaidStyle(), seed);
    EXPECT_NEAR(BoxOf(overlaid, 0).Center().x, BoxOf(overlaid, 1).Center().x, 20);

    // A g reaches below its line and an l rises to the top of the next, so this pair brings the
    // two lines closest together.
    const auto page = Write(u"g\nl", AlphabetStyle(), seed);
    EXPECT_GT(BoxOf(page, 2).top - BoxOf(page, 0).bottom, 30);
  }
}

TEST(Synthesizer, MarksAndLettersAreSmallAmongIdeographs) {
  for (uint64_t seed = 0; seed < kSeeds; ++seed) {
    const auto ink = Write(u"中。a.", CjkStyle(), seed);
    const Extent ideograph = BoxOf(ink, 0);
    EXPECT_GT(BoxOf(ink, 1).top, ideograph.Center().y);
    EXPECT_LT(BoxOf(ink, 2).Height(), 0.7 * ideograph.Height());
    // The larger side is measured, since a dot may be nearly flat in one direction.
    const double stop = std::max(BoxOf(ink, 3).Width(), BoxOf(ink, 3).Height());
    EXPECT_GT(stop, 12);
    EXPECT_LT(stop, 26);
  }
}

TEST(Synthesizer, RefusesWhatItCannotWrite) {
  EXPECT_THROW(Write(u"Ω", AlphabetStyle(), 1), InkError);
  // Only the length is at fault here: the same character is written without error in a short text
  // above.
  EXPECT_THROW(Write(std::u16string(1000, u'一'), CjkStyle(), 1), InkError);
}

}  // namespace
}  // namespace orla::tools
