// Classes of kana, and names for the characters that cannot be told apart in print.
#pragma once

#include "core/text.h"

namespace HWR::structural {

inline constexpr char16_t kLongVowelMark = u'\u30FC';  // ー
inline constexpr char16_t kKanjiOne = u'\u4E00';       // 一
inline constexpr char16_t kKatakanaRo = u'\u30ED';     // ロ
inline constexpr char16_t kKatakanaHe = u'\u30D8';     // ヘ
inline constexpr char16_t kKatakanaBe = u'\u30D9';     // ベ
inline constexpr char16_t kKatakanaPe = u'\u30DA';     // ペ

// The hiragana っ and つ are in neither set: they have rules of their own.
inline constexpr std::u16string_view kSmallKana = u"ぁぃぅぇぉゃゅょゎァィゥェォッャュョヮ";
inline constexpr std::u16string_view kFullSizeKana = u"あいうえおやゆよわアイウエオツヤユヨワ";

constexpr char16_t SmallFormOf(char16_t fullSize) { return static_cast<char16_t>(fullSize - 1); }
constexpr char16_t FullSizeFormOf(char16_t small) { return static_cast<char16_t>(small + 1); }

constexpr bool IsHiragana(char16_t code) { return InRange(code, u'ぁ', u'ん'); }
constexpr bool IsKatakana(char16_t code) { return InRange(code, u'ァ', kLongVowelMark); }
constexpr bool IsKana(char16_t code) { return IsHiragana(code) || IsKatakana(code); }

constexpr bool IsSmallKana(char16_t code) { return IsIn(code, kSmallKana); }
constexpr bool HasSmallForm(char16_t code) { return IsIn(code, kFullSizeKana); }
constexpr bool IsFullSizeHiragana(char16_t code) { return IsHiragana(code) && !IsSmallKana(code); }
constexpr bool IsFullSizeKatakana(char16_t code) { return IsKatakana(code) && !IsSmallKana(code); }

}  // namespace HWR::structural
