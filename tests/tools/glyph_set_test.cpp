/*
 * Checks how glyph samples are turned into figures measured in ems, how Hangul syllables are
 * spelled out in letters, and whether the sample glyphs have the right shape. The first tests
 * build small sets by hand through SetOf and compare boxes with IsBox. The later ones read the
 * shared set from SampleGlyphs, so they judge the glyph files as much as the code. Heights grow
 * downward, with 0 at the top of capitals and 1 at the line they stand on.
 */
#include "ink/glyph_set.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "core/text.h"
#include "ink/hangul.h"
#include "ink/utf8.h"
#include "support/sample_glyphs.h"

namespace orla::tools {
namespace {

using test::SampleGlyphs;
using testing::DoubleNear;
using testing::FieldsAre;

GlyphSet SetOf(const std::vector<LabelledInk>& samples) {
  GlyphSet glyphs;
  glyphs.Add(samples);
  return glyphs;
}

auto IsBox(double left, double top, double right, double bottom) {
  // The expected numbers are results of floating-point division, so they are compared with a tiny
  // tolerance.
  const auto near = [](double value) { return DoubleNear(value, 1e-9); };
  return FieldsAre(near(left), near(top), near(right), near(bottom));
}

TEST(GlyphSet, MeasuresGlyphsInTheGivenEm) {
  // The em runs from (100, 200) to (500, 600), so 400 units make 1. The right edge of x is (300 -
  // 100) / 400 = 0.5 and its bottom (700 - 200) / 400 = 1.25, which may lie outside the em.
  const GlyphSet glyphs =
      SetOf({{u"<em>", {{{100, 200}, {500, 600}}}}, {u"x", {{{200, 300}, {300, 700}}}}});
  EXPECT_EQ(glyphs.Characters(), u"x");
  EXPECT_THAT(ExtentOf(glyphs.Variants(u'x')[0]), IsBox(0.25, 0.25, 0.5, 1.25));
}

TEST(GlyphSet, FitsOtherGlyphsToTheirUsualPlace) {
  // Without an em sample, size and position in the file do not count: the x of 8 units and the x
  // of 4000 land in the same box.
  const GlyphSet glyphs = SetOf({{u"x", {{{0, 0}, {8, 8}}}},
                                 {u"x", {{{900, 500}, {4900, 4500}}}},
                                 {u"一", {{{10, 70}, {900, 70}}}},
                                 {u".", {{{33, 44}}}}});
  ASSERT_EQ(glyphs.Variants(u'x').size(), 2u);
  for (const Figure& x : glyphs.Variants(u'x')) EXPECT_THAT(ExtentOf(x), IsBox(0.25, 0.5, 0.75, 1));
  // A flat stroke has no height to scale by. It is fitted by its width alone and keeps top and
  // bottom equal; the single point below has neither width nor height and is only placed.
  EXPECT_THAT(ExtentOf(glyphs.Variants(u'一')[0]), IsBox(0.03, 0.5, 0.97, 0.5));
  EXPECT_THAT(ExtentOf(glyphs.Variants(u'.')[0]), IsBox(0.5, 0.975, 0.5, 0.975));
}

TEST(GlyphSet, RejectsWhatIsNoGlyph) {
  // In turn: a label of two characters, a glyph without strokes, and an em without height.
  EXPECT_THROW(SetOf({{u"ab", {{{0, 0}}}}}), InkError);
  EXPECT_THROW(SetOf({{u"a", {}}}), InkError);
  EXPECT_THROW(SetOf({{u"<em>", {{{0, 0}, {9, 0}}}}}), InkError);
}

TEST(Hangul, SpellsSyllablesInWritingOrder) {
  // Double consonants and compound vowels come apart into the letters drawn one after another, so
  // 꿨 takes six.
  const std::pair<char16_t, std::u16string_view> cases[] = {
      {u'가', u"ㄱㅏ"},     {u'글', u"ㄱㅡㄹ"},       {u'왜', u"ㅇㅗㅐ"},
      {u'닭', u"ㄷㅏㄹㄱ"}, {u'꿨', u"ㄱㄱㅜㅓㅅㅅ"}, {u'힣', u"ㅎㅣㅎ"}};
  for (const auto& [syllable, expected] : cases) {
    std::u16string letters;
    for (const JamoPlace& place : LayOutSyllable(syllable)) letters += place.jamo;
    EXPECT_EQ(letters, expected);
  }
}

TEST(Hangul, EverySyllableCanBeDrawnAndIsSpelledLikeNoOther) {
  std::set<std::u16string> spellings;
  for (char16_t syllable = u'가'; HWR::IsHangulSyllable(syllable); ++syllable) {
    // Stops at the first syllable that fails rather than reporting thousands.
    ASSERT_TRUE(SampleGlyphs().CanDraw(syllable));
    std::u16string letters;
    for (const JamoPlace& place : LayOutSyllable(syllable)) letters += place.jamo;
    spellings.insert(letters);
  }
  // There are 19 * 21 * 28 = 11172 syllables. A set drops duplicates, so this size also proves
  // that no two spellings are equal.
  EXPECT_EQ(spellings.size(), 11172u);
  EXPECT_FALSE(GlyphSet().CanDraw(u'가'));
}

TEST(SampleGlyphs, HaveTheirTrueStrokeCounts) {
  const std::pair<size_t, std::u16string_view> cases[] = {
      {1, u"一くのるん"},       {2, u"二十人八力了いす5"}, {3, u"三口川女子门あか가"},
      {4, u"从中水心五きな사"}, {5, u"加叶四出世北ぽ"},    {6, u"年好字西地바"},
      {7, u"我你来車見"},       {8, u"国学金雨門"},        {12, u"森間"}};
  SeededRandom random(1);
  for (const auto& [count, characters] : cases) {
    for (const char16_t code : characters) {
      EXPECT_EQ(SampleGlyphs().Draw(code, random).size(), count) << EncodeUtf8({&code, 1});
    }
  }
}

TEST(SampleGlyphs, LatinLettersShareOneFrame) {
  const struct {
    std::u16string_view characters;
    double top, bottom;
  } cases[] = {{u"acemnorsuvwxz", 0.5, 1},
               {u"gpqy", 0.5, 1.45},
               {u"bdhklABCDEFGHIJKLMNOPRSTUVWXYZ0123456789", 0, 1}};
  for (const auto& c : cases) {
    for (const char16_t code : c.characters) {
      SCOPED_TRACE(EncodeUtf8({&code, 1}));
      EXPECT_GE(SampleGlyphs().Variants(code).size(), 2u);
      for (const Figure& glyph : SampleGlyphs().Variants(code)) {
        EXPECT_NEAR(ExtentOf(glyph).top, c.top, 0.035);
        EXPECT_NEAR(ExtentOf(glyph).bottom, c.bottom, 0.035);
      }
    }
  }
}

TEST(SampleGlyphs, TheEnglishWordsAreSortedAndDistinct) {
  const auto words = ReadWordList(ORLA_GLYPH_DIR "/english_words.txt");
  EXPECT_THAT(words, testing::IsSupersetOf({u"a", u"i", u"hello"}));
  // Looks for a neighbour that is not greater than the one before it, so a repeated word is found
  // as well as a misplaced one. Strict order between neighbours makes the whole list distinct.
  EXPECT_EQ(std::ranges::adjacent_find(words, std::greater_equal()), words.end());
}

}  // namespace
}  // namespace orla::tools
