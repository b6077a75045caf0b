// Letters by the zones that they fill, and their mean heights in a sentence.
#pragma once

#include <cstdlib>
#include <optional>

#include "core/mean.h"
#include "eur/post/code_sets.h"
#include "eur/post/sentence.h"

namespace HWR::eurpost {

constexpr bool IsTallLetter(char16_t code) {
  return IsIn(code, u"ABDEFGHIJKLMNQRTYbdfhkltÀÄÈÉË") || IsIn(code, u"ЁАБВГДЕТб");
}
constexpr bool IsTallOrDescending(char16_t code) {
  return IsIn(code, u"ABDEFGHJKLPQRTYbdfghjklpqtyÀÄÈÉË") || IsIn(code, u"ЁАБВГДЕТбд");
}
// Its top is at the upper core line.
constexpr bool IsXHeightLetter(char16_t code) {
  return IsIn(code, u"aegnqr") || IsIn(code, u"агде");
}
// It fills the core zone and no more.
constexpr bool IsSmallXLetter(char16_t code) { return IsIn(code, u"aenr") || IsIn(code, u"аге"); }
constexpr bool IsRoundSmallLatin(char16_t code) { return IsIn(code, u"cosuvwx"); }
constexpr bool IsRoundSmallLetter(char16_t code) {
  return IsRoundSmallLatin(code) || IsIn(code, u"гжзиклмнопстфхцчшъыьэюқңұәө");
}

inline void LowerSizeOnlyLetter(HwrCharHyp& letter) {
  Translate(letter.code, u"COSUVWX", u"cosuvwx");
  Translate(letter.code, u"ЖКЛНХЦШЩЪЫЬЭЮҢҰӘӨ", u"жклнхцшщъыьэюңұәө");
}
inline void UpperSizeOnlyLetter(HwrCharHyp& letter) {
  Translate(letter.code, u"cosuvwx", u"COSUVWX");
  Translate(letter.code, u"лъыьюң", u"ЛЪЫЬЮҢ");
}

inline int AbsHeight(const HwrCharHyp& character) { return std::abs(character.box.Height()); }

struct CaseHeights {
  Mean all;
  Mean tall;
  Mean small;

  // Heights say nothing where the small letters are not the smaller ones.
  bool Usable() const {
    return all.Known() && !(tall.Known() && small.Known() && small.Whole() >= tall.Whole());
  }
};

inline CaseHeights CollectCaseHeightStats(const Sentence& sentence) {
  CaseHeights heights;
  for (const HwrCharHyp& character : sentence.Chars()) {
    heights.all.Add(AbsHeight(character));
    if (IsTallOrDescending(character.code)) heights.tall.Add(AbsHeight(character));
    if (IsSmallXLetter(character.code)) heights.small.Add(AbsHeight(character));
  }
  return heights;
}

}  // namespace HWR::eurpost
