/*
 * Checks how letters are corrected by their size, their strokes and the language of the page.
 * Small helpers draw a letter with a chosen height or with extra marks, and Check runs one pass
 * over each case on a fresh page. Because the same ink is often drawn under several languages, a
 * differing result comes from the language alone. Heights are measured against the core zone from
 * 32 to 64, with smaller y higher up.
 */
#include <gtest/gtest.h>

#include "decoded_page.h"
#include "eur/post/letters/accents.h"
#include "eur/post/letters/diacritics.h"
#include "eur/post/letters/letter_case.h"

namespace orla::test {
namespace {

using namespace HWR;
using namespace HWR::eurpost;

// The foot stays on the core bottom at 64 and only the top varies: 0 gives a letter twice the core
// height, 34 one of about core height, and 58 a mere speck.
DrawnChar Sized(char16_t code, int left, int top) {
  return {code, {Line(left, top, left + kLetterWidth, kCoreBottom)}};
}

// The letter's own stroke is put in front, so the marks follow it as they would when a writer adds
// them last.
DrawnChar Marked(char16_t code, std::vector<Trace> marks) {
  marks.insert(marks.begin(), LetterStroke(0));
  return {code, marks};
}

struct Case {
  int language;
  std::vector<DrawnWord> words;
  std::u16string expected;
};

void Check(Pass pass, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    DecodedPage page(c.language);
    page.Draw(c.words);
    EXPECT_EQ(page.After(pass), c.expected);
  }
}

TEST(WordCase, LookAlikesFollowTheOtherLetters) {
  // Only letters that look alike in both cases change, and only when the rest agree. The s of HEsT
  // follows H, E and T, while in hEsT the others disagree and it stays. Finnish leaves the whole
  // text alone.
  std::u16string text = u"ScoS SCOs hOme HEsT hEsT HeLP";
  const std::u16string before = text;
  NormalizeWordCase(text, kLangFinnish);
  EXPECT_EQ(text, before);
  NormalizeWordCase(text, kLangEnglishUs);
  EXPECT_EQ(text, u"Scos SCOs home HEST hEsT HeLP");
}

TEST(LetterCase, FollowsSizeAndPlace) {
  // The body is of core height like the n beside it, but the dots reach up to 0. Turkish makes the
  // letter small, German keeps the capital.
  const DrawnChar umlaut{u'Ö', {LetterStroke(0), Dot(5, 0), Dot(15, 0)}};
  Check(CorrectLetterCase,
        {
            {kLangGerman, {{Sized(u'o', 0, 0), Sized(u'k', 24, 0)}}, u"Ok"},
            {kLangGerman, {{Sized(u'O', 0, 34), Sized(u'k', 24, 0)}}, u"ok"},
            {kLangGerman, {{Sized(u'O', 0, 58)}}, u"o"},
            {kLangGerman, {{Sized(u'b', 0, 0), Letter(u'S', 24), Letter(u'e', 48)}}, u"bse"},
            {kLangGerman, {{Sized(u'p', 0, 0), Sized(u'l', 24, 0)}}, u"Pl"},
            {kLangRussian, {{Sized(u'м', 0, 0), Letter(u'и', 24), Letter(u'р', 48)}}, u"Мир"},
            {kLangEnglishUs, {{Letter(u's', 0), Letter(u'o', 24), Letter(u'.', 48)}}, u"So."},
            {kLangTurkish, {{umlaut, Letter(u'n', 24)}}, u"ön"},
            {kLangGerman, {{umlaut, Letter(u'n', 24)}}, u"Ön"},
        });
}

TEST(Accents, AreReadFromTheirSlopes) {
  // y grows downwards, so a line from the top left to the bottom right is a grave accent.
  EXPECT_EQ(AccentShapeOfStroke(Line(0, 0, 12, 12)), Accent::kGrave);
  EXPECT_EQ(AccentShapeOfStroke(Line(12, 0, 0, 12)), Accent::kAcute);
  EXPECT_EQ(AccentShapeOfStroke(Polyline({{0, 12}, {12, 0}, {24, 12}})), Accent::kCircumflex);
  EXPECT_EQ(AccentShapeOfStroke(Polyline({{0, 8}, {8, 0}, {16, 8}, {24, 0}})), Accent::kTilde);
  EXPECT_EQ(AccentShapeOfStroke(Line(0, 0, 20, 0)), Accent::kNone);
}

TEST(Diacritics, DependOnTheLanguage) {
  const std::vector<Trace> dots = {Dot(5, 20), Dot(15, 20)};
  const Trace slash = Line(4, 24, 16, 12);
  // The slash is drawn with the n but lies at x 4 to 16, above the a, which spans 0 to 20. Spanish
  // moves the accent there; German has no use for it and gives plain letters.
  const DrawnWord strayAccent = {Letter(u'a', 0), {u'n', {LetterStroke(24), slash}}};
  const DrawnWord ligature = {Letter(u'A', 0), Letter(u'E', 24)};
  // The bow meets only the upper half of a stem that runs from 0 to 64, which makes the D a P.
  const DrawnChar bowAndStem{u'D', {Arc(10, 16, 20, 16, -90, 90), Line(10, 0, 10, 64)}};
  // Dots do not count for a small o in English but do for a capital O. An accented code whose ink
  // has no accent loses it, as ó does. In French, A and E join even across two words.
  Check(RestoreDiacritics,
        {
            {kLangGerman, {{Marked(u'o', dots)}}, u"ö"},
            {kLangEnglishUs, {{Marked(u'o', dots)}}, u"o"},
            {kLangEnglishUs, {{Marked(u'O', dots)}}, u"Ö"},
            {kLangUkrainian, {{Marked(u'\u0456', dots)}}, u"\u0457"},
            {kLangSpanish, {{Marked(u'e', {slash})}}, u"é"},
            {kLangSpanish, {strayAccent}, u"án"},
            {kLangGerman, {strayAccent}, u"an"},
            {kLangSpanish, {{Letter(u'ó', 0)}}, u"o"},
            {kLangFrench, {ligature}, u"Æ"},
            {kLangFrench, {{ligature[0]}, {ligature[1]}, {Letter(u'5', 90)}}, u"Æ|S"},
            {kLangEnglishUs, {{bowAndStem}}, u"P"},
        });
}

// The dotted letter is the last or the last but one, at indices on both sides of 50, so a reading
// that stops partway along the word would miss it.
TEST(Diacritics, AreReadAlongTheWholeOfALongWord) {
  const struct {
    int length;
    int dotted;
  } cases[] = {{52, 50}, {52, 51}, {60, 59}};
  for (const auto& c : cases) {
    DrawnWord word;
    for (int i = 0; i < c.length; ++i) word.push_back(Letter(u'a', 24 * i));
    word[c.dotted] = {
        u'o',
        {LetterStroke(24 * c.dotted), Dot(24 * c.dotted + 5, 20), Dot(24 * c.dotted + 15, 20)}};
    std::u16string expected(c.length, u'a');
    expected[c.dotted] = u'ö';
    Check(RestoreDiacritics, {{kLangGerman, {word}, expected}});
  }
}

TEST(LookAlikes, AreToldApartByTheirStrokes) {
  // A foot 30 units wide turns the l into L. The upright stroke has none and stays.
  const DrawnChar withFoot{u'l', {Polyline({{0, 0}, {0, 64}, {30, 64}})}};
  const DrawnChar upright{u'l', {Line(0, 0, 0, 64)}};
  // A short stroke down, straight back up, the bar and the stem.
  const DrawnChar withBar{u'1', {Polyline({{0, 0}, {0, 16}, {0, 0}, {40, 0}, {16, 90}})}};
  const DrawnChar withFlag{u'1', {Polyline({{0, 24}, {20, 0}, {20, 90}})}};
  // The barred digit is a 7 in English, yet the same ink remains a 1 in German.
  Check(RestoreDiacritics, {
                               {kLangEnglishUs, {{withFoot}, {Letter(u'a', 70)}}, u"L|a"},
                               {kLangEnglishUs, {{upright}, {Letter(u'a', 70)}}, u"l|a"},
                               {kLangEnglishUs, {{withBar}}, u"7"},
                               {kLangEnglishUs, {{withFlag}}, u"1"},
                               {kLangGerman, {{withBar}}, u"1"},
                           });
}

TEST(Diacritics, DigitsAmongLettersBecomeLettersExceptInCodes) {
  DecodedPage page;
  page.Write(u"a1e a1e 21 aIe");
  // Set on the sentence that After works on, this keeps the second word as written although it
  // equals the first. "21" has no letters around its digits and stays as well.
  page.Best().Word(1).pronType = 1;
  EXPECT_EQ(page.After(RestoreDiacritics), u"ale|a1e|21|ale");
}

}  // namespace
}  // namespace orla::test
