/*
 * Checks how punctuation is cut from letters, joined, renamed by place and shape, and how number
 * signs are read from their strokes. Each table row draws one page and runs one pass, and the
 * expected text shows word borders as '|', since a freed mark becomes a word of its own. Long
 * words and words with many strokes probe the limits of the passes. The last test draws random
 * ink, runs the whole processing and checks that the runs still lie within the points.
 */
#include <gtest/gtest.h>

#include <random>

#include "decoded_page.h"
#include "eur/post/marks/number_shapes.h"
#include "eur/post/marks/resegment.h"
#include "eur/post/marks/revise_marks.h"

namespace orla::test {
namespace {

using namespace HWR;
using namespace HWR::eurpost;

struct Case {
  std::vector<DrawnWord> words;
  std::u16string expected;
  int language = kLangEnglishUs;
  int textType = kTypeText;
};

void Check(Pass pass, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    DecodedPage page(c.language, c.textType);
    page.Draw(c.words);
    EXPECT_EQ(page.After(pass), c.expected);
  }
}

// One character with a one-point stroke for each place, in the given order, as a word of its own.
DrawnWord Dots(char16_t code, const Trace& places) {
  DrawnChar mark{code, {}};
  for (const Point place : places) mark.strokes.push_back({place});
  return {mark};
}

TEST(Resegmentation, FreesMarksAndReturnsLetterEnds) {
  const DrawnChar a = Letter(u'a', 0);
  // The dots are 10 apart, which reads as an ellipsis. In closeDash the gaps are 4 and 16, too
  // uneven, and the dash stays.
  const DrawnChar dash = Dots(u'-', {{30, 62}, {40, 62}, {50, 62}})[0];
  const DrawnChar closeDash = Dots(u'-', {{30, 62}, {34, 62}, {50, 62}})[0];
  const DrawnChar runsOn{u'a', {LetterStroke(0)}, true};
  // A small stroke beyond the end of a letter, or ahead of its beginning, becomes a mark. Before a
  // capital B it is a full stop, before a small b the same ink is a comma. In the '!' the dot
  // stands beside the stem and not under it, giving 1 and a full stop. In the last row the pen
  // never lifts between a and the comma, so the comma is the tail of the letter and vanishes.
  Check(PostProc_ReSegPunc,
        {
            {{{a, {u'n', {LetterStroke(24), Dot(50, 63)}}}}, u"an|."},
            {{{a, {u'n', {LetterStroke(24), Line(56, 62, 50, 69, 2)}}}}, u"an|,"},
            {{{a}, {{u'B', {Line(28, 62, 23, 68, 2), LetterStroke(60)}}}}, u"a|.|B"},
            {{{a}, {{u'b', {Line(28, 62, 23, 68, 2), LetterStroke(60)}}}}, u"a|,|b"},
            {{{Letter(u'2', 0)}, {{u'!', {Line(30, 32, 30, 64), Dot(40, 62)}}}}, u"2|1|."},
            {{{a, dash}}, u"a|..."},
            {{{a, closeDash}}, u"a-"},
            {{{runsOn, {u',', {Line(20, 64, 26, 60)}}}}, u"a"},
        });
}

TEST(Resegmentation, LooksAtTheLastStrokeOfALongWord) {
  // The dot is freed only from the last letter. In the fourth row it hangs on letter 50 of 52,
  // with another letter after it, and the word stays whole.
  const struct {
    int length;
    int dotted;
    std::u16string_view tail;
  } cases[] = {{51, 50, u"|."}, {52, 51, u"|."}, {60, 59, u"|."}, {52, 50, u""}};
  for (const auto& c : cases) {
    DrawnWord word;
    for (int i = 0; i < c.length; ++i) word.push_back(Letter(u'a', 24 * i));
    word[c.dotted].strokes.push_back(Dot(24 * c.dotted + 30, kCoreBottom));
    Check(PostProc_ReSegPunc, {{{word}, std::u16string(c.length, u'a') + std::u16string(c.tail)}});
  }
}

// A word holds at most 400 strokes. One that has more is left whole, even when the run that does
// not fit comes before the last letter, whose strokes would still fit.
TEST(Resegmentation, LeavesAWordOfTooManyStrokesAlone) {
  // The two letters at the end have 3 and 2 strokes. With 395 plain letters the word has exactly
  // 400 and the dot is freed; with 396 it has 401. With 398 the crowded letter already reaches
  // 401, while skipping it would leave room for the last one at 400.
  const struct {
    int plainLetters;
    std::u16string_view tail;
  } cases[] = {{395, u"|."}, {396, u""}, {398, u""}};
  for (const auto& c : cases) {
    DrawnWord word;
    for (int i = 0; i < c.plainLetters; ++i) word.push_back(Letter(u'a', 24 * i));
    const int crowded = 24 * c.plainLetters;
    word.push_back({u'a', {LetterStroke(crowded), Dot(crowded + 4, 20), Dot(crowded + 12, 20)}});
    const int last = crowded + 24;
    word.push_back({u'a', {LetterStroke(last), Dot(last + 30, kCoreBottom)}});
    const std::u16string letters(word.size(), u'a');
    Check(PostProc_ReSegPunc, {{{word}, letters + std::u16string(c.tail)}});
  }
}

TEST(DotJoining, MakesColonsAndEllipses) {
  const DrawnWord a = {Letter(u'a', 0)};
  const DrawnWord upper = Dots(u'.', {{30, 40}});
  const DrawnWord lower = Dots(u',', {{30, 60}});
  // Two dots above each other are a colon, and three in a row an ellipsis in whatever order they
  // were drawn. Two separate marks join into a colon only when a word follows; at the end of the
  // line they stay as they are. The three marks in the last row become dots but remain three
  // words.
  Check(JoinDotPunctuation, {
                                {{Dots(u'.', {{5, 40}, {5, 60}})}, u":"},
                                {{Dots(u'_', {{25, 60}, {5, 60}, {15, 60}})}, u"…"},
                                {{a, upper, lower, {Letter(u'b', 50)}}, u"a|:|b"},
                                {{a, upper, lower}, u"a|.|,"},
                                {{lower, Dots(u',', {{40, 60}}), Dots(u'.', {{50, 60}})}, u".|.|."},
                            });
}

// Whether a lone mark is dots at all is judged by its strokes in every run; their shape then by
// the strokes of the first run.
TEST(DotJoining, CountsTheStrokesOfALoneMarkInAllItsRuns) {
  // Four strokes in all are too many, so the first and third rows stay a full stop although their
  // first runs look like a colon and an ellipsis. Three strokes pass in the second row, whose
  // first run has two dots above each other.
  const struct {
    Trace first;
    Trace second;
    std::u16string_view expected;
  } cases[] = {
      {{{5, 40}, {5, 60}}, {{20, 40}, {20, 60}}, u"."},
      {{{5, 40}, {5, 60}}, {{20, 60}}, u":"},
      {{{5, 60}, {15, 60}, {25, 60}}, {{40, 60}}, u"."},
      {{{5, 60}, {15, 60}}, {{25, 60}}, u"."},
      {{{5, 40}}, {{5, 60}}, u"."},
  };
  for (const auto& c : cases) {
    DecodedPage page;
    page.Draw({Dots(u'.', c.first), Dots(u'.', c.second)});
    Sentence& sentence = page.Best();
    HwrCharHyp& mark = sentence.First(0);
    mark.runCount = 2;
    // The second mark's ink becomes the second run of the first mark. This has to happen before
    // its character is removed, and the ink itself stays in the point list.
    SetRun(mark, HWR::eurpost::Run(sentence.First(1)), 1);
    RemoveChar(sentence, {1, 0});
    EXPECT_EQ(page.After(JoinDotPunctuation), c.expected);
  }
}

TEST(MarkRevision, FollowsPlaceAndShape) {
  const DrawnWord a = {Letter(u'a', 0)};
  const DrawnWord comma = {{u',', {Line(30, 60, 30, 76)}}};
  const DrawnWord com = {Letter(u'c', 40), Letter(u'o', 64), Letter(u'm', 88)};
  // At y 68 the dash lies below the core bottom of 64 and is an underscore, except in Hebrew.
  const DrawnWord lowDash = {{u'-', {Line(30, 68, 60, 68)}}};
  const DrawnWord flatColon = Dots(u':', {{30, 62}, {42, 62}});
  const DrawnWord lowQuote = Dots(u'"', {{30, 60}, {34, 60}});
  // All ten letters lie on the same spot, so the rows with dotRow differ from each other only in
  // the number of letters before the mark.
  const DrawnWord ten(10, a[0]);
  const DrawnWord dotRow = {
      {u'-', {Line(30, 62, 35, 62, 1), Line(45, 62, 50, 62, 1), Line(60, 62, 65, 62, 1)}}};
  // Place decides for the comma: high up, at 24 to 40, it is an apostrophe. On the line before
  // "com" it becomes a dot in English but not in French. A colon whose dots lie side by side is
  // two full stops, while one with stacked dots stays a colon.
  Check(ReviseSymbolChars, {
                               {{a, {{u',', {Line(30, 24, 26, 40)}}}}, u"a|'"},
                               {{a, comma, com}, u"a|.|com"},
                               {{a, comma, com}, u"a|,|com", kLangFrench},
                               {{a, lowDash}, u"a|_"},
                               {{a, lowDash}, u"a|-", kLangHebrew},
                               {{a, flatColon}, u"a|.|."},
                               {{a, flatColon}, u"a|.|.", kLangThai},
                               {{a, Dots(u':', {{30, 40}, {30, 62}})}, u"a|:"},
                               {{lowQuote, a, lowQuote}, u"«|a|»"},
                               {{ten, dotRow}, u"aaaaaaaaaa|.|.|.", kLangTurkish},
                               {{a, dotRow}, u"a|-", kLangTurkish},
                           });
}

TEST(MarkRevision, TakesTheDotOfAColonFromTheEndOfALongWord) {
  for (const int length : {1, 51, 52, 60}) {
    DrawnWord word;
    for (int i = 0; i < length; ++i) word.push_back(Letter(u'a', 24 * i));
    const int end = 24 * length;
    // This dot and the two of the colon lie at 4, 16 and 28 past the letters, 12 apart, so
    // together they form a row of three. The letter keeps its code and loses only the dot.
    word.back().strokes.push_back(Dot(end + 4, 62));
    Check(ReviseSymbolChars, {{{word, Dots(u':', Moved(Trace{{16, 62}, {28, 63}}, end, 0))},
                               std::u16string(length, u'a') + u"|.|.|.",
                               kLangTurkish}});
  }
}

TEST(NumberShapes, DependOnTheTextType) {
  const DrawnWord grid = {
      {u'+',
       {Line(0, 40, 40, 40), Line(0, 56, 40, 56), Line(12, 30, 12, 66), Line(28, 30, 28, 66)}}};
  const DrawnWord cross = {{u'4', {Line(0, 48, 32, 48), Line(16, 32, 16, 64)}}};
  const DrawnWord bow = {{u'1', {Arc(10, 48, 22, 32, -80, 80)}}};
  const DrawnWord tick = {{u'.', {Line(20, 60, 12, 72)}}};
  // A phone number allows '#' and ')', so the grid and the bow are read by shape there; in a plain
  // number they keep their codes. The slanting tick becomes a comma only in the plain number.
  Check(GetCharMainStrokeInfo, {
                                   {{grid, cross, bow, tick}, u"#|+|)|.", kLangPolish, kTypePhone},
                                   {{grid, cross, bow, tick}, u"+|+|1|,", kLangPolish, kTypeNumber},
                               });
}

// The corner of a '7' is the farthest point from its chord. Where every point lies on the chord,
// the search keeps the first point, which sits at the top right of a plumb stroke.
TEST(NumberShapes, ReadAPlumbBracketAsASeven) {
  const Trace plumb = {{50, 30}, {50, 50}, {50, 70}};
  const DrawnWord bracket = {{u')', {plumb}}};
  const DrawnWord bow = {{u')', {Arc(10, 48, 22, 32, -80, 80)}}};
  // The same plumb line drawn upwards starts at the bottom, so its first point is no corner at the
  // top and the bracket stays.
  const DrawnWord rising = {{u')', {{{50, 70}, {50, 50}, {50, 30}}}}};
  Check(GetCharMainStrokeInfo, {
                                   {{bracket}, u"7", kLangEnglishUs, kTypePhone},
                                   {{bracket}, u"7", kLangEnglishUs, kTypeNumber},
                                   {{bow}, u")", kLangEnglishUs, kTypePhone},
                                   {{rising}, u")", kLangEnglishUs, kTypePhone},
                               });
}

TEST(CorrectionPasses, KeepRunsInsideTheInkWhateverIsDrawn) {
  constexpr std::u16string_view kCodes = u"--::..,,'\"`!)+017AEaeilowpÖ";
  constexpr int kLanguages[] = {kLangEnglishUs, kLangFrench, kLangThai, kLangTurkish, kLangSpanish};
  // The fixed seed draws the same pages in each run, so a failure can be repeated.
  std::mt19937 random(1);
  const auto below = [&](size_t limit) { return static_cast<int>(random() % limit); };
  for (int round = 0; round < 500; ++round) {
    DecodedPage page(kLanguages[round % 5], round % 3 == 0 ? kTypePhone : kTypeText);
    // Coordinates reach at most 99 + 29 = 128, or 51200 when scaled by 400, which still fits in 16
    // bits.
    const int scale = round % 7 == 0 ? 400 : 1;
    std::vector<DrawnWord> words(1 + below(8));
    for (DrawnWord& word : words) {
      word.resize(1 + below(3));
      for (DrawnChar& character : word) {
        // Each character has at least one stroke, as runsOn needs, and the last one of a word
        // never runs on into the next word.
        character = {kCodes[below(kCodes.size())], std::vector<Trace>(1 + below(4)),
                     &character != &word.back() && below(4) == 0};
        for (Trace& stroke : character.strokes) {
          const int x = below(100), y = below(80), size = 1 + below(30);
          stroke = Line(x * scale, y * scale, (x + below(size)) * scale, (y + below(size)) * scale,
                        4 * scale);
        }
      }
    }
    page.Draw(words);
    page.Process(/*isLstm=*/round % 2 == 0);
    ASSERT_EQ(page.resultCode, 0);
    for (const HwrCharHyp& character : page.result.chars) {
      // A character without ink has no run to measure, so it counts as starting at 0. For the
      // others the whole run has to end within the points, not just begin there.
      const int start = HasInk(character) ? OffsetOf(eurpost::Run(character), page.info.points) : 0;
      ASSERT_TRUE(InRange(start, 0, std::ssize(page.info.points) - PairNum(character)));
    }
  }
}

}  // namespace
}  // namespace orla::test
