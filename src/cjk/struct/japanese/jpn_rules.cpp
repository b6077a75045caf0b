// The order of the rows is behaviour: a row sees the code that the rows before it have left. A row
// without an action defers the candidate.
#include "cjk/struct/japanese/jpn_rules.h"

#include <cstdlib>

#include "cjk/struct/japanese/jpn_rule_actions.h"
#include "cjk/struct/stroke_geometry.h"

namespace HWR::structural {
namespace {

constexpr std::u16string_view kAnyCode;

// How far above its lowest point a stroke ends.
int EndRise(const StrokeShape& stroke) { return stroke.bottom - stroke.endY; }

// Two strokes that are tiny in the line, as of a colon.
bool IsTwoSpecks(const JpnChar& c) {
  const int longestSide =
      std::max({c.stroke1.Width(), c.stroke1.Height(), c.stroke2.Width(), c.stroke2.Height()});
  return c.strokeNum == 2 && longestSide < 0.2 * c.bandHeight;
}

// One small stroke beside the lower half of the previous character, not read as a stop.
bool IsSmallLowMark(const JpnChar& c) {
  return c.IsOneStroke() && !c.IsFirst() && 3 * c.height < c.prevHeight &&
         5 * c.height < c.bandHeight && c.prevHeight < 2 * c.belowPrev && !IsIn(c.code, kStops);
}

constexpr JpnRule kJpnRules[] = {
    // A later line does not begin with a small ya.
    {.on = u"ゃ",
     .when =
         [](const JpnChar& c) {
           return c.IsFirst() && c.line.info.lineIndex >= 1 && c.Lists(u'や');
         },
     .then = OverwriteAndDrop<u'や'>},
    {.on = u"や", .then = ShrinkYa},

    // A character on its own can only be measured against the writing area.
    {.on = u"つ",
     .when =
         [](const JpnChar& c) {
           return c.IsAloneInPath() && c.Lists(u'っ') && 4 * c.height < c.areaHeight;
         },
     .then = Raise<u'っ'>},
    {.on = u"イ",
     .when =
         [](const JpnChar& c) {
           return c.IsAloneInPath() && c.Lists(u'ィ') && 3 * c.height < c.areaHeight;
         },
     .then = Raise<u'ィ'>},
    {.on = u"ェエ工",  // the katakana, then the kanji
     .when =
         [](const JpnChar& c) { return c.IsAloneInPath() && c.Lists(u'ユ') && c.strokeNum == 2; }},
    {.on = u"ユ",
     .when =
         [](const JpnChar& c) {
           return c.IsAloneInPath() && c.Lists(u'ュ') && 11 * c.height < 2 * c.areaHeight;
         },
     .then = Raise<u'ュ'>},
    {.on = u"工",  // the kanji
     .when =
         [](const JpnChar& c) {
           return c.IsAloneInPath() && c.Lists(u'ェ') && 8 * c.height < 2 * c.areaHeight &&
                  c.strokeNum == 3;
         },
     .then = Raise<u'ェ'>},
    {.on = u"よ",
     .when =
         [](const JpnChar& c) {
           return c.IsAloneInPath() && c.Lists(u'ょ') && 6 * c.height < c.areaHeight;
         },
     .then = Raise<u'ょ'>},
    {.on = u"や", .when = ContractsSyllable, .then = Contract},
    {.on = u"ゆ", .when = ContractsSyllable, .then = Contract},
    {.on = u"よ", .when = ContractsSyllable, .then = Contract},
    {.on = u"ヨ",
     .when =
         [](const JpnChar& c) {
           return c.IsAloneInPath() && c.Lists(u'ョ') && 7 * c.height < c.areaHeight;
         },
     .then = Raise<u'ョ'>},
    {.on = u"ア",
     .when =
         [](const JpnChar& c) {
           return c.IsAloneInPath() && c.Lists(u'ァ') && 7 * c.height < 2 * c.areaHeight;
         },
     .then = Raise<u'ァ'>},
    {.on = u"才",  // the kanji
     .when =
         [](const JpnChar& c) {
           return c.IsAloneInPath() && c.Lists(u'ォ') && 7 * c.height < 2 * c.areaHeight;
         },
     .then = Raise<u'ォ'>},
    {.on = u"あ",
     .when =
         [](const JpnChar& c) {
           return c.IsAloneInPath() && c.Lists(u'ぁ') && 14 * c.height < 5 * c.areaHeight;
         },
     .then = Raise<u'ぁ'>},
    {.on = u"ヤ",
     .when =
         [](const JpnChar& c) {
           return c.IsAloneInPath() && c.Lists(u'ャ') && 38 * c.height < 10 * c.areaHeight;
         },
     .then = Raise<u'ャ'>},

    // Stroke counts that speak against the code, and sizes against the previous character.
    {.on = u"に",
     .when = [](const JpnChar& c) { return c.strokeNum == 2 && c.Lists(u'ん'); },
     .then = Raise<u'ん'>},
    {.on = u"ぺ",  // hiragana; one stroke cannot carry the ring
     .when = [](const JpnChar& c) { return c.IsOneStroke(); }},
    {.on = u"て", .when = [](const JpnChar& c) { return c.Lists(u'?') && c.strokeNum == 2; }},
    {.on = u"し", .when = [](const JpnChar& c) { return c.strokeNum == 2; }},
    {.on = u"え",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'ぇ') && 17 * c.height < 2 * c.areaHeight &&
                  19 * c.height < 10 * c.prevHeight;
         },
     .then = Raise<u'ぇ'>},
    {.on = u"う",
     .when = [](const JpnChar& c) { return c.RankOf(u'ぅ') >= c.rank; },
     .then = ShrinkU},
    {.on = u"つ",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'っ') && 17 * c.height < c.areaHeight &&
                  30 * c.height < 10 * c.prevHeight;
         },
     .then = Raise<u'っ'>},
    {.on = u"机", .when = [](const JpnChar& c) { return c.strokeNum == 2; }},
    {.on = u"女", .when = [](const JpnChar& c) { return c.Lists(u'め') && c.strokeNum == 2; }},
    {.on = u"F",  // narrow and in three strokes, it is no 2
     .when = [](const JpnChar& c) { return 3 * c.Width() < 2 * c.height && c.strokeNum == 3; },
     .then = RemoveLowerTwo},
    {.on = u"1", .when = [](const JpnChar& c) { return c.Lists(u'い') && c.strokeNum == 2; }},
    {.on = u"ぉ",  // taller than the previous character
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'お') && c.strokeNum == 3 && c.prevHeight < c.height &&
                  c.top < c.prevTop;
         }},
    {.on = u"お",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'ぉ') && c.strokeNum == 3 && 13 * c.height < 10 * c.prevHeight &&
                  c.height < 2 * c.belowPrev;
         },
     .then = Exchange<u'ぉ', 150>},
    {.on = u"リ",  // katakana
     .when = [](const JpnChar& c) { return c.strokeNum == 2 && c.Between(IsHiragana); },
     .then = Raise<u'り'>},
    {.on = u"(",  // it turns up at the end
     .when = [](const JpnChar& c) { return c.strokeLast.endY < c.bottom && c.IsOneStroke(); },
     .then = Raise<u'し'>},
    {.on = u"え",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'ぇ') && 9 * c.height < 2 * c.areaHeight &&
                  12 * c.height < 10 * c.prevHeight && 3 * c.height < 10 * c.belowPrev;
         },
     .then = Exchange<u'ぇ', 180>},
    {.on = u"ー",  // the long vowel mark
     .when = [](const JpnChar& c) { return c.IsOneStroke() && IsAsciiDigit(c.prevCode); },
     .then = Raise<u'-'>},
    {.on = u"-一",  // a dash or the kanji, with nothing but kana beside it
     .when =
         [](const JpnChar& c) {
           return c.IsOneStroke() && (c.IsLast() || IsKana(c.nextCode)) &&
                  (c.IsFirst() || IsKana(c.prevCode));
         },
     .then = KeepAs<kLongVowelMark>},

    // Look-alikes, by their size and height beside a neighbour or by the neighbours' script.
    {.on = u"や",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'ゃ') && 21 * c.height < 20 * c.nextHeight &&
                  3 * c.height < 10 * c.belowNext;
         },
     .then = Exchange<u'ゃ'>},
    {.on = u"べ",  // hiragana
     .when = [](const JpnChar& c) { return c.Between(IsKatakana); },
     .then = Raise<kKatakanaBe>},
    {.on = u"り",  // hiragana
     .when =
         [](const JpnChar& c) {
           return (c.IsFirst() || IsKatakana(c.prevCode)) && IsKatakana(c.nextCode);
         },
     .then = Raise<u'リ'>},
    {.on = u"ゥ",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'ウ') && c.strokeNum == 3 && c.prevHeight < c.height &&
                  c.top < c.prevTop;
         },
     .then = Exchange<u'ウ'>},
    {.on = u"え",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'ぇ') && 23 * c.height < 10 * c.prevHeight && c.height < c.belowPrev;
         },
     .then = Exchange<u'ぇ'>},
    {.on = u"あ",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'ぁ') && 15 * c.height < 10 * c.prevHeight && c.height < 4 * c.belowPrev;
         },
     .then = Exchange<u'ぁ'>},
    {.on = u"べ",  // hiragana
     .when = [](const JpnChar& c) { return c.Lacks(kKatakanaBe) && c.Beside(IsKatakana); },
     .then = Insert<kKatakanaBe>},
    {.on = u"へ",  // hiragana
     .when = [](const JpnChar& c) { return c.Lacks(kKatakanaHe) && c.Beside(IsKatakana); },
     .then = Insert<kKatakanaHe>},
    {.on = u"ぺ",  // hiragana
     .when = [](const JpnChar& c) { return c.Lacks(kKatakanaPe) && c.Beside(IsKatakana); },
     .then = Insert<kKatakanaPe>},
    {.on = u"コ",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'ユ') && 4 * c.height < c.prevHeight && 5 * c.height < 2 * c.belowPrev;
         },
     .then = Exchange<u'ユ'>},
    {.on = u"ぃ",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'い') && c.strokeNum == 2 && c.prevHeight < 2 * c.height &&
                  20 * c.belowPrev < 7 * c.prevHeight;
         },
     .then = Exchange<u'い'>},
    {.on = u"っ",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'つ') && c.IsOneStroke() && 9 * c.prevHeight < 20 * c.height &&
                  10 * c.nextHeight < 20 * c.height && 10 * c.belowPrev < 3 * c.prevHeight;
         },
     .then = Exchange<u'つ'>},
    {.on = u"ぇ",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'え') && c.strokeNum == 2 && 4 * c.prevHeight < 5 * c.height &&
                  10 * c.belowPrev < 2 * c.prevHeight;
         },
     .then = Exchange<u'え'>},
    {.on = u"え",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'ぇ') && c.strokeNum == 2 && c.IsFirst() &&
                  15 * c.height < 10 * c.nextHeight && 4 * c.height < 10 * c.belowNext;
         },
     .then = Exchange<u'ぇ', 115>},
    {.on = u"フ",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'っ') && c.IsOneStroke() && 3 * c.height < c.prevHeight &&
                  5 * c.height < 2 * c.belowPrev && c.Between(IsHiragana);
         },
     .then = Raise<u'っ'>},
    {.on = u"フ",
     .when =
         [](const JpnChar& c) {
           return c.Lacks(u'つ') && c.IsOneStroke() && c.Between(IsHiragana);
         },
     .then = Insert<u'つ'>},
    {.on = u"リ",  // katakana
     .when =
         [](const JpnChar& c) { return c.strokeNum == 2 && c.IsLast() && !IsKatakana(c.prevCode); },
     .then = Raise<u'り'>},
    {.on = u"。",  // a ring as tall as the digit before it
     .when =
         [](const JpnChar& c) {
           return c.Lacks(u'0') && c.IsOneStroke() && 3 * c.prevHeight < 5 * c.height &&
                  10 * c.belowPrev < 3 * c.height && IsAsciiDigit(c.prevCode);
         },
     .then = Insert<u'0'>},
    {.on = u"|",
     .when = [](const JpnChar& c) { return c.IsOneStroke() && c.IsLast() && IsKana(c.prevCode); },
     .then = Raise<u'し'>},
    {.on = u"ぇ",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'え') && c.strokeNum == 2 && 3 * c.prevHeight < 5 * c.height &&
                  10 * c.belowPrev < 4 * c.height;
         },
     .then = Exchange<u'え'>},
    {.on = u"z",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'2') && c.IsOneStroke() && c.IsFirst() && IsKana(c.nextCode);
         },
     .then = Insert<u'2'>},
    {.on = u"\"",
     .when = [](const JpnChar& c) { return c.Lists(u'い') && c.strokeNum == 2; },
     .then = Raise<u'い'>},
    {.on = u"せ",  // the last stroke is flat
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'さ') && c.strokeNum == 3 &&
                  5 * c.strokeLast.Height() < c.strokeLast.Width();
         },
     .then = Exchange<u'さ', 115>},
    {.on = u"(",  // too wide for a bracket
     .when =
         [](const JpnChar& c) {
           return c.Lacks(u'し') && c.IsOneStroke() && c.IsFirst() &&
                  c.strokeLast.Height() < 3 * c.strokeLast.Width() && IsHiragana(c.nextCode);
         },
     .then = Insert<u'し'>},
    {.on = u"夫",
     .when = [](const JpnChar& c) { return c.Lacks(u'ま') && c.strokeNum == 3; },
     .then = Insert<u'ま'>},
    {.on = u"D",
     .when = [](const JpnChar& c) { return c.Lists(kKatakanaRo) && c.Beside(IsKatakana); },
     .then = Exchange<kKatakanaRo>},
    {.on = u"l",
     .when =
         [](const JpnChar& c) {
           return c.Lacks(u'し') && c.IsOneStroke() && c.Beside(IsHiragana) &&
                  !IsAsciiLetter(c.prevCode) && !IsAsciiLetter(c.nextCode);
         },
     .then = Insert<u'し'>},
    {.on = u"\"",  // too tall and too low for a quotation mark
     .when =
         [](const JpnChar& c) {
           return c.Lacks(u'い') && c.strokeNum == 2 && 7 * c.prevHeight < 20 * c.height &&
                  c.prevHeight < 4 * c.belowPrev;
         },
     .then = Insert<u'い'>},
    {.on = u"了",
     .when =
         [](const JpnChar& c) { return c.Lacks(u'ろ') && c.IsOneStroke() && c.Beside(IsHiragana); },
     .then = Insert<u'ろ'>},
    {.on = u"?",  // a bar in place of the dot
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'こ') && c.strokeNum == 2 &&
                  6 * c.strokeLast.Height() < c.strokeLast.Width();
         },
     .then = Exchange<u'こ'>},
    {.on = u"ぁ",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'あ') && c.strokeNum == 3 && 7 * c.prevHeight < 10 * c.height &&
                  4 * c.belowPrev < c.height;
         },
     .then = Exchange<u'あ', 115>},
    {.on = u"エ",  // katakana
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'ェ') && 35 * c.height < 10 * c.prevHeight && 2 * c.height < c.belowPrev;
         },
     .then = Exchange<u'ェ'>},
    {.on = u"っ",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'つ') && c.IsOneStroke() && c.IsLast() && c.prevHeight < 4 * c.height &&
                  c.prevHeight > 2 * c.belowPrev;
         },
     .then = Exchange<u'つ'>},
    {.on = u"リ",  // katakana
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'り') && c.strokeNum == 2 && c.IsFirst() && !IsKatakana(c.nextCode);
         },
     .then = Exchange<u'り'>},
    {.on = u"き",  // the last stroke is upright
     .when =
         [](const JpnChar& c) {
           return c.Lacks(u'ま') && c.strokeNum == 3 &&
                  3 * c.strokeLast.Width() < c.strokeLast.Height();
         },
     .then = Insert<u'ま'>},
    {.on = u"1しl",  // it falls to the left
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'ノ') && c.IsOneStroke() && c.bottom <= c.strokeLast.endY &&
                  7 * c.height < 20 * -Dx(c.strokeLast);
         },
     .then = Exchange<u'ノ', 130>},
    {.on = u"リ",  // katakana
     .when =
         [](const JpnChar& c) {
           return c.Lacks(u'り') && c.strokeNum == 2 && IsHiragana(c.prevCode) &&
                  !IsKatakana(c.nextCode);
         },
     .then = Insert<u'り'>},
    {.on = u"ン",
     .when =
         [](const JpnChar& c) {
           return c.Lacks(u'こ') && c.strokeNum == 2 && c.IsFirst() && IsHiragana(c.nextCode);
         },
     .then = Insert<u'こ'>},
    {.on = u"才",  // the kanji
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'オ') && c.strokeNum == 3 && c.IsLast() && IsKana(c.prevCode);
         },
     .then = Exchange<u'オ'>},
    {.on = u"干",
     .when =
         [](const JpnChar& c) {
           return c.Lacks(u'千') && c.stroke1.startY >= c.stroke1.endY && c.strokeNum == 3;
         },
     .then = Insert<u'千'>},
    {.on = u"つ",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'っ') && c.prevHeight > 10 * c.height && c.belowPrev > 7 * c.height;
         },
     .then = Exchange<u'っ', 150>},
    {.on = u"十",
     .when =
         [](const JpnChar& c) {
           return c.Lacks(u'ナ') && c.strokeNum == 2 && !IsHiragana(c.prevCode) &&
                  IsKatakana(c.nextCode);
         },
     .then = Insert<u'ナ'>},
    {.on = u"し",
     .when =
         [](const JpnChar& c) {
           return c.Lacks(u'レ') && c.IsOneStroke() && IsKana(c.prevCode) && IsKatakana(c.nextCode);
         },
     .then = Insert<u'レ'>},
    {.on = u"v",
     .when =
         [](const JpnChar& c) {
           return c.Lacks(u'し') && c.IsOneStroke() && c.IsLast() && IsKana(c.prevCode);
         },
     .then = Insert<u'し'>},
    {.on = u"リ",  // katakana
     .when =
         [](const JpnChar& c) {
           return c.Lacks(u'り') && c.strokeNum == 2 && !c.Beside(IsKatakana);
         },
     .then = Insert<u'り'>},
    {.on = u"人",
     .when =
         [](const JpnChar& c) {
           return c.Lacks(u'ト') && c.strokeNum == 2 && c.Between(IsKatakana);
         },
     .then = Insert<u'ト'>},
    {.on = u"ゃ",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'や') && c.strokeNum == 3 && 3 * c.prevHeight < 4 * c.height &&
                  c.height > 10 * c.belowPrev;
         },
     .then = Exchange<u'や'>},
    {.on = u"つ)>",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'っ') && c.IsOneStroke() && 7 * c.height < 2 * c.prevHeight &&
                  5 * c.belowPrev > 11 * c.height && c.Between(IsHiragana);
         },
     .then = Exchange<u'っ', 140>},
    {.on = u"人",
     .when =
         [](const JpnChar& c) {
           return c.Lacks(u'ん') && c.IsOneStroke() && c.Between(IsHiragana);
         },
     .then = Insert<u'ん'>},
    {.on = u"=",  // a cross above a flat stroke
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'さ') && c.strokeNum == 3 &&
                  19 * c.strokeLast.Height() < 10 * c.strokeLast.Width() && c.StrokesCross(0, 1);
         },
     .then = Exchange<u'さ', 115>},
    {.on = u"よ",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'ょ') && c.strokeNum == 2 && c.IsFirst() &&
                  16 * c.height < 10 * c.nextHeight && c.height < 2 * c.belowNext;
         },
     .then = Exchange<u'ょ', 105>},
    {.on = u"よ", .when = [](const JpnChar& c) { return !c.IsFirst(); }, .then = ShrinkYo},
    {.on = u"ょ", .then = EnlargeYo},
    {.on = u"ょ",
     .when =
         [](const JpnChar& c) {
           return c.IsFirst() && c.line.info.lineIndex >= 1 && c.strokeNum <= 2 && c.rank == 0 &&
                  c.RankOf(u'よ') == 1;
         },
     .then = EnlargeLineInitialYo},
    {.on = u"ゅ",  // taller than the previous character, or without one
     .when =
         [](const JpnChar& c) {
           return ((c.prevHeight > 0 && c.prevHeight < c.height) || c.IsFirst()) && c.Lists(u'ゆ');
         },
     .then = OverwriteAndDrop<u'ゆ'>},
    {.on = u"ゆ", .then = ShrinkYu},
    {.on = u"き",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'さ') && c.strokeNum == 3 && c.StrokesCross(0, 1);
         },
     .then = Exchange<u'さ'>},
    {.on = u"ざ",  // no strokes are left for the voicing mark
     .when = [](const JpnChar& c) { return c.strokeNum == 3 && c.rank == 0 && c.Lists(u'さ'); },
     .then =
         [](JpnChar& c) {
           c.RaiseOrInsert(u'さ');
           return c.KeepAndStop();
         }},
    {.on = u"り",  // hiragana
     .when =
         [](const JpnChar& c) { return c.strokeNum == 2 && c.IsLast() && IsKatakana(c.prevCode); },
     .then = Raise<u'リ'>},
    {.on = u"つ",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'っ') && c.IsOneStroke() && 25 * c.height < 10 * c.prevHeight &&
                  19 * c.height < 10 * c.belowPrev;
         },
     .then = Exchange<u'っ'>},
    {.on = u"ぺ",  // hiragana
     .when =
         [](const JpnChar& c) {
           return c.Lacks(kKatakanaPe) && c.strokeNum == 2 && !c.Between(IsHiragana);
         },
     .then = Insert<kKatakanaPe>},
    {.on = u"し",
     .when =
         [](const JpnChar& c) {
           return c.Lacks(u'レ') && c.IsFirst() && c.IsOneStroke() && IsKatakana(c.nextCode);
         },
     .then = Insert<u'レ'>},
    {.on = u"四",
     .when = [](const JpnChar& c) { return c.Lacks(u'の') && c.IsOneStroke(); },
     .then = Insert<u'の'>},
    {.on = u"ょ",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'よ') && c.strokeNum == 2 && 9 * c.prevHeight < 10 * c.height &&
                  c.height > 10 * c.belowPrev;
         },
     .then = Exchange<u'よ', 105>},
    {.on = u"リ",  // katakana
     .when = [](const JpnChar& c) { return c.Lacks(u'ソ') && c.strokeNum == 2; },
     .then = Insert<u'ソ'>},
    {.on = u"ぁ",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'あ') && c.strokeNum == 3 && 5 * c.height > 6 * c.prevHeight &&
                  c.height > 4 * c.belowPrev;
         },
     .then = RemoveCandidate},
    {.on = u"つ",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'っ') && c.IsOneStroke() && c.IsFirst() && 5 * c.height < c.nextHeight &&
                  3 * c.height < c.belowNext;
         },
     .then = Exchange<u'っ'>},
    {.on = u"人",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'ん') && c.IsOneStroke() && c.IsFirst() && IsHiragana(c.nextCode);
         },
     .then = Exchange<u'ん'>},
    {.on = u"子",
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'る') && c.IsOneStroke() && c.IsLast() && IsHiragana(c.prevCode);
         },
     .then = Raise<u'る'>},
    {.on = u"り",  // hiragana
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'リ') && c.strokeNum == 2 && IsKatakana(c.nextCode);
         },
     .then = Raise<u'リ'>},

    // Shapes that speak against the code.
    {.on = u"ニ二ン",  // the katakana and the kanji
     .when = IsTwoSpecks},
    {.on = u"l1", .when = IsTwoSpecks},
    {.on = u"L",
     .when = [](const JpnChar& c) { return EndRise(c.stroke1) > 0.2 * c.stroke1.Height(); }},
    {.on = u"1",  // it ends in a hook to the right
     .when =
         [](const JpnChar& c) {
           return EndRise(c.stroke1) > 0.2 * c.stroke1.Height() &&
                  c.stroke1.endX - c.stroke1.left > 0.2 * c.stroke1.Height();
         }},
    {.on = u"-",
     .when =
         [](const JpnChar& c) {
           return c.IsOneStroke() && GetSymbolWritePosition(c, c.band) != WritePosition::kMiddle;
         }},
    {.on = u"ニ二",  // the katakana and the kanji; their bars differ in length
     .when =
         [](const JpnChar& c) {
           return c.Lists(u'=') &&
                  std::abs(c.stroke2.Width() - c.stroke1.Width()) < 0.1 * c.stroke2.Width();
         }},
    {.on = u"二",  // the kanji
     .when = [](const JpnChar& c) { return c.strokeNum == 2 && c.height > 0.25 * c.bandHeight; }},
    {.on = u"っつフ7",  // a dot below, as of a question mark
     .when =
         [](const JpnChar& c) {
           return c.strokeNum == 2 && c.stroke2.Width() < 0.2 * c.stroke1.Width() &&
                  c.stroke2.Height() < 0.1 * c.stroke1.Height() && c.stroke2.endY > c.stroke1.endY;
         }},
    {.on = u"Vva心じ",  // a narrow second stroke to the right, as of い
     .when =
         [](const JpnChar& c) {
           return c.strokeNum == 2 && c.stroke1.Width() > 2 * c.stroke2.Width() &&
                  c.stroke2.startX - c.stroke1.startX > 0.25 * c.Width();
         }},
    {.on = u"。",  // an open stroke from top to bottom
     .when =
         [](const JpnChar& c) {
           return c.IsOneStroke() &&
                  (2 * std::abs(Dx(c.stroke1)) > c.Width() ||
                   2 * std::abs(Dy(c.stroke1)) > c.height) &&
                  c.height > 4 * (c.stroke1.startY - c.stroke1.top) &&
                  c.Width() > 4 * EndRise(c.stroke1);
         }},
    {.on = u"口に",  // the kanji; two strokes beside a digit are "12"
     .when =
         [](const JpnChar& c) {
           return c.lineCharNum < cjk::kMaxPathChars && (c.codeRange & kRangeDigits) != 0 &&
                  c.strokeNum == 2 && (IsAsciiDigit(c.nextCode) || IsAsciiDigit(c.prevCode));
         },
     .then = SplitIntoOneAndTwo},
    {.on = u"[",
     .when = [](const JpnChar& c) { return c.strokeLast.endY - c.top < 0.7 * c.height; }},
    {.on = u"^",  // it reaches below the middle of the previous character
     .when =
         [](const JpnChar& c) {
           return !c.IsFirst() && c.prevHeight < 2 * (c.bottom - c.prevTop);
         }},
    {.on = u"h",
     .when = [](const JpnChar& c) { return c.Beside(IsHiragana); },
     .then = Raise<u'ん'>},
    {.on = u"く",
     .when =
         [](const JpnChar& c) { return c.IsOneStroke() && EndRise(c.stroke1) > 0.2 * c.height; }},
    {.on = kAnyCode, .when = IsSmallLowMark, .then = FullStopOrDefer},
    {.on = u"どじ", .when = [](const JpnChar& c) { return c.strokeNum < 3; }},
    {.on = u",.",
     .when = [](const JpnChar& c) { return c.IsLast(); },
     .then = ChooseIdeographicStop},
    {.on = u"·",
     .when =
         [](const JpnChar& c) {
           return !c.IsLast() && c.Lacks(kLongVowelMark) && c.Lacks(kKanjiOne);
         },
     .then = PromoteMiddleDot},
    {.on = u"i", .when = [](const JpnChar& c) { return c.strokeNum > 3; }},
    {.on = u"へべぺり",  // hiragana
     .when = [](const JpnChar& c) { return c.Between(IsKatakana); }},

    // The last word on small and full-size kana.
    {.on = kFullSizeKana,
     .when =
         [](const JpnChar& c) {
           return !c.IsFirst() && c.prevHeight > 2 * c.height &&
                  3 * c.prevHeight < 20 * c.belowPrev;
         },
     .then = [](JpnChar& c) { return c.RaiseOrInsert(SmallFormOf(c.code)); }},
    {.on = kSmallKana,
     .when =
         [](const JpnChar& c) {
           return !c.IsFirst() && 5 * c.height > 4 * c.prevHeight &&
                  c.prevHeight > 10 * c.belowPrev;
         },
     .then = [](JpnChar& c) { return c.RaiseOrInsert(FullSizeFormOf(c.code)); }},
    {.on = u"っ", .then = EnlargeTsu},
    {.on = u"つ", .then = ShrinkTsu},
    {.on = u"ャ", .then = EnlargeKatakanaYa},
    {.on = u"ュ", .then = EnlargeWhenAlone},
    {.on = u"ョ", .then = EnlargeWhenAlone},
};

}  // namespace

std::span<const JpnRule> GetJpnRuleTable() { return kJpnRules; }

}  // namespace HWR::structural
