/*
 * Splits a syllable's code into initial, vowel and final by arithmetic, and gives each letter a
 * cell in the syllable's em. CellsFor lays out initial and vowel as if there were no final. When
 * there is one, LayOutSyllable presses those cells into the upper part and sets the final below
 * them.
 */
#include "ink/hangul.h"

#include <iterator>
#include <string_view>

namespace orla::tools {
namespace {

// The three tables are in the order of the syllables' codes.
constexpr std::u16string_view kInitials[] = {
    u"ㄱ",   u"ㄱㄱ", u"ㄴ", u"ㄷ",   u"ㄷㄷ", u"ㄹ", u"ㅁ", u"ㅂ", u"ㅂㅂ", u"ㅅ",
    u"ㅅㅅ", u"ㅇ",   u"ㅈ", u"ㅈㅈ", u"ㅊ",   u"ㅋ", u"ㅌ", u"ㅍ", u"ㅎ"};

// A vowel lies below the initial, stands beside it, or has a part in either place.
struct Vowel {
  // 0 stands for no part in that place.
  char16_t below;
  char16_t beside;
};
constexpr Vowel kVowels[] = {{0, u'ㅏ'},     {0, u'ㅐ'},     {0, u'ㅑ'}, {0, u'ㅒ'}, {0, u'ㅓ'},
                             {0, u'ㅔ'},     {0, u'ㅕ'},     {0, u'ㅖ'}, {u'ㅗ', 0}, {u'ㅗ', u'ㅏ'},
                             {u'ㅗ', u'ㅐ'}, {u'ㅗ', u'ㅣ'}, {u'ㅛ', 0}, {u'ㅜ', 0}, {u'ㅜ', u'ㅓ'},
                             {u'ㅜ', u'ㅔ'}, {u'ㅜ', u'ㅣ'}, {u'ㅠ', 0}, {u'ㅡ', 0}, {u'ㅡ', u'ㅣ'},
                             {0, u'ㅣ'}};

// The empty first entry is for syllables without a final. The sizes of the tables are the bases of
// the division in LayOutSyllable, so no entry may be added, dropped or moved.
constexpr std::u16string_view kFinals[] = {
    u"",     u"ㄱ",   u"ㄱㄱ", u"ㄱㅅ", u"ㄴ",   u"ㄴㅈ", u"ㄴㅎ", u"ㄷ", u"ㄹ",   u"ㄹㄱ",
    u"ㄹㅁ", u"ㄹㅂ", u"ㄹㅅ", u"ㄹㅌ", u"ㄹㅍ", u"ㄹㅎ", u"ㅁ",   u"ㅂ", u"ㅂㅅ", u"ㅅ",
    u"ㅅㅅ", u"ㅇ",   u"ㅈ",   u"ㅊ",   u"ㅋ",   u"ㅌ",   u"ㅍ",   u"ㅎ"};

// The cells of the initial and the vowel, in the room that the final leaves them.
struct Cells {
  Extent initial;
  Extent below;
  Extent beside;
};

Cells CellsFor(Vowel vowel) {
  // These two reach down from their bar, so they get a taller cell and the initial a shorter one.
  const bool hangs = vowel.below == u'ㅜ' || vowel.below == u'ㅠ';
  if (!vowel.below) return {.initial = {0.05, 0.16, 0.5, 0.8}, .beside = {0.56, 0, 0.96, 1}};
  if (!vowel.beside) {
    if (hangs) return {.initial = {0.23, 0.02, 0.77, 0.45}, .below = {0.04, 0.52, 0.96, 1}};
    return {.initial = {0.23, 0.04, 0.77, 0.55}, .below = {0.04, 0.6, 0.96, 0.98}};
  }
  if (hangs) {
    return {{0.13, 0.03, 0.53, 0.41}, {0.03, 0.46, 0.64, 0.95}, {0.6, 0, 0.96, 1}};
  }
  return {{0.12, 0.08, 0.53, 0.52}, {0.03, 0.56, 0.64, 0.88}, {0.62, 0, 0.98, 1}};
}

// One consonant fills the cell; two share a slightly wider one.
void PlaceConsonants(std::u16string_view jamo, Extent cell, std::vector<JamoPlace>& places) {
  if (jamo.size() == 1) {
    places.push_back({jamo[0], cell});
  } else {
    // The cell 0.22 to 0.78 becomes 0.18 to 0.475 and 0.525 to 0.82, with a gap of 0.05 between
    // the two.
    const double middle = cell.Center().x;
    places.push_back({jamo[0], {cell.left - 0.04, cell.top, middle - 0.025, cell.bottom}});
    places.push_back({jamo[1], {middle + 0.025, cell.top, cell.right + 0.04, cell.bottom}});
  }
}

}  // namespace

// The code must be from U+AC00 to U+D7A3, or the index runs past kInitials. For 한, U+D55C, the
// index is 10588: 10588 % 28 = 4 gives the final ㄴ, 378 % 21 = 0 the vowel ㅏ, and 378 / 21 = 18
// the initial ㅎ.
std::vector<JamoPlace> LayOutSyllable(char16_t syllable) {
  const size_t index = syllable - u'가';
  const std::u16string_view last = kFinals[index % std::size(kFinals)];
  const Vowel vowel = kVowels[index / std::size(kFinals) % std::size(kVowels)];
  const std::u16string_view first = kInitials[index / std::size(kFinals) / std::size(kVowels)];
  const Cells cells = CellsFor(vowel);

  std::vector<JamoPlace> places;
  PlaceConsonants(first, cells.initial, places);
  if (vowel.below) places.push_back({vowel.below, cells.below});
  if (vowel.beside) places.push_back({vowel.beside, cells.beside});
  if (last.empty()) return places;

  constexpr double kShareAboveFinal = 0.61;
  // Cells reach down to 1 at most, so they now end by 0.61 and stay clear of the final, which
  // starts at 0.67. This must run before the final is added, or it would be pressed too.
  for (JamoPlace& place : places) {
    place.cell.top *= kShareAboveFinal;
    place.cell.bottom *= kShareAboveFinal;
  }
  // Centered under a vowel below, and a little to the right when part of the vowel stands beside
  // the initial.
  const double left = vowel.beside ? 0.27 : 0.22;
  PlaceConsonants(last, {left, 0.67, left + 0.56, 1}, places);
  return places;
}

}  // namespace orla::tools
